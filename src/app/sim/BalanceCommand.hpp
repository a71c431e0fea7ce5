#pragma once

#include <string>
#include <vector>

// `vela-sim balance [--bot PROFILE] [--difficulty ID] [--seeds N] [--levels ID...] [--first-run]
// [--cards] [--json] [--plot FILE.png]`: the bot plays each level under N seeds; one row of figures
// per level, or with --cards one row per card rule.
class BalanceCommand
{
public:
    static constexpr const char* HELP =
        "  balance [--bot PROFILE] [--difficulty ID] [--seeds N] [--levels ID...] [--first-run]\n"
        "          [--cards] [--json] [--plot FILE.png]\n"
        "      The bot (default reference) plays every level along the route (or the levels named)\n"
        "      under N seeds (default 100) at the difficulty (default standard) and prints one row\n"
        "      per level: clear rate, mean score, mean lives lost, mean watchdog hits, mean level\n"
        "      length, the share of the bot's own hits that were wrong and the share of lives lost\n"
        "      to guests reaching the bar; then the lives lost per city by reason. --first-run\n"
        "      plays them as a first run does (every guest type new,\n"
        "      the opening levels at tutorial pace). --json prints a list of objects instead;\n"
        "      --plot draws the clear rates along the route into a PNG picture. --cards plays the\n"
        "      levels once for each card with a rule of its own, held alone, and prints how often\n"
        "      its rule fired; exits 1 when some card's rule never fired.\n";

    static int run(const std::vector<std::string>& args);
};
