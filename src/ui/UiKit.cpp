/*
 * Builds the common widgets by adding engine controls to a parent and setting their theme style,
 * colours and alignment. The parent owns what is made, and callers get a reference to adjust
 * further. Where a widget has several layers the returned one is the useful inner part: a column
 * for a panel, a row for a chip, the button for a tile. Services such as pictures and safe insets
 * are optional and are tested before use. The focus helpers work on buttons that already exist, so
 * they belong after a screen's content is built.
 */
#include "ui/UiKit.hpp"

#include "content/Palette.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/Picture.hpp"
#include "engine/PictureRect.hpp"
#include "engine/PictureSource.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "run/AssetTable.hpp"
#include "ui/UiServices.hpp"

#include <algorithm>
#include <cmath>

// The map is made on the first call and shared from then on, so the returned reference stays
// valid. It is const, so look up with find() or at(); operator[] does not compile on it.
const std::map<std::string, Color>& UiKit::rarity_ink()
{
    static const std::map<std::string, Color> INKS = {{"common", {0.13, 0.45, 0.42, 1}},
                                                      {"rare", {0.16, 0.36, 0.66, 1}},
                                                      {"very_rare", {0.62, 0.18, 0.52, 1}}};
    return INKS;
}

const std::map<std::string, Color>& UiKit::set_ink()
{
    static const std::map<std::string, Color> INKS = {{"glass", {0.13, 0.5, 0.48, 1}},
                                                      {"chain", {0.7, 0.5, 0.08, 1}},
                                                      {"fizz", {0.2, 0.4, 0.72, 1}},
                                                      {"tempo", {0.78, 0.33, 0.16, 1}}};
    return INKS;
}

// Gives four whole, non-negative values in the order of a style box's margins: 20.6 becomes 21 and
// -3 becomes 0. All four are zero while the node is outside the interface or when no inset service
// is set.
std::array<double, 4> UiKit::safe_insets(const Control& node, const UiServices& s)
{
    std::array<double, 4> out{0, 0, 0, 0};
    if (!node.root() || !s.safe_insets)
        return out;
    double in[4] = {0, 0, 0, 0};
    s.safe_insets(in);
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = std::max(0.0, std::round(in[i]));
    return out;
}

// Attach the root to the interface before this call, or safe_insets() returns zeros and the margin
// is the bare 12. With an inset of 20.6 on one side that side gets 12 + 21 = 33.
VBox& UiKit::screen(Control& root, const UiServices& s)
{
    root.h_align = Control::Align::FILL;
    root.v_align = Control::Align::FILL;
    auto bg = PictureRect::from_path(AssetTable::room(BACKGROUND_BAR) + "room.png", PictureRect::Mode::COVER);
    bg->name = "background";
    root.add_child(std::move(bg));
    StyleBox veil;
    veil.fill = WOOD.with_alpha(WOOD_VEIL);
    auto& shade = root.add<Panel>(veil);
    shade.name = "veil";
    // The veil and the frame lie over the whole screen, so both must let the pointer through.
    shade.mouse_filter = Control::MouseFilter::IGNORE;
    StyleBox margin;
    auto inset = safe_insets(root, s);
    margin.margin = {MARGIN + inset[0], MARGIN + inset[1], MARGIN + inset[2], MARGIN + inset[3]};
    auto& frame = root.add<Panel>(margin);
    frame.name = "frame";
    frame.mouse_filter = Control::MouseFilter::IGNORE;
    auto& col = frame.add<VBox>(6);
    col.name = "col";
    return col;
}

Label& UiKit::title(Control& parent, const std::string& text, int size)
{
    auto& l = parent.add<Label>(text, "Title");
    l.font_size = size;
    l.align = Label::TextAlign::CENTER;
    l.color = Palette::color("amber_2");
    return l;
}

Label& UiKit::label(Control& parent, const std::string& text, const std::string& color, bool wrap)
{
    auto& l = parent.add<Label>(text);
    l.color = Palette::color(color);
    l.wrap = wrap;
    return l;
}

Label& UiKit::ink(Control& parent, const std::string& text, Color color, int size, bool wrap)
{
    auto& l = parent.add<Label>(text);
    l.color = color;
    l.font_size = size;
    l.wrap = wrap;
    return l;
}

Button& UiKit::button(Control& parent, const std::string& text, std::function<void()> action)
{
    return parent.add<Button>(text, std::move(action));
}

