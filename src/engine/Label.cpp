/*
 * Measures, wraps and draws a block of text, splitting one string into the lines that layout and
 * painting work on. wrap_lines does the splitting in logical pixels, and minimum_size and draw
 * each call it afresh, so both follow the current text, width and font size. Without a root, sizes
 * and widths fall back to rough estimates and nothing is drawn. Text may also come from a stored
 * callback, which refresh_text runs again.
 */
#include "engine/Label.hpp"

#include "engine/DrawList.hpp"
#include "engine/Font.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>
#include <cmath>

Label::Label(std::string text, std::string style_name) : style(std::move(style_name)), _text(std::move(text))
{
    mouse_filter = MouseFilter::IGNORE;
}

void Label::set_text(std::string text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    _wrapped_at = -1.0;
}

void Label::set_text_source(std::function<std::string()> source)
{
    // The source outlives a later set_text: text set by hand lasts only until the next
    // refresh_text, which overwrites it.
    _source = std::move(source);
    refresh_text();
}

void Label::refresh_text()
{
    if (_source)
        set_text(_source());
}

int Label::size() const
{
    if (font_size > 0)
        return font_size;
    return root() ? root()->theme().label(style).font_size : 12;
}

Color Label::text_color() const
{
    if (color)
        return *color;
    return root() ? root()->theme().label(style).color : Color{1, 1, 1, 1};
}

// Cuts at '\n' first, then fills lines word by word within each paragraph. The result has at least
// one line: empty text gives one empty line, and "a\n" gives "a" and an empty one.
std::vector<std::string> Label::wrap_lines(double width) const
{
    std::vector<std::string> out;
    UiRoot* r = root();
    int s = size();
    // Without a root each byte counts as 0.6 of the font size, so five ASCII letters at size 10
    // measure 30.
    auto measure = [&](const std::string& t) { return r ? r->text_width(t, s) : t.size() * s * 0.6; };
    // Bytes of the longest head of `line` that fits, at least one code point.
    auto fitting = [&](const std::string& line)
    {
        size_t bytes = 0;
        for (size_t k = 0; k < line.size();)
        {
            auto c = static_cast<unsigned char>(line[k]);
            size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
            // The first code point is taken even if it is too wide, so the caller's splitting loop
            // moves forward each time.
            if (bytes > 0 && measure(line.substr(0, k + len)) > width)
                break;
            k = std::min(line.size(), k + len);
            bytes = k;
        }
        return bytes;
    };
    size_t start = 0;
    while (true)
    {
        size_t nl = _text.find('\n', start);
        std::string para = _text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap || width <= 0.0)
            out.push_back(para);
        else
        {
            std::string line;
            size_t i = 0;
            while (true)
            {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string trial = line.empty() ? word : line + " " + word;
                // An empty line takes the next word without a joining space, so leading spaces
                // vanish when wrapping: "  a" becomes "a".
                if (line.empty() || measure(trial) <= width)
                    line = trial;
                else
                {
                    out.push_back(line);
                    line = word;
                }
                // A word too long for a line of its own is broken where it overflows.
                while (line.size() > 1 && measure(line) > width)
                {
                    size_t bytes = fitting(line);
                    // A single multi-byte code point can be wider than the whole line; without
                    // this exit the loop would never end.
                    if (bytes >= line.size())
                        break;
                    out.push_back(line.substr(0, bytes));
                    line = line.substr(bytes);
                }
                if (sp == std::string::npos)
                    break;
                i = sp + 1;
            }
            out.push_back(line);
        }
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return out;
}

Vec2 Label::minimum_size()
{
    UiRoot* r = root();
    double lh = r ? r->line_height(size()) : size() * 1.2;
    if (wrap)
    {
        // A wrapped label asks only for height, computed for the width it has now. Before it has
        // one, min_size.x is used; if that is 0 too, only '\n' breaks lines.
        double w = rect().w > 0 ? rect().w : min_size.x;
        auto lines = wrap_lines(w);
        return {0.0, lh * static_cast<double>(lines.size())};
    }
    auto lines = wrap_lines(0);
    double w = 0.0;
    for (const auto& l : lines)
        w = std::max(w, r ? r->text_width(l, size()) : l.size() * size() * 0.6);
    return {std::ceil(w), lh * static_cast<double>(lines.size())};
}

void Label::draw(Paint& paint)
{
    UiRoot* r = root();
    if (!r || !r->font() || _text.empty())
        return;
    const Theme::LabelLook& look = r->theme().label(style);
    int s = size();
    double lh = r->line_height(s);
    _lines = wrap_lines(wrap ? rect().w : 0.0);
    double total = lh * static_cast<double>(_lines.size());
    // Text taller than its box starts at the top edge: 40 of text in a height of 30 gets offset 0,
    // not -5.
    double y = rect().y + paint.offset.y + (centre_vertically ? std::max(0.0, (rect().h - total) / 2) : 0.0);
    Color c = text_color();
    c.a *= paint.opacity;
    Color edge = look.outline.with_alpha(look.outline.a * paint.opacity);
    for (const std::string& line : _lines)
    {
        double x = rect().x + paint.offset.x;
        DrawList::Align a = DrawList::Align::LEFT;
        if (align == TextAlign::CENTER)
        {
            x += rect().w / 2;
            a = DrawList::Align::CENTER;
        }
        else if (align == TextAlign::RIGHT)
        {
            x += rect().w;
            a = DrawList::Align::RIGHT;
        }
        if (edge.a > 0.0)
        {
            // One window pixel in logical units, 0.5 at scale 2. The four shifted copies go first
            // so that the fill lands on top of them.
            double k = 1.0 / r->scale();
            for (Vec2 d : {Vec2{-k, 0}, Vec2{k, 0}, Vec2{0, -k}, Vec2{0, k}})
                paint.out.text(paint.layer, *r->font(), line, {x + d.x, y + d.y}, s, edge, a);
        }
        paint.out.text(paint.layer, *r->font(), line, {x, y}, s, c, a);
        y += lh;
    }
}
