#pragma once

#include "content/Color.hpp"

#include <map>
#include <string>

// The named parameters of a cosmetic look: "tint", "band_color", "from_0"/"to_0", "from_1"/"to_1"
// as colours (a colour's alpha is the strength of its effect) and "band" as a number. The look is
// painted into a recoloured copy of a picture, so no renderer needs shaders for it.
struct LookMaterial
{
    std::map<std::string, Color> colors;
    std::map<std::string, double> numbers;

    bool operator==(const LookMaterial&) const = default;
};
