/*
 * Follows cosmetics from equipped ids to pixels: content and the equipped ids become a look, a map
 * of optional materials for wall, counter and vela, and the look then becomes repainted pictures.
 * A small catalogue and two-pixel pictures keep each colour checkable by hand. Copies and
 * originals are told apart by comparing pointers, which shows both that a copy is reused and that
 * a plain picture comes back. The calls whose reuse is checked share one AssetCache.
 */
#include "view/CosmeticLook.hpp"

#include "content/Palette.hpp"

#include <gtest/gtest.h>

namespace
{
GameContent wardrobe()
{
    GameContent content;
    content.cosmetics["trim_amber"] = {{"kind", "bar_trim"}, {"palette", {{"trim", "amber_2"}}}};
    content.cosmetics["top_teal"] = {{"kind", "counter_top"}, {"recolor", {{"top", "turquoise_2"}}}};
    // Three pairs, one more than a look can carry, so that the limit is exercised as well as the
    // colours.
    content.cosmetics["outfit_coral"] = {
        {"kind", "vela_outfit"},
        {"recolor", Json::parse(R"({"turquoise_1": "coral_1", "turquoise_2": "coral_2", "ink": "violet"})")}};
    return content;
}

std::shared_ptr<Picture> two_pixels(Color a, Color b)
{
    // Opaque RGBA, four bytes a pixel: the red of the first pixel is byte 0 and the red of the
    // second is byte 4, the offsets the tests below read.
    return std::make_shared<Picture>(
        2, 1, std::vector<uint8_t>{a.r8(), a.g8(), a.b8(), 255, b.r8(), b.g8(), b.b8(), 255});
}
} // namespace

TEST(CosmeticLook, NothingEquippedOrUnknownIdsGiveNoMaterial)
{
    GameContent content = wardrobe();
    for (const Json& equipped : {Json::object(), Json{{"bar_trim", "no_such"}, {"vela_outfit", "gone"}}})
    {
        CosmeticLook::Look look = CosmeticLook::for_bar(content, equipped);
        // The three keys are present even with nothing equipped; only their values are empty. That
        // is why at() can be used here without throwing.
        ASSERT_EQ(look.size(), 3u);
        for (const char* key : {"wall", "counter", "vela"})
            EXPECT_FALSE(look.at(key)) << key << " with " << equipped.dump();
    }
}

TEST(CosmeticLook, EquippedCosmeticsBecomeWallCounterAndOutfitMaterials)
{
    Json equipped = {
        {"bar_trim", "trim_amber"}, {"counter_top", "top_teal"}, {"vela_outfit", "outfit_coral"}};
    CosmeticLook::Look look = CosmeticLook::for_bar(wardrobe(), equipped);
    ASSERT_TRUE(look["wall"] && look["counter"] && look["vela"]);
    EXPECT_EQ(look["wall"]->colors.at("tint"),
              Palette::color("amber_2").with_alpha(CosmeticLook::TRIM_STRENGTH));
    EXPECT_DOUBLE_EQ(look["counter"]->numbers.at("band"), CosmeticLook::TOP_BAND);
    EXPECT_EQ(look["counter"]->colors.at("band_color"),
              Palette::color("turquoise_2").with_alpha(CosmeticLook::TOP_STRENGTH));
    // Two pairs at most, in stored order.
    EXPECT_EQ(look["vela"]->colors.at("from_1"), Palette::color("turquoise_2"));
    // The "ink" pair is third in the catalogue, so it falls off: slots 0 and 1 hold the two
    // turquoise pairs.
    EXPECT_EQ(look["vela"]->colors.count("from_2"), 0u);
}

TEST(CosmeticLook, HueSwapSkipsPairsThatChangeNothing)
{
    // The pair that maps ink to itself takes no slot. The next one, coral_1 to amber_1, therefore
    // lands in slot 0 rather than slot 1.
    auto swap =
        CosmeticLook::hue_swap(Json::parse(R"({"ink": "ink", "coral_1": "amber_1", "violet": "green"})"));
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->colors.at("from_0"), Palette::color("coral_1"));
    EXPECT_EQ(swap->colors.at("to_0"), Palette::color("amber_1"));
    EXPECT_EQ(swap->colors.at("from_1"), Palette::color("violet"));
    EXPECT_EQ(swap->colors.at("to_1"), Palette::color("green"));
    // When each pair is dropped the result is empty, the same as for an empty object, so callers
    // have one "nothing to do" case.
    EXPECT_FALSE(CosmeticLook::hue_swap(Json::parse(R"({"ink": "ink", "cyan": "cyan"})")));
    EXPECT_FALSE(CosmeticLook::hue_swap(Json::object()));
}

