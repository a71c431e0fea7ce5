/*
 * Turns the last level's summary into a column: the verdict, the score, its sources, a row of
 * chips and one button. The text is worked out once per build from the run service's summary and
 * nothing is written back to it. The button hands control to the service, which chooses what
 * follows.
 */
#include "ui/TallyScreen.hpp"

#include "content/JsonRead.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/VBox.hpp"
#include "services/RunState.hpp"
#include "services/TextArgs.hpp"
#include "ui/UiKit.hpp"

// The sources come in the fixed order of the list, not in the summary's, and a source worth 0 is
// left out. Drinks 1200, glasses 0 and guests 300 give two entries, drinks then guests, with three
// spaces between them and none at the start.
std::string TallyScreen::sources_line(const Translations& texts, const Json& summary)
{
    const Json& parts = JsonRead::opt_object(summary, "parts");
    std::string out;
    for (const char* source : {"drinks", "glasses", "guests", "clear"})
    {
        double v = JsonRead::opt_number(parts, source);
        if (v == 0.0)
            continue;
        out += (out.empty() ? "" : "   ") + texts.tr(std::string("tally.") + source) + " " +
               TextArgs::amount(v, texts.language());
    }
    return out;
}

void TallyScreen::build(VBox& col)
{
    const Json& s = _run.last_sim_summary;
    UiKit::title(col, tr("ui.tally"));
    // The verdict appears only when the summary holds one. Cleared wins whatever the lives;
    // otherwise 0 lives means out of lives, and 2 lives left means the target was missed.
    if (s.contains("cleared"))
    {
        Label& result = UiKit::label(col,
                                     tr(JsonRead::opt_bool(s, "cleared")     ? "game.shift_clear"
                                        : JsonRead::opt_int(s, "lives") <= 0 ? "game.out_of_lives"
                                                                             : "game.target_missed"),
                                     "amber_3");
        result.align = Label::TextAlign::CENTER;
    }
    Label& score =
        UiKit::ink(col, tr("results.score_big", {{"score", num(JsonRead::opt_number(s, "score"))}}),
                   UiKit::GOLD, 30, false);
    score.align = Label::TextAlign::CENTER;
    score.name = "score";
    // An empty line gets no label, so the column keeps no blank gap for it.
    if (std::string line = sources_line(texts(), s); !line.empty())
    {
        Label& l = UiKit::label(col, line, "neutral_4");
        l.align = Label::TextAlign::CENTER;
        l.name = "sources";
    }
    HBox& chips = UiKit::row(col, 8);
    UiKit::chip(chips, _s, tr("ui.best_chain") + " " + std::to_string(JsonRead::opt_int(s, "best_chain")));
    HBox& tips = UiKit::chip(chips, _s, "+" + num(JsonRead::opt_number(s, "tips")), "tip", "amber_3");
    tips.parent()->tooltip = tr("ui.tips_earned");
    HBox& lives = UiKit::chip(chips, _s, std::to_string(JsonRead::opt_int(s, "lives")), "life_full");
    lives.parent()->tooltip = tr("ui.lives");
    Button& go = UiKit::primary(col, tr("ui.continue"), [this] { _run.after_tally(); }, {140, 34});
    go.name = "Continue";
    initial_focus = &go;
}
