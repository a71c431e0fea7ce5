#pragma once

#include "platform/StoreClient.hpp"

#include <set>
#include <string>
#include <vector>

// An in-memory store for the tests of the reporting path. It can be told to refuse: setting chosen
// ids, storing, or answering at all.
class FakeStoreClient : public StoreClient
{
public:
    bool start() override;
    bool set_achievement(const std::string& id) override;
    Json get_achievement(const std::string& id) override;
    bool store_stats() override;

    bool starts = true;
    std::set<std::string> refuse_set; // setAchievement fails for these ids
    bool refuse_store = false;        // storeStats fails
    bool garbled_get = false;         // getAchievement answers with something that is not a map
    std::set<std::string> achieved;   // set on the store
    std::set<std::string> stored;     // what the last accepted store made permanent
    std::vector<std::string> calls;   // "setAchievement(ID)", "getAchievement(ID)", "storeStats"
};
