#include "engine/Canvas.hpp"
#include "engine/DrawList.hpp"
#include "engine/Font.hpp"
#include "engine/HeadlessWindow.hpp"
#include "engine/NineSlice.hpp"
#include "engine/PngWriter.hpp"

#include <gtest/gtest.h>

namespace
{
Color pixel(const Picture& pic, int x, int y)
{
    const uint8_t* p = pic.rgba().data() + (static_cast<size_t>(y) * pic.width() + x) * 4;
    return Color::from_bytes(p[0], p[1], p[2], p[3]);
}

std::shared_ptr<Picture> solid(int w, int h, Color c)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {c.r8(), c.g8(), c.b8(), c.a8()});
    return std::make_shared<Picture>(w, h, rgba);
}
} // namespace

TEST(Canvas, FitPrefersWholeScalesAndLetterboxes)
{
    struct Case
    {
        int w, h;
        Canvas::Fit fit;
    };
    const Case cases[] = {
        {640, 360, {0, 0, 640, 360, 1.0}},
        {1920, 1080, {0, 0, 1920, 1080, 3.0}},
        {1280, 800, {0, 40, 1280, 720, 2.0}},
        {1366, 768, {43, 24, 1280, 720, 2.0}},
        {1000, 600, {0, 18, 1000, 563, 1000.0 / 640.0}},
        {320, 180, {0, 0, 320, 180, 0.5}},
    };
    for (const Case& c : cases)
    {
        Canvas::Fit f = Canvas::fit(c.w, c.h);
        EXPECT_EQ(f.x, c.fit.x) << c.w << "x" << c.h;
        EXPECT_EQ(f.y, c.fit.y) << c.w << "x" << c.h;
        EXPECT_EQ(f.w, c.fit.w) << c.w << "x" << c.h;
        EXPECT_EQ(f.h, c.fit.h) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(f.scale, c.fit.scale) << c.w << "x" << c.h;
    }
}

TEST(Canvas, LayersDrawInOrderAndTheWindowShowsThePlayfieldEnlarged)
{
    HeadlessWindow hw(1280, 800);
    ASSERT_TRUE(hw.ok()) << hw.error;
    DrawList list;
    auto red = solid(4, 4, {1, 0, 0, 1});
    // Added out of order: layer 2 must still end up over layer 1.
    list.rect(2, {10, 10, 20, 20}, {0, 0, 1, 1}, true);
    list.picture(1, *red, {}, {10, 10, 40, 40});
    list.circle(3, {100, 100}, 10, {0, 1, 0, 1}, true);
    list.polygon(3, {{200, 200}, {240, 200}, {240, 240}, {200, 240}}, {1, 1, 0, 1});
    list.picture(4, *red, {}, {300, 300, 8, 8}, {0.5, 1, 1, 0.5});
    hw.canvas->draw(list, {0, 0, 0, 1});

    auto field = hw.canvas->read_playfield();
    ASSERT_TRUE(field);
    EXPECT_EQ(pixel(*field, 15, 15), Color::from_bytes(0, 0, 255));
    EXPECT_EQ(pixel(*field, 45, 45), Color::from_bytes(255, 0, 0));
    EXPECT_EQ(pixel(*field, 100, 100), Color::from_bytes(0, 255, 0));
    EXPECT_EQ(pixel(*field, 220, 220), Color::from_bytes(255, 255, 0));
    Color tinted = pixel(*field, 303, 303);
    EXPECT_NEAR(tinted.r, 0.25, 0.02);
    EXPECT_NEAR(tinted.g, 0.0, 0.02);
    EXPECT_EQ(pixel(*field, 5, 5), Color::from_bytes(0, 0, 0));

    // 1280 x 800 shows the playfield twice enlarged, 40 pixels down.
    auto win = hw.canvas->read_window();
    ASSERT_TRUE(win);
    EXPECT_EQ(win->width(), 1280);
    EXPECT_EQ(pixel(*win, 2 * 45, 40 + 2 * 45), Color::from_bytes(255, 0, 0));
    EXPECT_EQ(pixel(*win, 2 * 220, 40 + 2 * 220), Color::from_bytes(255, 255, 0));
    // Every window pixel is its playfield pixel or letterbox black, edges and tint included.
    int wrong = 0;
    for (int y = 0; y < win->height(); ++y)
        for (int x = 0; x < win->width(); ++x)
        {
            bool inside = y >= 40 && y < 760;
            Color want = inside ? pixel(*field, x / 2, (y - 40) / 2) : Color::from_bytes(0, 0, 0);
            wrong += pixel(*win, x, y) == want ? 0 : 1;
        }
    EXPECT_EQ(wrong, 0);
    Vec2 back = hw.canvas->to_playfield({2 * 45.0, 40 + 2 * 45.0});
    EXPECT_DOUBLE_EQ(back.x, 45.0);
    EXPECT_DOUBLE_EQ(back.y, 45.0);
}

