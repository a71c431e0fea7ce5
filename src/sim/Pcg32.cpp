/*
 * Steps a 64-bit state and scrambles its old value into 32 bits; reals and ranges are built from
 * those draws. Each next_u32 call moves _state and _draws, so the number and order of calls decide
 * all later results. A real costs two draws, a range one or more.
 */
#include "sim/Pcg32.hpp"

#include <utility>

Pcg32::Pcg32(std::uint64_t seed, std::uint64_t stream) : _inc((stream << 1u) | 1u)
{
    next_u32();
    _state += seed;
    next_u32();
    // Draws spent on seeding do not count.
    _draws = 0;
}

std::uint32_t Pcg32::next_u32()
{
    ++_draws;
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot; the mask makes rot 0 shift by 0, since a shift by 32 is undefined.
    return (xorshifted >> rot) | (xorshifted << ((~rot + 1u) & 31u));
}

double Pcg32::next_real()
{
    std::uint64_t hi = next_u32() >> 5; // 27 bits
    std::uint64_t lo = next_u32() >> 6; // 26 bits
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

std::int64_t Pcg32::range_int(std::int64_t a, std::int64_t b)
{
    if (a > b)
        std::swap(a, b);
    std::uint64_t span = static_cast<std::uint64_t>(b - a) + 1u;
    if (span == 0) // the whole 64-bit range
        return a + static_cast<std::int64_t>((static_cast<std::uint64_t>(next_u32()) << 32) | next_u32());
    if (span <= 0x100000000ULL)
    {
        // Rejection sampling keeps every value equally likely.
        std::uint64_t limit = 0x100000000ULL - (0x100000000ULL % span);
        // For 1 to 6 the span is 6 and limit is 4294967292, so the top four raw values are
        // redrawn.
        std::uint64_t x;
        do
            x = next_u32();
        while (x >= limit);
        return a + static_cast<std::int64_t>(x % span);
    }
    std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t x;
    do
        x = (static_cast<std::uint64_t>(next_u32()) << 32) | next_u32();
    while (x >= limit);
    return a + static_cast<std::int64_t>(x % span);
}

double Pcg32::symmetric(double half_width)
{
    return (next_real() * 2.0 - 1.0) * half_width;
}
