#pragma once

#include "content/Color.hpp"
#include "engine/Canvas.hpp"
#include "engine/Control.hpp"
#include "engine/Tweens.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

union SDL_Event;
class Button;
class Canvas;
class DrawList;
class Font;
class InputMap;
class PictureSource;
class Theme;

// The top of the interface: lays out and draws the control tree in logical pixels that scale
// with the window (text is rasterised at window resolution), routes pointer, touch, text and
// action input, owns focus and the modal layers that trap it, tooltips and tweens, and frees
// controls queued for destruction once the handler that asked for it has returned.
class UiRoot
{
public:
    // The logical space is at least this big; a wider or taller window gets more logical room.
    static constexpr double BASE_W = Canvas::PLAYFIELD_W;
    static constexpr double BASE_H = Canvas::PLAYFIELD_H;
    static constexpr double TOOLTIP_DELAY_S = 0.6;
    // A press that moves this far (logical pixels) inside a scroll box becomes a drag of the box.
    static constexpr double DRAG_SLOP = 8.0;
    // A held direction moves the focus again after this long, then at this interval.
    static constexpr double REPEAT_DELAY_S = 0.4;
    static constexpr double REPEAT_EVERY_S = 0.08;

    enum class FocusCause
    {
        POINTER, // mouse or touch
        KEYS     // keyboard, pad, or code acting for them
    };
    using ButtonHook = std::function<void(Button&)>;
    using FocusHook = std::function<void(Control* from, Control* to, FocusCause cause)>;

    explicit UiRoot(std::shared_ptr<Theme> theme);
    ~UiRoot();
    UiRoot(const UiRoot&) = delete;
    UiRoot& operator=(const UiRoot&) = delete;

    void set_window_size(int w_px, int h_px);
    double scale() const { return _scale; }
    Vec2 logical_size() const { return _logical; }
    Vec2 to_logical(Vec2 window_px) const { return window_px * (1.0 / _scale); }

    const Theme& theme() const { return *_theme; }
    void set_theme(std::shared_ptr<Theme> theme);
    void set_pictures(PictureSource* pictures) { _pictures = pictures; }
    PictureSource* pictures() const { return _pictures; }

    // The screen tree: fills the window under every modal layer.
    Control& base() { return *_layers.front(); }
    // A modal layer over everything: dims the window, catches every click and keeps the focus
    // inside until it is closed (`queue_free` on the returned layer, or `close_modal`).
    Control& open_modal(Color dim);
    void close_modal(Control& layer);
    bool modal_open() const { return _layers.size() > 1; }
    Control& top_layer() { return *_layers.back(); }

    // Input. Returns true when the interface used the event.
    bool handle_event(const SDL_Event& event);
    bool pointer(Control::PointerPhase phase, Vec2 window_px, bool touch, double wheel = 0.0);
    bool text(const std::string& utf8);
    bool key(const std::string& scancode_name);
    // Focus movement and the focused control's accept and cancel.
    bool navigate(Control::Dir dir, FocusCause cause = FocusCause::KEYS);
    bool accept();
    bool cancel();
    // Reads "ui_up", "ui_down", "ui_left", "ui_right", "ui_next", "ui_prev", "ui_accept" and
    // "ui_cancel" from the input map (just pressed) and acts on them; held directions repeat on
    // the time passed to `update`.
    void read_actions(const InputMap& input);

    // Runs on frame time (also while the game is paused): tweens, tooltips, layout, the
    // after-frame calls, then frees what was queued.
    void update(double frame_dt_s);
    void layout();
    void draw(DrawList& out);
    void render(Canvas& canvas, Color clear = {0, 0, 0, 0});

    Control* focused() const { return resolve(_focus); }
    FocusCause focus_cause() const { return _focus_cause; }
    bool set_focus(Control* control, FocusCause cause = FocusCause::KEYS);
    Control* hovered() const { return resolve(_hover); }
    // Focuses the first focusable control under `under` in tree order; false when there is none.
    bool focus_first(Control& under, FocusCause cause = FocusCause::KEYS);
    // Every focusable control of the top layer (or under `under`), in tree order.
    std::vector<Control*> focusables(Control* under = nullptr);

    // The first visible control with this name, top layer first.
    Control* find(const std::string& name);
    // What a script's `focus NAME` and `control NAME` do: focus the visible, enabled control of
    // that name in the top layer as a pad would (false when there is none), then press it.
    bool focus_named(const std::string& name);
    bool press_named(const std::string& name);
    // Every visible text a control shows (labels, buttons, rich text), for scripts and tests.
    std::vector<std::string> visible_texts();
    // Every text with a source translates again (after a language change).
    void refresh_texts();

    // Called once after the next frame's layout, so new controls have their sizes.
    void after_frame(std::function<void()> fn);
    Tweens& tweens() { return _tweens; }
    double time_s() const { return _time_s; }

    // Listeners for every button press and focus change (the audio director, scripts).
    void on_button_pressed(ButtonHook hook) { _button_hooks.push_back(std::move(hook)); }
    void on_focus_changed(FocusHook hook) { _focus_hooks.push_back(std::move(hook)); }
    void notify_pressed(Button& button);

    // Text measures in logical pixels, taken at the size the text is drawn at in the window.
    double text_width(const std::string& text, int size, bool bold = false) const;
    double line_height(int size) const;
    double ascent(int size) const;
    Font* font() const;

    // Control bookkeeping (called by Control).
    void attach(Control& c);
    void detach(Control& c);
    void bury(std::unique_ptr<Control> c);
    Control* resolve(uint64_t id) const;
    bool in_top_layer(const Control& c) const;

private:
    struct Dispatch;
    Control* hit(Control& c, Vec2 at);
    void flush();
    Control* pick(Control& from, Control::Dir dir);
    void draw_tooltip(DrawList& out);

    std::shared_ptr<Theme> _theme;
    PictureSource* _pictures = nullptr;
    std::vector<std::unique_ptr<Control>> _layers;
    std::vector<uint64_t> _focus_before_modal;
    std::unordered_map<uint64_t, Control*> _by_id;
    std::vector<std::unique_ptr<Control>> _graveyard;
    std::vector<std::function<void()>> _after_frame;
    std::vector<ButtonHook> _button_hooks;
    std::vector<FocusHook> _focus_hooks;
    Tweens _tweens;
    double _scale = 1.0;
    Vec2 _logical{BASE_W, BASE_H};
    uint64_t _focus = 0;
    uint64_t _hover = 0;
    uint64_t _capture = 0;
    FocusCause _focus_cause = FocusCause::KEYS;
    Vec2 _pointer_at{-1, -1};
    Vec2 _down_at{-1, -1};
    double _hover_s = 0.0;
    double _time_s = 0.0;
    int _depth = 0;
    bool _text_on = false;
    std::map<std::string, double> _repeat_at; // held direction -> time of its next repeat
};
