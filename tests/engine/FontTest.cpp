#include "engine/Font.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>

TEST(Font, KeptWidthsMatchFreshOnesAtEverySizePastTheirBound)
{
    std::unique_ptr<Font> font = Font::load(Font::default_path());
    ASSERT_TRUE(font);
    std::unique_ptr<Font> fresh = Font::load(Font::default_path());
    const double small = font->measure("AVATAR Vela", 12);
    const double large = font->measure("AVATAR Vela", 24);
    EXPECT_GT(large, small);
    // Enough other texts to pass the bound more than once; the widths stay what the font says.
    for (int i = 0; i < 10000; ++i)
        font->measure(fmt::format("guest {}", i), 12 + i % 3);
    EXPECT_EQ(font->measure("AVATAR Vela", 12), small);
    EXPECT_EQ(font->measure("AVATAR Vela", 24), large);
    EXPECT_EQ(fresh->measure("AVATAR Vela", 24), large);
    EXPECT_EQ(font->measure("guest 9999", 12), fresh->measure("guest 9999", 12));
}