VBox& UiKit::button_column(Button& button, double margin_x, double margin_y, double separation)
{
    StyleBox inset;
    inset.margin = {margin_x, margin_y, margin_x, margin_y};
    auto& pad = button.add<Panel>(inset);
    pad.mouse_filter = Control::MouseFilter::IGNORE;
    auto& column = pad.add<VBox>(separation);
    column.mouse_filter = Control::MouseFilter::IGNORE;
    return column;
}

Button& UiKit::primary(Control& parent, const std::string& text, std::function<void()> action, Vec2 min_size)
{
    auto& b = parent.add<Button>(text, std::move(action), "PrimaryButton");
    b.min_size = min_size;
    b.h_align = Control::Align::CENTER;
    return b;
}

// The tile and its caption share a small column, and the button inside it is returned, so its
// parent() is that column and not `parent`. On touch the side is at least 48: the default 34 grows
// to 48, while 60 stays.
Button& UiKit::icon_tile(Control& parent, const UiServices& s, const std::string& glyph,
                         const std::string& text, std::function<void()> action, double tile)
{
    if (s.touch)
        tile = std::max(tile, 48.0);
    auto& group = parent.add<VBox>(3);
    auto& b = group.add<Button>("", std::move(action), "TealButton");
    b.min_size = {tile, tile};
    b.h_align = Control::Align::CENTER;
    b.tooltip = text;
    b.icon_inset = {0.24, 0.20, 0.24, 0.28};
    if (s.pictures && !glyph.empty())
        b.icon = s.pictures->picture(AssetTable::ui(glyph));
    // Rounding reads the button's style name to find its look, so it has to follow the choice of
    // style.
    round_tile(b);
    auto& caption = group.add<Label>(text, "HudLabel");
    caption.font_size = 12;
    caption.align = Label::TextAlign::CENTER;
    caption.color = Palette::color("neutral_4");
    return b;
}

// Can be called repeatedly on the same button: the old dot is cut off before a new one is added,
// so dots never pile up. Turning a marked button off gives back its plain text.
void UiKit::select(Button& button, bool on)
{
    button.toggle_mode = true;
    button.pressed = on;
    static const std::string DOT = "\u2022 ";
    std::string t = button.text();
    // DOT.size() counts bytes, as substr() does, so the whole multi-byte dot and its space go
    // together.
    if (t.rfind(DOT, 0) == 0)
        t = t.substr(DOT.size());
    button.set_text(on ? DOT + t : t);
}

void UiKit::round_tile(Button& button)
{
    // The looks are copied from the theme now; a button not yet in the interface takes the
    // standard theme's, which is what every screen applies.
    std::shared_ptr<Theme> fallback;
    const Theme* theme = button.root() ? &button.root()->theme() : nullptr;
    if (!theme)
    {
        fallback = Theme::standard();
        theme = fallback.get();
    }
    // `look` refers into the theme, so `fallback` is declared outside the branch to keep a
    // standard theme alive until the loop has finished.
    const Theme::ButtonLook& look = theme->button(button.style);
    const std::pair<Button::State, const StyleBox*> states[] = {{Button::State::NORMAL, &look.normal},
                                                                {Button::State::HOVER, &look.hover},
                                                                {Button::State::PRESSED, &look.pressed},
                                                                {Button::State::DISABLED, &look.disabled}};
    for (const auto& [state, box] : states)
    {
        // A copy is changed, so the theme's own box, shared by other buttons of this style, keeps
        // its corners and margins. Top and bottom margins are carried over as they are.
        StyleBox round = *box;
        round.set_radius(64);
        round.margin[StyleBox::LEFT] = 0;
        round.margin[StyleBox::RIGHT] = 0;
        button.override_look(state, round);
    }
}

HBox& UiKit::row(Control& parent, double separation)
{
    auto& r = parent.add<HBox>(separation);
    r.align = Control::Align::CENTER;
    r.cross_align = Control::Align::CENTER;
    return r;
}

// Returns the column inside, so children stack within the margin. Use parent() on it to reach the
// panel itself, for example to set a minimum size.
VBox& UiKit::panel(Control& parent)
{
    StyleBox b;
    b.fill = CARD_FILL;
    b.border_color = Color{0.42, 0.29, 0.2, 1};
    b.border = {2, 2, 2, 5};
    b.set_radius(12);
    b.set_margin(10);
    b.shadow_color = {0, 0, 0, 0.3};
    b.shadow_size = 5;
    b.shadow_offset = {0, 2};
    auto& p = parent.add<Panel>(b);
    return p.add<VBox>(3);
}

