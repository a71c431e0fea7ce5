/*
 * Carries what menu screens share: late building, rebuilding, keeping the focus, tabs, text strips
 * and questions. entered() puts the first rebuild() off until after the frame, and a change of the
 * texts causes another. rebuild() clears the children, calls build() and leaves tab links and
 * focus to finish_rebuild() after the frame. header() and tabs() record the controls that
 * link_tabs() needs. Callbacks put off until after the frame hold a control id and resolve it
 * then, as the control may be gone.
 */
#include "ui/MenuScreen.hpp"

#include "content/Palette.hpp"
#include "content/Translations.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/PictureRect.hpp"
#include "engine/ScrollBox.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "ui/ConfirmDialog.hpp"
#include "ui/UiKit.hpp"

#include <algorithm>

MenuScreen::MenuScreen(UiServices services) : _s(std::move(services))
{
    mouse_filter = MouseFilter::IGNORE;
}

// The listener captures this, so it must not outlive the screen. leaving() zeroes the id, which
// keeps a second unsubscribe from happening here.
MenuScreen::~MenuScreen()
{
    if (_language_listener && _s.texts)
        _s.texts->unsubscribe(_language_listener);
}

void MenuScreen::entered()
{
    if (_s.texts && !_language_listener)
        _language_listener = _s.texts->subscribe(
            [this]
            {
                if (_built && root())
                    rebuild();
            });
    if (!_built)
    {
        // Built once it is in the window, so sizes and the theme are known; after this frame.
        uint64_t id = this->id();
        UiRoot* r = root();
        r->after_frame(
            [r, id]
            {
                if (auto* self = dynamic_cast<MenuScreen*>(r->resolve(id)); self && !self->_built)
                    self->rebuild();
            });
    }
}

void MenuScreen::leaving()
{
    if (_language_listener && _s.texts)
        _s.texts->unsubscribe(_language_listener);
    _language_listener = 0;
}

// Lists them in walk order without the screen itself. rebuild() keeps the focus as an index into
// this list, so the order decides which new control receives it.
std::vector<Control*> MenuScreen::focusables()
{
    std::vector<Control*> out;
    walk(
        [&](Control& c)
        {
            if (&c != this && c.focusable())
                out.push_back(&c);
        });
    return out;
}

bool MenuScreen::dialog_open() const
{
    return _dialog && _dialog->is_open();
}

void MenuScreen::rebuild()
{
    // A rebuild that overlaps one still waiting for its frame keeps that one's place: the
    // focus it remembered was on controls that are already gone.
    int remembered = _pending ? _remembered : -1;
    if (UiRoot* r = root())
    {
        auto list = focusables();
        auto it = std::find(list.begin(), list.end(), r->focused());
        if (it != list.end())
            remembered = static_cast<int>(it - list.begin());
    }
    _remembered = remembered;
    _pending = true;
    remove_children();
    if (_dialog && _dialog->is_open())
        if (Control* l = _dialog->layer())
            l->queue_free();
    _dialog.reset();
    // These pointed at the removed children. build() sets again only what it uses, and link_tabs()
    // treats null as absent.
    initial_focus = nullptr;
    _tab_row = nullptr;
    _tab_body = nullptr;
    _back_button = nullptr;
    col = &UiKit::screen(*this, _s);
    build();
    _built = true;
    // Two rebuilds in one frame queue two callbacks, say with 4 and 5; the first finds _generation
    // at 5 and returns, so focus is set once.
    uint64_t gen = ++_generation;
    UiRoot* r = root();
    if (!r)
        return;
    uint64_t id = this->id();
    r->after_frame(
        [r, id, gen]
        {
            auto* self = dynamic_cast<MenuScreen*>(r->resolve(id));
            // Gone from the window, or rebuilt again since: that rebuild finishes the job.
            if (!self || self->_generation != gen)
                return;
            self->_pending = false;
            self->finish_rebuild(self->_remembered);
        });
}

// Settles the focus: the remembered position if the new list still reaches that far, else
// initial_focus, else the first control. Position 5 with only 4 focusables falls through to
// initial_focus. The tab links are made even under an open modal, which then keeps the focus.
void MenuScreen::finish_rebuild(int remembered)
{
    UiRoot* r = root();
    link_tabs();
    if (_s.hush_ui)
        _s.hush_ui();
    if (r->modal_open())
        return;
    auto list = focusables();
    if (remembered >= 0 && remembered < static_cast<int>(list.size()))
        r->set_focus(list[static_cast<size_t>(remembered)], r->focus_cause());
    else if (initial_focus && initial_focus->focusable())
        r->set_focus(initial_focus, UiKit::first_focus_cause(_s));
    else
        UiKit::focus_first(*this, _s);
}

void MenuScreen::back()
{
    if (_s.play)
        _s.play("ui_back");
    if (navigate)
        navigate(back_target, Json::object());
}

// With a question open CANCEL is left unhandled, so it cannot leave the screen behind the
// question. Otherwise it counts as handled even where back() is overridden to do nothing.
bool MenuScreen::action(Action a)
{
    if (a != Action::CANCEL || dialog_open())
        return false;
    back();
    return true;
}

// The expanding title pushes the rest to the right, and extra runs before the back button is
// added, so that button stays last.
HBox& MenuScreen::header(const std::string& title_key, const std::function<void(HBox& row)>& extra)
{
    auto& row = col->add<HBox>(8);
    row.name = "header";
    auto& t = row.add<Label>(_s.tr(title_key), "Title");
    t.font_size = 16;
    t.expand_h = true;
    t.color = Palette::color("amber_2");
    if (extra)
        extra(row);
    auto& b = UiKit::button(row, _s.tr("ui.back"), [this] { back(); });
    b.name = "Back";
    b.marks.insert("ui_back");
    _back_button = &b;
    return row;
}

