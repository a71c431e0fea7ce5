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

Vec2 Button::minimum_size()
{
    UiRoot* r = root();
    if (!r)
        return {};
    const Theme::ButtonLook& look = r->theme().button(style);
    int size = font_size > 0 ? font_size : look.font_size;
    Vec2 m = look.normal.margin_size();
    double w = r->text_width(_text, size) + m.x;
    double h = r->line_height(size) + m.y;
    if (icon && _text.empty())
        w = h;
    else if (icon && icon_beside_text)
    {
        w += icon->display_w() + ICON_GAP;
        h = std::max(h, icon->display_h() + m.y);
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
    const bool beside = icon && icon_beside_text && !_text.empty() && r->font();
    if (icon && !beside)
    {
        Rect in{box.x + box.w * icon_inset[0], box.y + box.h * icon_inset[1],
                box.w * (1 - icon_inset[0] - icon_inset[2]), box.h * (1 - icon_inset[1] - icon_inset[3])};
        double k = std::min(in.w / std::max(1.0, icon->display_w()), in.h / std::max(1.0, icon->display_h()));
        Rect fit{in.x + (in.w - icon->display_w() * k) / 2, in.y + (in.h - icon->display_h() * k) / 2,
                 icon->display_w() * k, icon->display_h() * k};
        paint.out.picture(paint.layer, *icon, {}, fit, {1, 1, 1, paint.opacity});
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
        // A pressed button's text sinks with its top border.
        double y = content.y + (content.h - lh) / 2;
        if (beside)
        {
            const double iw = icon->display_w(), ih = icon->display_h();
            const double x =
                std::round(content.x + (content.w - iw - ICON_GAP - r->text_width(_text, size)) / 2);
            paint.out.picture(paint.layer, *icon, {},
                              {x, std::round(content.y + (content.h - ih) / 2), iw, ih},
                              {1, 1, 1, paint.opacity});
            paint.out.text(paint.layer, *r->font(), _text, {x + iw + ICON_GAP, y}, size, c,
                           DrawList::Align::LEFT);
        }
        else
            paint.out.text(paint.layer, *r->font(), _text, {content.x + content.w / 2, y}, size, c,
                           DrawList::Align::CENTER);
    }
}

bool Button::pointer(const PointerEvent& ev)
{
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
