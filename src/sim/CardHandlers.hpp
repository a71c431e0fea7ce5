#pragma once

#include "content/Json.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CardHandler;
class UpgradeEffects;

// Every card with an in-level rule, by id. The table's order is the order the handlers are asked in
// at every hook, whatever order the run picked the cards in: the logs of every shipped level, seed
// and card set depend on it, so a new card goes where its hooks must come, usually at the end.
class CardHandlers
{
public:
    using Make = std::unique_ptr<CardHandler> (*)(UpgradeEffects& fx, const Json& card);
    struct Entry
    {
        const char* id;
        Make make;
    };

    static const std::vector<Entry>& table();
    // The card ids of the table, in its order; the data check holds the upgrades file to them.
    static const std::vector<std::string>& ids();
    // A handler for every held card that has one, in the table's order.
    static std::vector<std::unique_ptr<CardHandler>> make(UpgradeEffects& fx,
                                                          const std::map<std::string, Json>& held);
};
