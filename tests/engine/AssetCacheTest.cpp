/*
 * Exercises the cache that loads pictures and frame sets, remembers failed loads, and keeps
 * recoloured copies and derived values. Most tests write small PNG files to a temporary folder and
 * compare shared pointers, so equality means the very same object and not merely equal pixels.
 * Pictures on the HD list are taken as already having three texels per display pixel, while others
 * are enlarged to that. A flush forgets loaded pictures, failures, made pictures and derived
 * values, but keeps the font object.
 */
#include "engine/AssetCache.hpp"

#include "engine/PngWriter.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

namespace
{
// A picture of `w` x `h` whose pixel (x, y) has red = x and green = y, written as PNG.
std::string write_png(const TempDir& dir, const std::string& name, int w, int h)
{
    // The cast comes first so that the whole product is computed in size_t.
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            // A byte holds coordinates up to 255, enough for the pictures here, the largest being
            // 48 pixels wide.
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 7;
            p[3] = 255;
        }
    return dir.write(name, PngWriter::encode(Picture(w, h, rgba)));
}

// Points at the four RGBA bytes inside the picture's own storage, so the result must not outlive
// the picture. The coordinates are not checked.
const uint8_t* texel(const Picture& p, int x, int y)
{
    return &p.rgba()[(size_t(y) * p.width() + x) * 4];
}
} // namespace

TEST(AssetCache, CachesPicturesAndFailuresUntilFlushed)
{
    AssetCache assets;
    TempDir dir;
    std::string path = write_png(dir, "a.png", 4, 4);
    auto first = assets.picture(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, assets.picture(path));

    std::string missing = dir.path() + "/missing.png";
    EXPECT_FALSE(assets.picture(missing));
    // A file that appears later is not tried again: the failure is remembered.
    write_png(dir, "missing.png", 4, 4);
    EXPECT_FALSE(assets.picture(missing));
}

TEST(AssetCache, BringsEveryPictureToThreeTexelsPerDisplayPixel)
{
    AssetCache assets;
    TempDir dir;
    std::string plain = write_png(dir, "plain.png", 16, 16);
    std::string hd = write_png(dir, "hd.png", 48, 48);
    std::string tiny_hd = write_png(dir, "tiny.png", 2, 2);
    std::string odd_hd = write_png(dir, "odd.png", 5, 4);
    // Listed files keep their texels and only their display size is divided by three, to the
    // nearest whole pixel: 5 x 4 gives 1.67 x 1.33, so 2 x 1, and 2 x 2 gives 0.67, so 1 x 1. The
    // unlisted 16 x 16 file grows to 48 x 48.
    assets.use_hd_list({hd, tiny_hd, odd_hd});

    struct Case
    {
        std::string path;
        int texels_w, texels_h;
        double display_w, display_h;
    } cases[] = {
        {plain, 48, 48, 16, 16},
        {hd, 48, 48, 16, 16},
        {tiny_hd, 2, 2, 1, 1},
        {odd_hd, 5, 4, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        auto pic = assets.picture(c.path);
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->width(), c.texels_w);
        EXPECT_EQ(pic->height(), c.texels_h);
        EXPECT_DOUBLE_EQ(pic->display_w(), c.display_w);
        EXPECT_DOUBLE_EQ(pic->display_h(), c.display_h);
    }
    // Enlarged without smoothing: every stored pixel becomes a 3 x 3 block.
    auto pic = assets.picture(plain);
    // Texels 2 and 3 lie on either side of a block boundary and 47 is the last one, which must
    // come from stored pixel 47 / 3 = 15.
    for (int ty : {0, 2, 3, 47})
        for (int tx : {0, 1, 2, 3, 29, 47})
        {
            EXPECT_EQ(texel(*pic, tx, ty)[0], tx / 3);
            EXPECT_EQ(texel(*pic, tx, ty)[1], ty / 3);
        }
    EXPECT_TRUE(assets.is_hd(hd));
    EXPECT_FALSE(assets.is_hd(plain));
}

