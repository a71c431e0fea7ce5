/*
 * Prints the known ids to stdout, one line per kind. The lists come from the standard catalogue; a
 * second one, loaded with the test fixtures, serves to find the levels the first lacks. An
 * argument of whatever sort ends the command with 2.
 */
#include "app/sim/ListCommand.hpp"

#include "content/GameContent.hpp"
#include "content/IdList.hpp"

#include <cstdio>

int ListCommand::run(const std::vector<std::string>& args)
{
    if (!args.empty())
    {
        std::fprintf(stderr, "vela-sim list: unexpected argument '%s'\n", args[0].c_str());
        return 2;
    }
    GameContent content = GameContent::standard();
    GameContent fixtures = GameContent::with_test_fixtures();
    // Collects the fixture levels whose id the standard catalogue does not have, so a shipped
    // level is not listed twice.
    std::string sandbox;
    for (const auto& [id, level] : fixtures.levels)
        if (!content.level(id))
            sandbox += (sandbox.empty() ? "" : ", ") + id;
    std::printf("levels: %s\n", IdList::levels(content).c_str());
    std::printf("sandbox levels (play only): %s\n", sandbox.empty() ? "none" : sandbox.c_str());
    std::printf("difficulties: %s\n", IdList::difficulties(content).c_str());
    std::printf("bots: %s\n", IdList::bots(content).c_str());
    std::printf("starter packs: %s\n", IdList::starter_packs(content).c_str());
    std::printf("policies: first, random, greedy\n");
    return 0;
}
