/*
 * Builds a catalogue in five tabs by walking the content's records and checking each against the
 * saved profile. An entry becomes a strip made by line(), with its full text when the player has
 * it and a locked, unknown or silhouetted form when not. Guest and bar strips also pass through
 * picture(), which picks their box and tint. Four tabs only read the profile; the cosmetics tab
 * changes it, saves it and rebuilds the page.
 */
#include "ui/CollectionScreen.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Button.hpp"
#include "engine/FrameSet.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/Picture.hpp"
#include "engine/PictureRect.hpp"
#include "engine/VBox.hpp"
#include "run/AssetTable.hpp"
#include "run/Repertoire.hpp"
#include "run/RouteBuilder.hpp"
#include "services/CardTexts.hpp"
#include "services/SaveSystem.hpp"
#include "ui/UiKit.hpp"
#include "view/LaneStage.hpp"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* DASH = " \u2014 ";
// Opaque tints for pictures of guests not met and bars not visited. The picture's shape decides
// which one is used.
constexpr Color SILHOUETTE_TALL{0.04, 0.03, 0.05, 1};
constexpr Color SILHOUETTE_WIDE{0.22, 0.22, 0.24, 1};

} // namespace

CollectionScreen::CollectionScreen(UiServices services, Parts parts)
    : MenuScreen(std::move(services)), _p(std::move(parts))
{
}

const Translations& CollectionScreen::texts() const
{
    // The empty fallback is static because a reference to it is returned and must outlive the
    // call.
    static const Translations none;
    return _s.texts ? *_s.texts : none;
}

std::string CollectionScreen::fill(const std::string& key, const TextArgs::Args& args) const
{
    return TextArgs::fill_text(texts().tr(key), args);
}

void CollectionScreen::build()
{
    header("menu.collection",
           [this](HBox& row)
           {
               auto& past = UiKit::button(row, _s.tr("menu.archive"),
                                          [this]
                                          {
                                              // `navigate` is checked when the button is pressed,
                                              // not when the page is built, so it may be set after
                                              // build().
                                              if (navigate)
                                                  navigate("archive", Json::object());
                                          });
               past.name = "PastRuns";
               auto& credits = UiKit::button(row, _s.tr("menu.credits"),
                                             [this]
                                             {
                                                 if (navigate)
                                                     navigate("credits", Json::object());
                                             });
               credits.name = "Credits";
           });
    if (!_p.mods.empty())
    {
        std::string names;
        // The separator goes before each name but the first, so two mods read as "a, b".
        for (const std::string& m : _p.mods)
            names += (names.empty() ? "" : ", ") + m;
        auto& l = UiKit::label(*col, fill("collection.mods", {{"mods", names}}), "neutral_3", true);
        l.name = "mods";
    }
    // Pairs each tab's title key with the method that fills its body.
    tabs({{"collection.upgrades", [this](VBox& b) { cards(b); }},
          {"collection.guests", [this](VBox& b) { guests(b); }},
          {"collection.bars", [this](VBox& b) { bars(b); }},
          {"collection.cosmetics", [this](VBox& b) { cosmetics(b); }},
          {"collection.achievements", [this](VBox& b) { achievements(b); }}});
}

void CollectionScreen::cards(VBox& body)
{
    const ProfileData& profile = _p.saves.profile();
    // Keyed by card id, so its size is the number of different cards found, however often each one
    // turned up.
    const Json& found = JsonRead::opt_object(profile.counters, "cards_found");
    auto& head =
        UiKit::label(body,
                     fill("collection.found", {{"n", std::to_string(found.size())},
                                               {"total", std::to_string(_p.content.upgrade_ids.size())}}),
                     "amber_2");
    head.name = "found";
    const Translations& t = texts();
    for (const std::string& id : _p.content.upgrade_ids)
    {
        const Json& card = GameContent::record(_p.content.upgrades, id);
        int cost = JsonRead::opt_int(card, Repertoire::CARD_COST_KEY, 0);
        // The lock is tested first, so a locked card reads as locked even if its id is among those
        // found. A locked card still shows its name, while an unlocked one not yet found shows
        // neither name nor text.
        HBox* row = nullptr;
        if (!profile.is_unlocked(id, cost))
            row = &line(body, CardTexts::name(t, id) + DASH + t.tr("collection.locked"), "neutral_3",
                        "upg_" + id);
        else if (found.contains(id))
        {
            std::string text = CardTexts::name(t, id) + " (" +
                               t.tr("rarity." + JsonRead::opt_string(card, "rarity")) + ")" + DASH +
                               CardTexts::text(t, _p.content, id);
            // The set line names the set with its two bonuses, and stays empty for a card that
            // belongs to none.
            std::string set = JsonRead::opt_string(card, "set");
            std::string set_line;
            if (!set.empty())
                set_line = fill("collection.set", {{"set", t.tr("set." + set + ".name")},
                                                   {"two", t.tr("set." + set + ".bonus2")},
                                                   {"three", t.tr("set." + set + ".bonus3")}});
            row = &line(body, text, "neutral_4", "upg_" + id, nullptr, set_line);
        }
        else
            row = &line(body, t.tr("collection.not_found"), "neutral_3");
        // line() returns the row inside the strip, so the name goes on its parent.
        row->parent()->name = "Card_" + id;
        focus_strip(*row);
    }
}