TEST(AssetCache, FrameSetRegionsOfAnHdAtlasAreDividedByThree)
{
    AssetCache assets;
    TempDir dir;
    write_png(dir, "plain/set.png", 8, 4);
    write_png(dir, "hd/set.png", 24, 12);
    const std::string json = R"({"atlas": "set.png", "animations": {"walk": {"frames": [
        {"rect": [0, 0, 4, 4], "duration": 1}, {"rect": [4, 0, 4, 4], "duration": 2.5}]}}})";
    const std::string hd_json = R"({"atlas": "set.png", "animations": {"walk": {"frames": [
        {"rect": [0, 0, 12, 12], "duration": 1}, {"rect": [12, 0, 12, 12], "duration": 2.5}]}}})";
    dir.write("plain/set.json", json);
    dir.write("hd/set.json", hd_json);
    assets.use_hd_list({dir.path() + "/hd/set.png"});

    // Frame sets are named without the .json ending, and the atlas name inside is looked up next
    // to the set's own file.
    auto plain = assets.frames(dir.path() + "/plain/set");
    auto hd = assets.frames(dir.path() + "/hd/set");
    ASSERT_TRUE(plain && hd);
    EXPECT_EQ(plain, assets.frames(dir.path() + "/plain/set"));

    const auto& p = plain->find("walk")->frames;
    const auto& h = hd->find("walk")->frames;
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(p[1].src, (Rect{4, 0, 4, 4}));
    // The HD file says {12, 0, 12, 12}; divided by three it matches the plain set, so callers can
    // use either in display pixels.
    EXPECT_EQ(h[1].src, (Rect{4, 0, 4, 4}));
    EXPECT_DOUBLE_EQ(p[1].duration, 2.5);
    EXPECT_DOUBLE_EQ(h[1].duration, 2.5);
    // The frames use the prepared atlas, the one `tex` gives for the same file.
    EXPECT_EQ(p[0].picture, assets.picture(dir.path() + "/plain/set.png"));
    // The plain atlas grows from 8 to 24 texels, while the HD one stays at 24 texels and shows as
    // 8.
    EXPECT_EQ(p[0].picture->width(), 24);
    EXPECT_DOUBLE_EQ(h[0].picture->display_w(), 8);

    EXPECT_FALSE(assets.frames(dir.path() + "/nowhere/set"));
}

TEST(AssetCache, RefusesPathsThatLeaveTheAssetFolder)
{
    AssetCache assets;
    EXPECT_FALSE(assets.picture("assets/../../etc/passwd"));
    // Two folders down and three up ends outside the folder the path starts in.
    EXPECT_FALSE(assets.frames("assets/art/../../../x"));
}

TEST(AssetCache, GeneratedPicturesTheGameNamesExist)
{
    AssetCache assets;
    // These are the real asset files, not temporary ones, so renaming or removing one of them
    // fails here.
    for (const char* path :
         {"assets/art/generated/ui/tip.png", "assets/art/generated/ui/icon_unknown.png",
          "assets/art/generated/ui/life_full.png", "assets/art/generated/ui/event_banner.png",
          "assets/art/generated/ui/nebula_cup_bunting.png"})
        EXPECT_TRUE(assets.picture(path)) << path;
    for (const char* path : {"assets/art/generated/frames/vela", "assets/art/generated/frames/glass_empty",
                             "assets/art/generated/frames/badge"})
        EXPECT_TRUE(assets.frames(path)) << path;
    auto badges = assets.frames("assets/art/generated/frames/badge");
    ASSERT_TRUE(badges);
    EXPECT_TRUE(badges->find("marked"));
}

