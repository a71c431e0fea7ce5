#pragma once

#include "view/TouchButton.hpp"
#include "view/ViewPart.hpp"

#include <array>
#include <functional>
#include <map>
#include <vector>

class AssetCache;
class Font;
class InputRouter;
class Proj;

// The on-screen buttons a level is played with on a touch screen: three drinks in one column beside
// the playfield, catch, house move and pause in the other, and taps on a lane that move Vela. It
// lays the buttons out for the view, the safe area and the player's options, and turns presses
// into commands for the input router; a finger that holds a button presses it once.
class TouchControls : public ViewPart
{
public:
    // Above the HUD's texts; drawn at window resolution, so the buttons stay crisp at any size.
    static constexpr int LAYER = 120;

    struct Tuning
    {
        double button_normal = 72;
        double button_large = 96;
        double large_min_column = 128;
        double gap = 12;
        double edge_margin = 16;
        double pause_size = 48;
        int haptic_serve_ms = 12;
        int haptic_life_ms = 80;
        double min_column = 96;
    };
    struct Options
    {
        bool left_handed = false;
        bool large = false;
    };
    struct Touch
    {
        Vec2 at; // playfield pixels
        long long finger = 0;
        bool down = true;
    };

    static Tuning read_tuning(const Json& tuning);
    // The narrower of the two columns beside the playfield inside the safe area (playfield pixels,
    // the safe area's x from the view's left edge at -origin.x).
    static double column_width(Vec2 origin, Vec2 view_size, Rect safe);
    Rect safe_rect(Vec2 origin, Vec2 view_size) const;

    TouchControls(AssetCache& assets, const Proj& proj, Tuning tuning);

    void bind(const GameContent& content, const LevelSim& sim) override;
    void on_event(const SimEvent& e) override;
    void sync(const LevelSim& sim) override;
    void layout(Vec2 origin, Vec2 window_size) override;
    void draw(DrawList& list) const override;

    // Lays the buttons out; `safe` in playfield pixels.
    void arrange(Vec2 origin, Vec2 view_size, Rect safe);
    // The view pixels a notch or bar covers on each side (left, top, right, bottom), for `layout`.
    std::array<double, 4> safe_insets{0, 0, 0, 0};
    bool handle(const Touch& touch, bool paused);
    void release_all();
    void set_options(Options options);
    void set_text(std::function<std::string(const std::string& key)> text) { _text = std::move(text); }

    // Shown: the buttons fit, the device is a touch one, and no bot plays.
    bool shown() const { return _fits && touch_device && !bot; }
    bool fits() const { return _fits; }
    bool large_fallback() const { return _large_fallback; }
    const std::vector<TouchButton>& buttons() const { return _buttons; }
    const Rect& lanes() const { return _lanes; }
    const Tuning& tuning() const { return _tuning; }

    bool touch_device = false;
    bool bot = false;
    Font* font = nullptr;
    InputRouter* router = nullptr;
    // A short vibration in milliseconds (the platform's, which knows whether haptics are on).
    std::function<void(int ms)> vibrate;

    enum Index
    {
        PAUSE,
        CATCH,
        HOUSE,
        DRINK_1,
        DRINK_2,
        DRINK_3,
        COUNT
    };

private:
    void captions();

    AssetCache& _assets;
    const Proj& _proj;
    Tuning _tuning;
    Options _options;
    std::vector<TouchButton> _buttons;
    std::map<long long, int> _held;
    std::string _house_id;
    bool _catch_hidden = false;
    bool _fits = false;
    bool _large_fallback = false;
    Vec2 _origin;
    Vec2 _view;
    Rect _lanes;
    std::function<std::string(const std::string& key)> _text;
};
