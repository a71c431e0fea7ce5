#pragma once

#include <string>
#include <vector>

// `vela-sim replay FILE [--json]`: plays a recorded level again from its commands and checks that
// the event log hashes as it did.
class ReplayCommand
{
public:
    static constexpr const char* HELP =
        "  replay FILE [--log FILE] [--json]\n"
        "      Rebuilds the level of a file written by play --record (or a replay the game saved),\n"
        "      applies its commands at their ticks and prints the same summary; --log writes the\n"
        "      event log as play does. Exits 1 when the log hash differs from the recorded one, 2\n"
        "      when the file cannot be read.\n";

    static int run(const std::vector<std::string>& args);
};
