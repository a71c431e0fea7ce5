#pragma once

// One moment of a figure: how it stands or sits, what its arms do and what its face says.
struct Pose
{
    enum class Body
    {
        STAND,
        SIT
    };
    enum class Arms
    {
        DOWN,
        SWING,   // walking
        SIP,     // glass at the mouth
        UP,      // both arms up, cheering
        FISTS,   // angry, one fist raised
        FORWARD, // hand out over the counter
        RECOIL,  // thrown back by a hit
        TRAY     // one hand up holding a tray
    };
    enum class Face
    {
        NEUTRAL,
        HAPPY,
        ANGRY,
        HURT,
        BLINK,
        CONTENT
    };

    Body body = Body::STAND;
    Arms arms = Arms::DOWN;
    Face face = Face::NEUTRAL;
    int step = 0;       // walk phase 0..3
    double lean = 0.0;  // torso lean forward, pixels at the shoulders
    double bob = 0.0;   // whole figure up (negative) or down
    bool steam = false; // angry puffs over the head
    bool splash = false;
    bool glass = false;    // a glass in the near hand
    double arm_lift = 0.0; // 0..1 for in-between arm frames
};
