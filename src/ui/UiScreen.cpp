#include "ui/UiScreen.hpp"

#include "engine/Control.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>

bool UiScreen::focus(const std::string& element)
{
    Control* c = _top ? _top->find(element) : nullptr;
    return c && c->visible_in_tree() && c->focusable() && _ui.set_focus(c, UiRoot::FocusCause::KEYS);
}

bool UiScreen::press_focused()
{
    // The pad's confirm: the same path a player's press takes.
    return _ui.focused() && _ui.accept();
}

bool UiScreen::shows_text(const std::string& text) const
{
    std::vector<std::string> texts = _ui.visible_texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<std::string> UiScreen::elements() const
{
    std::vector<std::string> out;
    if (!_top)
        return out;
    for (Control* c : _ui.focusables(_top))
        if (!c->name.empty())
            out.push_back(c->name);
    return out;
}
