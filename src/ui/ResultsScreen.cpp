/*
 * Builds the page shown when a run is over: title and spoken line, score, a table of facts about
 * the run, optional extra lines, two buttons and the seed. The figures come from the run held by
 * the flow, from the last results and reputation kept in the run state, and from the profile's
 * records. build() can run more than once for the same screen, so the new-best burst is guarded by
 * a flag that outlives the controls. The small helpers turn ids and JSON values into readable text
 * for the rows.
 */
#include "ui/ResultsScreen.hpp"

#include "content/JsonRead.hpp"
#include "content/Palette.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "run/ProfileData.hpp"
#include "run/RouteBuilder.hpp"
#include "run/RunFlow.hpp"
#include "services/Achievements.hpp"
#include "services/CardTexts.hpp"
#include "services/RunState.hpp"
#include "services/SaveSystem.hpp"
#include "services/TextArgs.hpp"
#include "sim/RngStreams.hpp"
#include "ui/UiKit.hpp"
#include "ui/VelaBubble.hpp"

#include <algorithm>

namespace
{
// Least widths of the two table columns. With the gap of 8 between them they give the panel's 120
// + 200 + 8 = 328.
constexpr double LABEL_W = 120.0;
constexpr double VALUE_W = 200.0;

// The separator goes in front of each name but the first: A, B, C gives "A, B, C", and an empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Integers as written, reals in their usual decimal form.
std::string part_text(const Json& v, const std::string& language)
{
    // Must come before the general number test, which is true for integers too and would send them
    // through the language's number format.
    if (v.is_number_integer())
        return std::to_string(v.get<long long>());
    if (v.is_number())
        return TextArgs::num(v.get<double>(), language);
    // A string is taken out as it is, because dump() would put quotes round it. Other values, such
    // as true or null, show as their JSON text.
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// Each row is a box of its own, so the columns line up only through the label's least width.
void table_row(VBox& table, const std::string& name, const std::string& label, const std::string& value)
{
    HBox& row = table.add<HBox>(8.0);
    row.name = name;
    Label& l = UiKit::ink(row, label, UiKit::INK_SOFT, 12, false);
    l.min_size.x = LABEL_W;
    Label& v = UiKit::ink(row, value, UiKit::INK, 12, true);
    v.min_size.x = VALUE_W;
    v.expand_h = true;
}
} // namespace

// The save service and the achievements may be null, and build() checks each before use. They are
// plain pointers, so both must outlive the screen.
ResultsScreen::ResultsScreen(UiRoot& ui, UiServices services, RunState& run, SaveSystem* save,
                             const Achievements* achievements, Actions actions)
    : RunScreen(ui, std::move(services), run), _save(save), _achievements(achievements),
      _actions(std::move(actions))
{
}

// Names the bar and city of the last level if the catalogue knows its id, otherwise just the city
// the run had come to, or nothing when there are no cities.
std::string ResultsScreen::reached_place(const Translations& texts, const GameContent& content,
                                         const RunData& run)
{
    if (const Defs::LevelDef* level = content.level(run.last_level_id))
        return texts.tr("bar." + level->bar) + " (" + texts.tr("city." + level->city) + ")";
    const auto& cities = RouteBuilder::cities();
    if (cities.empty())
        return "";
    // Clamped before the cast, so -1 becomes 0 and not a huge index. The list's own length then
    // limits it again: index 5 gives 2, and with two cities 1. The subtraction below relies on the
    // empty list having returned already.
    size_t index = static_cast<size_t>(std::clamp(run.city_index, 0, 2));
    return texts.tr("city." + cities[std::min(index, cities.size() - 1)]);
}

// The id carries no kind, so the catalogues are tried in turn and the first that has it decides
// the text key. An id found in none of them is taken for a cosmetic.
std::string ResultsScreen::item_name(const Translations& texts, const GameContent& content,
                                     const std::string& id)
{
    if (content.upgrades.count(id))
        return CardTexts::name(texts, id);
    if (content.starter_packs.count(id))
        return texts.tr("pack." + id + ".name");
    if (content.talents.count(id))
        return texts.tr("talent." + id + ".name");
    return texts.tr("cosmetic." + id + ".name");
}

void ResultsScreen::build(VBox& col)
{
    // Without a flow there is no run to report, and the page stays empty.
    if (!_run.flow)
        return;
    const RunFlow& flow = *_run.flow;
    const GameContent& content = flow.content();
    const RunData& run = flow.run;
    const std::string& lang = texts().language();

    UiKit::title(col, tr(run.won ? "ui.victory" : "ui.defeat"));
    // The random stream is made again from the run's seed and two fixed names, so a rebuild passes
    // the same inputs for the spoken line as the first build did.
    VelaBubble::say(col, _s, content, texts(), run.won ? "victory" : "defeat",
                    RngStreams::make(run.seed_text, "cosmetic", "results"));

    // Decides two things: the new-best label beside the score, and whether the table still needs a
    // row for the older record.
    bool new_best = JsonRead::opt_bool(_run.last_results, "new_best");
    HBox& score_row = UiKit::row(col, 10);
    UiKit::ink(score_row, tr("results.score_big", {{"score", num(run.score)}}), UiKit::GOLD, 30, false).name =
        "score";
    if (new_best)
    {
        Label& best = UiKit::label(score_row, tr("results.new_best"), "amber_3");
        best.name = "new_best";
        // Once the line has its place; a rebuild (a change of language) does not celebrate again.
        if (!_best_burst)
        {
            // Set when the burst is scheduled, not when it plays, so a second build before the
            // frame ends can't schedule another.
            _best_burst = true;
            // The lambda holds a copy of the services and the label's id, neither `this` nor a
            // pointer to the label. If the label is gone by then, resolve() finds nothing and the
            // burst is dropped.
            _ui.after_frame(
                [s = _s, &ui = _ui, id = best.id()]
                {
                    if (Control* shown = ui.resolve(id))
                        s.burst_at("new_best", *shown);
                });
        }
    }

    HBox& middle = UiKit::row(col, 10);
    VBox& table = UiKit::panel(middle);
    table.min_size.x = LABEL_W + VALUE_W + 8;
    table_row(table, "row_levels", tr("ui.levels_cleared"),
              std::to_string(run.levels_cleared) + " \u2014 " + reached_place(texts(), content, run));
    table_row(table, "row_difficulty", tr("ui.difficulty"), tr("difficulty." + run.difficulty));
    table_row(table, "row_reputation", tr("ui.reputation"), num(_run.last_reputation));
    if (!run.upgrades.empty())
    {
        // Each entry gives one name; its level is left out of the text. With no cards the whole
        // row is missing, not blank.
        std::vector<std::string> names;
        for (const auto& [card, level] : run.upgrades)
            names.push_back(CardTexts::name(texts(), card));
        table_row(table, "row_cards", tr("results.cards"), joined(names));
    }
    if (!new_best)
    {
        // Stays 0 without a save service, and the row is shown all the same. Records are looked up
        // by difficulty together with fresh_shift, so a best score from another combination
        // doesn't appear here.
        double best = 0;
        if (_save)
            best = JsonRead::opt_number(_save->profile().records,
                                        ProfileData::record_key(run.difficulty, run.fresh_shift));
        table_row(table, "row_best", tr("results.best_label"), num(best));
    }
    Translations::Args parts;
    // Kept in a named variable because items() only refers to the JSON it walks; calling it on the
    // returned temporary could leave the loop reading a destroyed value.
    const Json rep_parts = flow.reputation_parts();
    // Each part is passed under its own key, so the translated sentence picks its numbers by name
    // and their order here doesn't matter.
    for (const auto& [key, value] : rep_parts.items())
        parts.emplace_back(key, part_text(value, lang));
    Label& breakdown = UiKit::ink(table, tr("ui.rep_breakdown", parts), UiKit::INK_SOFT, 11, true);
    breakdown.name = "rep_breakdown";
    breakdown.min_size.x = LABEL_W + VALUE_W + 8;

    std::vector<std::string> extras;
    std::vector<std::string> affordable;
    // Entries that aren't strings are skipped, so one bad id costs its own name and not the rest
    // of the list.
    for (const Json& id : JsonRead::opt_array(_run.last_results, "affordable"))
        if (id.is_string())
            affordable.push_back(item_name(texts(), content, id.get<std::string>()));
    if (!affordable.empty())
        extras.push_back(tr("results.affordable", {{"items", joined(affordable)}}));
    // The pointer is tested first, since a screen may be made without achievements.
    if (_achievements && !_achievements->earned_this_run.empty())
    {
        std::vector<std::string> names;
        for (const std::string& id : _achievements->earned_this_run)
            names.push_back(tr("achievement." + id + ".name"));
        extras.push_back(tr("results.achievements", {{"names", joined(names)}}));
    }
    // The side column is added only when there is something to say; otherwise the table has the
    // middle row to itself.
    if (!extras.empty())
    {
        auto& side = middle.add<VBox>(6.0);
        side.min_size.x = 220;
        side.v_align = Control::Align::CENTER;
        for (const std::string& text : extras)
        {
            Label& l = UiKit::label(side, text, "amber_3", true);
            l.align = Label::TextAlign::CENTER;
        }
    }

    HBox& actions = UiKit::row(col, 10);
    // The action is tested when the button is pressed, so an unset one leaves a button that does
    // nothing, where calling an empty std::function would throw.
    Button& again = UiKit::primary(actions, tr("ui.new_run"),
                                   [this]
                                   {
                                       if (_actions.new_run)
                                           _actions.new_run();
                                   },
                                   {120, 32});
    again.name = "NewRun";
    UiKit::button(actions, tr("pause.main_menu"),
                  [this]
                  {
                      if (_actions.main_menu)
                          _actions.main_menu();
                  })
        .name = "MainMenu";
    // Shows run.seed_text, the same string the spoken line's random stream is made from.
    Label& seed = col.add<Label>(TextArgs::lv(texts(), tr("ui.seed"), run.seed_text), "HudLabel");
    seed.font_size = 12;
    seed.color = Palette::color("neutral_3");
    seed.align = Label::TextAlign::CENTER;
    seed.name = "seed";
}
