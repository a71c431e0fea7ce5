/*
 * Turns pointer, key and code presses into one `press` call and draws the button in the look its
 * state asks for. `pointer` tracks `_held` and `_inside`, and `press` starts the flash timer that
 * `update` runs down; `state` derives the look from these on each call. Measuring and drawing both
 * split the text with `lines` and size the icon with `icon_size`, so the space asked for matches
 * what is drawn. Both need a root, which supplies the theme and the text measures.
 */
#include "engine/Button.hpp"

#include "engine/DrawList.hpp"
#include "engine/Picture.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double FLASH_S = 0.12; // how long a key press shows the pressed look
}

Button::Button(std::string text, std::function<void()> handler, std::string style_name)
    : on_press(std::move(handler)), style(std::move(style_name)), _text(std::move(text))
{
    focus_enabled = true;
    mouse_filter = MouseFilter::STOP;
}

// The text is fetched at once. While a source is set, each later `refresh_text` overwrites
// whatever `set_text` stored.
void Button::set_text_source(std::function<std::string()> source)
{
    _source = std::move(source);
    refresh_text();
}

void Button::refresh_text()
{
    if (_source)
        _text = _source();
}

bool Button::focusable() const
{
    return !disabled && Control::focusable();
}

// A toggle flips first, so the listeners and the handler both see the new `pressed` value. The
// handler comes last because no member may be touched once it has run.
void Button::press()
{
    if (disabled)
        return;
    if (toggle_mode)
        pressed = !pressed;
    _flash_s = FLASH_S;
    if (UiRoot* r = root())
        r->notify_pressed(*this);
    // The handler may free this button (it lives on until the handler returns) or replace
    // `on_press`; it runs from a copy.
    if (auto handler = on_press)
        handler();
}

// The order is the priority: disabled beats everything, and pressed beats hover. Dragging a held
// pointer off the button drops the pressed look unless the flash is running or a toggle is on.
Button::State Button::state() const
{
    if (disabled)
        return State::DISABLED;
    if ((_held && _inside) || _flash_s > 0.0 || (toggle_mode && pressed))
        return State::PRESSED;
    if (root() && root()->hovered() == this)
        return State::HOVER;
    return State::NORMAL;
}

void Button::override_look(State s, StyleBox box)
{
    _overridden[static_cast<int>(s)] = true;
    _override[static_cast<int>(s)] = std::move(box);
}

const StyleBox& Button::look_box() const
{
    State s = state();
    if (_overridden[static_cast<int>(s)])
        return _override[static_cast<int>(s)];
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no root to supply a theme.
    static const Theme::ButtonLook FALLBACK;
    const Theme::ButtonLook& look = root() ? root()->theme().button(style) : FALLBACK;
    switch (s)
    {
    case State::HOVER:
        return look.hover;
    case State::PRESSED:
        return look.pressed;
    case State::DISABLED:
        return look.disabled;
    default:
        return look.normal;
    }
}

// Margins come from the normal look whatever the state, so hovering or pressing does not change
// the size asked for. With text 40 wide, line height 12, margins of 8 and 6 and an icon one line
// high, the result is 40 + 8 + 12 + 4 = 64 by 18.
Vec2 Button::minimum_size()
{
    UiRoot* r = root();
    if (!r)
        return {};
    const Theme::ButtonLook& look = r->theme().button(style);
    int size = font_size > 0 ? font_size : look.font_size;
    Vec2 m = look.normal.margin_size();
    std::vector<std::string> rows = lines();
    double widest = 0.0;
    for (const std::string& row : rows)
        widest = std::max(widest, r->text_width(row, size));
    double w = widest + m.x;
    double h = r->line_height(size) * static_cast<double>(std::max<size_t>(1, rows.size())) + m.y;
    // An icon without text asks for a square as high as one line of text plus margins.
    if (icon && _text.empty())
        w = h;
    else if (icon)
    {
        Vec2 is = icon_size(r->line_height(size));
        w += is.x + ICON_GAP;
        h = std::max(h, is.y + m.y);
    }
    return {std::ceil(w), std::ceil(h)};
}

