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
    // The player switched automatic catching in the settings during the level.
    static constexpr const char* AUTO_CATCH = "auto_catch";

    int tick = 0;
    std::string type;
    int lane = 0;
    std::string drink;
    bool on = false;

    // {"tick", "type"} plus "lane" for a move, "drink" for a serve and "on" for auto catch.
    Json to_json() const;
    // A record that is not an object, or lacks a string "type", gives an empty type.
    static SimCommand from_json(const Json& record);
};
