/*
 * Turns a running level into the row of chips, key tray and banner that the player sees. Binding
 * picks up the level's drinks, pictures, house and score target and clears the banner and
 * highlights; each sync then copies simulation values into ready-made strings, fills and colours,
 * and drawing reads only that stored state. Two clocks are at work: banners count down in
 * simulation time through sync and outro, while flashes and highlights fade on frame time in
 * animate. Bind has to come before the first sync, because the drink lookup, the target and the
 * house meter depend on what it stores.
 */
#include "view/Hud.hpp"

#include "content/JsonRead.hpp"
#include "content/Palette.hpp"
#include "content/Translations.hpp"
#include "engine/Font.hpp"
#include "engine/NineSlice.hpp"
#include "run/AssetTable.hpp"
#include "services/TextArgs.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "view/Blink.hpp"
#include "view/Layout.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
constexpr double ROW_X = 6.0;
constexpr double ROW_Y = 6.0;
constexpr int ROW_TEXT_PX = 10;
constexpr double PAD = 4.0;

// Replaces every `{name}` in the text: "{done}/{total}" with done = 3 becomes "3/{total}". The
// search resumes behind the inserted value, so a value that itself contains the mark cannot loop
// forever.
std::string fill(std::string text, const std::string& name, const std::string& value)
{
    const std::string mark = "{" + name + "}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}
} // namespace

// The lambda keeps the raw `texts` pointer, so the tables must outlive this object. With null
// tables `translate` stays empty until someone assigns it.
Hud::Hud(AssetCache& assets, Font* font, const Translations* texts)
    : tray(assets), _assets(assets), _font(font), _texts(texts)
{
    if (texts)
        translate = [texts](const std::string& key) { return texts->tr(key); };
}

std::string Hud::text(const std::string& key) const
{
    // Without tables (a bare test or tool) the key itself shows, which is at least findable.
    return translate ? translate(key) : key;
}

// The number format follows the tables given at construction, not `translate`; without tables it
// is written the English way.
std::string Hud::num(int value) const
{
    return TextArgs::amount(value, _texts ? _texts->language() : "en");
}

void Hud::bind(const GameContent&, const LevelSim& sim)
{
    _drink_ids = sim.content.drink_ids;
    // Cleared first, so a level without a house move shows no meter left over from the level
    // before.
    _house_id.clear();
    _house_icon = nullptr;
    _life_full = _assets.picture(LIFE_FULL);
    _life_empty = _assets.picture(LIFE_EMPTY);
    _coin = _assets.picture(AssetTable::ui("tip"));
    _banner_panel = NineSlice(_assets.picture(AssetTable::ui("event_banner")), 26, 8, 26, 8);
    if (sim.house && !sim.house->id.empty())
    {
        _house_id = sim.house->id;
        _house_icon = _assets.picture(AssetTable::icon("house_" + _house_id + "_hud"));
    }
    // The callback holds `this`, so the object must stay at the same address for as long as the
    // tray can call it.
    tray.relayout = [this] { place_tray(); };
    tray.build(sim, [this](const std::string& key) { return text(key); });
    // The target counts only if the difficulty's profile switches `score_target` on. Otherwise, or
    // with a negative level target, it is 0, which hides the chip.
    const Json& profile =
        JsonRead::opt_object(JsonRead::opt_object(sim.tuning, "profiles"), sim.setup.difficulty);
    _target =
        JsonRead::opt_bool(profile, "score_target", false) ? std::max(0, sim.setup.level.arcade_target) : 0;
    _banner_visible = false;
    _banner_left = -1.0;
    _banner_queue.clear();
    _last_served = -1;
    _serve_highlight = 0.0;
    _chain_broken = 0.0;
    tray.highlight(-1);
    _lives.clear();
    // Comes last because it reads the drink ids, house id and target set above; it fills all the
    // texts, so a draw before the first tick already has something to show.
    sync(sim);
}

