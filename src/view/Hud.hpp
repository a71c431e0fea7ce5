#pragma once

#include "content/Color.hpp"
#include "engine/AssetCache.hpp"
#include "engine/DrawList.hpp"
#include "engine/NineSlice.hpp"
#include "engine/Picture.hpp"
#include "view/HudTray.hpp"
#include "view/ViewPart.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Font;
class Translations;
class LevelSim;

// The read-outs over a running level: score, guests, the arcade target, chain and multiplier,
// lives, tips and the house move meter along the top, the key tray along the bottom, a banner for
// short announcements and a red flash when a life is lost. It keeps no game state of its own: it
// mirrors the simulation once per tick and animates its flashes on frame time.
class Hud : public ViewPart
{
public:
    // Panels, pictures and meters are pixel art and go into the playfield above the stage, enlarged
    // with it for free; only the texts are drawn at the window's resolution, where they stay sharp.
    static constexpr int LAYER = 90;
    static constexpr int TEXT_LAYER = DrawList::OVERLAY_LAYER + 1;
    static constexpr double METER_W = 44.0;
    static constexpr double SERVE_HIGHLIGHT_S = 0.2;
    static constexpr double FLASH_ALPHA = 0.35;
    static constexpr double FLASH_ALPHA_REDUCED = 0.2;
    static constexpr double FLASH_FADE = 2.0;
    static constexpr double FLASH_FADE_REDUCED = 0.4;
    static constexpr double METER_FLASH_S = 0.3;
    static constexpr double CHAIN_BREAK_S = 0.6;
    static constexpr int BANNER_PX = 24;
    static constexpr const char* LIFE_FULL = "assets/art/generated/ui/life_full.png";
    static constexpr const char* LIFE_EMPTY = "assets/art/generated/ui/life_empty.png";

    using TextFn = HudTray::TextFn;

    // `font` may be null (headless): everything but the text is still drawn.
    explicit Hud(AssetCache& assets, Font* font = nullptr, const Translations* texts = nullptr);

    void bind(const GameContent&, const LevelSim& sim) override;
    void sync(const LevelSim& sim) override;
    void outro(const LevelSim& sim) override;
    // Every drawn frame, in real time.
    void animate(double frame_s) override;
    // Everything sits in playfield pixels, which the canvas maps to the window.
    void layout(Vec2 origin, Vec2 window_size) override;
    // `key` is a text key; "name" and "team" name text keys too, "upper" shouts, "suffix" is
    // appended. A negative `seconds` keeps the banner up until the next one.
    void show_banner(const std::string& key, const Json& args, double seconds) override;
    void queue_banner(const std::string& key, const Json& args, double seconds) override;
    void flash(const std::string& what) override;
    void flash_life_lost();
    void flash_meter();
    void show_key_chips(bool on);
    void set_pause_visible(bool on) { _pause_visible = on; }
    void set_device(InputMap::Device device);
    void draw(DrawList& list) const override;

    std::function<void()> pause_pressed;
    // Translation of a text key (from the tables given at construction, or set by the game).
    TextFn translate;
    HudTray tray;

    // What the player reads, for tests and the tutorial.
    struct Life
    {
        bool full = false;
        bool visible = false;
    };
    const std::string& score_text() const { return _score_text; }
    const std::string& guests_text() const { return _guests_text; }
    const std::string& chain_text() const { return _chain_text; }
    const std::string& tips_text() const { return _tips_text; }
    bool target_visible() const { return _target > 0; }
    const std::string& target_text() const { return _target_text; }
    Color target_color() const { return _target_color; }
    double chain_fill() const { return _chain_fill; }
    // The chain chip reads in coral for a moment after the chain broke.
    bool chain_broken() const { return _chain_broken > 0.0; }
    const std::vector<Life>& lives() const { return _lives; }
    bool house_visible() const { return !_house_id.empty(); }
    double house_fill() const { return _house_fill; }
    Color house_color() const { return _house_color; }
    bool house_icon_grey() const { return _house_grey; }
    Color meter_background() const;
    bool banner_visible() const { return _banner_visible; }
    const std::string& banner_text() const { return _banner_text; }
    double flash_alpha() const { return _flash; }
    bool pause_visible() const { return _pause_visible; }
    // Where the pause button is drawn (playfield pixels), for a tap or a click on it.
    Rect pause_button() const;

private:
    std::string text(const std::string& key) const;
    // An amount written the way the tables' language writes it.
    std::string num(int value) const;
    void run_banner(double dt);
    void place_tray();

    AssetCache& _assets;
    Font* _font;
    const Translations* _texts;
    // Taken from the cache at every bind.
    std::shared_ptr<Picture> _life_full, _life_empty, _coin;
    NineSlice _banner_panel;
    std::vector<std::string> _drink_ids;
    int _target = 0;
    int _last_served = -1;
    double _serve_highlight = 0.0;
    double _banner_left = -1.0;
    bool _banner_visible = false;
    std::string _banner_text;
    struct Queued
    {
        std::string key;
        Json args;
        double seconds = 0.0;
    };
    std::vector<Queued> _banner_queue;
    double _flash = 0.0;
    double _meter_flash = 0.0;
    double _chain_broken = 0.0;
    bool _pause_visible = true;
    InputMap::Device _device = InputMap::Device::KEYBOARD;

    std::string _score_text, _guests_text, _chain_text, _tips_text, _target_text;
    Color _target_color;
    double _chain_fill = 0.0;
    std::vector<Life> _lives;
    std::string _house_id;
    std::shared_ptr<Picture> _house_icon;
    double _house_fill = 0.0;
    Color _house_color;
    bool _house_grey = true;

    Vec2 _tray_at;
};
