/*
 * Passes true and the spacing on to Box, adding no state.
 */
#pragma once

#include "engine/Box.hpp"

// A column.
class VBox : public Box
{
public:
    explicit VBox(double spacing = 4.0) : Box(true, spacing) {}
};
