/*
 * Plays a parsed screen script against a GameApp by feeding input events to its window and
 * stepping its frames. run() checks every line first, gets past the boot screen, then plays the
 * lines in order and stops at the first one that fails. Checking and playing report through a
 * string: empty means the line held, anything else is the reason it did not. Each line starts from
 * whatever state the line before left in the app.
 */
#include "app/game/ScriptDriver.hpp"

#include "app/game/GameApp.hpp"
#include "app/game/RunPilot.hpp"
#include "engine/Canvas.hpp"
#include "engine/EventFeed.hpp"
#include "engine/PngWriter.hpp"
#include "engine/UiRoot.hpp"
#include "run/JsonStore.hpp"
#include "services/RunState.hpp"
#include "ui/ScreenHost.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

int ScriptDriver::frames_for(double seconds) const
{
    // A second is 60 frames, rounded to the nearest: 0.25 s gives 15, 0.01 s gives 0.6 and so 1,
    // and 0.001 s gives 0.
    return static_cast<int>(std::lround(seconds * 60.0));
}

void ScriptDriver::frames(int n)
{
    // A quit ends the stepping early, so a long wait does not go on driving a game that has ended.
    for (int i = 0; i < n && !_app.quit_requested(); ++i)
        _app.step_frame();
}

// Finds what can be known without playing, so a misspelled name fails before the first frame.
// Operations that depend on the running screen pass here and are judged in play().
std::string ScriptDriver::check(const ScreenScript::Line& line) const
{
    using Op = ScreenScript::Op;
    switch (line.op)
    {
    case Op::PRESS:
        if (!_app.input().has_action(line.arg))
            return fmt::format("no action \"{}\" in the input map", line.arg);
        // One of the two is enough, because play() takes the key and falls back to the button.
        if (_app.input().first_key(line.arg).empty() && _app.input().first_button(line.arg).empty())
            return fmt::format("action \"{}\" has no key or pad button", line.arg);
        return "";
    case Op::KEY:
        return EventFeed::is_key(line.arg) ? "" : fmt::format("no key \"{}\" (SDL scancode names)", line.arg);
    case Op::PAD:
        return EventFeed::is_button(line.arg)
                   ? ""
                   : fmt::format("no pad button \"{}\" (SDL button names)", line.arg);
    case Op::UNTIL:
    case Op::EXPECT:
        return ScreenHost::is_screen_name(line.arg) ? ""
                                                    : fmt::format("no screen \"{}\" in the table", line.arg);
    default:
        return "";
    }
}

bool ScriptDriver::shown(const std::string& text) const
{
    const ScreenHost& host = _app.host();
    if (host.current() && host.current()->shows_text(text))
        return true;
    // Toasts belong to the host, not to the screen, so they are searched separately. A toast
    // counts only when its whole text is equal.
    return std::any_of(host.toasts().begin(), host.toasts().end(),
                       [&](const ScreenHost::Toast& t) { return t.text == text; });
}

