#pragma once

#include "platform/StoreClient.hpp"

// The client of a build without the store: it never starts and refuses every call, so the game
// keeps its achievements locally and nothing is reported.
class NullStoreClient : public StoreClient
{
public:
    bool start() override { return false; }
    bool set_achievement(const std::string&) override { return false; }
    Json get_achievement(const std::string&) override { return Json{{"ret", false}, {"achieved", false}}; }
    bool store_stats() override { return false; }
};
