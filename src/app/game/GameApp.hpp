#pragma once

#include <string>

// The `vela` program until the menus exist: straight into one level, played with keyboard or pad,
// or by the bot; or a fixed number of ticks headless, ending in a screenshot.
class GameApp
{
public:
    struct Options
    {
        std::string level;
        std::string seed;
        std::string difficulty = "standard";
        std::string bot;
        int frames = -1;
        std::string screenshot;
        bool windowed = false;
        bool software = false;
        bool vsync = true;
        // Real-time frames before the game quits by itself (0: until the player quits); for
        // measuring what a running level costs.
        int quit_after = 0;
        int width = 1280;
        int height = 720;
    };

    // False with the reason in `error` (the usage is printed by the caller).
    static bool parse(int argc, char** argv, Options& out, std::string& error);
    static std::string usage();

    explicit GameApp(Options options) : _options(std::move(options)) {}
    // The process exit code.
    int run();

private:
    Options _options;
};