TEST(Canvas, YSortedLayersDrawLowerThingsInFront)
{
    HeadlessWindow hw;
    ASSERT_TRUE(hw.ok()) << hw.error;
    DrawList list;
    list.set_y_sorted(5, true);
    list.rect(5, {0, 20, 30, 30}, {0, 1, 0, 1}, true); // lower on screen, added first
    list.rect(5, {0, 0, 30, 30}, {1, 0, 0, 1}, true);
    list.rect(6, {50, 20, 30, 30}, {0, 1, 0, 1}, true); // insertion order in an unsorted layer
    list.rect(6, {50, 0, 30, 30}, {1, 0, 0, 1}, true);
    hw.canvas->draw(list);
    auto field = hw.canvas->read_playfield();
    ASSERT_TRUE(field);
    EXPECT_EQ(pixel(*field, 10, 25), Color::from_bytes(0, 255, 0));
    EXPECT_EQ(pixel(*field, 60, 25), Color::from_bytes(255, 0, 0));
}

TEST(Canvas, TextIsDrawnFromCachedGlyphs)
{
    HeadlessWindow hw(1280, 720);
    ASSERT_TRUE(hw.ok()) << hw.error;
    auto font = Font::load(Font::default_path());
    ASSERT_TRUE(font);
    DrawList list;
    list.text(1, *font, "VELA", {10, 10}, 16, {1, 1, 1, 1});
    list.text(DrawList::OVERLAY_LAYER, *font, "VELA", {10, 100}, 16, {1, 1, 1, 1});
    hw.canvas->draw(list);
    size_t cached = font->cached_glyphs();
    EXPECT_EQ(cached, 8u) << "four letters at two pixel sizes";
    hw.canvas->draw(list);
    EXPECT_EQ(font->cached_glyphs(), cached);

    auto win = hw.canvas->read_window();
    ASSERT_TRUE(win);
    auto lit = [&](int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += pixel(*win, x, y).r > 0.5 ? 1 : 0;
        return n;
    };
    EXPECT_GT(lit(20, 20, 140, 60), 50);
    EXPECT_GT(lit(20, 200, 140, 240), 50);
    EXPECT_GT(font->measure("VELA", 16), 30.0);
    EXPECT_EQ(Font::decode_utf8("a\xC3\xA9\xFF").size(), 3u);
    EXPECT_EQ(Font::decode_utf8("a\xC3\xA9\xFF")[1], 0xE9u);
    EXPECT_EQ(Font::decode_utf8("\xE2\x82").back(), 0xFFFDu);
}

TEST(Canvas, NineSliceKeepsCornersAndFillsTheMiddle)
{
    HeadlessWindow hw;
    ASSERT_TRUE(hw.ok()) << hw.error;
    // 6 x 6 panel: a 2-pixel red frame around a blue middle.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
        {
            bool edge = x < 2 || y < 2 || x >= 4 || y >= 4;
            rgba.insert(rgba.end(), {uint8_t(edge ? 255 : 0), 0, uint8_t(edge ? 0 : 255), 255});
        }
    NineSlice panel(std::make_shared<Picture>(6, 6, rgba), 2, 2, 2, 2);
    DrawList list;
    panel.draw(list, 1, {100, 100, 60, 30});
    EXPECT_EQ(list.size(), 9u);
    hw.canvas->draw(list);
    auto field = hw.canvas->read_playfield();
    ASSERT_TRUE(field);
    EXPECT_EQ(pixel(*field, 101, 101), Color::from_bytes(255, 0, 0));
    EXPECT_EQ(pixel(*field, 158, 128), Color::from_bytes(255, 0, 0));
    EXPECT_EQ(pixel(*field, 130, 115), Color::from_bytes(0, 0, 255));
    EXPECT_EQ(pixel(*field, 103, 115), Color::from_bytes(0, 0, 255));
}

TEST(PngWriter, RoundTripsThroughTheDecoder)
{
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    Picture pic(2, 2, rgba);
    auto back = Picture::decode(PngWriter::encode(pic), "round trip");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->rgba(), rgba);
}
