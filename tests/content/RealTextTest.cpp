/*
 * Holds RealText to the standard library's number conversion. Writing is compared with
 * std::to_chars as text, first on chosen edge values and then on many random bit patterns. Reading
 * is checked against a table of accepted and refused texts.
 */
#include "content/RealText.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace
{
// Without a format or precision, to_chars writes the shortest text that reads back as the same
// double. That takes at most 24 characters, so 64 is ample. It adds no closing zero, so the end
// comes from res.ptr.
std::string expected(double v)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The leading "x" shows that append_shortest adds to the string. If it replaced the contents
// instead, substr would cut off the number's first character and the comparison would fail.
std::string shortest(double v)
{
    std::string out = "x";
    RealText::append_shortest(out, v);
    return out.substr(1);
}
} // namespace

// The browser build writes the event log's numbers with RealText; a replay hash must not change.
TEST(RealTextTest, WritesWhatToCharsWrites)
{
    // The edges of the choice between the two forms, signs, zeros and the extremes.
    const double CASES[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.5,
                            0.1,
                            1.0 / 3.0,
                            2.0 / 3.0,
                            10.0,
                            100000.0,
                            1e15,
                            1e16,
                            1e17,
                            1.2345678901234568e17,
                            123456.0,
                            1e21,
                            1e22,
                            1e23,
                            0.001,
                            0.0001,
                            1e-5,
                            0.00012,
                            1.5e-7,
                            12.5,
                            1234.5678,
                            9007199254740993.0,
                            5e-324,
                            2.2250738585072014e-308,
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            0.016666666666666666,
                            1.08,
                            616.0,
                            3.0e10,
                            4.5e-3,
                            1e100,
                            1.7976931348623157e308};
    // Texts are compared, not doubles, so 0.0 and -0.0 must come out differently although they
    // compare equal as numbers.
    for (double v : CASES)
        EXPECT_EQ(shortest(v), expected(v)) << v;
}

TEST(RealTextTest, WritesWhatToCharsWritesForAnyBitPattern)
{
    // The seed is fixed and the engine's output is set by the standard, so each run tests the same
    // patterns and a failure can be repeated.
    std::mt19937_64 bits(20261230);
    int compared = 0;
    // Counts the patterns compared, not those drawn, so skipped infinities and NaNs do not shrink
    // the test.
    while (compared < 20000)
    {
        const std::uint64_t pattern = bits();
        double v = 0.0;
        std::memcpy(&v, &pattern, sizeof v);
        if (!std::isfinite(v))
            continue;
        ASSERT_EQ(shortest(v), expected(v)) << pattern;
        // And values of the sizes a level uses: ticks, seconds, pixels.
        const double scaled = static_cast<double>(pattern % 1000000) / 64.0;
        // The scaled values run from 0 to 999999 / 64 = 15624.984375. Dividing by 64 is exact in
        // binary, so they have at most six decimals.
        ASSERT_EQ(shortest(scaled), expected(scaled)) << scaled;
        ++compared;
    }
}

TEST(RealTextTest, ReadsWhatFromCharsReads)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    };
    // The whole text must be a number: "12abc" fails although it starts with one. A bare "." has
    // no digit, and 1e999 is too large for a double.
    const Case CASES[] = {{"1.5", true, 1.5},    {"0", true, 0.0},    {"-2.25", true, -2.25},
                          {"1e3", true, 1000.0}, {".5", true, 0.5},   {"3.", true, 3.0},
                          {"", false, 0},        {".", false, 0},     {"1.2.3", false, 0},
                          {" 1", false, 0},      {"+1", false, 0},    {"0x10", false, 0},
                          {"1,5", false, 0},     {"1e999", false, 0}, {"12abc", false, 0}};
    for (const Case& c : CASES)
    {
        // A value that no row expects, so the check below can tell that a failed read leaves the
        // caller's variable alone.
        double v = -7.0;
        EXPECT_EQ(RealText::read(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -7.0) << c.text;
    }
}
