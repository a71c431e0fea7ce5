/*
 * Fixes Box's first argument to false and passes the spacing through.
 */
#pragma once

#include "engine/Box.hpp"

// A row.
class HBox : public Box
{
public:
    explicit HBox(double spacing = 4.0) : Box(false, spacing) {}
};
