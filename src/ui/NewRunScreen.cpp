/*
 * Gathers the options of a new run and hands them to `navigate` under "start_run". `build` makes
 * the controls from the fields; the card, pack and "more" handlers write a field and call
 * `rebuild`, so what counts between builds is the fields and not the controls. Typing a seed goes
 * through `typed` instead, which updates two labels in place. `start` turns back a seed that does
 * not decode and leads the player to the field, while `start_daily` sends the same options with a
 * seed derived from the date. `navigate` has to be set before either of them sends a run off.
 */
#include "ui/NewRunScreen.hpp"

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Palette.hpp"
#include "content/Translations.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/LineEdit.hpp"
#include "engine/PictureRect.hpp"
#include "engine/PictureSource.hpp"
#include "engine/ScrollBox.hpp"
#include "engine/Switch.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "run/AssetTable.hpp"
#include "run/DailySeed.hpp"
#include "run/Repertoire.hpp"
#include "run/SeedCodec.hpp"
#include "services/RunState.hpp"
#include "services/SaveSystem.hpp"
#include "services/TextArgs.hpp"
#include "ui/UiKit.hpp"

#include <algorithm>

NewRunScreen::NewRunScreen(UiServices services, Parts parts)
    : MenuScreen(std::move(services)), _p(std::move(parts))
{
}

// Sorts on the negated life count, so the ascending order of pairs puts the most lives first: 3, 5
// and 1 lives become -3, -5 and -1 and come out as 5, 3, 1. Profiles with equal lives are ordered
// by id, the second half of the pair.
std::vector<std::string> NewRunScreen::difficulties(const GameContent& content)
{
    std::vector<std::pair<int, std::string>> order;
    for (const auto& [id, rec] : JsonRead::opt_object(content.tuning, "profiles").items())
        order.emplace_back(-JsonRead::opt_int(rec, "lives"), id);
    std::stable_sort(order.begin(), order.end());
    std::vector<std::string> out;
    for (const auto& [lives, id] : order)
        out.push_back(id);
    return out;
}

// An id other than the two tested takes the last bar, so a profile added to the tuning still gets
// a picture.
std::string NewRunScreen::card_bar(const std::string& difficulty)
{
    if (difficulty == "relaxed")
        return "ferry_bar";
    if (difficulty == ContentIds::Difficulties::STANDARD)
        return "crossing_bar";
    return "backstage_bar";
}

std::string NewRunScreen::seed_error(const std::string& typed)
{
    // An empty string counts as blank too, since all_of holds on an empty range. The unsigned char
    // matters: isspace is undefined for the negative values a plain char can hold, as in typed
    // UTF-8 text.
    bool blank = std::all_of(typed.begin(), typed.end(), [](unsigned char c) { return std::isspace(c); });
    return blank || SeedCodec::decode(typed) >= 0 ? "" : "newrun.seed_invalid";
}

