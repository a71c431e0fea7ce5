#pragma once

#include "content/Color.hpp"

#include <string>

class GameContent;

// The colour a drink is known by on screen (its liquid, its order bubble), from its place in the
// catalogue, so the first drink always looks the same whatever its id.
class DrinkLook
{
public:
    static Color color(const GameContent& content, const std::string& drink_id);
};
