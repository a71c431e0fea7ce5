#pragma once

#include "content/GameContent.hpp"

#include <string>
#include <vector>

// The whole data check behind `vela-sim check-data`: the loader's own errors, the tuning keys, and
// every id one file names that must exist in another. Each line names the file and record.
class DataCheck
{
public:
    // `plan_seeds` > 0 also plans every level under that many seeds (slow: the command asks for it).
    static std::vector<std::string> run(const GameContent& content, const std::vector<std::string>& dirs,
                                        int plan_seeds = 0);

    static std::vector<std::string> cross_references(const GameContent& content);
};
