/*
 * Turns a level's drinks and its extra actions into a row of chips, then measures and paints that
 * row. build() makes the chips and ends in refresh_glyphs(), which stores each chip's key glyph
 * and visibility for the device and then asks the owner to place the tray again. The glyph
 * functions are read at that moment, so set them before build() or refresh afterwards. width() and
 * draw() both size a chip through chip_w(), which keeps the measured row and the painted one
 * equal.
 */
#include "view/HudTray.hpp"

#include "content/Palette.hpp"
#include "engine/Font.hpp"
#include "run/AssetTable.hpp"
#include "sim/GlassRules.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double PAD = 3.0;
constexpr double ICON = 12.0;
} // namespace

void HudTray::build(const LevelSim& sim, const TextFn& text)
{
    _chips.clear();
    _highlight = -1;
    const std::vector<std::string>& drinks = sim.content.drink_ids;
    for (size_t i = 0; i < drinks.size(); ++i)
    {
        // Drink chips go in first, so chip i stands for drink i and _highlight can be compared
        // with a chip's index. Action names count from 1: drink 0 gets "serve_1".
        Chip c;
        c.action = fmt::format("serve_{}", i + 1);
        c.icon = _assets.picture(AssetTable::ui("icon_" + drinks[i]));
        _chips.push_back(c);
    }
    if (!GlassRules::auto_catch_always(sim.content))
    {
        Chip c;
        c.action = "catch_glass";
        c.extra = true;
        c.label = text("touch.catch");
        // The catch chip borrows the first frame of the empty glass's slide, and icon_src cuts it
        // out of its picture. Without that art the icon stays null and draw() leaves its space
        // blank.
        if (auto glass = _assets.frames(AssetTable::frames("glass_empty")))
            if (const FrameSet::Animation* slide = glass->find("slide"); slide && !slide->frames.empty())
            {
                c.icon = slide->frames.front().picture;
                c.icon_src = slide->frames.front().src;
            }
        _chips.push_back(c);
    }
    if (sim.house && !sim.house->id.empty())
    {
        Chip c;
        c.action = "house_move";
        c.extra = true;
        c.label = text(fmt::format("house.{}.name", sim.house->id));
        c.icon = _assets.picture(AssetTable::icon("house_" + sim.house->id + "_hud"));
        _chips.push_back(c);
    }
    refresh_glyphs(_device);
}

// On touch no chip is visible; on other devices the extra chips also need key_chips_allowed. That
// flag is read here, so changing it shows after the next call.
void HudTray::refresh_glyphs(InputMap::Device last_device)
{
    _device = last_device;
    const bool touch = last_device == InputMap::Device::TOUCH;
    for (Chip& c : _chips)
    {
        c.glyph = glyph_for ? glyph_for(c.action, last_device) : std::string();
        c.glyph_name = glyph_name_for ? glyph_name_for(c.action, last_device) : std::string();
        c.visible = !touch && (!c.extra || key_chips_allowed);
    }
    if (relayout)
        relayout();
}

double HudTray::text_w(Font* font, const std::string& text, int size_px)
{
    if (text.empty())
        return 0.0;
    // Headless (no font): a fair estimate, so layout stays testable.
    return font ? font->measure(text, size_px) : text.size() * size_px * 0.6;
}

// Adds up the parts draw() steps through with cx, so change both together. An icon alone takes 3 +
// 12 + 3 = 18; a label 20 wide makes it 41, and a glyph 12 wide makes it 56.
double HudTray::chip_w(Font* font, const Chip& c) const
{
    double w = PAD + ICON + PAD;
    if (!c.label.empty())
        w += text_w(font, c.label, TEXT_PX) + PAD;
    if (!c.glyph.empty())
        w += glyph_w(font, c) + PAD;
    return w;
}

double HudTray::glyph_w(Font* font, const Chip& c) const
{
    // A named cap leaves 3 units on either side of its text and is never narrower than it is high:
    // a name 11 wide gives 17, one 4 wide gives 12.
    if (!c.glyph_name.empty())
        return std::max(GLYPH_H, text_w(font, c.glyph_name, TEXT_PX) + 6.0);
    auto pic = _assets.picture(c.glyph);
    return pic ? pic->display_w() : GLYPH_H;
}

double HudTray::width(Font* font) const
{
    double w = 0.0;
    for (const Chip& c : _chips)
        if (c.visible)
            w += chip_w(font, c) + GAP;
    // The sum holds one gap too many, after the last visible chip: two chips of 40 give 88 - 4 =
    // 84.
    return w > 0.0 ? w - GAP : 0.0;
}

