#pragma once

#include "content/Color.hpp"
#include "content/Palette.hpp"

#include <string>

// Three palette tones of one material: the side away from the light, the body and the lit edge.
// Every shape of a figure is painted with a ramp so light falls the same way on everything.
struct Ramp
{
    Color dark;
    Color mid;
    Color light;

    static Ramp of(const std::string& dark, const std::string& mid, const std::string& light)
    {
        return {Palette::color(dark), Palette::color(mid), Palette::color(light)};
    }
};
