#include "app/game/ScriptDriver.hpp"

#include "app/game/GameApp.hpp"
#include "engine/Canvas.hpp"
#include "engine/EventFeed.hpp"
#include "engine/PngWriter.hpp"
#include "ui/ScreenHost.hpp"

#include <cmath>
#include <fmt/format.h>

int ScriptDriver::frames_for(double seconds) const
{
    return static_cast<int>(std::lround(seconds * 60.0));
}

void ScriptDriver::frames(int n)
{
    for (int i = 0; i < n && !_app.quit_requested(); ++i)
        _app.step_frame();
}

std::string ScriptDriver::check(const ScreenScript::Line& line) const
{
    using Op = ScreenScript::Op;
    switch (line.op)
    {
    case Op::PRESS:
        if (!_app.input().has_action(line.arg))
            return fmt::format("no action \"{}\" in the input map", line.arg);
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

std::string ScriptDriver::play(const ScreenScript::Line& line)
{
    using Op = ScreenScript::Op;
    ScreenHost& host = _app.host();
    EventFeed feed(_app.window());
    auto hold = [&](auto&& down_up)
    {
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
    case Op::WAIT:
        frames(frames_for(line.seconds));
        return "";
    case Op::FOCUS:
    case Op::CONTROL:
    {
        Screen* screen = host.current();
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
            if (!host.current() || !host.current()->press_focused())
                return fmt::format("control \"{}\" could not be pressed", line.arg);
            frames(1);
        }
        return "";
    }
    case Op::UNTIL:
    {
        int limit = frames_for(line.seconds);
        for (int i = 0; i < limit && host.current_name() != line.arg && !_app.quit_requested(); ++i)
            _app.step_frame();
        if (host.current_name() != line.arg)
            return fmt::format("\"{}\" not reached in {} s", line.arg, line.seconds);
        return "";
    }
    case Op::EXPECT:
        return host.current_name() == line.arg ? "" : fmt::format("the screen is not \"{}\"", line.arg);
    case Op::EXPECT_TEXT:
    {
        if (host.current() && host.current()->shows_text(line.arg))
            return "";
        for (const ScreenHost::Toast& t : host.toasts())
            if (t.text == line.arg)
                return "";
        return fmt::format("no visible control shows \"{}\"", line.arg);
    }
    case Op::SHOT:
    {
        _app.redraw();
        auto shot = _app.canvas().read_window();
        if (!shot || !PngWriter::write(line.arg, *shot))
            return fmt::format("cannot write {}", line.arg);
        return "";
    }
    }
    return "";
}

int ScriptDriver::run(const ScreenScript& script, const std::string& path)
{
    for (const ScreenScript::Line& line : script.lines)
        if (std::string why = check(line); !why.empty())
        {
            fmt::print(stderr, "vela: script {}: line {}: {}: {}\n", path, line.number, why, line.source);
            return EXIT_UNREADABLE;
        }
    // A script starts where a player does, on the main menu, unless it is about the boot splash.
    bool about_boot = !script.lines.empty() && script.lines.front().arg == BOOT;
    for (int i = 0; !about_boot && i < frames_for(BOOT_LIMIT_S) && _app.host().current_name() == BOOT; ++i)
        _app.step_frame();
    for (const ScreenScript::Line& line : script.lines)
    {
        std::string why = _app.quit_requested() ? "the game has quit" : play(line);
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