void HudTray::chip(AssetCache& assets, DrawList& list, int layer, Rect r, Color tint)
{
    // One picture per panel size, put together once from the chip's corners and edges: a panel is a
    // single copy when drawn, not nine.
    const std::shared_ptr<Picture> source = assets.picture(AssetTable::ui("hud_chip"));
    const int w = std::max(1, int(std::lround(r.w))), h = std::max(1, int(std::lround(r.h)));
    if (!source)
    {
        list.rect(layer, r, CHIP_COLOR, true);
        return;
    }
    // The key holds the size and not the tint, which is applied when drawing, so lit and unlit
    // chips of one size can share a panel.
    auto panel = assets.made(
        fmt::format("hud_chip:{}x{}", w, h),
        [&]() -> std::shared_ptr<Picture>
        {
            const int k = AssetCache::ART_SCALE, edge = 4 * k;
            const int sw = source->width(), sh = source->height(), tw = w * k, th = h * k;
            // Maps a panel pixel to a source pixel along one axis: both edges are copied unscaled
            // and the middle repeats. With an edge of 8, a panel of 80 and a source of 24, pixel 3
            // reads 3, pixel 20 reads 8 + 12 % 8 = 12, and pixel 75 reads 24 - 5 = 19.
            auto from = [&](int t, int size, int src_size)
            {
                if (t < edge)
                    return std::min(t, src_size - 1);
                if (t >= size - edge)
                    return std::max(0, src_size - (size - t));
                return std::clamp(edge + (t - edge) % std::max(1, src_size - 2 * edge), 0, src_size - 1);
            };
            std::vector<uint8_t> rgba(size_t(tw) * th * 4);
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x)
                {
                    const uint8_t* p = &source->rgba()[(size_t(from(y, th, sh)) * sw + from(x, tw, sw)) * 4];
                    std::copy(p, p + 4, &rgba[(size_t(y) * tw + x) * 4]);
                }
            auto made = std::make_shared<Picture>(tw, th, std::move(rgba));
            made->set_display_size(w, h);
            return made;
        });
    list.picture(layer, *panel, {}, {std::round(r.x), std::round(r.y), double(w), double(h)}, tint);
}

void HudTray::draw(DrawList& list, Font* font, Vec2 at, int layer, int text_layer) const
{
    double x = at.x;
    const Color amber = Palette::color("amber_3");
    for (size_t i = 0; i < _chips.size(); ++i)
    {
        const Chip& c = _chips[i];
        if (!c.visible)
            continue;
        const double w = chip_w(font, c);
        // The index counts hidden chips too, so it stays the drink's index whatever is visible.
        const bool lit = int(i) == _highlight;
        chip(_assets, list, layer, {x, at.y, w, CHIP_H}, lit ? amber : Color{1, 1, 1, 1});
        double cx = x + PAD;
        if (c.icon)
            list.picture(layer + 1, *c.icon, c.icon_src, {cx, at.y + (CHIP_H - ICON) / 2, ICON, ICON},
                         lit ? amber : Color{1, 1, 1, 1});
        // Steps on even without an icon, because chip_w() counts its space regardless.
        cx += ICON + PAD;
        if (font && !c.label.empty())
        {
            list.text(text_layer, *font, c.label, {cx, at.y + 4}, TEXT_PX, Palette::color("neutral_4"));
            cx += text_w(font, c.label, TEXT_PX) + PAD;
        }
        if (!c.glyph_name.empty())
        {
            // A key without a painted cap: a cap as wide as its name, the name on it.
            const double gw = glyph_w(font, c), top = std::round(at.y + (CHIP_H - GLYPH_H) / 2);
            list.rect(layer + 1, {cx, top, gw, GLYPH_H}, Palette::color("ink"), true);
            // The face covers 1 to 9 of the cap's 12 units and the darker strip 9 to 11, which
            // leaves a rim of one unit all round.
            list.rect(layer + 1, {cx + 1, top + 1, gw - 2, GLYPH_H - 4}, Palette::color("neutral_4"), true);
            list.rect(layer + 1, {cx + 1, top + GLYPH_H - 3, gw - 2, 2}, Palette::color("neutral_3"), true);
            if (font)
                list.text(text_layer + 1, *font, c.glyph_name, {cx + gw / 2, top + 1}, TEXT_PX,
                          Palette::color("indigo_1"), DrawList::Align::CENTER);
        }
        else if (!c.glyph.empty())
            if (auto pic = _assets.picture(c.glyph))
                list.picture(layer + 1, *pic, {},
                             {cx, std::round(at.y + (CHIP_H - pic->display_h()) / 2), pic->display_w(),
                              pic->display_h()});
        x += w + GAP;
    }
}