void MenuScreen::tabs(const std::vector<std::pair<std::string, TabBuilder>>& entries)
{
    auto& row = col->add<HBox>(4);
    row.name = "tabs";
    row.align = Align::BEGIN;
    _tab_row = &row;
    if (entries.empty())
        return;
    // Brings an index left from a longer list back in range: 4 with three entries becomes 2. The
    // empty case has returned by now, as its upper bound would be -1.
    current_tab = std::clamp(current_tab, 0, static_cast<int>(entries.size()) - 1);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        int index = static_cast<int>(i);
        auto& b = UiKit::button(row, _s.tr(entries[i].first),
                                [this, index]
                                {
                                    current_tab = index;
                                    rebuild();
                                });
        b.name = "Tab" + std::to_string(i);
        UiKit::select(b, index == current_tab);
    }
    ScrollBox& box = scroll_box();
    auto& body = box.add<VBox>(3);
    body.name = "tab_body";
    _tab_body = &body;
    entries[static_cast<size_t>(current_tab)].second(body);
}

// Relies on every child of the tab row being a tab, and runs after the build so the body's
// controls exist.
void MenuScreen::link_tabs()
{
    if (!_tab_row || _tab_row->children().empty())
        return;
    std::vector<Control*> tabs;
    for (const auto& c : _tab_row->children())
        tabs.push_back(c.get());
    Control* first_body = nullptr;
    if (_tab_body)
        _tab_body->walk(
            [&](Control& c)
            {
                if (!first_body && &c != _tab_body && c.focusable())
                    first_body = &c;
            });
    size_t n = tabs.size();
    Control* current = tabs[static_cast<size_t>(std::clamp(current_tab, 0, static_cast<int>(n) - 1))];
    for (size_t i = 0; i < n; ++i)
    {
        tabs[i]->set_neighbour(Dir::LEFT, tabs[(i + n - 1) % n]);
        tabs[i]->set_neighbour(Dir::RIGHT, tabs[(i + 1) % n]);
        // A missing target is replaced by the tab itself, so the direction leads nowhere else.
        tabs[i]->set_neighbour(Dir::UP, _back_button ? static_cast<Control*>(_back_button) : tabs[i]);
        tabs[i]->set_neighbour(Dir::DOWN, first_body ? first_body : tabs[i]);
    }
    // From the body and from the back button the focus returns to the open tab, not to the first
    // one.
    if (first_body)
        first_body->set_neighbour(Dir::UP, current);
    if (_back_button)
        _back_button->set_neighbour(Dir::DOWN, current);
}

ScrollBox& MenuScreen::scroll_box()
{
    auto& box = col->add<ScrollBox>();
    box.name = "scroll";
    box.expand_v = true;
    return box;
}

// Returns the row so a caller can add more controls after the text, which expands and pushes them
// to the right end.
HBox& MenuScreen::line(Control& parent, const std::string& text, const std::string& color,
                       const std::string& icon_file, std::unique_ptr<Control> picture,
                       const std::string& second)
{
    StyleBox b;
    b.fill = Color{0.08, 0.05, 0.04, 0.55};
    b.set_radius(8);
    b.margin = {6, 2, 4, 2};
    auto& p = parent.add<Panel>(b);
    auto& row = p.add<HBox>(6);
    if (picture)
    {
        picture->v_align = Align::CENTER;
        row.add_child(std::move(picture));
    }
    if (!icon_file.empty())
    {
        auto& ic = UiKit::icon(row, _s, icon_file);
        ic.v_align = Align::CENTER;
    }
    if (second.empty())
    {
        auto& l = UiKit::label(row, text, color, true);
        l.expand_h = true;
        return row;
    }
    auto& lines = row.add<VBox>(1);
    lines.expand_h = true;
    UiKit::label(lines, text, color, true);
    UiKit::label(lines, second, "neutral_3", true);
    return row;
}

// Works on a row from line(): its parent must be a Panel with a style, else nothing changes. The
// focus style is a copy of that style with only the border changed, so the fill and margin stay
// the same.
void MenuScreen::focus_strip(HBox& row)
{
    auto* panel = dynamic_cast<Panel*>(row.parent());
    if (!panel || !panel->style)
        return;
    panel->focus_enabled = true;
    StyleBox ring = *panel->style;
    ring.border_color = UiKit::GOLD;
    ring.border = {STRIP_RING, STRIP_RING, STRIP_RING, STRIP_RING};
    panel->focus_style = ring;
}

void MenuScreen::confirm(const std::string& text, std::function<void()> on_yes)
{
    UiRoot* r = root();
    if (!r)
        return;
    // Ids, not pointers, because either control may be gone by the time the question is answered.
    uint64_t before = r->focused() ? r->focused()->id() : 0;
    uint64_t self = id();
    _dialog = ConfirmDialog::open(*r, _s, text,
                                  [r, self, before, on_yes](bool yes)
                                  {
                                      auto* screen = dynamic_cast<MenuScreen*>(r->resolve(self));
                                      // Cleared before on_yes() runs, so a new question opened
                                      // there is not dropped afterwards.
                                      if (screen)
                                          screen->_dialog.reset();
                                      if (yes)
                                      {
                                          if (on_yes)
                                              on_yes();
                                          return;
                                      }
                                      r->after_frame(
                                          [r, before]
                                          {
                                              if (Control* c = r->resolve(before); c && c->focusable())
                                                  r->set_focus(c, UiRoot::FocusCause::KEYS);
                                          });
                                  });
}
