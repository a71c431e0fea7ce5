#pragma once

#include <cstdint>
#include <string_view>

// 64-bit FNV-1a: seeds the random streams and hashes event logs. Stable across platforms.
class Fnv1a
{
public:
    static constexpr std::uint64_t OFFSET = 0xcbf29ce484222325ULL;
    static constexpr std::uint64_t PRIME = 0x100000001b3ULL;

    static std::uint64_t hash(std::string_view text, std::uint64_t state = OFFSET)
    {
        for (unsigned char c : text)
        {
            state ^= c;
            state *= PRIME;
        }
        return state;
    }
};
