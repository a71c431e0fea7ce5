#pragma once

#include <string>
#include <utility>
#include <vector>

class GameContent;
struct LevelSetup;

// The options that bring cards into a headless level without a run: `--handler ID[:LEVEL]`
// switches on the rule of the card that names the handler ID, at that card level (1 when not
// given), and `--stat NAME=VALUE` sets one level stat. Both may be repeated; a later one for the
// same handler or stat wins, as a later card does in a run.
class LevelOptions
{
public:
    static constexpr const char* HELP =
        "      Cards without a run: --handler ID[:LEVEL] (repeatable) switches on the card rule ID\n"
        "      with the parameters of the upgrades file, at card level LEVEL (default 1); --stat\n"
        "      NAME=VALUE (repeatable) sets a level stat. An unknown handler, a bad level or a stat\n"
        "      value that is not a number exits 2.\n";

    // Takes args[i] (and its value) when it is one of these options, leaving i on the last
    // argument used; a malformed value sets `error`. False, with i untouched, for other options.
    bool take(const std::vector<std::string>& args, size_t& i);
    // Puts the handlers and stats into the setup; false with `error` set for a handler that no
    // card of the catalogue names.
    bool apply(const GameContent& content, LevelSetup& setup);
    // Stats given that no base value, card, relic or talent of the catalogue sets: likely typos,
    // though they are applied all the same.
    std::vector<std::string> unknown_stats(const GameContent& content) const;

    std::string error;

private:
    std::vector<std::pair<std::string, int>> _handlers;
    std::vector<std::pair<std::string, double>> _stats;
};
