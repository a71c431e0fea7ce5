#pragma once

#include "PersonLook.hpp"

#include <string>

// Vela's frame set. She is painted with the same painter as the guests, then turned to face the
// counters, so light and outline match every guest she serves.
class BartenderSprites
{
public:
    static bool write(const std::string& root);
    // Her look at the size she has behind the counters (26 x 44).
    static PersonLook look();
};
