#pragma once

#include "content/GameContent.hpp"

#include <string>

// The ids a player can type, as one comma-separated line each: for `vela-sim list` and for the
// error that names an unknown id, so a wrong id always comes back with the right ones.
class IdList
{
public:
    // Every level, sorted by id (so city by city: canal_1, canal_2a, ...).
    static std::string levels(const GameContent& content);
    static std::string difficulties(const GameContent& content);
    // Bot profiles; "policy" sits beside them in the tuning file but is not one.
    static std::string bots(const GameContent& content);
    static std::string starter_packs(const GameContent& content);
};
