#pragma once

#include "Bitmap.hpp"
#include "PersonLook.hpp"
#include "Pose.hpp"

// Paints a person in side view, facing left, from a look and a pose. Limbs are capsules on a tiny
// skeleton, so every pose of every type shares one set of proportions and one light direction;
// the far arm and leg are a shade darker than the near ones to give the figure depth.
class PersonPainter
{
public:
    static Bitmap paint(const PersonLook& look, const Pose& pose);
};
