/*
 * Builds the briefing panel from the run's chosen node and the level that node names. `build`
 * reads the run through its flow and adds one line or row after another, leaving out those for
 * which the level, city or difficulty has nothing to say. `event_ids` supplies the event row, and
 * the two helpers at the top format centred lines and bare labels. The screen changes nothing in
 * the run; the start button only calls the function given to the constructor.
 */
#include "ui/PreLevelScreen.hpp"

#include "content/JsonRead.hpp"
#include "content/Palette.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/PictureRect.hpp"
#include "engine/VBox.hpp"
#include "run/AssetTable.hpp"
#include "run/RunFlow.hpp"
#include "services/RunState.hpp"
#include "services/TextArgs.hpp"
#include "sim/SpawnDirector.hpp"
#include "ui/UiKit.hpp"

#include <algorithm>

namespace
{
// The ink shared by the curse, the bonus rule and the score target, which sets them apart from the
// ordinary lines of the panel.
const Color VERY_RARE = UiKit::rarity_ink().at("very_rare");

Label& centred(Control& parent, const std::string& text, Color color, int size = 12, bool wrap = true)
{
    Label& l = UiKit::ink(parent, text, color, size, wrap);
    l.align = Label::TextAlign::CENTER;
    return l;
}

// Strips spaces only, not tabs or line breaks. It serves label texts filled with an empty value: a
// pattern giving "Events: " becomes "Events:". A string of nothing but spaces comes back empty.
std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    size_t start = s.find_first_not_of(' ');
    return start == std::string::npos ? "" : s.substr(start);
}
} // namespace

PreLevelScreen::PreLevelScreen(UiRoot& ui, UiServices services, RunState& run,
                               std::function<void()> start_requested)
    : RunScreen(ui, std::move(services), run), _start(std::move(start_requested))
{
}