// Wraps a picture in a box for a strip, or gives null when there is no picture, so the strip goes
// without. A 640 by 360 room is wide and covers the 64 by 36 box; a square picture counts as tall
// and is fitted into 40 by 54.
std::unique_ptr<Control> CollectionScreen::picture(std::shared_ptr<Picture> pic, bool known) const
{
    if (!pic)
        return nullptr;
    bool wide = pic->display_w() > pic->display_h();
    auto rect = std::make_unique<PictureRect>(pic, wide ? PictureRect::Mode::COVER : PictureRect::Mode::FIT);
    rect->min_size = wide ? Vec2{WIDE_W, WIDE_H} : Vec2{TALL_W, TALL_H};
    rect->mouse_filter = Control::MouseFilter::IGNORE;
    if (!known)
        rect->tint = wide ? SILHOUETTE_WIDE : SILHOUETTE_TALL;
    return rect;
}

// Asks the cache for the cut picture under a key that includes the frame set's name. The maker
// finds the first "sit" frame in its atlas, measures the box of its visible pixels and copies that
// box into a new picture. It gives null when the set, the animation or the frame's picture is
// absent, or when nothing in the frame is visible.
std::shared_ptr<Picture> CollectionScreen::sitting(AssetCache& assets, const std::string& frame_set)
{
    return assets.made(
        "collection.sit:" + frame_set,
        [&assets, frame_set]() -> std::shared_ptr<Picture>
        {
            std::shared_ptr<const FrameSet> set = assets.frames(AssetTable::frames(frame_set));
            const FrameSet::Animation* sit = set ? set->find("sit") : nullptr;
            if (!sit || sit->frames.empty() || !sit->frames.front().picture)
                return nullptr;
            const FrameSet::Frame& f = sit->frames.front();
            const Picture& atlas = *f.picture;
            double scale = atlas.texel_scale();
            // The frame's box is scaled from display units to atlas pixels: at scale 2, an x of 10
            // and a width of 20 become columns 20 to 60. Both edges are rounded and clamped to the
            // atlas, and the far edge never falls below the near one, so the loops below stay
            // inside the pixel data.
            int x0 = std::clamp(static_cast<int>(std::lround(f.src.x * scale)), 0, atlas.width());
            int y0 = std::clamp(static_cast<int>(std::lround(f.src.y * scale)), 0, atlas.height());
            int x1 =
                std::clamp(static_cast<int>(std::lround((f.src.x + f.src.w) * scale)), x0, atlas.width());
            int y1 =
                std::clamp(static_cast<int>(std::lround((f.src.y + f.src.h) * scale)), y0, atlas.height());
            // Cut to the box of its visible pixels, so every guest fills its strip alike.
            int left = x1, top = y1, right = x0, bottom = y0;
            // Pixels are four bytes each, row after row, with alpha last. In an atlas 100 wide,
            // the alpha of pixel (5, 2) is at (2 * 100 + 5) * 4 + 3 = 823. Even a faint pixel
            // counts as visible.
            const std::vector<uint8_t>& px = atlas.rgba();
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (px[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3] > 0)
                    {
                        left = std::min(left, x);
                        // Right and bottom lie one past the last visible pixel, so the differences
                        // below are the width and height without adding one.
                        right = std::max(right, x + 1);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y + 1);
                    }
            // The box started inside out, with left at the far edge and right at the near one. If
            // no pixel was visible it is still so, and there is nothing to cut.
            if (right <= left || bottom <= top)
                return nullptr;
            int w = right - left;
            int h = bottom - top;
            std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
            // Copied a row at a time because the rows differ in length: the atlas steps by its
            // full width, the new picture by w pixels.
            for (int y = 0; y < h; ++y)
                std::copy_n(&px[(static_cast<size_t>(top + y) * atlas.width() + left) * 4],
                            static_cast<size_t>(w) * 4, &out[static_cast<size_t>(y) * w * 4]);
            auto pic = std::make_shared<Picture>(w, h, std::move(out));
            // Back to display units, so a cut 40 pixels wide at scale 2 is shown 20 wide.
            pic->set_display_size(w / scale, h / scale);
            return pic;
        });
}

