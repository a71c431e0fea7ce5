#include "ui/PlainScreen.hpp"

#include "content/Palette.hpp"
#include "engine/Canvas.hpp"
#include "engine/DrawList.hpp"
#include "engine/InputMap.hpp"

namespace
{
constexpr int BACK_LAYER = 0;
// Above the HUD (90) and inside the playfield, so the dim covers the whole level picture.
constexpr int OVERLAY_BACK_LAYER = 95;
constexpr int TEXT_LAYER = DrawList::OVERLAY_LAYER + 30;
constexpr double TOP_Y = 60.0;
constexpr double LINE_STEP = 15.0;
} // namespace

PlainScreen::PlainScreen(Font* font, std::string title, std::vector<std::string> lines,
                         std::vector<Choice> choices)
    : _font(font), _title(std::move(title)), _lines(std::move(lines)), _choices(std::move(choices))
{
    focus_first();
}

void PlainScreen::focus_first()
{
    _focus = -1;
    for (size_t i = 0; i < _choices.size(); ++i)
        if (_choices[i].enabled)
        {
            _focus = static_cast<int>(i);
            break;
        }
}

void PlainScreen::set_choices(std::string title, std::vector<Choice> choices,
                              const std::string& focus_element)
{
    _title = std::move(title);
    _choices = std::move(choices);
    if (focus_element.empty() || !focus(focus_element))
        focus_first();
}

double PlainScreen::row_y(size_t index) const
{
    return TOP_Y + 40.0 + LINE_STEP * static_cast<double>(_lines.size()) + ROW_H * static_cast<double>(index);
}

void PlainScreen::move(int step)
{
    if (_focus < 0)
        return;
    int n = static_cast<int>(_choices.size());
    // Disabled choices are stepped over; the column wraps around.
    for (int i = 1; i <= n; ++i)
    {
        int at = ((_focus + step * i) % n + n) % n;
        if (_choices[static_cast<size_t>(at)].enabled)
        {
            _focus = at;
            return;
        }
    }
}

void PlainScreen::handle_input(InputMap& input)
{
    if (input.take_just_pressed("ui_up"))
        move(-1);
    if (input.take_just_pressed("ui_down"))
        move(1);
    if (input.take_just_pressed("ui_accept"))
        press_focused();
    for (const InputMap::Tap& tap : input.take_taps())
    {
        double x = (tap.window_px.x - _origin_x) / _scale;
        double y = (tap.window_px.y - _origin_y) / _scale;
        for (size_t i = 0; i < _choices.size(); ++i)
            if (_choices[i].enabled && x >= 320.0 - ROW_W / 2 && x <= 320.0 + ROW_W / 2 && y >= row_y(i) &&
                y < row_y(i) + ROW_H - 2.0)
            {
                _focus = static_cast<int>(i);
                press_focused();
                return;
            }
    }
}

bool PlainScreen::focus(const std::string& element)
{
    for (size_t i = 0; i < _choices.size(); ++i)
        if (_choices[i].element == element && _choices[i].enabled)
        {
            _focus = static_cast<int>(i);
            return true;
        }
    return false;
}

bool PlainScreen::press_focused()
{
    if (_focus < 0 || !_choices[static_cast<size_t>(_focus)].enabled)
        return false;
    // A copy: the action may replace this screen's choices (a question) while it runs.
    auto act = _choices[static_cast<size_t>(_focus)].act;
    if (act)
        act();
    return true;
}

bool PlainScreen::shows_text(const std::string& text) const
{
    if (text == _title)
        return true;
    for (const std::string& line : _lines)
        if (line == text)
            return true;
    for (const Choice& c : _choices)
        if (c.text == text)
            return true;
    return false;
}

std::vector<std::string> PlainScreen::elements() const
{
    std::vector<std::string> out;
    for (const Choice& c : _choices)
        if (c.enabled)
            out.push_back(c.element);
    return out;
}

void PlainScreen::layout(int window_w, int window_h)
{
    Canvas::Fit fit = Canvas::fit(window_w, window_h);
    _scale = fit.scale;
    _origin_x = fit.x;
    _origin_y = fit.y;
}

void PlainScreen::draw(DrawList& list) const
{
    // Over a level the panel goes above the level and its HUD, and the level shows dimmed behind.
    int back = _overlay ? OVERLAY_BACK_LAYER : BACK_LAYER;
    Color under = Palette::color(_overlay ? "ink" : "indigo_1");
    if (_overlay)
        under.a = 0.75;
    list.rect(back, {0, 0, 640, 360}, under, true);
    list.rect(back, {150, TOP_Y - 20, 340, row_y(_choices.size()) - TOP_Y + 36}, Palette::color("indigo_2"),
              true);
    for (size_t i = 0; i < _choices.size(); ++i)
    {
        Rect r{320.0 - ROW_W / 2, row_y(i), ROW_W, ROW_H - 4.0};
        bool focused = static_cast<int>(i) == _focus;
        list.rect(back, r, Palette::color(focused ? "turquoise_1" : "indigo_3"), true);
        if (focused)
            list.rect(back, {r.x - 2, r.y - 2, r.w + 4, r.h + 4}, Palette::color("amber_2"), false, 2.0);
    }
    if (!_font)
        return;
    list.text(TEXT_LAYER, *_font, _title, {320, TOP_Y - 10}, TITLE_PX, Palette::color("amber_3"),
              DrawList::Align::CENTER);
    for (size_t i = 0; i < _lines.size(); ++i)
        list.text(TEXT_LAYER, *_font, _lines[i], {320, TOP_Y + 22 + LINE_STEP * static_cast<double>(i)},
                  LINE_PX, Palette::color("neutral_3"), DrawList::Align::CENTER);
    for (size_t i = 0; i < _choices.size(); ++i)
    {
        const Choice& c = _choices[i];
        Color color = !c.enabled                      ? Palette::color("neutral_2")
                      : static_cast<int>(i) == _focus ? Palette::color("ink")
                                                      : Palette::color("neutral_4");
        list.text(TEXT_LAYER, *_font, c.text, {320, row_y(i) + 2}, CHOICE_PX, color, DrawList::Align::CENTER);
    }
}
