/*
 * Holds one current screen and replaces it in end_frame() with whatever show_screen() queued
 * during the frame. Input, updates and drawing are passed on to the current screen, and a cancel
 * press that it leaves unused is handled here. Toasts live beside the screen and outlast a change
 * of it: toast() queues a text, place_toasts() moves it into the visible stack and computes its
 * box, frame_update() ages it, and draw_toasts() paints the stored boxes.
 */
#include "ui/ScreenHost.hpp"

#include "content/Log.hpp"
#include "content/Palette.hpp"
#include "engine/InputMap.hpp"
#include "engine/StyleBox.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>

// set_factory() refuses a name that is not listed here, so a new screen needs its entry in this
// table first.
const std::vector<std::string>& ScreenHost::screen_names()
{
    static const std::vector<std::string> NAMES = {
        "boot",    "main_menu",     "new_run",    "repertoire", "collection", "archive", "settings",
        "credits", "controls_tips", "attract",    "route",      "pre_level",  "game",    "tally",
        "reward",  "shop",          "break_room", "results",    "replay"};
    return NAMES;
}

bool ScreenHost::is_screen_name(const std::string& name)
{
    const auto& names = screen_names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool ScreenHost::is_run_screen(const std::string& name)
{
    static const std::vector<std::string> RUN = {"route", "pre_level",  "tally",  "reward",
                                                 "shop",  "break_room", "results"};
    return std::find(RUN.begin(), RUN.end(), name) != RUN.end();
}

ScreenHost::ScreenHost(Hooks hooks, double toast_s, Font* font, InputMap* input, UiRoot* ui)
    : _hooks(std::move(hooks)), _toast_s(toast_s), _font(font), _input(input), _ui(ui)
{
}

ScreenHost::~ScreenHost() = default;

bool ScreenHost::set_factory(const std::string& name, Factory factory)
{
    if (!is_screen_name(name))
    {
        Log::error(fmt::format("ScreenHost: \"{}\" is not a place of the screen table", name));
        return false;
    }
    _factories[name] = std::move(factory);
    return true;
}

// An entry that holds an empty function counts as no screen, because set_factory() stores whatever
// function it is given.
bool ScreenHost::has_screen(const std::string& name) const
{
    auto it = _factories.find(name);
    return it != _factories.end() && it->second;
}

// Returns a reference, so the empty case needs a string that outlives the call. A reference to a
// queued name ends with that request: do not keep it past end_frame().
const std::string& ScreenHost::pending_name() const
{
    static const std::string NONE;
    return _pending ? _pending->name : NONE;
}

bool ScreenHost::show_screen(const std::string& name, const Json& args)
{
    if (!has_screen(name))
    {
        Log::warn(fmt::format("ScreenHost: no screen \"{}\" yet; staying on \"{}\"", name, _current_name));
        return false;
    }
    // Arguments that are not an object become an empty one, so a factory can look up keys without
    // checking the type first.
    _pending = Pending{name, args.is_object() ? args : Json::object()};
    return true;
}

void ScreenHost::navigate(const std::string& command, const Json& args)
{
    if (command.empty())
        return;
    if (command == "continue")
    {
        // When the hook returns true nothing is queued here; a missing hook is treated like a
        // failed one and leads to the main menu.
        if (!_hooks.continue_run || !_hooks.continue_run())
            show_screen("main_menu");
    }
    else if (command == "start_run")
    {
        if (_hooks.start_run)
            _hooks.start_run(args.is_object() ? args : Json::object());
    }
    else
        show_screen(command, args);
}

void ScreenHost::save_and_go_to_main_menu()
{
    if (_hooks.save_run)
        _hooks.save_run();
    show_screen("main_menu");
}

void ScreenHost::handle_input()
{
    if (!_input)
        return;
    // Ends the press that back_request() injected, so the cancel action does not stay held down.
    if (_release_cancel)
    {
        _input->inject(CANCEL_ACTION, false);
        _release_cancel = false;
    }
    if (_ui && _current && _current->uses_ui())
    {
        // Has to come before the presses are taken below, or the interface would find them already
        // used up.
        _ui->read_actions(*_input);
        // Read once: a frame without a tick must not see the same menu press again.
        for (const char* action :
             {"ui_up", "ui_down", "ui_left", "ui_right", "ui_next", "ui_prev", "ui_accept"})
            _input->take_just_pressed(action);
    }
    if (_current)
        _current->handle_input(*_input);
    // Checked after the screen's own handle_input(), so a screen that takes the cancel press
    // itself keeps it from arriving here.
    if (_input->take_just_pressed(CANCEL_ACTION))
        cancel();
}

// The current screen is asked first. If it declines, only the run screens have an answer here;
// anywhere else the result is false and nothing changes.
bool ScreenHost::cancel()
{
    if (_current && _current->cancel())
        return true;
    if (!is_run_screen(_current_name))
        return false;
    if (_hooks.play_sound)
        _hooks.play_sound("ui_back");
    // The results belong to a run that has ended: there is nothing left to save.
    if (_current_name == "results")
        show_screen("main_menu");
    else
        save_and_go_to_main_menu();
    return true;
}

void ScreenHost::back_request()
{
    if (_current && _current->level_running())
    {
        _current->open_pause();
        return;
    }
    if (_current && _current_name == "main_menu" && _current->ask_quit())
        return;
    // Everything else answers the back request as it answers the cancel key.
    if (_input)
    {
        // Going through the input map lets the screen's handle_input() see the press as if a key
        // had been hit; calling cancel() directly would bypass that step.
        _input->inject(CANCEL_ACTION, true);
        _release_cancel = true;
    }
    else
        cancel();
}

void ScreenHost::focus_lost()
{
    // Saving does not depend on the pause setting, nor on whether a level is running.
    if (_hooks.save_run)
        _hooks.save_run();
    bool pause = !_hooks.pause_unfocused || _hooks.pause_unfocused();
    if (pause && _current && _current->level_running())
        _current->open_pause();
}

std::string ScreenHost::translate(const std::string& key, const Json& args) const
{
    return _hooks.translate ? _hooks.translate(key, args) : key;
}

void ScreenHost::toast(const std::string& text)
{
    // Even a toast that can be shown at once goes through the queue, so texts appear in the order
    // they came in.
    _waiting.push_back(text);
    place_toasts();
}

void ScreenHost::place_toasts()
{
    // A waiting toast's time starts when it is shown.
    while (!_waiting.empty() && static_cast<int>(_toasts.size()) < TOAST_MAX)
    {
        _toasts.push_back({_waiting.front(), _toast_s, {}});
        _waiting.pop_front();
    }
    Vec2 size =
        _ui ? _ui->logical_size() : Vec2{static_cast<double>(_window_w), static_cast<double>(_window_h)};
    // Without a current screen, a plain Screen supplies the default bottom centre place.
    Screen::ToastPlace at =
        _current ? _current->toast_place(size.x, size.y) : Screen{}.toast_place(size.x, size.y);
    // The oldest sits at the anchor, later ones further out; an expired one's place closes up.
    for (size_t i = 0; i < _toasts.size(); ++i)
    {
        Toast& t = _toasts[i];
        // Without an interface to measure with, the width is estimated from the byte count: 10
        // bytes at size 10 give 60, and 72 with the padding.
        double text_w =
            _ui ? _ui->text_width(t.text, TOAST_PX) : 0.6 * TOAST_PX * static_cast<double>(t.text.size());
        double w = std::min(text_w + 2 * TOAST_PAD, size.x - 2 * Screen::TOAST_EDGE);
        // Each place is 18 further out (15 high plus a gap of 3). Stacking up from the default
        // anchor in a 720 high area, the tops are at 697, 679 and 661.
        double step = static_cast<double>(i) * (TOAST_H + TOAST_GAP);
        double y = at.down ? at.y + step : at.y - TOAST_H - step;
        double x = at.right ? at.x - w : at.x - w / 2;
        // std::clamp needs an upper bound that is not below the lower one. A chip cut to the full
        // width brings both to 8, and the max keeps rounding from reversing them.
        t.box = {
            std::clamp(x, Screen::TOAST_EDGE, std::max(Screen::TOAST_EDGE, size.x - Screen::TOAST_EDGE - w)),
            y, w, TOAST_H};
    }
}

void ScreenHost::toast_key(const std::string& key, const Json& args)
{
    toast(translate(key, args));
}

void ScreenHost::fixed_update(double step_s)
{
    if (_current)
        _current->fixed_update(step_s);
}

void ScreenHost::frame_update(double frame_s, double fraction)
{
    if (_current)
        _current->frame_update(frame_s, fraction);
    if (_ui)
        _ui->update(frame_s);
    // Toasts run on frame time, so they go on expiring while a level is paused.
    for (Toast& t : _toasts)
        t.left_s -= frame_s;
    // Expired toasts go before place_toasts() runs, so a waiting one takes the free place in the
    // same frame and starts with its full time.
    std::erase_if(_toasts, [](const Toast& t) { return t.left_s <= 0.0; });
    place_toasts();
}

void ScreenHost::draw(DrawList& list) const
{
    if (_current)
        _current->draw(list);
}

void ScreenHost::draw_toasts(DrawList& list) const
{
    if (!_font)
        return;
    StyleBox chip;
    chip.fill = Color{0.08, 0.05, 0.04, 0.9};
    chip.border_color = Palette::color("amber_3");
    chip.set_border(1);
    chip.set_radius(TOAST_H / 2);
    double line = _ui ? _ui->line_height(TOAST_PX) : TOAST_PX;
    for (const Toast& t : _toasts)
    {
        chip.draw(list, TOAST_LAYER, t.box);
        list.text(TOAST_LAYER, *_font, t.text, {t.box.x + t.box.w / 2, t.box.y + (t.box.h - line) / 2},
                  TOAST_PX, Palette::color("amber_3"), DrawList::Align::CENTER);
    }
}

void ScreenHost::end_frame()
{
    if (!_pending)
        return;
    // Taken out first: a screen that asks for another while it is being made queues it anew.
    Pending next = std::move(*_pending);
    // Moving out of the optional leaves it engaged, so without the reset the emptied request would
    // be carried out again next frame.
    _pending.reset();
    if (_hooks.screen_opening)
        _hooks.screen_opening(next.name);
    // show_screen() queued the name only after finding a factory for it. For an unknown name,
    // operator[] would insert an empty function, and calling that throws.
    std::unique_ptr<Screen> screen = _factories[next.name](next.args);
    // The current screen has not been touched yet, so it simply stays. screen_opening has already
    // been called by now, but screen_shown does not follow.
    if (!screen)
    {
        Log::error(fmt::format("ScreenHost: screen \"{}\" could not be made; staying on \"{}\"", next.name,
                               _current_name));
        return;
    }
    // The new screen gets the window size before it becomes current, so it is never updated or
    // drawn without one.
    screen->layout(_window_w, _window_h);
    std::unique_ptr<Screen> old = std::move(_current);
    _current = std::move(screen);
    _current_name = next.name;
    // The old screen is destroyed only after the new one and its name are in place, so a
    // destructor that reaches the host finds a valid current screen.
    old.reset();
    // The new screen may want its toasts elsewhere, so the shown ones move to its anchor straight
    // away.
    place_toasts();
    if (_hooks.screen_shown)
        _hooks.screen_shown(_current_name);
}

// The size is kept even when there is no screen, because end_frame() passes it to the next one
// made.
void ScreenHost::layout(int window_w, int window_h)
{
    _window_w = window_w;
    _window_h = window_h;
    if (_current)
        _current->layout(window_w, window_h);
}