// Returns the row inside the chip; its parent() is the coloured panel, where callers put the
// tooltip. An empty icon name leaves only the text.
HBox& UiKit::chip(Control& parent, const UiServices& s, const std::string& text, const std::string& icon_file,
                  const std::string& color)
{
    StyleBox b;
    b.fill = Color{0.08, 0.05, 0.04, 0.78};
    b.set_radius(10);
    b.margin = {8, 2, 8, 2};
    auto& p = parent.add<Panel>(b);
    p.h_align = Control::Align::BEGIN;
    auto& r = p.add<HBox>(4);
    r.align = Control::Align::CENTER;
    if (!icon_file.empty())
    {
        auto pic = PictureRect::from_path(AssetTable::ui(icon_file), PictureRect::Mode::FIT);
        // The shared picture service is asked only if the control has no picture yet.
        if (s.pictures && !pic->picture)
            pic->picture = s.pictures->picture(pic->path);
        pic->min_size = {12, 12};
        pic->v_align = Control::Align::CENTER;
        r.add_child(std::move(pic));
    }
    auto& l = r.add<Label>(text);
    l.color = Palette::color(color);
    return r;
}

PictureRect& UiKit::icon(Control& parent, const UiServices& s, const std::string& file, double size)
{
    auto pic = PictureRect::from_path(AssetTable::icon(file), PictureRect::Mode::CENTER);
    if (s.pictures)
        pic->picture = s.pictures->picture(pic->path);
    pic->min_size = {size, size};
    pic->mouse_filter = Control::MouseFilter::IGNORE;
    // The reference is taken before the move, because `pic` is null afterwards while the control
    // lives on in the parent.
    auto& ref = *pic;
    parent.add_child(std::move(pic));
    // Kept at its own scale unless that is smaller than asked.
    if (ref.picture && (ref.picture->display_w() < size || ref.picture->display_h() < size))
        ref.mode = PictureRect::Mode::FIT;
    return ref;
}

// Expects non-null buttons in the order they should be visited. An empty list does nothing, since
// the loop never reaches the modulo, and a single button becomes its own neighbour in each
// direction.
void UiKit::trap_focus(const std::vector<Button*>& buttons)
{
    size_t n = buttons.size();
    for (size_t i = 0; i < n; ++i)
    {
        // Adding n first keeps the unsigned index from wrapping below zero: with three buttons,
        // index 0 gives (0 + 3 - 1) % 3 = 2, the last one.
        Button* before = buttons[(i + n - 1) % n];
        Button* after = buttons[(i + 1) % n];
        buttons[i]->set_neighbour(Control::Dir::LEFT, before);
        buttons[i]->set_neighbour(Control::Dir::PREV, before);
        buttons[i]->set_neighbour(Control::Dir::RIGHT, after);
        buttons[i]->set_neighbour(Control::Dir::NEXT, after);
        buttons[i]->set_neighbour(Control::Dir::UP, buttons[i]);
        buttons[i]->set_neighbour(Control::Dir::DOWN, buttons[i]);
    }
}

UiRoot::FocusCause UiKit::first_focus_cause(const UiServices& s)
{
    // A finger has no use for a ring around a button it never chose; keys and pads still move on
    // from the focused control, and the ring comes back with their first move.
    return s.touch ? UiRoot::FocusCause::POINTER : UiRoot::FocusCause::KEYS;
}

// Returns false when the root is outside the interface, when it holds no focusable button or when
// the focus is refused. hush_ui runs before all of these checks, so it is called even if the focus
// does not move.
bool UiKit::focus_first(Control& root, const UiServices& s)
{
    if (s.hush_ui)
        s.hush_ui();
    if (!root.root())
        return false;
    Button* first = nullptr;
    root.walk(
        [&](Control& c)
        {
            // The walk goes on after a match, so this test is what keeps the first button found.
            // Other focusable controls, such as sliders, are passed over.
            if (!first)
                if (auto* b = dynamic_cast<Button*>(&c); b && b->focusable())
                    first = b;
        });
    return first && root.root()->set_focus(first, first_focus_cause(s));
}
