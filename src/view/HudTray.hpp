#pragma once

#include "engine/AssetCache.hpp"
#include "engine/DrawList.hpp"
#include "engine/InputMap.hpp"
#include "engine/Picture.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Font;
class LevelSim;

// The key tray along the bottom of the playfield: which key serves which drink, in catalogue order,
// and the keys for catching glasses and for the house move. Key names come from whoever knows the
// bindings (a glyph function giving the glyph picture's path); on touch the tray steps aside.
class HudTray
{
public:
    using TextFn = std::function<std::string(const std::string& key)>;
    using GlyphFn = std::function<std::string(const std::string& action, InputMap::Device device)>;

    static constexpr double CHIP_H = 18.0;
    static constexpr double GAP = 4.0;
    static constexpr int TEXT_PX = 9;
    // The height of a key cap glyph, kept while its picture is missing.
    static constexpr double GLYPH_H = 12.0;
    static constexpr Color CHIP_COLOR{0.08, 0.05, 0.04, 0.72};

    struct Chip
    {
        std::string action;
        std::shared_ptr<Picture> icon;
        Rect icon_src;
        std::string label;
        // The glyph picture's asset path, and the key's name when that is the blank cap.
        std::string glyph;
        std::string glyph_name;
        bool extra = false;
        bool visible = true;
    };

    explicit HudTray(AssetCache& assets) : _assets(assets) {}

    void build(const LevelSim& sim, const TextFn& text);
    void refresh_glyphs(InputMap::Device last_device);
    void highlight(int index) { _highlight = index; }
    int highlighted() const { return _highlight; }
    const std::vector<Chip>& chips() const { return _chips; }

    double width(Font* font) const;
    // Panels and pictures in `layer` (and the one above), texts in `text_layer` (and the one above).
    void draw(DrawList& list, Font* font, Vec2 at, int layer, int text_layer) const;

    // A small rounded dark panel behind a row of pictures and texts; the HUD's top row uses it too.
    static void chip(AssetCache& assets, DrawList& list, int layer, Rect r, Color tint = {1, 1, 1, 1});
    static double text_w(Font* font, const std::string& text, int size_px);

    bool key_chips_allowed = true;
    GlyphFn glyph_for;
    // The name written on a blank key cap ("F5"); "" when the glyph says it all.
    GlyphFn glyph_name_for;
    // Content or size may have changed: the owner places the tray again.
    std::function<void()> relayout;

private:
    double chip_w(Font* font, const Chip& c) const;
    double glyph_w(Font* font, const Chip& c) const;

    AssetCache& _assets;
    std::vector<Chip> _chips;
    int _highlight = -1;
    InputMap::Device _device = InputMap::Device::KEYBOARD;
};
