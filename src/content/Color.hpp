#pragma once

#include <cstdint>
#include <string_view>

// A colour as the game thinks about it: four channels from 0 to 1. It lives below the engine so the
// palette, the art generators and the rules can name colours without knowing how they are drawn.
struct Color
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    // "RRGGBB" or "RRGGBBAA"; anything else gives opaque black.
    static Color from_hex(std::string_view hex);
    static Color from_bytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    Color with_alpha(double alpha) const { return {r, g, b, alpha}; }
    uint8_t r8() const;
    uint8_t g8() const;
    uint8_t b8() const;
    uint8_t a8() const;

    bool operator==(const Color&) const = default;
};
