#pragma once

#include <cstdint>

// The game's one random generator (PCG XSH RR 64/32). Every draw kind is written out here, so the
// same seed gives the same numbers with every compiler and standard library.
class Pcg32
{
public:
    explicit Pcg32(std::uint64_t seed, std::uint64_t stream = 0x14057b7ef767814fULL);

    std::uint32_t next_u32();
    // Uniform real in [0, 1), from 53 random bits.
    double next_real();
    // Whole number in the inclusive range [a, b]; a > b is read as [b, a]. Unbiased.
    std::int64_t range_int(std::int64_t a, std::int64_t b);
    // Real in [-half_width, half_width).
    double symmetric(double half_width);

    std::uint64_t draws() const { return _draws; }

private:
    std::uint64_t _state = 0;
    std::uint64_t _inc = 0;
    std::uint64_t _draws = 0;
};