void Hud::sync(const LevelSim& sim)
{
    const Scoring& s = *sim.scoring;
    _score_text = text("hud.score") + " " + num(s.score);
    // A player reads the count as guests served: one who storms out is not.
    _guests_text = fill(fill(text("hud.guests"), "done", std::to_string(sim.satisfied_guests)), "total",
                        std::to_string(sim.plan.total_guests));
    // Reached is marked in the text too, for a player who cannot tell the two colours apart.
    const bool reached = s.score >= _target;
    _target_text =
        (reached ? std::string("\u2713 ") : std::string()) + fill(text("ui.target"), "score", num(_target));
    _target_color = Palette::color(reached ? "turquoise_3" : "amber_3");
    _chain_text = fmt::format("{} {}  \u00d7{:.1f}", text("hud.chain"), s.chain, s.multiplier());

    // Maps the multiplier from 1 up to its top onto 0 to 1: 1.5 with a top of 3 gives 0.5 / 2 =
    // 0.25. The 0.001 floor avoids a division by zero when the top is 1.
    _chain_fill = std::clamp((s.multiplier() - 1.0) / std::max(0.001, s.top_multiplier() - 1.0), 0.0, 1.0);
    _tips_text = num(s.tips);

    const int slots = std::max(0, sim.setup.max_lives);
    if (int(_lives.size()) != slots)
        _lives.assign(size_t(slots), Life{});
    for (int i = 0; i < slots; ++i)
    {
        _lives[size_t(i)].full = i < sim.lives;
        // Starting lives keep their slot when lost, while slots beyond them show only once earned.
        // With 3 at the start and 5 at most, 2 lives give two full, one empty and two hidden; 4
        // lives give four full and one hidden.
        _lives[size_t(i)].visible = i < std::max(sim.lives, sim.setup.lives);
    }

    // The meter never divides by a value the data can make zero: it shows empty instead.
    if (!_house_id.empty() && sim.house)
    {
        const HouseMove& h = *sim.house;
        if (h.is_active())
        {
            // While the move is active the bar shows the timer as a share of its duration: 3 of 12
            // seconds fill a quarter.
            const double duration = JsonRead::opt_number(h.def, "duration_s", 0.0);
            _house_fill = duration > 0.0 ? std::clamp(h.active_timer_s / duration, 0.0, 1.0) : 0.0;
            _house_color = Palette::color("cyan");
            _house_grey = false;
        }
        else
        {
            // A ready meter alternates between the two colours with the shared blink; a charging
            // one keeps turquoise and a grey icon.
            const bool ready = h.is_ready();
            _house_fill = h.required > 0.0 ? std::clamp(h.charge / h.required, 0.0, 1.0) : 0.0;
            _house_color = Palette::color(ready && Blink::on() ? "amber_2" : "turquoise_2");
            _house_grey = !ready;
        }
        // std::clamp lets NaN through, for example from infinity over infinity, and a NaN width
        // would then reach the draw list.
        if (!std::isfinite(_house_fill))
            _house_fill = 0.0;
    }

    run_banner(sim.dt);

    // If a tick holds several serves, the last one wins the highlight. A drink that is not in the
    // list gives -1, so no key lights up.
    for (const SimEvent& e : sim.events)
        if (e.is(SimEvents::SERVE))
        {
            auto it = std::find(_drink_ids.begin(), _drink_ids.end(), std::string(e.get_text("drink")));
            _last_served = it == _drink_ids.end() ? -1 : int(it - _drink_ids.begin());
            _serve_highlight = SERVE_HIGHLIGHT_S;
        }
        else if (e.is(SimEvents::CHAIN_CHANGED) && e.get_text("reason") != "up")
            _chain_broken = CHAIN_BREAK_S; // the chip shows the break, not only the number falling
}

void Hud::animate(double frame_s)
{
    _serve_highlight = std::max(0.0, _serve_highlight - frame_s);
    tray.highlight(_serve_highlight > 0.0 ? _last_served : -1);
    // The reduced flash starts weaker but lingers: 0.2 at 0.4 per second lasts 0.5 s, against 0.35
    // at 2.0 per second, which is gone in 0.175 s.
    _flash = std::max(0.0, _flash - (Blink::reduced ? FLASH_FADE_REDUCED : FLASH_FADE) * frame_s);
    _meter_flash = std::max(0.0, _meter_flash - frame_s);
    _chain_broken = std::max(0.0, _chain_broken - frame_s);
}

void Hud::layout(Vec2 /*origin*/, Vec2 /*window_size*/)
{
    place_tray();
}

void Hud::place_tray()
{
    _tray_at = {80.0, Layout::TRAY_Y + 10.0};
}

// Only the banner clock moves here; the other read-outs keep the values of the last sync.
void Hud::outro(const LevelSim& sim)
{
    run_banner(sim.dt);
}

