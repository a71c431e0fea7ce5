#include "ui/RunScreen.hpp"

#include "engine/Button.hpp"
#include "engine/Panel.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "services/RunState.hpp"
#include "services/TextArgs.hpp"
#include "ui/UiKit.hpp"

#include <algorithm>

RunScreen::RunScreen(UiRoot& ui, UiServices services, RunState& run)
    : _ui(ui), _s(std::move(services)), _run(run)
{
    auto& top = ui.base().add<Panel>(StyleBox{});
    // The frame catches every click: nothing of a screen before this one is reachable behind it.
    top.mouse_filter = Control::MouseFilter::STOP;
    top.name = "RunScreen";
    _top = &top;
    // A new language reads every text again: the whole screen is built anew in it.
    if (_s.texts)
        _language_listener = _s.texts->subscribe([this] { rebuild(); });
}

RunScreen::~RunScreen()
{
    if (_s.texts)
        _s.texts->unsubscribe(_language_listener);
    // Taken out of the interface now, freed once the frame's handlers are done with it.
    _top->queue_free();
}

void RunScreen::rebuild()
{
    _top->remove_children();
    initial_focus = nullptr;
    VBox& col = UiKit::screen(*_top, _s);
    col.align = Control::Align::CENTER;
    build(col);
    _ui.layout();
    if (_s.hush_ui)
        _s.hush_ui();
    Button* first = nullptr;
    if (initial_focus && initial_focus->focusable())
        first = initial_focus;
    else
        _top->walk(
            [&](Control& c)
            {
                if (auto* b = dynamic_cast<Button*>(&c);
                    !first && b && b->visible_in_tree() && b->focusable())
                    first = b;
            });
    if (first)
        _ui.set_focus(first, _ui.focus_cause());
}

bool RunScreen::focus(const std::string& element)
{
    Control* c = _top->find(element);
    return c && c->visible_in_tree() && c->focusable() && _ui.set_focus(c, UiRoot::FocusCause::KEYS);
}

bool RunScreen::press_focused()
{
    Control* f = _ui.focused();
    if (!f || !dynamic_cast<Button*>(f))
        return false;
    // The pad's confirm: the same path a player's press takes.
    return _ui.accept();
}

bool RunScreen::shows_text(const std::string& text) const
{
    std::vector<std::string> shown = _ui.visible_texts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

std::vector<std::string> RunScreen::elements() const
{
    std::vector<std::string> out;
    for (Control* c : _ui.focusables(_top))
        if (!c->name.empty())
            out.push_back(c->name);
    return out;
}

const Translations& RunScreen::texts() const
{
    static const Translations none;
    return _s.texts ? *_s.texts : none;
}

std::string RunScreen::tr(const std::string& key) const
{
    return texts().tr(key);
}

std::string RunScreen::tr(const std::string& key, const Translations::Args& args) const
{
    return texts().tr(key, args);
}

std::string RunScreen::num(double v) const
{
    return TextArgs::amount(v, texts().language());
}

std::string RunScreen::dec(double v) const
{
    return TextArgs::dec(v, texts().language());
}
