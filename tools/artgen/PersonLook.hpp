#pragma once

#include "Ramp.hpp"

// What a person looks like, independent of pose: the generators describe each guest type and the
// bartender with one of these and the painter does the rest, so a new type needs only a look.
struct PersonLook
{
    enum class Hair
    {
        BALD,
        SHORT,
        SLICK,
        SPIKY,
        BUN,
        PONYTAIL,
        BIG,
        PIGTAILS,
        BOB
    };
    enum class Hat
    {
        NONE,
        CAP,
        SUNHAT,
        CAPTAIN,
        TOPHAT,
        BERET,
        BEANIE
    };
    enum class Top
    {
        SHIRT,
        SUIT,
        COAT,
        DRESS,
        HOODIE,
        STRIPES,
        VEST
    };
    enum class Prop
    {
        NONE,
        BRIEFCASE,
        CAMERA,
        BAG,
        MIC,
        NOTEPAD,
        PIPE,
        SCARF
    };
    enum class Eyes
    {
        PLAIN,
        SUNGLASSES,
        MONOCLE,
        GLASSES
    };

    int width = 24;
    int height = 40;
    double build = 1.0; // torso width factor
    double head = 1.0;  // head size factor
    double legs = 1.0;  // leg length factor
    Ramp skin;
    Ramp hair;
    Hair hair_style = Hair::SHORT;
    Hat hat = Hat::NONE;
    Ramp hat_ramp;
    Top top = Top::SHIRT;
    Ramp top_ramp;
    Ramp accent; // tie, stripes, collar, apron
    Ramp bottom;
    Ramp shoes;
    Prop prop = Prop::NONE;
    Ramp prop_ramp;
    Eyes eyes = Eyes::PLAIN;
    bool beard = false;
    bool apron = false;
};