// Does nothing once the time left is zero or negative, which is how a banner with negative seconds
// stays up.
void Hud::run_banner(double dt)
{
    if (_banner_left > 0.0)
    {
        _banner_left -= dt;
        // A banner of whole ticks ends on its last tick, not one late from rounding.
        if (_banner_left <= 1e-9)
        {
            _banner_visible = false;
            if (!_banner_queue.empty())
            {
                // Moved out before the erase, because show_banner takes references and the erase
                // would destroy the entry they point to.
                Queued next = std::move(_banner_queue.front());
                _banner_queue.erase(_banner_queue.begin());
                show_banner(next.key, next.args, next.seconds);
            }
        }
    }
}

// Waits only behind a banner that is still counting down. One without an end is replaced at once,
// since it would never release the queue.
void Hud::queue_banner(const std::string& key, const Json& args, double seconds)
{
    if (_banner_visible && _banner_left > 0.0)
        _banner_queue.push_back({key, args, seconds});
    else
        show_banner(key, args, seconds);
}

// Replaces the current banner immediately and leaves the queue alone, so waiting banners follow
// when this one runs out.
void Hud::show_banner(const std::string& key, const Json& args, double seconds)
{
    std::string line = text(key);
    for (const char* name : {"name", "team"})
        if (std::string arg = JsonRead::opt_string(args, name); !arg.empty())
            line = fill(line, name, text(arg));
    line += JsonRead::opt_string(args, "suffix");
    // Only ASCII letters change. Bytes of multi-byte UTF-8 characters fall outside a to z and stay
    // intact, so an accented letter keeps its case. The suffix is already appended and is raised
    // too.
    if (JsonRead::opt_bool(args, "upper", false))
        for (char& c : line)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
    _banner_text = line;
    _banner_visible = true;
    _banner_left = seconds;
}

// Names other than these two are ignored.
void Hud::flash(const std::string& what)
{
    if (what == "lives")
        flash_life_lost();
    else if (what == "house_meter")
        flash_meter();
}

void Hud::flash_life_lost()
{
    _flash = Blink::reduced ? FLASH_ALPHA_REDUCED : FLASH_ALPHA;
}

void Hud::flash_meter()
{
    _meter_flash = METER_FLASH_S;
}

void Hud::show_key_chips(bool on)
{
    tray.key_chips_allowed = on;
    // Uses the device remembered from set_device, so the chips can be switched without knowing the
    // current input.
    tray.refresh_glyphs(_device);
}

void Hud::set_device(InputMap::Device device)
{
    _device = device;
    tray.refresh_glyphs(device);
}

// A square at the right end of the row. draw takes its rectangle from here too, so the tappable
// area and the picture stay together.
Rect Hud::pause_button() const
{
    const double h = Layout::HUD_H - 10.0;
    return {Layout::PLAYFIELD_W - ROW_X - h, ROW_Y, h, h};
}

// Blends linearly from hot back to rest: full coral right after flash_meter, halfway at 0.15 s of
// the 0.3 s, alpha included.
Color Hud::meter_background() const
{
    const Color rest{1.0, 1.0, 1.0, 0.18};
    const Color hot = Palette::color("coral_1");
    const double k = std::clamp(_meter_flash / METER_FLASH_S, 0.0, 1.0);
    return {rest.r + (hot.r - rest.r) * k, rest.g + (hot.g - rest.g) * k, rest.b + (hot.b - rest.b) * k,
            rest.a + (hot.a - rest.a) * k};
}

