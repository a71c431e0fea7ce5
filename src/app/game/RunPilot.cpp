/*
 * Plays the run screens by turning a policy's decision into a focus and a press on the current
 * screen. Control enters at frame(), which waits until the screen has settled, takes the decision
 * as text, maps it to candidate element names and presses the first one that accepts the focus. A
 * failure is kept in _failure, and from then on frame() does nothing.
 */
#include "app/game/RunPilot.hpp"

#include "services/RunState.hpp"
#include "ui/ScreenHost.hpp"

#include <fmt/format.h>

namespace
{
// "pick tip_jar" -> "tip_jar" when the decision starts with `verb` and a blank.
bool after(const std::string& decision, const std::string& verb, std::string& rest)
{
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The blank keeps "pick" from matching a longer word that begins the same way. On a
    // mismatch `rest` is left as it was.
    if (decision.rfind(verb + " ", 0) != 0)
        return false;
    rest = decision.substr(verb.size() + 1);
    return true;
}
} // namespace

std::vector<std::string> RunPilot::elements_for(const std::string& screen, const std::string& decision)
{
    std::string id;
    if (screen == "route" && after(decision, "choose", id))
        return {id, "Node_" + id};
    if (screen == "reward")
    {
        if (after(decision, "pick", id))
            return {"Card_" + id, "card_" + id};
        if (after(decision, "relic", id))
            return {"Relic_" + id, "relic_" + id};
        if (decision == "take bonus life")
            return {"BonusLife"};
        if (decision == "reroll")
            return {"Reroll"};
        if (decision == "skip")
            return {"Skip"};
    }
    if (screen == "shop")
    {
        if (after(decision, "buy", id))
            return {"Buy_" + id, "card_" + id};
        if (decision == "patch up")
            return {"PatchUp"};
        if (decision == "reroll stock")
            return {"RerollStock"};
        if (decision == "leave")
            return {"Leave"};
    }
    // Here the whole decision is the option's name, without a verb. An empty one falls through to
    // the empty list, which frame() reports as a failure.
    if (screen == "break_room" && !decision.empty())
        return {"Option_" + decision};
    return {};
}

std::string RunPilot::decision() const
{
    if (!_run.flow)
        return "";
    // Decided on a copy: the run itself only changes through the press.
    RunFlow copy = *_run.flow;
    return RunPolicy(_policy).decide(copy);
}

void RunPilot::frame()
{
    // While a screen change is pending the current screen is about to go, so nothing is pressed on
    // it.
    if (!_failure.empty() || !_host.pending_name().empty())
        return;
    const std::string& screen = _host.current_name();
    if (screen != _screen)
    {
        _screen = screen;
        _settled = 0;
    }
    // With SETTLE_FRAMES at 2, the first frame on a screen counts 1 and returns, and the second
    // counts 2 and acts. A press sets the count back to 0, so a screen that stays up gets the same
    // pause before its next press.
    if (++_settled < SETTLE_FRAMES || !_host.current())
        return;
    std::vector<std::string> candidates;
    std::string said;
    if (screen == "pre_level")
        candidates = {"Start", "Go"};
    else if (screen == "tally")
        candidates = {"Continue"};
    else if (screen == "route" || screen == "reward" || screen == "shop" || screen == "break_room")
    {
        said = decision();
        candidates = elements_for(screen, said);
        if (candidates.empty())
        {
            _failure = fmt::format("the policy has no decision to make on \"{}\"", screen);
            return;
        }
    }
    else
        return;
    Screen* current = _host.current();
    for (const std::string& element : candidates)
        if (current->focus(element))
        {
            if (!current->press_focused())
                _failure = fmt::format("\"{}\" on \"{}\" could not be pressed", element, screen);
            ++_presses;
            _settled = 0;
            return;
        }
    std::string seen;
    for (const std::string& e : current->elements())
        seen += (seen.empty() ? "" : ", ") + e;
    // Fixed screens such as "tally" have no decision text, so the message names their first
    // candidate instead.
    _failure = fmt::format("no control for \"{}\" on \"{}\" (there are: {})",
                           said.empty() ? candidates.front() : said, screen, seen);
}
