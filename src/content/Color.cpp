/*
 * Turns hex text or bytes into a Color with channels from 0 to 1 and back to bytes, by way of
 * small digit helpers that report a bad character as -1.
 */
#include "content/Color.hpp"

#include <algorithm>
#include <cmath>

namespace
{
int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int hex_byte(std::string_view hex, size_t at)
{
    int hi = hex_digit(hex[at]);
    int lo = hex_digit(hex[at + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// Clamping comes first, so a channel outside 0 to 1 cannot wrap in the cast: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
uint8_t to_byte(double channel)
{
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
}
} // namespace

Color Color::from_hex(std::string_view hex)
{
    if (hex.size() != 6 && hex.size() != 8)
        return {};
    // The last entry stays 255 when six digits are given, which makes the colour opaque.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i)
    {
        bytes[i] = hex_byte(hex, i * 2);
        if (bytes[i] < 0)
            return {};
    }
    return from_bytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                      static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
}

Color Color::from_bytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
}

uint8_t Color::r8() const
{
    return to_byte(r);
}
uint8_t Color::g8() const
{
    return to_byte(g);
}
uint8_t Color::b8() const
{
    return to_byte(b);
}
uint8_t Color::a8() const
{
    return to_byte(a);
}
