#pragma once

#include "engine/Control.hpp"

// Children in a row or a column with a gap between them. Children that expand along the box share
// its free space; when none does, `align` places the group at the start, centre or end. Across
// the box each child fills or aligns as its own `h_align` / `v_align` says.
class Box : public Control
{
public:
    explicit Box(bool vertical, double spacing = 4.0);

    Vec2 minimum_size() override;
    void layout() override;

    bool vertical;
    double spacing;
    Align align = Align::BEGIN;
    // How children that ask to fill across the box are placed instead (FILL keeps them filling).
    Align cross_align = Align::FILL;
};
