#pragma once

#include "Bitmap.hpp"

// The game's name as the main menu shows it: "Vela's Last Call" in tall brass letters with a lit
// top edge, a dark extrusion below and Vela's four-pointed star over the V, in the palette. The
// letters are drawn on a 14-row grid and stored at twice that, so the outline and the highlight are
// finer than the letters' strokes.
class Wordmark
{
public:
    static Bitmap paint();
};