// Runs anew for every rebuild, so the choices have to come from the fields. The seed pointers are
// valid only while the options are open; with them closed the method returns right after the
// "more" button.
void NewRunScreen::build()
{
    const GameContent& content = _p.content;
    std::vector<std::string> packs = Repertoire::starter_packs(_p.saves.profile(), content);
    std::vector<std::string> diffs = difficulties(content);
    // The last run's options and the screen's arguments are taken in once. Without this guard each
    // rebuild would overwrite what the player has just chosen.
    if (_first)
    {
        _first = false;
        const Json& last = _p.run.last_opts;
        difficulty = _p.run.default_difficulty;
        fresh_shift = JsonRead::opt_bool(last, "fresh_shift");
        starter_pack = JsonRead::opt_string(last, "starter_pack");
        seed = JsonRead::opt_string(args, "seed");
        // A seed handed in through the arguments opens the options at once, so the player sees it
        // before starting.
        more_open = !seed.empty();
    }
    // A remembered difficulty may no longer exist in the tuning. The standard one replaces it if
    // present, else the gentlest, which is first in the list; with no profiles at all the field
    // stays as it was.
    if (std::find(diffs.begin(), diffs.end(), difficulty) == diffs.end() && !diffs.empty())
        difficulty = std::find(diffs.begin(), diffs.end(), ContentIds::Difficulties::STANDARD) != diffs.end()
                         ? ContentIds::Difficulties::STANDARD
                         : diffs.front();
    // The same check for the pack: one that is not among the starter packs gives way to the first,
    // or to an empty string when there are none.
    if (std::find(packs.begin(), packs.end(), starter_pack) == packs.end())
        starter_pack = packs.empty() ? "" : packs.front();

    header("newrun.title");
    auto& hint = UiKit::label(*col, _s.tr("newrun.hint"), "neutral_3", true);
    hint.align = Label::TextAlign::CENTER;

    // Everything under the hint scrolls, so the opened options (and whatever joins them) stay
    // reachable on a short window; the focus scrolls what it lands on into view.
    ScrollBox& scroll = scroll_box();
    auto& body = scroll.add<VBox>(6);
    body.name = "body";
    auto& cards = UiKit::row(body, 10);
    cards.name = "cards";
    cards.h_align = Align::CENTER;
    const Json& profiles = JsonRead::opt_object(content.tuning, "profiles");
    // Starting value for the common card height. Closed options keep the cards at CARD_MIN_H or
    // more; open options start from 0, so the cards shrink to their content.
    double tallest = more_open ? 0.0 : CARD_MIN_H;
    std::vector<Button*> card_buttons;
    for (const std::string& id : diffs)
    {
        bool chosen = id == difficulty;
        // The handler captures the id by value because it outlives this loop.
        auto& b = cards.add<Button>("",
                                    [this, id]
                                    {
                                        difficulty = id;
                                        rebuild();
                                    });
        b.name = "Diff_" + id;
        b.toggle_mode = true;
        b.pressed = chosen;
        // The card's content sits inside the button, which is sized to hold it.
        auto& inner = UiKit::button_column(b, 7, 7, 4);
        inner.min_size = {CARD_W, 0};
        auto& room = inner.add_child(
            PictureRect::from_path(AssetTable::room(card_bar(id)) + "room.png", PictureRect::Mode::COVER));
        // The open options take the room a tall picture would need.
        room.min_size = {CARD_W, more_open ? ROOM_H_COMPACT : ROOM_H};
        room.v_align = Align::BEGIN;
        // The picture and the name row ignore the mouse, which leaves the press to the button
        // around them.
        room.mouse_filter = MouseFilter::IGNORE;
        auto& name_row = inner.add<HBox>(6);
        name_row.mouse_filter = MouseFilter::IGNORE;
        // The chosen card carries a bullet before its name as well as the pressed look.
        auto& name = UiKit::ink(name_row, (chosen ? "\xE2\x80\xA2 " : "") + _s.tr("difficulty." + id),
                                UiKit::CREAM, 14, false);
        name.expand_h = true;
        UiKit::chip(name_row, _s,
                    std::to_string(JsonRead::opt_int(JsonRead::opt_object(profiles, id), "lives")),
                    "life_full", "coral_3");
        auto& text = UiKit::ink(inner, _s.tr("newrun.card." + id), Palette::color("neutral_4"), 12, true);
        text.min_size = {CARD_W, 0};
        if (id == ContentIds::Difficulties::STANDARD)
            UiKit::ink(inner, _s.tr("newrun.recommended"), Color{0.85, 0.45, 0.3, 1}, 12, false);
        // Measured once the card's content is complete. The 14 is the column's margin of 7 at top
        // and bottom, so content 200 high asks for a card of 214; the width below adds the same 14
        // to CARD_W.
        tallest = std::max(tallest, inner.combined_minimum_size().y + 14);
        card_buttons.push_back(&b);
    }
    // One height for the row, so the recommended line does not make one card stick out.
    for (Button* b : card_buttons)
        b->min_size = {CARD_W + 14, tallest};

    auto& go = UiKit::primary(body, _s.tr("newrun.start"), [this] { start(); }, {140, 34});
    go.name = "Start";
    // The focus starts on the start button, so a player happy with the choices shown can begin at
    // once.
    initial_focus = &go;

    daily_button(body);

    auto& more = UiKit::button(body, _s.tr(more_open ? "newrun.more_open" : "newrun.more"),
                               [this]
                               {
                                   more_open = !more_open;
                                   // Asks the coming build to scroll the options into view;
                                   // closing them clears the request.
                                   _reveal_options = more_open;
                                   rebuild();
                               });
    more.name = "More";
    more.h_align = Align::CENTER;

    // The last build's controls are not to be used any more, so the pointers are cleared before
    // the early return. `typed` and `start` test them for null.
    _seed_error = nullptr;
    _seed_field = nullptr;
    _seed_shown = nullptr;
    if (!more_open)
        return;
    // The packs fill rows as wide as the window allows, so a longer list starts another row.
    auto pack_button = [this](HBox& row, const std::string& id) -> Button&
    {
        auto& b = UiKit::button(row, _s.tr("pack." + id + ".name"),
                                [this, id]
                                {
                                    starter_pack = id;
                                    rebuild();
                                });
        b.name = "Pack_" + id;
        if (_s.pictures)
            b.icon = _s.pictures->picture(AssetTable::icon("pack_" + id));
        UiKit::select(b, id == starter_pack);
        return b;
    };
    auto pack_row = [&body]() -> HBox&
    {
        HBox& row = UiKit::row(body, PACK_GAP);
        row.name = "packs";
        return row;
    };
    // Without a root there is no window width to measure against, and the packs all go into one
    // row.
    UiRoot* r = root();
    const double room = (r ? r->logical_size().x : 0.0) - 2 * UiKit::MARGIN;
    HBox* row = nullptr;
    double used = 0.0;
    for (const std::string& id : packs)
    {
        if (!row)
            row = &pack_row();
        // A button's width is known only once it exists, so it is first made in the current row
        // and then measured.
        Button* b = &pack_button(*row, id);
        double w = b->combined_minimum_size().x + PACK_GAP;
        // The `used > 0.0` test keeps a button wider than the window in its own row instead of
        // leaving an empty row before it. With room for 600 and buttons of 200, gap included,
        // three fit, since 600 is not above 600, and the fourth starts a new row.
        if (r && used > 0.0 && used + w > room)
        {
            // Too wide for this row: made again at the start of the next one.
            b->queue_free();
            row = &pack_row();
            pack_button(*row, id);
            used = 0.0;
        }
        // Also runs after a wrap: `used` was set back to 0 and now counts the remade button, which
        // has the same width as the freed one.
        used += w;
    }
    if (!starter_pack.empty() && _s.texts)
    {
        auto& desc = UiKit::label(body, TextArgs::fill(*_s.texts, content, "pack." + starter_pack + ".desc"),
                                  "neutral_4", true);
        desc.align = Label::TextAlign::CENTER;
    }
    auto& options = UiKit::row(body, 10);
    options.name = "options";
    auto& fresh = options.add<Switch>(_s.tr("newrun.fresh_shift"), fresh_shift);
    fresh.name = "Fresh";
    // Only stores the value; nothing else on the screen depends on it, so no rebuild is needed.
    fresh.on_toggled = [this](bool on) { fresh_shift = on; };
    auto& seed_label = UiKit::label(options, _s.tr("newrun.seed"));
    seed_label.v_align = Align::CENTER;
    auto& field = options.add<LineEdit>(seed, _s.tr("newrun.seed_random"));
    field.name = "Seed";
    field.max_chars = SEED_CHARS;
    field.min_size = {100, 0};
    // No rebuild while typing, as that would replace the field under the player's hands.
    field.on_changed = [this](const std::string& t) { typed(t); };
    field.on_submit = [this](const std::string&) { start(); };
    _seed_field = &field;
    auto& shown = UiKit::label(options, "", "amber_3");
    shown.name = "seed_code";
    shown.v_align = Align::CENTER;
    _seed_shown = &shown;
    auto& error = UiKit::label(body, "", "coral_2");
    error.name = "seed_error";
    error.h_align = Align::CENTER;
    _seed_error = &error;
    // Fills the two new labels from the kept seed. It has to come after both pointers are set,
    // because `typed` skips a null label.
    typed(seed);
    if (UiRoot* ui = root(); ui && _reveal_options)
    {
        // Just opened: the list moves the least that shows the options the player asked for.
        _reveal_options = false;
        // The step runs after the frame, when another rebuild may have removed these controls. Ids
        // are looked up again then, where captured pointers could dangle.
        uint64_t box_id = scroll.id();
        uint64_t last_id = error.id();
        ui->after_frame(
            [ui, box_id, last_id]
            {
                auto* box = dynamic_cast<ScrollBox*>(ui->resolve(box_id));
                if (Control* last = ui->resolve(last_id); box && last)
                    box->reveal(*last);
            });
    }
}

