#include "app/game/GameApp.hpp"

#include <fmt/format.h>

int main(int argc, char** argv)
{
    GameApp::Options options;
    std::string error;
    if (!GameApp::parse(argc, argv, options, error))
    {
        if (error == "help")
        {
            fmt::print("{}", GameApp::usage());
            return 0;
        }
        fmt::print(stderr, "vela: {}\n\n{}", error, GameApp::usage());
        return 2;
    }
    return GameApp(options).run();
}
