/*
 * Apart from start, calls are logged before any refusal, so the log also holds the failed ones. An
 * accepted set changes achieved, and an accepted store copies that whole set over stored.
 */
#include "support/FakeStoreClient.hpp"

bool FakeStoreClient::start()
{
    return starts;
}

bool FakeStoreClient::set_achievement(const std::string& id)
{
    calls.push_back("setAchievement(" + id + ")");
    if (refuse_set.count(id))
        return false;
    achieved.insert(id);
    return true;
}

Json FakeStoreClient::get_achievement(const std::string& id)
{
    calls.push_back("getAchievement(" + id + ")");
    if (garbled_get)
        return Json::array({true, true});
    bool has = achieved.count(id) > 0;
    return Json{{"ret", true}, {"achieved", has}};
}

bool FakeStoreClient::store_stats()
{
    calls.push_back("storeStats");
    if (refuse_store)
        return false;
    stored = achieved;
    return true;
}