TEST(AssetCache, FlushLoadsAgainButFontsOutliveIt)
{
    TempDir dir;
    AssetCache assets;
    std::string path = write_png(dir, "a.png", 4, 4);
    std::string late = dir.path() + "/late.png";
    auto before = assets.picture(path);
    ASSERT_TRUE(before);
    // Asked for before the file exists, so that a failure is on record for the flush to clear.
    EXPECT_FALSE(assets.picture(late));
    auto made =
        assets.made("dot", [] { return std::make_shared<Picture>(1, 1, std::vector<uint8_t>(4, 255)); });
    Font* font = assets.font();
    ASSERT_TRUE(font);
    // Measuring fills the glyph cache; without it the zero count after the flush would prove
    // nothing.
    font->measure("Vela", 12);
    ASSERT_GT(font->cached_glyphs(), 0u);

    write_png(dir, "late.png", 4, 4);
    assets.flush();
    // Holders keep what they hold; the cache hands out fresh copies and tries failures again.
    EXPECT_EQ(before->display_w(), 4);
    auto after = assets.picture(path);
    ASSERT_TRUE(after);
    // `before` is still held, so the new picture cannot reuse its address and the comparison is
    // reliable.
    EXPECT_NE(after, before);
    EXPECT_TRUE(assets.picture(late));
    EXPECT_NE(made,
              assets.made("dot", [] { return std::make_shared<Picture>(1, 1, std::vector<uint8_t>(4, 0)); }));
    // The font object stays (a HUD may hold it); only its glyphs are drawn again.
    EXPECT_EQ(assets.font(), font);
    EXPECT_EQ(font->cached_glyphs(), 0u);
}

TEST(AssetCache, RecolouredCopiesStayWithinTheirBound)
{
    AssetCache assets;
    auto picture = [] { return std::make_shared<Picture>(8, 8, std::vector<uint8_t>(8 * 8 * 4, 200)); };
    // One copy is 256 bytes, so the limit of 512 holds exactly two.
    const size_t one = 8 * 8 * 4;
    assets.set_recoloured_limit(2 * one);
    // Edits the bytes in place, alpha included: 200 becomes 100.
    auto darken = [](std::vector<uint8_t>& rgba, int, int)
    {
        for (uint8_t& b : rgba)
            b = uint8_t(b / 2);
    };
    // The same bytes in three separate objects: copies are kept per source picture, not per
    // content.
    auto a = picture(), b = picture(), c = picture();
    auto a_dark = assets.recoloured(a, "dark", darken);
    auto b_dark = assets.recoloured(b, "dark", darken);
    EXPECT_EQ(a_dark->rgba()[0], 100);
    EXPECT_EQ(assets.recoloured(a, "dark", darken), a_dark); // a is now the freshest
    // A third copy would make 768 bytes. Since a was just used, b is the oldest and has to go.
    auto c_dark = assets.recoloured(c, "dark", darken);
    EXPECT_LE(assets.recoloured_bytes(), 2 * one);
    EXPECT_EQ(assets.recoloured_count(), 2u);
    // The least recently used copy went: asking again paints a new one; the others are kept.
    EXPECT_EQ(assets.recoloured(a, "dark", darken), a_dark);
    // This must follow the check on a: painting b again pushes out the oldest copy, which would be
    // a had it not just been used.
    EXPECT_NE(assets.recoloured(b, "dark", darken), b_dark);
    // A copy still on screen can be taken off again after it left the cache.
    EXPECT_EQ(assets.plain(b_dark), b);
    EXPECT_EQ(assets.plain(a), a);

    // Frame sets count their atlases too.
    assets.set_recoloured_limit(0);
    EXPECT_EQ(assets.recoloured_bytes(), 0u);
    auto set = FrameSet::single(picture(), "idle");
    auto dressed = assets.recoloured(std::shared_ptr<const FrameSet>(set), "dark", darken);
    ASSERT_NE(dressed, set);
    EXPECT_EQ(dressed->find("idle")->frames.front().picture->rgba()[0], 100);
    EXPECT_EQ(assets.plain(dressed), set);
    EXPECT_EQ(assets.recoloured_count(), 0u);
}

TEST(AssetCache, DerivedFactsAreWorkedOutOncePerSetUntilFlushed)
{
    AssetCache assets;
    std::shared_ptr<const FrameSet> set =
        FrameSet::single(std::make_shared<Picture>(2, 2, std::vector<uint8_t>(16, 255)), "idle");
    int computed = 0;
    // Returns how often it has run, so a repeated 1 shows that the stored value was used and a
    // higher number that it was computed again.
    std::function<int(const FrameSet&)> count = [&](const FrameSet&) { return ++computed; };
    EXPECT_EQ(assets.derived<int>(set, "n", count), 1);
    EXPECT_EQ(assets.derived<int>(set, "n", count), 1);
    EXPECT_EQ(assets.derived<int>(set, "other", count), 2);
    assets.flush();
    EXPECT_EQ(assets.derived<int>(set, "n", count), 3);
}