// Keeps the first occurrence of each id and skips entries without one, so a, b, a gives a, b. The
// linear search preserves the order of `level.events`, which a sorted set would lose.
std::vector<std::string> PreLevelScreen::event_ids(const GameContent&, const Defs::LevelDef& level)
{
    std::vector<std::string> out;
    for (const Json& e : level.events)
    {
        std::string id = JsonRead::opt_string(e, "id");
        if (!id.empty() && std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
    }
    return out;
}

// Leaves the column empty when there is no flow, no chosen node or no level under the node's name;
// everything after these checks relies on all three.
void PreLevelScreen::build(VBox& col)
{
    if (!_run.flow)
        return;
    const RunFlow& flow = *_run.flow;
    const GameContent& content = flow.content();
    const RouteNode* node = flow.run.chosen_node();
    const Defs::LevelDef* level = node ? content.level(node->level) : nullptr;
    if (!level)
        return;
    col.spacing = 4;

    UiKit::title(col, tr("bar." + level->bar), 22);
    // The level number counts the one about to be played: with 3 levels cleared it shows 4. The
    // bar is passed empty because the title above already names it.
    std::string place = tr("ui.level_card", {{"n", std::to_string(flow.run.levels_cleared + 1)},
                                             {"city", tr("city." + node->city)},
                                             {"bar", ""}});
    // An ordinary "shift" gets no prefix; other kinds of node are named in front of the place.
    if (node->kind != "shift")
        place = tr("node." + node->kind) + " \u2014 " + place;
    Label& place_line = UiKit::label(col, place, "amber_3");
    place_line.align = Label::TextAlign::CENTER;

    // Set up in full before the move, since `room` no longer holds the picture once the column has
    // taken it.
    auto room = PictureRect::from_path(AssetTable::room(level->bar) + "room.png", PictureRect::Mode::FIT);
    room->min_size = {150, 70};
    room->h_align = Control::Align::CENTER;
    room->mouse_filter = Control::MouseFilter::IGNORE;
    room->name = "room";
    col.add_child(std::move(room));

    VBox& panel = UiKit::panel(col);
    // The returned column sits inside the panel's frame, so centring is set on its parent and the
    // width on the column itself.
    panel.parent()->h_align = Control::Align::CENTER;
    panel.min_size.x = 340;
    centred(panel,
            tr("prelevel.goal",
               {{"guests", std::to_string(flow.guest_count())}, {"lives", std::to_string(flow.run.lives)}}),
            UiKit::INK, 13);
    if (!node->curse.empty())
        centred(panel, tr("curse." + node->curse + ".name") + ": " + tr("curse." + node->curse + ".desc"),
                VERY_RARE);
    // The house rule belongs to the bar and is read from its record, whereas the bonus rule below
    // belongs to the level.
    const Json& bar = GameContent::record(content.bars, level->bar);
    std::string rule = JsonRead::opt_string(bar, "rule");
    if (!rule.empty())
        centred(panel, TextArgs::fill(texts(), content, "rule." + rule), UiKit::INK);
    if (!level->bonus_rule.empty())
        centred(panel, tr("callout.rule." + level->bonus_rule), VERY_RARE);

    // Each event once, in the order the night brings them.
    HBox& events = UiKit::row(panel, 6);
    events.name = "events";
    UiKit::ink(events, trimmed(tr("ui.label_value", {{"label", tr("ui.events")}, {"value", ""}})),
               UiKit::INK_SOFT, 12, false);
    std::vector<std::string> seen = event_ids(content, *level);
    for (const std::string& id : seen)
    {
        std::string icon = JsonRead::opt_string(GameContent::record(content.events, id), "icon");
        // An event without an icon still gets its name.
        if (!icon.empty())
        {
            auto pic = PictureRect::from_path(AssetTable::ui(icon), PictureRect::Mode::FIT);
            pic->min_size = {16, 16};
            pic->v_align = Control::Align::CENTER;
            pic->mouse_filter = Control::MouseFilter::IGNORE;
            events.add_child(std::move(pic));
        }
        UiKit::ink(events, tr("event." + id + ".name"), UiKit::INK, 12, false).name = "event_" + id;
    }
    // Says "none" outright, so the label does not stand alone on a level without events.
    if (seen.empty())
        UiKit::ink(events, tr("ui.none"), UiKit::INK, 12, false);

    const Json& profile = JsonRead::get(content.t("", "profiles"), flow.run.difficulty);
    // Both are needed: a difficulty profile that plays for a score, and a level that sets a target
    // above zero.
    if (JsonRead::opt_bool(profile, "score_target") && level->arcade_target > 0)
        centred(panel, tr("prelevel.target", {{"score", num(level->arcade_target)}}), VERY_RARE);

    // The move comes from the node's city, not from the level, so the same level can show another
    // one elsewhere.
    std::string house = JsonRead::opt_string(GameContent::record(content.cities, node->city), "house_move");
    if (!house.empty())
    {
        HBox& move = UiKit::row(panel, 6);
        UiKit::ink(move, trimmed(tr("ui.label_value", {{"label", tr("ui.house_move")}, {"value", ""}})),
                   UiKit::INK_SOFT, 12, false);
        auto pic =
            PictureRect::from_path(AssetTable::icon("house_" + house + "_hud"), PictureRect::Mode::FIT);
        pic->min_size = {24, 24};
        pic->v_align = Control::Align::CENTER;
        pic->mouse_filter = Control::MouseFilter::IGNORE;
        move.add_child(std::move(pic));
        UiKit::ink(move, tr("house." + house + ".name"), UiKit::INK, 12, false);
        // The duration is read from the move's own record and put into its description, so the
        // text follows the tuned value.
        double seconds = JsonRead::opt_number(GameContent::record(content.house_moves, house), "duration_s");
        centred(panel, tr("house." + house + ".desc", {{"seconds", dec(seconds)}}) + " " + tr("house.how"),
                UiKit::INK_SOFT);
    }

    Button& start = UiKit::primary(col, tr("prelevel.start"),
                                   [this]
                                   {
                                       // Calling an empty std::function throws, so without a
                                       // handler the button does nothing.
                                       if (_start)
                                           _start();
                                   },
                                   {150, 34});
    start.name = "Start";
}
