#pragma once

#include "content/Json.hpp"

#include <string>

// A player input for the level, stamped with the first tick at which it may apply. Commands are
// the only way in, so a level replays exactly from its setup and its command log.
struct SimCommand
{
    static constexpr const char* MOVE = "move";
    static constexpr const char* SERVE = "serve";
    static constexpr const char* CATCH = "catch";
    static constexpr const char* HOUSE = "house";

    int tick = 0;
    std::string type;
    int lane = 0;
    std::string drink;

    // {"tick", "type"} plus "lane" for a move and "drink" for a serve.
    Json to_json() const;
    // A record that is not an object, or lacks a string "type", gives an empty type.
    static SimCommand from_json(const Json& record);
};