// Adds the button only if the date yields a code. The date is captured here, so the run started is
// the one whose day and code the button shows, even when midnight UTC passes in between.
void NewRunScreen::daily_button(Control& parent)
{
    const std::string date = _p.run.utc_today ? _p.run.utc_today() : "";
    const std::string code = DailySeed::for_date(date);
    if (code.empty())
        return;
    auto& daily = UiKit::button(parent, "", [this, date] { start_daily(date); });
    daily.name = "Daily";
    daily.h_align = Align::CENTER;
    daily.tooltip = _s.tr("newrun.daily_hint");
    // Two lines, the day and its code under the name, each its own text.
    auto& lines = UiKit::button_column(daily, 10, 4, 1);
    auto& name = UiKit::ink(lines, _s.tr("newrun.daily"), UiKit::CREAM, 12, false);
    name.h_align = Align::CENTER;
    const std::string line =
        _s.texts ? _s.texts->tr("newrun.daily_line", {{"date", date}, {"code", code}}) : date + " " + code;
    auto& day = UiKit::ink(lines, line, Palette::color("amber_3"), 11, false);
    day.name = "daily_code";
    day.h_align = Align::CENTER;
    // Taken from the column's parent, so that the margins around the two lines count towards the
    // button's size.
    daily.min_size = lines.parent()->combined_minimum_size();
}

