#include "engine/Canvas.hpp"
#include "engine/DrawList.hpp"
#include "engine/Font.hpp"
#include "engine/HeadlessWindow.hpp"
#include "engine/NineSlice.hpp"
#include "engine/PngWriter.hpp"
#include "engine/StyleBox.hpp"

#include <gtest/gtest.h>

#include <cmath>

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

// Interface fills reach the window's pixels by their own path in software (rows of pixels instead of
// SDL's triangles), so shapes cut into a rectangle and triangle runs must meet without a seam or a
// doubly blended row, at a fractional interface scale too, and stay inside the clip.
TEST(Canvas, InterfaceFillsMeetWithoutSeamsAndBlendOnce)
{
    HeadlessWindow hw(1280, 800);
    ASSERT_TRUE(hw.ok()) << hw.error;
    const double scale = 2.2222;
    DrawList list;
    StyleBox panel;
    panel.fill = {1, 1, 1, 0.5};
    panel.set_radius(12);
    panel.draw(list, 1, {40.3, 30.7, 200.4, 150.2});
    // A round tile: one fan of triangles.
    list.circle(2, {400, 100}, 40, {0, 1, 0, 0.5}, true);
    // A soft edge: alpha from 0 on the left to 1 on the right.
    list.mesh(3, {{300, 200}, {500, 200}, {500, 260}, {300, 200}, {500, 260}, {300, 260}},
              {{1, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 0}});
    // A large veil, cut by a clip to the left half of the window.
    list.clip(4, {0, 300, 288, 60});
    list.rect(4, {0, 300, 576, 60}, {0, 0, 1, 0.5}, true);
    list.clip(4, {});
    hw.canvas->draw_window(list, scale, {0, 0, 0, 1});
    auto win = hw.canvas->read_window();
    ASSERT_TRUE(win);

    // Down the panel's middle column and along a row through its corners: one colour throughout.
    const int mid_x = static_cast<int>((40.3 + 100) * scale);
    int rows = 0;
    for (int y = static_cast<int>(std::ceil(30.7 * scale)); y < static_cast<int>((30.7 + 150.2) * scale) - 1;
         ++y, ++rows)
        ASSERT_NEAR(pixel(*win, mid_x, y).r, 0.5, 0.01) << "row " << y;
    EXPECT_GT(rows, 320);
    const int band_y = static_cast<int>((30.7 + 6) * scale);
    for (int x = static_cast<int>((40.3 + 12) * scale); x < static_cast<int>((40.3 + 188) * scale); ++x)
        ASSERT_NEAR(pixel(*win, x, band_y).r, 0.5, 0.01) << "column " << x;
    // The rounded corner's outside stays clear.
    EXPECT_EQ(pixel(*win, static_cast<int>(40.3 * scale) + 2, static_cast<int>(30.7 * scale) + 2),
              Color::from_bytes(0, 0, 0));

    // The tile covers its disc once: area within a few percent, every pixel the same green.
    int green = 0;
    for (int y = 0; y < win->height(); ++y)
        for (int x = 700; x < 1100; ++x)
        {
            Color c = pixel(*win, x, y);
            if (c.g > 0.1)
            {
                ++green;
                ASSERT_NEAR(c.g, 0.5, 0.01) << x << "," << y;
            }
        }
    const double disc = 3.14159265 * (40 * scale) * (40 * scale);
    EXPECT_NEAR(green, disc, disc * 0.03);

    // The soft edge rises from left to right.
    const int edge_y = static_cast<int>(230 * scale);
    double before = -1.0;
    for (int x = static_cast<int>(300 * scale) + 1; x < static_cast<int>(500 * scale); x += 20)
    {
        double r = pixel(*win, x, edge_y).r;
        EXPECT_GT(r, before) << x;
        before = r;
    }
    EXPECT_NEAR(before, 1.0, 0.03);

    // The veil inside its clip only.
    EXPECT_NEAR(pixel(*win, 100, static_cast<int>(330 * scale)).b, 0.5, 0.01);
    EXPECT_EQ(pixel(*win, 1000, static_cast<int>(330 * scale)), Color::from_bytes(0, 0, 0));
}

// A menu's full-window backdrop is kept as pixels while the same layers lead the list; whatever
// is drawn over it, and any change to the layers themselves, must still show on the next frame.
TEST(Canvas, AKeptBackdropGivesWayToAnyChange)
{
    HeadlessWindow hw(1280, 800);
    ASSERT_TRUE(hw.ok()) << hw.error;
    auto room = solid(8, 8, {0.0, 0.4, 0.0, 1});
    auto frame = [&](Color veil, Rect marker, bool with_veil)
    {
        DrawList list;
        list.picture(0, *room, {}, {0, 0, 640, 400});
        if (with_veil)
            list.rect(1, {0, 0, 640, 400}, veil, true);
        list.rect(2, marker, {1, 0, 0, 1}, true);
        hw.canvas->draw_window(list, 2.0, {0, 0, 0, 1});
        return hw.canvas->read_window();
    };
    const Color veil{0, 0, 1, 0.5};
    auto first = frame(veil, {10, 10, 20, 20}, true);
    auto second = frame(veil, {100, 10, 20, 20}, true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(pixel(*first, 30, 30), Color::from_bytes(255, 0, 0));
    // The marker moved: its old place shows the backdrop again, exactly as drawn the first time.
    EXPECT_EQ(pixel(*second, 30, 30), pixel(*first, 300, 300));
    EXPECT_EQ(pixel(*second, 230, 30), Color::from_bytes(255, 0, 0));
    EXPECT_NEAR(pixel(*second, 300, 300).b, 0.5, 0.01);
    // Another veil, then none: the kept pixels are not used for layers they do not show.
    auto third = frame({1, 1, 1, 0.5}, {100, 10, 20, 20}, true);
    EXPECT_NEAR(pixel(*third, 300, 300).r, 0.5, 0.01);
    auto fourth = frame(veil, {100, 10, 20, 20}, false);
    EXPECT_EQ(pixel(*fourth, 300, 300), Color::from_bytes(0, 102, 0));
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