void CollectionScreen::guests(VBox& body)
{
    const ProfileData& profile = _p.saves.profile();
    const Translations& t = texts();
    for (const auto& [id, def] : _p.content.guests)
    {
        bool met = profile.seen.contains(id);
        // The picture is fetched for guests not met as well, since their strip shows it as a
        // silhouette.
        std::shared_ptr<Picture> pic = _p.assets ? sitting(*_p.assets, def.sprite) : nullptr;
        std::string text = met ? t.tr("guest." + id + ".name") + DASH + t.tr("callout.guest." + id)
                               : t.tr("collection.unknown") + DASH + t.tr("collection.not_met");
        auto& row = line(body, text, met ? "neutral_4" : "neutral_3", "", picture(pic, met));
        row.parent()->name = "Guest_" + id;
        focus_strip(row);
    }
}

// Lists each bar of the content once. The cities are walked in order, and a bar keeps the position
// where it was first met even when a later city takes it over.
std::vector<std::pair<std::string, std::string>> CollectionScreen::bars_by_city(const GameContent& content)
{
    // The route's cities first, in the order a run meets them, then any other city.
    std::vector<std::string> cities = RouteBuilder::cities();
    // Only cities absent from the route are added, so no city already there is walked twice.
    for (const auto& [id, rec] : content.cities)
        if (std::find(cities.begin(), cities.end(), id) == cities.end())
            cities.push_back(id);
    std::vector<std::pair<std::string, std::string>> out;
    auto place = [&out](const std::string& bar, const std::string& city)
    {
        // If city A lists a bar and then city B does too, its entry stays where A put it and its
        // city becomes B.
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == bar; });
        // A bar that several cities list belongs to the last of them.
        if (it != out.end())
            it->second = city;
        else
            out.emplace_back(bar, city);
    };
    // Entries that are not strings, or that name a bar the content lacks, are passed over, so each
    // id returned has a record in `content.bars`.
    for (const std::string& city : cities)
        for (const Json& b : JsonRead::opt_array(GameContent::record(content.cities, city), "bars"))
            if (b.is_string() && content.bars.count(b.get<std::string>()))
                place(b.get<std::string>(), city);
    // Bars that no city lists come last with an empty city, which the bars tab shows as a dash.
    for (const auto& entry : content.bars)
        if (std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == entry.first; }) ==
            out.end())
            out.emplace_back(entry.first, "");
    return out;
}

void CollectionScreen::bars(VBox& body)
{
    const ProfileData& profile = _p.saves.profile();
    const Json& visited = JsonRead::opt_object(profile.counters, "bars_visited");
    const Translations& t = texts();
    for (const auto& [id, city] : bars_by_city(_p.content))
    {
        const Json& bar = GameContent::record(_p.content.bars, id);
        std::string city_name = city.empty() ? "\u2014" : t.tr("city." + city);
        std::shared_ptr<Picture> pic;
        if (_p.assets)
            pic = _p.assets->picture(LaneStage::room_dir(id) + "/room.png");
        bool known = visited.contains(id);
        // A bar without a rule uses the text "rule.none" instead of a key built from an empty
        // name.
        std::string rule = JsonRead::opt_string(bar, "rule");
        // A bar not yet visited hides its name and rule but still tells its city.
        std::string text =
            known
                ? t.tr("bar." + id) + " (" + city_name + ")" + DASH +
                      TextArgs::fill(t, _p.content, rule.empty() ? "rule.none" : "rule." + rule)
                : t.tr("collection.unknown") + " (" + city_name + ")" + DASH + t.tr("collection.not_visited");
        auto& row = line(body, text, known ? "neutral_4" : "neutral_3", "", picture(pic, known));
        row.parent()->name = "Bar_" + id;
        focus_strip(row);
    }
}

