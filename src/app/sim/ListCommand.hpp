#pragma once

#include <string>
#include <vector>

// `vela-sim list`: the ids the other commands (and `vela`) take, so nobody has to read the data
// files to find a level or a difficulty.
class ListCommand
{
public:
    static constexpr const char* HELP = R"(  list
      Prints the ids the commands take: levels (shipped, and the sandbox levels of the test
      fixtures that play also knows), difficulties, bot profiles, starter packs and policies.
)";

    static int run(const std::vector<std::string>& args);
};
