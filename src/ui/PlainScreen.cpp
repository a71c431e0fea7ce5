#include "ui/PlainScreen.hpp"

#include "content/Palette.hpp"
#include "engine/Button.hpp"
#include "engine/DrawList.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/RichText.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "ui/UiKit.hpp"
#include "view/Layout.hpp"

#include <algorithm>

PlainScreen::PlainScreen(UiRoot& ui, std::string title, std::vector<std::string> lines,
                         std::vector<Choice> choices, bool over_level)
    : UiScreen(ui), _choices(std::move(choices)), _over_level(over_level)
{
    StyleBox back;
    back.fill = Palette::color(over_level ? "ink" : "indigo_1");
    back.fill.a = over_level ? 0.75 : 1.0;
    auto& top = ui.base().add<Panel>(back);
    // The dim catches every click meant for the level behind it.
    top.mouse_filter = Control::MouseFilter::STOP;
    top.name = "PlainScreen";
    _top = &top;

    auto& panel = top.add<Panel>("Panel");
    panel.h_align = Control::Align::CENTER;
    panel.v_align = Control::Align::CENTER;
    auto& inner = panel.add<VBox>(6.0);
    auto& heading = inner.add<Label>(std::move(title), "Title");
    heading.h_align = Control::Align::CENTER;
    heading.align = Label::TextAlign::CENTER;
    _title = &heading;
    fit_title();
    _lines = &inner.add<VBox>(2.0);
    _lines->h_align = Control::Align::CENTER;
    set_lines(std::move(lines));
    _column = &inner.add<VBox>(4.0);
    _column->min_size = {BUTTON_W, 0};
    build_buttons("");
}

void PlainScreen::set_lines(std::vector<std::string> lines)
{
    _lines->remove_children();
    for (std::string& line : lines)
    {
        auto& l = _lines->add<RichText>(std::move(line));
        l.h_align = Control::Align::CENTER;
        l.centred = true;
        l.color = Palette::color("neutral_1");
    }
}

PlainScreen::~PlainScreen()
{
    // Taken out of the interface now, freed once the frame's handlers are done with it.
    _top->queue_free();
}

void PlainScreen::build_buttons(const std::string& focus_element)
{
    _column->remove_children();
    Button* first = nullptr;
    Button* wanted = nullptr;
    for (size_t i = 0; i < _choices.size(); ++i)
    {
        const Choice& c = _choices[i];
        // The button keeps its own copy of the action: set_choices may replace the list from
        // inside a handler, and the old button is only freed after that handler returns.
        auto& b = _column->add<Button>(c.text, c.act);
        b.name = c.element;
        b.disabled = !c.enabled;
        b.min_size = {BUTTON_W, BUTTON_H};
        if (c.enabled && !first)
            first = &b;
        if (c.enabled && c.element == focus_element)
            wanted = &b;
    }
    _ui.layout();
    if (Button* f = wanted ? wanted : first)
        _ui.set_focus(f, _ui.focus_cause());
}

void PlainScreen::set_choices(std::string title, std::vector<Choice> choices,
                              const std::string& focus_element)
{
    if (auto* l = dynamic_cast<Label*>(_title))
        l->set_text(std::move(title));
    fit_title();
    _choices = std::move(choices);
    build_buttons(focus_element);
}

void PlainScreen::fit_title()
{
    auto* l = dynamic_cast<Label*>(_title);
    if (!l)
        return;
    l->font_size = 0;
    l->color.reset();
    l->wrap = false;
    l->min_size = {};
    l->h_align = Control::Align::CENTER;
    if (_ui.text_width(l->text(), _ui.theme().label("Title").font_size) <= BUTTON_W)
        return;
    // Wrapped to the buttons' width, so the panel keeps its size and the question reads as text.
    l->font_size = QUESTION_PX;
    l->color = UiKit::INK;
    l->wrap = true;
    l->min_size = {BUTTON_W, 0};
    l->h_align = Control::Align::FILL;
}

void PlainScreen::draw(DrawList& list) const
{
    // The level (or nothing) behind: the interface draws itself over the window afterwards.
    if (!_over_level)
        list.rect(0, {0, 0, Layout::PLAYFIELD_W, Layout::PLAYFIELD_H}, Palette::color("indigo_1"), true);
}

bool PlainScreen::press_focused()
{
    Control* f = _ui.focused();
    if (!f || !dynamic_cast<Button*>(f))
        return false;
    return UiScreen::press_focused();
}