std::string ScriptDriver::play(const ScreenScript::Line& line)
{
    using Op = ScreenScript::Op;
    ScreenHost& host = _app.host();
    EventFeed feed(_app.window());
    auto hold = [&](auto&& down_up)
    {
        // The press lasts HOLD_FRAMES frames so that the game sees it held. The extra frame after
        // the release lets the game take that in before the next line presses again.
        down_up(true);
        frames(HOLD_FRAMES);
        down_up(false);
        frames(1);
    };
    switch (line.op)
    {
    case Op::PRESS:
    {
        std::string key = _app.input().first_key(line.arg);
        if (!key.empty())
            hold([&](bool down) { feed.key(key, down); });
        else
        {
            std::string button = _app.input().first_button(line.arg);
            hold([&](bool down) { feed.pad_button(button, down); });
        }
        return "";
    }
    case Op::KEY:
        hold([&](bool down) { feed.key(line.arg, down); });
        return "";
    case Op::PAD:
        hold([&](bool down) { feed.pad_button(line.arg, down); });
        return "";
    case Op::TEXT:
        feed.text(line.arg);
        frames(1);
        return "";
    case Op::TAP:
        hold([&](bool down) { feed.touch(line.x, line.y, down); });
        return "";
    case Op::CLICK:
        hold([&](bool down) { feed.click(line.x, line.y, down); });
        return "";
    case Op::WAIT:
        frames(frames_for(line.seconds));
        return "";
    case Op::FOCUS:
    case Op::CONTROL:
    {
        Screen* screen = host.current();
        // Both operations need the focus to land first. FOCUS ends after one frame, while CONTROL
        // goes on to press.
        if (!screen || !screen->focus(line.arg))
        {
            std::string seen;
            if (screen)
                for (const std::string& e : screen->elements())
                    seen += (seen.empty() ? "" : ", ") + e;
            return fmt::format("no visible, enabled control \"{}\" (there are: {})", line.arg,
                               seen.empty() ? "none" : seen);
        }
        frames(1);
        if (line.op == Op::CONTROL)
        {
            // The screen is asked for again instead of reusing `screen`, since the frame just
            // stepped may have replaced it.
            if (!host.current() || !host.current()->press_focused())
                return fmt::format("control \"{}\" could not be pressed", line.arg);
            frames(1);
        }
        return "";
    }
    case Op::UNTIL:
    {
        int limit = frames_for(line.seconds);
        auto pilot_stopped = [this] { return _app.pilot() && !_app.pilot()->failure().empty(); };
        // The name is tested before each step, so a screen already shown passes without a frame. A
        // limit of 2 s allows at most 120 steps, and a quit or a stopped pilot ends the wait
        // sooner.
        for (int i = 0;
             i < limit && host.current_name() != line.arg && !_app.quit_requested() && !pilot_stopped(); ++i)
            _app.step_frame();
        // Whatever ended the loop, only the screen now shown decides the result.
        if (host.current_name() != line.arg)
            return fmt::format("\"{}\" not reached in {} s", line.arg, line.seconds);
        return "";
    }
    case Op::EXPECT:
        return host.current_name() == line.arg ? "" : fmt::format("the screen is not \"{}\"", line.arg);
    case Op::EXPECT_TEXT:
        return shown(line.arg) ? "" : fmt::format("no visible control shows \"{}\"", line.arg);
    case Op::EXPECT_NO_TEXT:
        return shown(line.arg) ? fmt::format("\"{}\" is still shown", line.arg) : "";
    case Op::RUN_FILE:
    {
        const RunState& run = _app.run_state();
        if (!run.flow)
            return "no run is loaded";
        if (JsonStore::save(line.arg, run.flow->run.to_dict()) != 0)
            return fmt::format("cannot write {}", line.arg);
        return "";
    }
    case Op::WALK_FOCUS:
        return walk_focus(line.arg == "pad");
    case Op::SHOT:
    {
        // Drawn anew so that the pixels read back show the state as the previous line left it.
        _app.redraw();
        auto shot = _app.canvas().read_window();
        if (!shot || !PngWriter::write(line.arg, *shot))
            return fmt::format("cannot write {}", line.arg);
        return "";
    }
    }
    return "";
}

