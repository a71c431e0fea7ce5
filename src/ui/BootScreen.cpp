/*
 * Shows the title page, reads the profile, and then steps a small phase machine from frame_update:
 * WAIT, then FADE_IN, HOLD and FADE_OUT when a logo exists, and DONE. The clock `_phase_s` counts
 * within the current phase and drives the opacity of the splash group. A press only raises
 * `_skip`; the next frame acts on it, so `finished` is called from the frame step and not from
 * input handling.
 */
#include "ui/BootScreen.hpp"

#include "content/Palette.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/Picture.hpp"
#include "engine/PictureRect.hpp"
#include "engine/PictureSource.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "run/AssetTable.hpp"

#include <algorithm>
#include <cmath>

std::string BootScreen::producer_logo()
{
    return AssetTable::logo(AssetTable::PRODUCER_LOGO);
}

BootScreen::BootScreen(UiRoot& ui, Parts parts) : UiScreen(ui), _p(std::move(parts))
{
    StyleBox fill;
    fill.fill = Palette::color("indigo_1");
    auto& background = ui.base().add<Panel>(fill);
    background.name = "Background";
    background.mouse_filter = Control::MouseFilter::STOP;
    _top = &background;
    _background = &background;

    auto& center = background.add<VBox>(6);
    center.name = "Center";
    center.h_align = Control::Align::CENTER;
    center.v_align = Control::Align::CENTER;
    _center = &center;
    auto& title = center.add<Label>(_p.services.tr("app.title"), "Title");
    title.name = "Title";
    title.font_size = 24;
    title.align = Label::TextAlign::CENTER;
    title.h_align = Control::Align::CENTER;
    title.color = Palette::color("amber_2");
    auto& status = center.add<Label>(_p.services.tr("boot.loading"));
    status.name = "Status";
    status.align = Label::TextAlign::CENTER;
    status.h_align = Control::Align::CENTER;
    status.color = Palette::color("neutral_3");

    // Both hooks may be empty. They run inside the constructor, after the title and status labels
    // are in place, with the touch scale set before the profile is read.
    if (_p.touch_scale)
        _p.touch_scale();
    if (_p.read_profile)
        _p.read_profile();
}

BootScreen::~BootScreen()
{
    // Taken out of the interface now, freed once the frame's handlers are done with it.
    _top->queue_free();
}

void BootScreen::frame_update(double frame_s, double)
{
    if (_phase == Phase::DONE)
        return;
    _phase_s += frame_s;
    if (_phase == Phase::WAIT)
    {
        // With WAIT_S at 0.4, a clock at 0.39 returns here and the next 16 ms frame, at 0.406,
        // goes on.
        if (_phase_s < WAIT_S)
            return;
        // An empty `exists` counts as no logo, and the screen then finishes without a splash.
        if (_p.exists && _p.exists(producer_logo()))
            start_splash();
        else
            finish();
        return;
    }
    // The skip flag is looked at before each step and on every frame of one.
    if (_skip)
    {
        finish();
        return;
    }
    const double lengths[] = {FADE_IN_S, HOLD_S, FADE_OUT_S};
    // WAIT and DONE have returned above, so the index runs from 0 for FADE_IN to 2 for FADE_OUT.
    // The table must keep the order of the enum.
    double length = lengths[static_cast<int>(_phase) - static_cast<int>(Phase::FADE_IN)];
    // A quarter of the way through the fade-out, 0.1 of 0.4 seconds, t is 0.25 and the opacity
    // 0.75. The clamp makes a long frame end exactly on 1 or 0.
    double t = std::clamp(_phase_s / length, 0.0, 1.0);
    if (_phase == Phase::FADE_IN)
        set_opacity(t);
    else if (_phase == Phase::FADE_OUT)
        set_opacity(1.0 - t);
    if (_phase_s < length)
        return;
    // Time beyond the phase's end is dropped, so one long frame moves on by a single phase at
    // most.
    _phase_s = 0.0;
    if (_phase == Phase::FADE_OUT)
        finish();
    else
        _phase = _phase == Phase::FADE_IN ? Phase::HOLD : Phase::FADE_OUT;
}

bool BootScreen::take_press()
{
    // Gives false while there is no splash, once a skip is already pending, and after DONE.
    if (!_splash || _skip || _phase == Phase::DONE)
        return false;
    _skip = true;
    return true;
}

void BootScreen::start_splash()
{
    _center->visible = false;
    StyleBox fill;
    fill.fill = SPLASH_BG;
    _background->style = fill;

    auto& group = _background->add<VBox>(8);
    group.name = "Splash";
    group.h_align = Control::Align::CENTER;
    group.v_align = Control::Align::CENTER;
    auto logo = PictureRect::from_path(producer_logo(), PictureRect::Mode::FIT);
    if (_p.services.pictures)
        logo->picture = _p.services.pictures->picture(producer_logo());
    // In logical pixels at this window's scale, so a small window still shows it 220 pixels wide.
    const double least = LOGO_MIN_PX / std::max(_ui.scale(), 1e-6);
    double w = least;
    double h = least;
    if (logo->picture && logo->picture->display_w() > 0 && logo->picture->display_h() > 0)
    {
        // At least the minimum each way, the picture's own shape kept.
        double aspect = logo->picture->display_w() / logo->picture->display_h();
        // The shorter side gets the minimum. A 400 by 200 picture at scale 2 has a least of 110
        // and an aspect of 2, giving 220 by 110.
        if (aspect >= 1.0)
            w = least * aspect;
        else
            h = least / aspect;
    }
    // Whole logical pixels, rounded up, so layout never takes it below the least.
    logo->min_size = {std::ceil(w), std::ceil(h)};
    logo->h_align = Control::Align::CENTER;
    logo->name = "Logo";
    // The group takes ownership here and `logo` is empty afterwards, so its fields are set before
    // this.
    group.add_child(std::move(logo));
    auto& presents = group.add<Label>(_p.services.tr("boot.presents"));
    presents.name = "Presents";
    presents.align = Label::TextAlign::CENTER;
    presents.h_align = Control::Align::CENTER;
    presents.color = Palette::color("amber_3");
    _splash = &group;
    // Must follow the assignment of `_splash`, since set_opacity does nothing while that is null.
    set_opacity(0.0);
    _phase = Phase::FADE_IN;
    _phase_s = 0.0;
}

void BootScreen::set_opacity(double opacity)
{
    if (_splash)
        _splash->opacity = opacity;
}

void BootScreen::finish()
{
    // The phase and the flag are both set before the callback runs, so a call that leads back here
    // cannot report twice.
    _phase = Phase::DONE;
    if (_finished)
        return;
    _finished = true;
    if (finished)
        finished();
}