TEST(CosmeticLook, RecolouredCopyIsMadeOnceAndLeavesTheSourceAlone)
{
    AssetCache assets;
    auto source = two_pixels(Palette::color("coral_1"), Palette::color("ink"));
    auto swap = CosmeticLook::hue_swap(Json::parse(R"({"coral_1": "amber_2"})"));
    auto copy = CosmeticLook::recolored(assets, source, swap);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy, CosmeticLook::recolored(assets, source, swap));
    // Without a swap the source pointer itself comes back and no copy is made.
    EXPECT_EQ(CosmeticLook::recolored(assets, source, std::nullopt), source);

    Color amber = Palette::color("amber_2"), ink = Palette::color("ink");
    EXPECT_EQ(copy->rgba()[0], amber.r8());
    EXPECT_EQ(copy->rgba()[1], amber.g8());
    // The ink pixel is no part of the swap and must keep its colour, so the match is by pixel and
    // not over the picture.
    EXPECT_EQ(copy->rgba()[4], ink.r8());
    EXPECT_EQ(source->rgba()[0], Palette::color("coral_1").r8());
}

TEST(CosmeticLook, CounterBandCoversTheTopOfTheDrawnPart)
{
    // A 1 x 10 counter whose top two rows are empty: the band covers 32 % of the 8 drawn rows.
    std::vector<uint8_t> rgba(10 * 4, 0);
    // Only alpha is set: the drawn part is found from opacity, while the colour stays black so
    // that any paint shows.
    for (int y = 2; y < 10; ++y)
        rgba[size_t(y) * 4 + 3] = 255;
    LookMaterial band;
    band.numbers["band"] = CosmeticLook::TOP_BAND;
    band.colors["band_color"] = Color{1, 1, 1, 0.5};
    // 32 % of 8 rows is 2.56. Row 4 begins 2/8 = 25 % down the drawn part and is painted; row 5
    // begins at 37.5 % and is not. White at half strength over black gives 127.5, stored as 128.
    CosmeticLook::paint(rgba, 1, 10, band);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(rgba[size_t(y) * 4], (y >= 2 && y < 5) ? 128 : 0) << y;
}

TEST(CosmeticLook, ApplyPutsLooksOnAndALaterLevelWithoutThemClearsThem)
{
    AssetCache assets;
    GameContent content = wardrobe();
    auto wall_plain = two_pixels(Palette::color("indigo_2"), Palette::color("ink"));
    auto counter_plain = two_pixels(Palette::color("amber_1"), Palette::color("amber_1"));
    auto vela_plain =
        FrameSet::single(two_pixels(Palette::color("turquoise_1"), Palette::color("ink")), "idle");
    std::shared_ptr<Picture> wall = wall_plain, counter = counter_plain;
    std::shared_ptr<const FrameSet> vela = vela_plain;
    // The targets point at the local shared pointers, so apply() swaps what these variables hold
    // instead of returning new pictures.
    CosmeticLook::Targets targets{{&wall}, {&counter}, &vela};

    CosmeticLook::apply(
        assets, content,
        {{"bar_trim", "trim_amber"}, {"counter_top", "top_teal"}, {"vela_outfit", "outfit_coral"}}, targets);
    EXPECT_NE(wall, wall_plain);
    EXPECT_NE(counter, counter_plain);
    ASSERT_NE(vela, vela_plain);
    const Picture& dressed = *vela->find("idle")->frames.front().picture;
    EXPECT_EQ(dressed.rgba()[0], Palette::color("coral_1").r8());

    // The same look again reuses the copies made before.
    auto wall_dressed = wall;
    // The targets go in already dressed. The wall must not be tinted a second time, and the
    // counter and outfit, no longer equipped, must return to the very objects they started as.
    CosmeticLook::apply(assets, content, {{"bar_trim", "trim_amber"}}, targets);
    EXPECT_EQ(wall, wall_dressed);
    EXPECT_EQ(counter, counter_plain);
    EXPECT_EQ(vela, vela_plain);

    CosmeticLook::apply(assets, content, Json::object(), targets);
    EXPECT_EQ(wall, wall_plain);
}