// Walks the focus graph breadth first from the focused control, using real key or button presses,
// and returns the first broken rule or an empty string. The screen must keep its controls alive
// during the walk, because their pointers are held across frames.
std::string ScriptDriver::walk_focus(bool pad)
{
    ScreenHost& host = _app.host();
    UiRoot& ui = _app.ui();
    if (!host.current() || !host.current()->uses_ui())
        return "the screen shown has no menu focus";
    EventFeed feed(_app.window());
    const std::vector<std::string> moves = {"ui_up", "ui_down", "ui_left", "ui_right", "ui_next", "ui_prev"};
    auto press = [&](const std::string& action)
    {
        std::string name = pad ? _app.input().first_button(action) : _app.input().first_key(action);
        if (name.empty())
            return false;
        auto down_up = [&](bool down)
        {
            if (pad)
                feed.pad_button(name, down);
            else
                feed.key(name, down);
        };
        down_up(true);
        frames(HOLD_FRAMES);
        down_up(false);
        frames(1);
        return true;
    };
    std::vector<Control*> all = ui.focusables();
    Control* start = ui.focused();
    // A screen without controls has nothing to walk and passes. With controls but no focus there
    // is no place to start from.
    if (!start)
        return all.empty() ? "" : "nothing has the focus on a screen with controls";
    auto label = [](const Control* c) { return c->name.empty() ? std::string("(unnamed)") : c->name; };
    // Every control reached is tried in every direction; each move must land on a control a
    // player can see and use, and together the moves must reach every such control.
    std::vector<Control*> seen = {start};
    // `seen` is both the queue and the record of visited controls. It grows inside the loop, so it
    // is walked by index: push_back may move its storage and would invalidate iterators. If A
    // leads to B and C, the list becomes A, B, C and B is tried next.
    for (size_t i = 0; i < seen.size(); ++i)
    {
        Control* from = seen[i];
        bool leaves = false;
        for (const std::string& move : moves)
        {
            // The previous move may have carried the focus away, so it is put back before each
            // one.
            if (!ui.set_focus(from, UiRoot::FocusCause::KEYS))
                return fmt::format("\"{}\" cannot take the focus", label(from));
            frames(1);
            // A move the device has no single button for (shift-tab) is left to the others.
            if (!press(move))
                continue;
            if (host.current_name() != _walk_screen && !_walk_screen.empty())
                return fmt::format("{} from \"{}\" left the screen", move, label(from));
            Control* to = ui.focused();
            if (!to)
                return fmt::format("{} from \"{}\" left nothing focused", move, label(from));
            if (!to->visible_in_tree() || !to->focusable())
                return fmt::format("{} from \"{}\" landed on \"{}\", hidden or disabled", move, label(from),
                                   label(to));
            // One move that ends on another control is enough; the others may stay put, as at the
            // edge of a menu. A lone control has nowhere to go and is exempt below.
            leaves = leaves || to != from;
            if (std::find(seen.begin(), seen.end(), to) == seen.end())
                seen.push_back(to);
        }
        if (!leaves && all.size() > 1)
            return fmt::format("the focus is stuck on \"{}\"", label(from));
    }
    // With A, B and C focusable but only A and B in `seen`, C is reported.
    for (Control* c : all)
        if (std::find(seen.begin(), seen.end(), c) == seen.end())
            return fmt::format("\"{}\" is never reached by the {}", label(c), pad ? "pad" : "keyboard");
    // A walk that succeeds gives the focus back, so the following lines find it where it was.
    ui.set_focus(start, UiRoot::FocusCause::KEYS);
    return "";
}

int ScriptDriver::run(const ScreenScript& script, const std::string& path)
{
    // The whole script is checked before any frame runs, so a bad last line costs no playing time.
    for (const ScreenScript::Line& line : script.lines)
        if (std::string why = check(line); !why.empty())
        {
            fmt::print(stderr, "vela: script {}: line {}: {}: {}\n", path, line.number, why, line.source);
            return EXIT_UNREADABLE;
        }
    // A script starts where a player does, on the main menu, unless it is about the boot splash.
    bool about_boot = !script.lines.empty() && script.lines.front().arg == BOOT;
    // The wait is bounded by BOOT_LIMIT_S. If the splash is still up by then, the script starts
    // anyway and its own lines show the problem.
    for (int i = 0; !about_boot && i < frames_for(BOOT_LIMIT_S) && _app.host().current_name() == BOOT; ++i)
        _app.step_frame();
    // The screen after the splash builds and places its focus over its first frames.
    for (int i = 0; !about_boot && i < frames_for(0.25); ++i)
        _app.step_frame();
    for (const ScreenScript::Line& line : script.lines)
    {
        // Once the game has quit, any line still left fails, even a plain wait. A script whose
        // last line makes the game quit still holds.
        std::string why = _app.quit_requested() ? "the game has quit" : play(line);
        // A line's own reason comes first; the pilot's failure is reported only when the line
        // itself held.
        if (why.empty() && _app.pilot() && !_app.pilot()->failure().empty())
            why = "the run policy stopped: " + _app.pilot()->failure();
        if (!why.empty())
        {
            fmt::print(stderr, "vela: script {}: line {} failed: {}: {} (screen \"{}\")\n", path, line.number,
                       why, line.source, _app.host().current_name());
            return EXIT_FAILED;
        }
    }
    fmt::print("vela: script {}: {} lines held (screen \"{}\")\n", path, script.lines.size(),
               _app.host().current_name());
    return 0;
}
