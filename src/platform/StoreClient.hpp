#pragma once

#include "content/Json.hpp"

#include <string>

// The few user-stats calls the game makes on the desktop store's client library. Everything above
// this seam is ours and tested; the binding below it is the only code that would talk to the store,
// so a build without it (or a test) puts a stand-in here.
class StoreClient
{
public:
    virtual ~StoreClient() = default;

    // True when the client is up and the calls below can reach the store.
    virtual bool start() = 0;
    // "setAchievement": true when the client took it.
    virtual bool set_achievement(const std::string& id) = 0;
    // "getAchievement": a map whose "ret" and "achieved" are both true when the store has it set.
    virtual Json get_achievement(const std::string& id) = 0;
    // "storeStats": true when the client accepted the store.
    virtual bool store_stats() = 0;
};
