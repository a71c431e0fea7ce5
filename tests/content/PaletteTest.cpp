/*
 * Checks the fixed palette: the order of its names, lookup by name, the nearest palette colour to
 * a given one, and the test for membership. The last test covers how Color itself reads hex text
 * and bytes, which the expected values in the other tests rest on.
 */
#include "content/Palette.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

TEST(Palette, NamesAndColorsFollowTheTableColumnByColumn)
{
    const auto& names = Palette::names();
    ASSERT_EQ(names.size(), 24u);
    ASSERT_EQ(Palette::all_colors().size(), 24u);
    // The indexes sit at the edges of the name groups: coral and amber fill 8 to 15 with four
    // shades each, and neutral_1 to neutral_4 fill 16 to 19, just before magenta at 20.
    EXPECT_EQ(names[0], "ink");
    EXPECT_EQ(names[7], "turquoise_3");
    EXPECT_EQ(names[8], "coral_0");
    EXPECT_EQ(names[15], "amber_3");
    EXPECT_EQ(names[16], "neutral_1");
    EXPECT_EQ(names[20], "magenta");
    EXPECT_EQ(names[23], "green");
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Palette::all_colors()[i], Palette::color(names[i])) << names[i];
    EXPECT_EQ(Palette::color("amber_2"), Color::from_bytes(0xFF, 0xC2, 0x47));
    EXPECT_EQ(Palette::color("ink").a, 1.0);
}

TEST(Palette, UnknownNameLogsAndGivesPureMagenta)
{
    LogCapture log;
    Color c = Palette::color("teal_9");
    EXPECT_EQ(c, (Color{1.0, 0.0, 1.0, 1.0}));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "Palette: unknown color teal_9");
    EXPECT_FALSE(Palette::has("teal_9"));
    EXPECT_TRUE(Palette::has("violet"));
}

TEST(Palette, NearestPicksClosestAndEarlierOnTies)
{
    Color ink = Palette::color("ink");
    Color indigo_1 = Palette::color("indigo_1");
    struct Case
    {
        const char* what;
        Color in;
        Color want;
    };
    // The two halfway cases work out the same midpoint in a different order, so rounding may leave
    // them a last bit apart; both must still go to ink. The alphas of 0.3 and 0.0 show that alpha
    // has no say in the choice and is not carried into the result.
    const Case cases[] = {
        {"exact colour", Palette::color("cyan"), Palette::color("cyan")},
        {"halfway ink/indigo_1",
         {(ink.r + indigo_1.r) / 2, (ink.g + indigo_1.g) / 2, (ink.b + indigo_1.b) / 2, 0.3},
         ink},
        {"halfway, summed the other way",
         {indigo_1.r / 2 + ink.r / 2, indigo_1.g / 2 + ink.g / 2, indigo_1.b / 2 + ink.b / 2, 1.0},
         ink},
        {"just past halfway",
         {(ink.r + 3 * indigo_1.r) / 4, ink.g / 2 + indigo_1.g / 2, indigo_1.b, 1.0},
         indigo_1},
        {"near white", {0.95, 0.95, 0.92, 1.0}, Palette::color("neutral_4")},
        {"pure black", {0.0, 0.0, 0.0, 1.0}, ink},
        {"slightly off coral_1", {0.80, 0.30, 0.36, 0.0}, Palette::color("coral_1")},
    };
    for (const Case& c : cases)
    {
        Color got = Palette::nearest(c.in);
        EXPECT_EQ(got, c.want) << c.what;
        EXPECT_EQ(got.a, 1.0) << c.what;
    }
}

TEST(Palette, MembershipIgnoresAlpha)
{
    EXPECT_TRUE(Palette::is_palette_color(Palette::color("ink").with_alpha(0.5)));
    EXPECT_TRUE(Palette::is_palette_color(Color::from_hex("9B6BFF")));
    // One step less in blue, FE for FF, is enough to fall outside the palette.
    EXPECT_FALSE(Palette::is_palette_color(Color::from_hex("9B6BFE")));
    // The colour given for an unknown name is not itself in the palette.
    EXPECT_FALSE(Palette::is_palette_color({1.0, 0.0, 1.0, 1.0}));
}

TEST(Color, HexParsing)
{
    EXPECT_EQ(Color::from_hex("FF000080"), Color::from_bytes(255, 0, 0, 128));
    EXPECT_EQ(Color::from_hex("ff7a6b"), Color::from_bytes(0xFF, 0x7A, 0x6B));
    // A wrong digit or a wrong length gives a default Color; the three-digit short form is not
    // read.
    EXPECT_EQ(Color::from_hex("zz0000"), Color{});
    EXPECT_EQ(Color::from_hex("FFF"), Color{});
    EXPECT_EQ(Color::from_bytes(200, 10, 0).r8(), 200);
}
