#pragma once

#include "content/Color.hpp"
#include "ui/UiScreen.hpp"
#include "ui/UiServices.hpp"

#include <functional>
#include <string>

class Control;
class Label;
class Panel;

// The first place the game shows: the title while the profile is read (a damaged save's toast
// appears over it), then the producer's splash when the build carries the logo, and then
// `finished`, exactly once. Any press skips the splash and is taken, so it never reaches the
// main menu; a press before the splash is left alone.
class BootScreen : public UiScreen
{
public:
    // The producer's logo, named through the asset table (so the data check knows it).
    static std::string producer_logo();
    static constexpr Color SPLASH_BG{0.01, 0.05, 0.12, 1};
    static constexpr double WAIT_S = 0.4;
    static constexpr double FADE_IN_S = 0.5;
    static constexpr double HOLD_S = 1.6;
    static constexpr double FADE_OUT_S = 0.4;
    // Window pixels the logo takes at least, each way, whatever the window's size.
    static constexpr double LOGO_MIN_PX = 220.0;

    struct Parts
    {
        UiServices services;
        // Reads the profile through the save service (the first read: its toasts show here).
        std::function<void()> read_profile;
        // The platform's touch content scale for the interface; empty off phones.
        std::function<void()> touch_scale;
        // Whether the logo picture ships with this build.
        std::function<bool(const std::string& path)> exists;
    };

    enum class Phase
    {
        WAIT,
        FADE_IN,
        HOLD,
        FADE_OUT,
        DONE
    };

    BootScreen(UiRoot& ui, Parts parts);
    ~BootScreen() override;

    void frame_update(double frame_s, double fraction) override;
    bool take_press() override;

    Phase phase() const { return _phase; }
    bool splash_shown() const { return _splash != nullptr; }
    bool skipped() const { return _skip; }

    std::function<void()> finished;

private:
    void start_splash();
    void finish();
    void set_opacity(double opacity);

    Parts _p;
    Panel* _background = nullptr;
    Control* _center = nullptr;
    Control* _splash = nullptr;
    Phase _phase = Phase::WAIT;
    double _phase_s = 0.0;
    bool _skip = false;
    bool _finished = false;
};
