#pragma once

#include "ui/ScreenScript.hpp"

#include <string>

class GameApp;

// Plays a screen script against the running program: presses go in as SDL events through the
// window's event queue, frames are stepped one tick at a time on a made-up clock (as fast as the
// machine allows, never waiting), and checks read the screen host. Exit codes: 0 every line held,
// 1 a line failed (named with the screen shown), 2 the script cannot be read.
class ScriptDriver
{
public:
    static constexpr int EXIT_FAILED = 1;
    static constexpr int EXIT_UNREADABLE = 2;
    // Frames a key, button or finger is held for: long enough for a tick to see it.
    static constexpr int HOLD_FRAMES = 1;
    // The boot splash runs out before the first line of a script whose first line does not name it.
    static constexpr const char* BOOT = "boot";
    static constexpr double BOOT_LIMIT_S = 10.0;

    explicit ScriptDriver(GameApp& app) : _app(app) {}

    // The script is read before the game starts, so an unreadable one costs no start-up.
    int run(const ScreenScript& script, const std::string& path);
    // "" when the line fits the real program (action, key, button and screen names), else why not.
    std::string check(const ScreenScript::Line& line) const;

private:
    // "" when the line held, else why not.
    std::string play(const ScreenScript::Line& line);
    void frames(int n);
    int frames_for(double seconds) const;
    // Some visible control of the screen shown, or a toast, shows exactly this text.
    bool shown(const std::string& text) const;
    // "" when every control of the screen is reached by the menu moves and none lands on a
    // hidden or disabled control, else where it went wrong.
    std::string walk_focus(bool pad);

    GameApp& _app;
    std::string _walk_screen;
};
