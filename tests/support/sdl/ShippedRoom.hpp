#pragma once

#include "view/Proj.hpp"

// The projection of the shipped room, read once, with the geometry the shipped tuning and the
// fallbacks share: what the view and screen tests place their levels in.
class ShippedRoom
{
public:
    static const Proj& proj();
};
