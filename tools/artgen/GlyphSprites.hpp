#pragma once

#include "Bitmap.hpp"

#include <string>

// The input prompts' pictures: key caps with their letter, digit or symbol, pad controls by their
// place on the pad (the lit button of a face diamond, a d-pad arm, a bumper, a stick) and the tap of
// a touch screen. Named keys carry symbols, not words, so a Danish player reads the same cap.
class GlyphSprites
{
public:
    // Every glyph of `GlyphSet::all()`; the number written, failures logged.
    static int write_all(const std::string& root);
    // One glyph by its file stem; an empty bitmap for a stem it does not know.
    static Bitmap paint(const std::string& stem);
};
