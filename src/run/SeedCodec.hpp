#pragma once

#include "sim/Pcg32.hpp"

#include <cstdint>
#include <string>

// The 8-symbol seed code a player reads and types: 40 bits in Crockford's Base32, two groups of
// four. Reading is lenient about case, spaces, hyphens and the look-alike letters O, I and L.
class SeedCodec
{
public:
    static constexpr const char* ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

    static std::string encode(std::uint64_t value);
    static std::int64_t decode(const std::string& text);
    static std::string normalize(const std::string& text);
    static std::string random_seed(Pcg32& rng);
};
