/*
 * Converts between a 40-bit number and its seed code, five bits per symbol. normalize runs decode
 * and then encode, so every accepted spelling ends in one form, and random_seed encodes a fresh
 * draw.
 */
#include "run/SeedCodec.hpp"

#include <cstring>

std::string SeedCodec::encode(std::uint64_t value)
{
    // Higher bits are dropped, as eight symbols hold 40. Filling runs from the right, lowest bits
    // first: 33 becomes "0000-0011".
    value &= (1ULL << 40) - 1;
    std::string code(8, '0');
    for (int i = 7; i >= 0; --i)
    {
        code[i] = ALPHABET[value & 31u];
        value >>= 5;
    }
    return code.substr(0, 4) + "-" + code.substr(4);
}

std::int64_t SeedCodec::decode(const std::string& text)
{
    auto blank = [](char c)
    { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    size_t first = 0, last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    std::string symbols;
    for (char c : text.substr(first, last - first))
    {
        if (c == '-' || c == ' ')
            continue;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c == 'O')
            c = '0';
        else if (c == 'I' || c == 'L')
            c = '1';
        symbols.push_back(c);
    }
    // -1 cannot clash with a real value, which is never negative.
    if (symbols.size() != 8)
        return -1;
    std::int64_t value = 0;
    for (char c : symbols)
    {
        // strchr would match a null character to the alphabet's terminator and yield 32, so it is
        // refused first.
        const char* pos = c ? std::strchr(ALPHABET, c) : nullptr;
        if (!pos)
            return -1;
        value = value * 32 + (pos - ALPHABET);
    }
    return value;
}

std::string SeedCodec::normalize(const std::string& text)
{
    std::int64_t value = decode(text);
    return value < 0 ? "" : encode(static_cast<std::uint64_t>(value));
}

std::string SeedCodec::random_seed(Pcg32& rng)
{
    std::uint64_t high = rng.next_u32() & 0xffu;
    std::uint64_t low = rng.next_u32();
    return encode((high << 32) | low);
}
