#pragma once

#include <string>
#include <vector>

// `vela-sim replay FILE [--json]`: plays a recorded level again from its commands and checks that
// the event log hashes as it did.
class ReplayCommand
{
public:
    static constexpr const char* HELP =
        "  replay FILE [--json]\n"
        "      Rebuilds the level of a file written by play --record, applies its commands at their\n"
        "      ticks and prints the same summary. Exits 1 when the log hash differs from the\n"
        "      recorded one, 2 when the file cannot be read.\n";

    static int run(const std::vector<std::string>& args);
};
