#include "ui/UiScreen.hpp"

#include "engine/Control.hpp"
#include "engine/UiRoot.hpp"

bool UiScreen::focus(const std::string& element)
{
    // A question over the screen holds the focus: its buttons are what a press can reach.
    Control* c = _ui.modal_open() ? _ui.find(element) : _top ? _top->find(element) : nullptr;
    return c && c->visible_in_tree() && c->focusable() && _ui.set_focus(c, UiRoot::FocusCause::KEYS);
}

bool UiScreen::press_focused()
{
    // The pad's confirm: the same path a player's press takes.
    return _ui.focused() && _ui.accept();
}

bool UiScreen::shows_text(const std::string& text) const
{
    // A text of several lines (the continue button's run line) matches line by line too.
    for (const std::string& shown : _ui.visible_texts())
    {
        if (shown == text)
            return true;
        size_t at = 0;
        while (at <= shown.size())
        {
            size_t end = shown.find('\n', at);
            if (end == std::string::npos)
                end = shown.size();
            if (shown.compare(at, end - at, text) == 0 && end - at == text.size())
                return true;
            at = end + 1;
        }
    }
    return false;
}

std::vector<std::string> UiScreen::elements() const
{
    std::vector<std::string> out;
    if (!_top)
        return out;
    for (Control* c : _ui.modal_open() ? _ui.focusables() : _ui.focusables(_top))
        if (!c->name.empty())
            out.push_back(c->name);
    return out;
}