void CollectionScreen::cosmetics(VBox& body)
{
    // Taken as a mutable reference, unlike in the other tabs, though the changes are made in the
    // button handler, which fetches the profile again.
    ProfileData& profile = _p.saves.profile();
    const Translations& t = texts();
    for (const std::string& id : _p.content.cosmetic_ids)
    {
        const Json& rec = GameContent::record(_p.content.cosmetics, id);
        std::string kind = JsonRead::opt_string(rec, "kind");
        bool owned = profile.is_unlocked(id, JsonRead::opt_int(rec, "cost", 0));
        auto& row = line(body, t.tr("cosmetic.kind." + kind) + DASH + t.tr("cosmetic." + id + ".name"),
                         owned ? "neutral_4" : "neutral_3", "cos_" + id);
        row.parent()->name = "Cosmetic_" + id;
        if (!owned)
        {
            // A locked look gets a label in place of the button, so the strip itself is set up by
            // focus_strip.
            auto& l = UiKit::label(row, t.tr("collection.locked"), "neutral_3");
            l.v_align = Align::CENTER;
            focus_strip(row);
            continue;
        }
        // The profile keeps one id per kind, so at most one look of a kind is marked as worn.
        bool worn = JsonRead::opt_string(profile.cosmetics, kind) == id;
        auto& b = UiKit::button(row, t.tr(worn ? "collection.equipped" : "collection.equip"),
                                [this, id]
                                {
                                    // The order matters: the profile is changed, then saved, and
                                    // the page is rebuilt last, since the button texts and the
                                    // marked look are worked out from the profile. The handler
                                    // holds its own copy of the id.
                                    Repertoire::toggle_cosmetic(_p.saves.profile(), _p.content, id);
                                    _p.saves.save_profile();
                                    rebuild();
                                });
        b.name = "Equip_" + id;
        b.v_align = Align::CENTER;
        UiKit::select(b, worn);
    }
}

void CollectionScreen::achievements(VBox& body)
{
    const ProfileData& profile = _p.saves.profile();
    const Translations& t = texts();
    // Counted over the content's list, so an achievement in the profile that the content no longer
    // has does not add to the number.
    int earned = 0;
    for (const std::string& id : _p.content.achievement_ids)
        earned += profile.achievements.contains(id) ? 1 : 0;
    auto& head =
        UiKit::label(body,
                     fill("collection.found", {{"n", std::to_string(earned)},
                                               {"total", std::to_string(_p.content.achievement_ids.size())}}),
                     "amber_2");
    head.name = "found";
    for (const std::string& id : _p.content.achievement_ids)
    {
        const Json& rec = GameContent::record(_p.content.achievements, id);
        bool got = profile.achievements.contains(id);
        bool hidden = JsonRead::opt_bool(rec, "hidden", false);
        // The record's own numbers ("target", "min_glasses") fill its description.
        TextArgs::Args args;
        // Only numbers are taken. A record with a target of 50 and a true "hidden" gives the
        // single argument "target", written for the current language.
        for (const auto& [key, value] : rec.items())
            if (value.is_number())
                args[key] = TextArgs::num(value.get<double>(), t.language());
        std::string desc = fill("achievement." + id + ".desc", args);
        // Earned is tested first, so a hidden achievement shows its name and description once the
        // player has it. Until then its strip gets no "ach_" icon key, which would give it away.
        HBox* row = nullptr;
        if (got)
            row = &line(body, std::string("\u2605 ") + t.tr("achievement." + id + ".name") + DASH + desc,
                        "amber_3", "ach_" + id);
        else if (!hidden)
        {
            row = &line(body, std::string("\u2022 ") + t.tr("achievement." + id + ".name") + DASH + desc,
                        "neutral_3", "ach_" + id);
            // One icon per achievement: not yet earned, it shows faded.
            if (!row->children().empty())
                row->children().front()->opacity = 0.35;
        }
        else
            row = &line(
                body, std::string("\u2022 ") + t.tr("collection.unknown") + DASH + t.tr("collection.hidden"),
                "neutral_3");
        row->parent()->name = "Achievement_" + id;
        focus_strip(*row);
    }
}