void Button::draw(Paint& paint)
{
    UiRoot* r = root();
    if (!r)
        return;
    Rect box{rect().x + paint.offset.x, rect().y + paint.offset.y, rect().w, rect().h};
    const Theme::ButtonLook& look = r->theme().button(style);
    look_box().draw(paint.out, paint.layer, box, paint.opacity);
    if (icon && _text.empty())
    {
        // With insets of 0.2 a 20 x 20 button leaves a 12 x 12 area, 4 in from the left and top.
        Rect in{box.x + box.w * icon_inset[0], box.y + box.h * icon_inset[1],
                box.w * (1 - icon_inset[0] - icon_inset[2]), box.h * (1 - icon_inset[1] - icon_inset[3])};
        draw_icon(paint, in);
    }
    if (!_text.empty() && r->font())
    {
        State s = state();
        Color c = s == State::DISABLED  ? look.text_disabled
                  : s == State::PRESSED ? look.text_pressed
                  : s == State::HOVER   ? look.text_hover
                                        : look.text;
        c.a *= paint.opacity;
        int size = font_size > 0 ? font_size : look.font_size;
        const StyleBox& b = look_box();
        Rect content = b.content_rect(box);
        double lh = r->line_height(size);
        std::vector<std::string> rows = lines();
        double widest = 0.0;
        for (const std::string& row : rows)
            widest = std::max(widest, r->text_width(row, size));
        // A pressed button's text sinks with its top border.
        double y = content.y + (content.h - lh * static_cast<double>(rows.size())) / 2;
        double mid = content.x + content.w / 2;
        if (icon)
        {
            // Icon and text are centred together as one group, on whole pixels.
            Vec2 is = icon_size(lh);
            double left = std::round(mid - (is.x + ICON_GAP + widest) / 2);
            draw_icon(paint, {left, std::round(content.y + (content.h - is.y) / 2), is.x, is.y});
            // Moves the text's centre to the right of the icon. Around a middle of 50, an icon 12
            // wide and text 40 wide start at 22, so the text is centred on 58 and ends at 78.
            mid = left + is.x + ICON_GAP + widest / 2;
        }
        for (const std::string& row : rows)
        {
            paint.out.text(paint.layer, *r->font(), row, {mid, y}, size, c, DrawList::Align::CENTER);
            y += lh;
        }
    }
}

Vec2 Button::icon_size(double line_h) const
{
    if (icon_beside_text)
        return {icon->display_w(), icon->display_h()};
    return {line_h, line_h};
}

// Always returns at least one line: an empty text gives one empty line, and a trailing '\n' gives
// an empty last one.
std::vector<std::string> Button::lines() const
{
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at = _text.find('\n'); at != std::string::npos; at = _text.find('\n', from))
    {
        out.push_back(_text.substr(from, at - from));
        from = at + 1;
    }
    out.push_back(_text.substr(from));
    return out;
}

// Scales by the tighter side to keep the proportions, then centres: a 32 x 16 icon in a 16 x 16
// area is drawn 16 x 8, 4 down. The lower bound of 1 avoids dividing by a zero size.
void Button::draw_icon(Paint& paint, const Rect& in) const
{
    double k = std::min(in.w / std::max(1.0, icon->display_w()), in.h / std::max(1.0, icon->display_h()));
    Rect fit{in.x + (in.w - icon->display_w() * k) / 2, in.y + (in.h - icon->display_h() * k) / 2,
             icon->display_w() * k, icon->display_h() * k};
    paint.out.picture(paint.layer, *icon, {}, fit, {1, 1, 1, paint.opacity});
}

bool Button::pointer(const PointerEvent& ev)
{
    // A disabled button still reports the press as handled, but never becomes held.
    if (disabled)
        return ev.phase == PointerPhase::DOWN;
    switch (ev.phase)
    {
    case PointerPhase::DOWN:
        _held = true;
        _inside = true;
        return true;
    case PointerPhase::MOVE:
        _inside = rect().contains(ev.at.x, ev.at.y);
        return _held;
    case PointerPhase::UP:
    {
        // The release position is tested afresh, so letting go outside cancels the press. The
        // flags are cleared before `press`, whose handler may free the button.
        bool fire = _held && rect().contains(ev.at.x, ev.at.y);
        _held = false;
        _inside = false;
        if (fire)
            press();
        return true;
    }
    default:
        return false;
    }
}

bool Button::action(Action a)
{
    if (a == Action::ACCEPT && !disabled)
    {
        press();
        return true;
    }
    return false;
}

void Button::update(double dt_s)
{
    _flash_s = std::max(0.0, _flash_s - dt_s);
}
