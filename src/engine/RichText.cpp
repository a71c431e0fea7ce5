/*
 * Turns markup into a flat list of runs (words, blanks, newlines and pictures) and lays them out
 * in lines. Parsing happens when the markup is set; the line breaks are worked out afresh for
 * every measurement and every draw, from the width at that moment. Both go through the same
 * arranging step, so the measured height matches what is drawn at that width. Pictures are fetched
 * on drawing and kept in a list that runs parallel to the runs.
 */
#include "engine/RichText.hpp"

#include "content/Palette.hpp"
#include "engine/DrawList.hpp"
#include "engine/Picture.hpp"
#include "engine/PictureSource.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
constexpr int MAX_PICTURE_SIDE = 512;

// Accepts exactly two whole numbers around an 'x', each from 1 to the limit: "12x12" passes, while
// "12x", "12x12px" and "0x5" fail and leave `out` untouched.
bool parse_size(const std::string& s, Vec2& out)
{
    size_t x = s.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0;
    int h = 0;
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    if (a.ec != std::errc() || a.ptr != s.data() + x || b.ec != std::errc() || b.ptr != s.data() + s.size() ||
        w <= 0 || h <= 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE)
        return false;
    out = {static_cast<double>(w), static_cast<double>(h)};
    return true;
}

// Each space becomes a run of its own, so "go  now" gives four runs: a word, two blanks and a
// word. Line breaks can then fall between words without splitting the text again.
void add_words(std::vector<RichText::Run>& runs, const std::string& text, Color color)
{
    std::string word;
    auto flush = [&]
    {
        if (!word.empty())
            runs.push_back({word, "", {}, color, false, false});
        word.clear();
    };
    for (char c : text)
    {
        if (c == ' ' || c == '\n')
        {
            flush();
            RichText::Run r;
            r.blank = c == ' ';
            r.newline = c == '\n';
            r.text = c == ' ' ? " " : "";
            r.color = color;
            runs.push_back(r);
        }
        else
            word.push_back(c);
    }
    flush();
}
} // namespace

RichText::RichText(std::string markup)
{
    mouse_filter = MouseFilter::IGNORE;
    set_markup(std::move(markup));
}

std::vector<RichText::Run> RichText::parse(const std::string& m)
{
    std::vector<Run> runs;
    // The bottom entry has alpha 0, which stands for the control's own colour. It is never popped,
    // so back() is valid throughout and a stray closing tag stays plain text.
    std::vector<Color> colors{{0, 0, 0, 0}};
    std::string text;
    auto flush = [&]
    {
        add_words(runs, text, colors.back());
        text.clear();
    };
    for (size_t i = 0; i < m.size();)
    {
        if (m.compare(i, 5, "[img=") == 0)
        {
            size_t close = m.find(']', i);
            size_t end = close == std::string::npos ? close : m.find("[/img]", close);
            Vec2 size;
            if (end != std::string::npos && parse_size(m.substr(i + 5, close - i - 5), size))
            {
                std::string path = m.substr(close + 1, end - close - 1);
                // Only asset paths: no way out of the asset tree from a translated text.
                bool safe = path.rfind("assets/", 0) == 0 && path.find("..") == std::string::npos &&
                            path.find('\\') == std::string::npos;
                // The text gathered so far must become runs before the picture does, or the order
                // would change.
                flush();
                Run r;
                // A refused path still yields a run with its size but no picture and no text: it
                // takes up room in the line and draws nothing.
                r.picture = safe ? path : "";
                r.size = size;
                runs.push_back(r);
                i = end + 6;
                continue;
            }
        }
        else if (m.compare(i, 7, "[color=") == 0)
        {
            size_t close = m.find(']', i);
            std::string name = close == std::string::npos ? "" : m.substr(i + 7, close - i - 7);
            if (!name.empty() && Palette::has(name))
            {
                flush();
                colors.push_back(Palette::color(name));
                i = close + 1;
                continue;
            }
        }
        else if (m.compare(i, 8, "[/color]") == 0 && colors.size() > 1)
        {
            // Flush before the pop, so that the text inside the tag still gets the tag's colour.
            flush();
            colors.pop_back();
            i += 8;
            continue;
        }
        // A tag that was not accepted arrives here too. Only its '[' is taken, and the scan goes
        // on with the next character, so the tag shows as written and a valid tag inside it still
        // counts.
        text.push_back(m[i]);
        ++i;
    }
    flush();
    return runs;
}

