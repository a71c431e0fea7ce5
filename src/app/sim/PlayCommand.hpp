#pragma once

#include <string>
#include <vector>

// `vela-sim play LEVEL [--seed CODE] [--difficulty ID] [--bot PROFILE] [--max-s S] [--record FILE]
// [--log FILE] [--json]`: the bot plays one level headless; one summary line comes out.
class PlayCommand
{
public:
    static constexpr const char* HELP =
        "  play LEVEL [--seed CODE] [--difficulty ID] [--bot PROFILE] [--max-s S] [--record FILE]\n"
        "       [--log FILE] [--json]\n"
        "      The bot plays the level headless (default seed TEST-0000, difficulty standard, bot\n"
        "      reference, at most 900 s of level time) and prints state, score, lives, ticks,\n"
        "      resolved guests, watchdog hits and the log hash; --json prints one object with those\n"
        "      keys and the seed. --record writes a replay file, --log the event log (one JSON\n"
        "      object per line). A bad seed code, level, difficulty or bot exits 2.\n";

    static int run(const std::vector<std::string>& args);
};
