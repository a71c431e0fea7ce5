/*
 * Pins down the text form of seeds: 40 bits written as eight characters of 5 bits each, with a
 * dash in the middle. Encoding is strict in its output, while decoding forgives case, spaces and
 * look-alike letters.
 */
#include "run/SeedCodec.hpp"

#include <gtest/gtest.h>

TEST(SeedCodec, Encode)
{
    // 32 is the first value to carry into the second character. Bits above the lowest 40 are
    // dropped, so 1 << 40 wraps to zero.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0000-0000"},          {1, "0000-0001"}, {32, "0000-0010"}, {(1ULL << 40) - 1, "ZZZZ-ZZZZ"},
        {1ULL << 40, "0000-0000"},
    };
    for (auto [value, code] : cases)
        EXPECT_EQ(SeedCodec::encode(value), code) << value;
}

TEST(SeedCodec, DecodeAndNormalizeLeniently)
{
    struct Case
    {
        const char* text;
        std::int64_t value;
        const char* normal;
    };
    // Here i and l read as 1 and o as 0, so "0000 00il" is 32 + 1 = 33. Bad text gives -1, which
    // can't clash with the valid seed 0.
    const Case cases[] = {
        {"  00 00 00 01 ", 1, "0000-0001"},
        {"0000 00il", 33, "0000-0011"},
        {"oooo-oooo", 0, "0000-0000"},
        {"zzzz-zzzz", (1LL << 40) - 1, "ZZZZ-ZZZZ"},
        {"0000-000", -1, ""},
        {"0000-00000", -1, ""},
        {"0000-000U", -1, ""},
        {"0000\t0000", -1, ""},
        {"", -1, ""},
        {"0000-00#0", -1, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SeedCodec::decode(c.text), c.value) << c.text;
        EXPECT_EQ(SeedCodec::normalize(c.text), c.normal) << c.text;
    }
}

TEST(SeedCodec, RoundTripAndRandomSeed)
{
    Pcg32 rng(99);
    for (int i = 0; i < 1000; ++i)
    {
        std::string code = SeedCodec::random_seed(rng);
        ASSERT_EQ(code.size(), 9u);
        std::int64_t v = SeedCodec::decode(code);
        // Stops before the cast, which would turn -1 into a huge unsigned value.
        ASSERT_GE(v, 0);
        EXPECT_EQ(SeedCodec::encode(static_cast<std::uint64_t>(v)), code);
    }
    // The high part comes from the first draw's lowest 8 bits, the low part from the second.
    Pcg32 a(5), b(5);
    std::uint64_t hi = a.next_u32() & 0xff, lo = a.next_u32();
    EXPECT_EQ(SeedCodec::random_seed(b), SeedCodec::encode((hi << 32) | lo));
}
