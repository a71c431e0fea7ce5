#pragma once

#include "content/GameContent.hpp"

#include <string>
#include <vector>

// The whole data check behind `vela-sim check-data`: the loader's own errors, the tuning keys,
// every id one file names that must exist in another, and every asset the game can ask for. Each line names
// the file and record.
class DataCheck
{
public:
    // `plan_seeds` > 0 also plans every level under that many seeds (slow: the command asks for it).
    static std::vector<std::string> run(const GameContent& content, const std::vector<std::string>& dirs,
                                        int plan_seeds = 0);

    static std::vector<std::string> cross_references(const GameContent& content);
    // Where the assets of a check of `dirs` are looked for: beside the first data folder when it
    // sits in a whole tree, else the resource root.
    static std::string asset_root(const std::vector<std::string>& dirs);
};
