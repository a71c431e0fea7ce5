/*
 * Edits one line of UTF-8 text at a caret kept as a byte offset. Typed text is filtered by clean
 * and cut to the room left under max_chars, while editing keys reach the same method behind an ESC
 * byte. Caret moves step over whole code points, which keeps the offset on a boundary for every
 * insert and erase. Edits through text_input report to on_changed, but set_text does not. Drawing
 * shifts the text sideways to keep the caret in view.
 */
#include "engine/LineEdit.hpp"

#include "engine/DrawList.hpp"
#include "engine/Font.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>
#include <cmath>

namespace
{
// Bytes of the form 10xxxxxx lie inside a code point, so prev_cp and next_cp skip them to find its
// edges.
bool continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Re-encodes decoded code points, dropping controls; broken bytes became U+FFFD and are dropped too.
std::string clean(const std::string& utf8)
{
    std::string out;
    for (uint32_t cp : Font::decode_utf8(utf8))
    {
        // Newlines and tabs fall below 0x20, so pasted lines run together. U+2028 and U+2029 are
        // line and paragraph separators, which a one-line field can't hold either.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0xFFFD || cp == 0x2028 ||
            cp == 0x2029)
            continue;
        if (cp < 0x80)
            out.push_back(static_cast<char>(cp));
        else if (cp < 0x800)
        {
            // U+00E9 (é) becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else if (cp < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}
} // namespace

LineEdit::LineEdit(std::string text, std::string hint) : placeholder(std::move(hint))
{
    focus_enabled = true;
    mouse_filter = MouseFilter::STOP;
    // Initial text is filtered and capped like later text. max_chars still has its default of 32
    // here, so raising it afterwards doesn't bring back what was cut.
    set_text(std::move(text));
}

size_t LineEdit::length() const
{
    return Font::decode_utf8(_text).size();
}

void LineEdit::set_text(std::string text)
{
    _text = clean(text);
    while (length() > max_chars)
        _text.erase(prev_cp(_text.size()));
    _caret = _text.size();
}

size_t LineEdit::prev_cp(size_t at) const
{
    // Steps back at least one byte, then on to a lead byte: in "aé" (three bytes) offset 3 goes to
    // 2, a continuation byte, and stops at 1.
    if (at == 0)
        return 0;
    --at;
    while (at > 0 && continuation(static_cast<unsigned char>(_text[at])))
        --at;
    return at;
}

size_t LineEdit::next_cp(size_t at) const
{
    if (at >= _text.size())
        return _text.size();
    ++at;
    while (at < _text.size() && continuation(static_cast<unsigned char>(_text[at])))
        ++at;
    return at;
}

void LineEdit::changed()
{
    // The callback is copied before the call, so a handler may replace on_changed without
    // destroying the function that is running. It receives a reference to _text, which changes if
    // the handler calls set_text.
    if (auto fn = on_changed)
        fn(_text);
}

bool LineEdit::text_input(const std::string& utf8)
{
    // Editing keys come as ESC plus the key's name from the root.
    if (!utf8.empty() && utf8[0] == '\x1b')
    {
        std::string k = utf8.substr(1);
        // Backspace at the start and Delete at the end change nothing and don't call on_changed,
        // yet still count as handled.
        if (k == "Backspace" && _caret > 0)
        {
            size_t from = prev_cp(_caret);
            _text.erase(from, _caret - from);
            _caret = from;
            changed();
        }
        else if (k == "Delete" && _caret < _text.size())
        {
            _text.erase(_caret, next_cp(_caret) - _caret);
            changed();
        }
        else if (k == "Home")
            _caret = 0;
        else if (k == "End")
            _caret = _text.size();
        return true;
    }
    std::string add = clean(utf8);
    // The comparison comes first because both values are unsigned: with max_chars lowered below
    // the current length, the subtraction would wrap to a huge number.
    size_t room = max_chars > length() ? max_chars - length() : 0;
    auto cps = Font::decode_utf8(add);
    if (cps.size() > room)
    {
        // Keep only whole code points that fit.
        size_t bytes = 0;
        for (size_t i = 0; i < room; ++i)
        {
            // clean has written well-formed UTF-8, so the lead byte alone gives the length. With
            // room for 2, "éab" keeps 2 + 1 bytes, "éa".
            auto c = static_cast<unsigned char>(add[bytes]);
            bytes += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        }
        add = add.substr(0, bytes);
    }
    if (add.empty())
        return true;
    _text.insert(_caret, add);
    _caret += add.size();
    changed();
    return true;
}

bool LineEdit::action(Action a)
{
    switch (a)
    {
    case Action::LEFT:
        _caret = prev_cp(_caret);
        return true;
    case Action::RIGHT:
        _caret = next_cp(_caret);
        return true;
    case Action::ACCEPT:
        if (auto fn = on_submit)
            fn(_text);
        return true;
    default:
        return false;
    }
}

bool LineEdit::pointer(const PointerEvent& ev)
{
    if (ev.phase == PointerPhase::DOWN)
        _caret = _text.size();
    return true;
}

Vec2 LineEdit::minimum_size()
{
    UiRoot* r = root();
    if (!r)
        return {120, 20};
    const StyleBox& b = r->theme().box("LineEdit");
    return {120, std::ceil(r->line_height(r->theme().font_size) + b.margin_size().y)};
}

void LineEdit::draw(Paint& paint)
{
    UiRoot* r = root();
    if (!r)
        return;
    const Theme& th = r->theme();
    Rect box{rect().x + paint.offset.x, rect().y + paint.offset.y, rect().w, rect().h};
    const StyleBox& b = th.box(has_focus() ? "LineEditFocus" : "LineEdit");
    b.draw(paint.out, paint.layer, box, paint.opacity);
    if (!r->font())
        return;
    Rect in = b.content_rect(box);
    int size = th.font_size;
    double lh = r->line_height(size);
    double y = in.y + (in.h - lh) / 2;
    bool empty = _text.empty();
    Color c = empty ? th.text_color.with_alpha(0.45) : th.text_color;
    c.a *= paint.opacity;
    // Long text scrolls so the caret stays in the box.
    double caret_x = r->text_width(_text.substr(0, _caret), size);
    // With an inner width of 100 and the caret at 130, the shift is 32, which puts the caret at
    // 98, two short of the right edge.
    double shift = std::max(0.0, caret_x - (in.w - 2));
    Rect cut = in;
    if (!paint.clip.empty())
    {
        double x0 = std::max(in.x, paint.clip.x), y0 = std::max(in.y, paint.clip.y);
        double x1 = std::min(in.x + in.w, paint.clip.x + paint.clip.w),
               y1 = std::min(in.y + in.h, paint.clip.y + paint.clip.h);
        // Rectangles that don't overlap would give negative sizes; clamping to 0 lets the empty
        // check below end the drawing before any clip is set.
        cut = {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    }
    if (cut.empty())
        return;
    paint.out.clip(paint.layer, cut);
    paint.out.text(paint.layer, *r->font(), empty ? placeholder : _text, {in.x - shift, y}, size, c);
    // The caret blinks: shown for the first 0.6 of each second, hidden for the rest.
    if (has_focus() && std::fmod(r->time_s(), 1.0) < 0.6)
        paint.out.rect(paint.layer, {in.x + caret_x - shift, y + 1, 1.0, lh - 2},
                       th.focus_ring.with_alpha(paint.opacity), true);
    // Puts back the caller's clip, or whatever is drawn next on this layer would be cut to this
    // field.
    paint.out.clip(paint.layer, paint.clip);
}