void NewRunScreen::start_daily(const std::string& date)
{
    // The player's difficulty and pack; only the seed is the day's.
    navigate("start_run", Json{{"difficulty", difficulty},
                               {"fresh_shift", fresh_shift},
                               {"starter_pack", starter_pack},
                               {"seed", DailySeed::for_date(date)},
                               {DailySeed::RUN_KEY, date}});
}

// Stores the text as typed, even when invalid, so a rebuild puts it back into the field unchanged.
void NewRunScreen::typed(const std::string& text)
{
    seed = text;
    std::string error = seed_error(text);
    if (_seed_error)
        _seed_error->set_text(error.empty() ? "" : _s.tr(error));
    // The code as the run will carry it: upper case, the dash in its place.
    if (_seed_shown)
        _seed_shown->set_text(error.empty() && SeedCodec::decode(text) >= 0 ? SeedCodec::normalize(text)
                                                                            : "");
}

// A blank seed passes and is sent on as it is. For an invalid one the options are opened and
// rebuilt, which creates the field that then receives the focus.
void NewRunScreen::start()
{
    if (!seed_error(seed).empty())
    {
        more_open = true;
        rebuild();
        UiRoot* r = root();
        if (!r)
            return;
        // The screen may be gone two frames later, so its id is carried along and resolved again
        // before use.
        uint64_t self = id();
        // After the rebuild's own frame, so its focus step does not take the focus back.
        r->after_frame(
            [r, self]
            {
                r->after_frame(
                    [r, self]
                    {
                        auto* screen = dynamic_cast<NewRunScreen*>(r->resolve(self));
                        if (!screen || !screen->_seed_field)
                            return;
                        if (screen->_seed_error)
                            screen->_seed_error->set_text(screen->_s.tr("newrun.seed_invalid"));
                        r->set_focus(screen->_seed_field, UiRoot::FocusCause::KEYS);
                    });
            });
        return;
    }
    navigate("start_run", Json{{"difficulty", difficulty},
                               {"fresh_shift", fresh_shift},
                               {"starter_pack", starter_pack},
                               {"seed", seed}});
}