void RichText::set_markup(std::string markup)
{
    // Setting the same markup again keeps the runs and the pictures already fetched.
    if (markup == _markup && !_runs.empty())
        return;
    _markup = std::move(markup);
    _runs = parse(_markup);
    // One slot per run, addressed by the run's index; both lists must change together.
    _pictures.assign(_runs.size(), nullptr);
}

std::string RichText::plain_text() const
{
    std::string out;
    for (const Run& r : _runs)
        out += r.newline ? "\n" : r.picture.empty() ? r.text : picture_text(r.picture);
    return out;
}

std::string RichText::picture_text(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos)
        stem.erase(dot);
    return "[" + stem + "]";
}

// Fills one entry per placed run and one height and width per line. A width of zero or less turns
// wrapping off, leaving only the explicit newlines.
void RichText::arrange(double width, std::vector<Placed>& placed, std::vector<double>& line_h,
                       std::vector<double>& line_w)
{
    UiRoot* r = root();
    double text_h = r ? r->line_height(font_size) : font_size * 1.2;
    double x = 0.0;
    size_t line = 0;
    line_h.assign(1, text_h);
    line_w.assign(1, 0.0);
    for (size_t i = 0; i < _runs.size(); ++i)
    {
        const Run& run = _runs[i];
        if (run.newline)
        {
            ++line;
            x = 0.0;
            line_h.push_back(text_h);
            line_w.push_back(0.0);
            continue;
        }
        // A run with neither text nor blank is a picture, or the gap left by a refused one, and
        // brings its own width.
        double w =
            run.text.empty() && !run.blank ? run.size.x : (r ? r->text_width(run.text, font_size) : 0.0);
        if (run.blank && x == 0.0)
            continue; // no blank at a line's start
        // With width 100, a word of 60, a blank of 5 and a word of 50 would reach 115, so the
        // second word starts a new line. A word wider than the line stays whole at x = 0 and
        // sticks out.
        if (!run.blank && x > 0.0 && width > 0.0 && x + w > width)
        {
            ++line;
            x = 0.0;
            line_h.push_back(text_h);
            line_w.push_back(0.0);
        }
        placed.push_back({i, x, static_cast<double>(line)});
        x += w;
        // Blanks move x but do not count as line width, so a blank at the end does not push
        // centred text aside.
        if (!run.blank)
            line_w[line] = x;
        if (!run.picture.empty() || (run.text.empty() && !run.blank))
            line_h[line] = std::max(line_h[line], run.size.y + 2);
    }
}

Vec2 RichText::minimum_size()
{
    std::vector<Placed> placed;
    std::vector<double> lh;
    std::vector<double> lw;
    // Before the control has a width, the requested minimum width serves for wrapping. The width
    // returned is 0, so the text itself never forces its parent wider.
    arrange(rect().w > 0 ? rect().w : min_size.x, placed, lh, lw);
    double h = 0.0;
    for (double v : lh)
        h += v;
    return {0.0, std::ceil(h)};
}

void RichText::draw(Paint& paint)
{
    UiRoot* r = root();
    if (!r || !r->font())
        return;
    std::vector<Placed> placed;
    std::vector<double> lh;
    std::vector<double> lw;
    arrange(rect().w, placed, lh, lw);
    std::vector<double> top(lh.size(), 0.0);
    for (size_t i = 1; i < lh.size(); ++i)
        top[i] = top[i - 1] + lh[i - 1];
    double text_h = r->line_height(font_size);
    for (const Placed& p : placed)
    {
        const Run& run = _runs[p.run];
        size_t line = static_cast<size_t>(p.line);
        double ox = rect().x + paint.offset.x + (centred ? (rect().w - lw[line]) / 2 : 0.0);
        double oy = rect().y + paint.offset.y + top[line];
        if (!run.picture.empty())
        {
            // Asked for again on each draw while the slot is null, so a picture that becomes
            // available later still appears.
            if (!_pictures[p.run] && r->pictures())
                _pictures[p.run] = r->pictures()->picture(run.picture);
            if (_pictures[p.run])
                paint.out.picture(paint.layer, *_pictures[p.run], {},
                                  {ox + p.x, oy + (lh[line] - run.size.y) / 2, run.size.x, run.size.y},
                                  {1, 1, 1, paint.opacity});
            continue;
        }
        if (run.blank || run.text.empty())
            continue;
        Color c = run.color.a > 0 ? run.color : color;
        c.a *= paint.opacity;
        // Text and pictures are both centred in the line's height, which a tall picture may have
        // raised.
        paint.out.text(paint.layer, *r->font(), run.text, {ox + p.x, oy + (lh[line] - text_h) / 2}, font_size,
                       c);
    }
}