void Hud::draw(DrawList& list) const
{
    const int panel = LAYER + 1, fore = LAYER + 2, words = TEXT_LAYER;
    // Under the HUD, over the playfield.
    if (_flash > 0.0)
        list.rect(LAYER, {0.0, 0.0, double(Layout::PLAYFIELD_W), double(Layout::PLAYFIELD_H)},
                  Palette::color("coral_2").with_alpha(_flash), true);

    const double h = Layout::HUD_H - 10.0;
    const Color white = Palette::color("neutral_4");
    double x = ROW_X;
    // Draws one chip at `x`, moves `x` past it and returns where the reserved extra space begins.
    // At x = 6, a 60 px text with 30 extra makes a 98 px chip, returns 74 and leaves x at 108.
    auto text_chip = [&](const std::string& t, Color color, double extra_w)
    {
        const double w = HudTray::text_w(_font, t, ROW_TEXT_PX) + 2 * PAD + extra_w;
        HudTray::chip(_assets, list, panel, {x, ROW_Y, w, h});
        if (_font)
            list.text(words, *_font, t, {x + PAD, ROW_Y + 3}, ROW_TEXT_PX, color);
        const double left = x;
        x += w + PAD;
        return left + w - extra_w;
    };
    text_chip(_score_text, white, 0.0);
    text_chip(_guests_text, Palette::color("neutral_3"), 0.0);
    if (_target > 0)
        text_chip(_target_text, _target_color, 0.0);
    {
        const double meter_x =
            text_chip(_chain_text, Palette::color(chain_broken() ? "coral_3" : "amber_3"), 30.0);
        const Rect bar{meter_x, ROW_Y + h / 2 - 2, 24, 4};
        list.rect(fore, bar, Color{1, 1, 1, 0.18}, true);
        list.rect(fore, {bar.x, bar.y, bar.w * _chain_fill, bar.h}, Palette::color("amber_2"), true);
    }
    // Lives: one heart per slot that shows.
    {
        const auto& full = _life_full;
        const auto& empty = _life_empty;
        int shown = 0;
        for (const Life& l : _lives)
            shown += l.visible ? 1 : 0;
        // Hearts sit 13 px apart and the last needs no gap after it, so three take 39 + 8 - 1 = 46
        // px.
        const double w = shown * 13.0 + 2 * PAD - 1.0;
        HudTray::chip(_assets, list, panel, {x, ROW_Y, w, h});
        double hx = x + PAD;
        for (const Life& l : _lives)
            if (l.visible)
            {
                const auto& pic = l.full ? full : empty;
                if (pic)
                    list.picture_at(fore, *pic, {hx, ROW_Y + (h - pic->display_h()) / 2});
                // Advances even when the picture is missing, so the remaining hearts keep their
                // places.
                hx += 13.0;
            }
        x += w + PAD;
    }
    {
        const auto& coin = _coin;
        const double w = 10.0 + PAD + HudTray::text_w(_font, _tips_text, ROW_TEXT_PX) + 2 * PAD;
        HudTray::chip(_assets, list, panel, {x, ROW_Y, w, h});
        if (coin)
            list.picture_at(fore, *coin, {x + PAD, ROW_Y + (h - coin->display_h()) / 2});
        if (_font)
            list.text(words, *_font, _tips_text, {x + 2 * PAD + 10.0, ROW_Y + 3}, ROW_TEXT_PX,
                      Palette::color("amber_3"));
        x += w + PAD;
    }
    if (!_house_id.empty())
    {
        const double w = 12.0 + PAD + METER_W + 2 * PAD;
        HudTray::chip(_assets, list, panel, {x, ROW_Y, w, h});
        if (_house_icon)
            list.picture_at(fore, *_house_icon, {x + PAD, ROW_Y + (h - 12.0) / 2},
                            _house_grey ? Palette::color("neutral_2") : Color{1, 1, 1, 1});
        const Rect meter{x + 2 * PAD + 12.0, ROW_Y + h / 2 - 3, METER_W, 6};
        list.rect(fore, meter, meter_background(), true);
        list.rect(fore, {meter.x, meter.y, METER_W * _house_fill, meter.h}, _house_color, true);
        x += w + PAD;
    }
    if (_pause_visible)
    {
        const Rect button = pause_button();
        const Vec2 c{button.x + button.w / 2, button.y + button.h / 2};
        list.circle(panel, c, h / 2, Palette::color("turquoise_0"), true);
        list.circle(panel, c, h / 2, Palette::color("ink"), false, 1.0);
        list.rect(fore, {c.x - 3.5, c.y - 4, 2.5, 8}, white, true);
        list.rect(fore, {c.x + 1.0, c.y - 4, 2.5, 8}, white, true);
    }

    tray.draw(list, _font, _tray_at, panel, words);

    if (_banner_visible)
    {
        const NineSlice& background = _banner_panel;
        // Room for the text plus 56 px of border, capped at the playfield's width; the text itself
        // is not shrunk to fit.
        const double w =
            std::min<double>(Layout::PLAYFIELD_W, HudTray::text_w(_font, _banner_text, BANNER_PX) + 56.0);
        // Just above the key tray, on the floor: the tray stays readable while the banner shows.
        const double y = Layout::TRAY_Y - 36.0 - 6.0;
        const Rect r{(Layout::PLAYFIELD_W - w) / 2.0, y, w, 36.0};
        // Both banner layers lie above `words`, so chip and tray texts cannot show through the
        // panel.
        if (background.ok())
            background.draw(list, words + 2, r);
        if (_font)
            list.text(words + 3, *_font, _banner_text, {Layout::PLAYFIELD_W / 2.0, y + 3}, BANNER_PX,
                      Palette::color("indigo_1"), DrawList::Align::CENTER);
    }
}
