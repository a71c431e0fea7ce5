/*
 * Builds the themes and looks styles up in them. standard() fills the style maps from palette
 * colours through two helpers, and touch() takes such a theme and makes its buttons and fields
 * taller. The lookups return references into the maps, or to a static default when nothing
 * matches, so a caller must not keep one beyond the life of the theme.
 */
#include "engine/Theme.hpp"

#include "content/Palette.hpp"
#include "engine/Font.hpp"

namespace
{
Color pal(const char* name, double alpha = 1.0)
{
    return Palette::color(name).with_alpha(alpha);
}

StyleBox flat(Color fill, double radius, Color border = {0, 0, 0, 0}, double border_w = 0.0)
{
    StyleBox b;
    b.fill = fill;
    b.set_radius(radius);
    b.border_color = border;
    b.set_border(border_w);
    // Default margins in Side order, 10 at the sides and 4 above and below; several boxes replace
    // them afterwards.
    b.margin = {10, 4, 10, 4};
    return b;
}

Theme::ButtonLook button_look(Color base, Color hover, Color pressed, Color edge, Color text)
{
    Theme::ButtonLook l;
    l.normal = flat(base, 6, edge, 1);
    l.normal.border[StyleBox::BOTTOM] = 3;
    l.hover = flat(hover, 6, edge, 1);
    l.hover.border[StyleBox::BOTTOM] = 3;
    l.pressed = flat(pressed, 6, edge, 1);
    // Pressing swaps the thick bottom edge for a thicker top one, so the fill sits lower. The
    // margins are the same in each state, so the content area doesn't move.
    l.pressed.border[StyleBox::TOP] = 2;
    l.disabled = flat(base.with_alpha(0.45), 6, edge.with_alpha(0.45), 1);
    // The clear fill lets the state's box show through when this one is drawn over it.
    l.focus = flat({0, 0, 0, 0}, 6, pal("amber_3"), 2);
    l.text = text;
    l.text_hover = text;
    l.text_pressed = text;
    l.text_disabled = text.with_alpha(0.5);
    return l;
}
} // namespace

std::shared_ptr<Theme> Theme::standard()
{
    auto t = std::make_shared<Theme>();
    t->_font = Font::load(Font::shipped_path("DejaVuSans.ttf"));
    t->_bold = Font::load(Font::default_path());
    // These are raw pointers into the shared fonts, valid only as long as the theme holds them.
    // The `_bold` font serves both uses; `_font` steps in only when that one failed to load.
    t->font = t->_bold ? t->_bold.get() : t->_font.get();
    t->bold = t->font;
    t->text_color = pal("neutral_4");
    t->focus_ring = pal("amber_2");
    t->dim = pal("ink", 0.8);

    t->buttons["Button"] =
        button_look(pal("indigo_2"), pal("indigo_3"), pal("indigo_1"), pal("ink"), pal("neutral_4"));
    t->buttons["PrimaryButton"] = button_look(pal("amber_1"), pal("amber_2"), pal("amber_0"), pal("amber_0"),
                                              Color{0.23, 0.13, 0.09, 1});
    // Set afterwards, because button_look leaves the size at its default of 12.
    t->buttons["PrimaryButton"].font_size = 14;
    t->buttons["TealButton"] =
        button_look(pal("turquoise_0"), pal("turquoise_1"), pal("ink"), pal("ink"), pal("neutral_4"));

    t->labels["Label"] = {pal("neutral_4"), 12, pal("ink", 0.0)};
    t->labels["HudLabel"] = {pal("neutral_4"), 12, pal("ink", 0.9)};
    t->labels["Title"] = {pal("amber_2"), 24, pal("ink", 0.9)};

    StyleBox panel = flat(Color{0.95, 0.89, 0.78, 1}, 12, Color{0.42, 0.29, 0.2, 1}, 2);
    panel.border[StyleBox::BOTTOM] = 5;
    panel.set_margin(10);
    panel.shadow_color = Color{0, 0, 0, 0.35};
    panel.shadow_size = 6;
    panel.shadow_offset = {0, 3};
    t->boxes["Panel"] = panel;
    StyleBox dark = flat(Color{0.08, 0.05, 0.04, 0.85}, 10, pal("amber_1", 0.6), 1);
    dark.set_margin(10);
    t->boxes["DarkPanel"] = dark;
    StyleBox tip = flat(Color{0.08, 0.05, 0.04, 0.94}, 6, pal("amber_2"), 1);
    tip.margin = {8, 4, 8, 4};
    t->boxes["Tooltip"] = tip;
    StyleBox field = flat(pal("ink", 0.9), 4, pal("neutral_2"), 1);
    field.margin = {6, 4, 6, 4};
    t->boxes["LineEdit"] = field;
    // Only the border colour differs, so focusing a field doesn't shift its text.
    StyleBox field_focus = field;
    field_focus.border_color = pal("amber_2");
    t->boxes["LineEditFocus"] = field_focus;
    t->boxes["SliderTrack"] = flat(pal("ink", 0.9), 3, pal("neutral_2"), 1);
    t->boxes["SliderFill"] = flat(pal("turquoise_1"), 3);
    t->boxes["SliderGrabber"] = flat(pal("neutral_4"), 7, pal("ink"), 1);
    t->boxes["SwitchOff"] = flat(pal("neutral_1"), 9, pal("neutral_2"), 1);
    t->boxes["SwitchOn"] = flat(pal("turquoise_1"), 9, pal("turquoise_0"), 1);
    // Radius 7 is half of the 14 pixel knob that Switch draws, which makes it a circle; the
    // tracks' 9 is likewise half their height of 18.
    t->boxes["SwitchKnob"] = flat(pal("neutral_4"), 7);
    t->boxes["ScrollBar"] = flat(pal("neutral_3", 0.5), 2);
    return t;
}

std::shared_ptr<Theme> Theme::touch()
{
    std::shared_ptr<Theme> t = standard();
    // The extra height goes into the vertical margins, half above and half below the text, so
    // every state's box (and the focus ring over it) grows alike.
    auto grow = [&](StyleBox& box, int font_size)
    {
        // Without a font, size 12 counts as a line of 14.4; with margins of 4 and 4 that makes
        // 22.4, so 9.6 is missing and each margin grows to 8.8.
        const double line = t->font ? t->font->metrics(font_size).line_h : font_size * 1.2;
        const double extra = TOUCH_TARGET_H - (line + box.margin_size().y);
        // A box that is tall enough keeps its margins; nothing is made smaller.
        if (extra <= 0.0)
            return;
        box.margin[StyleBox::TOP] += extra / 2.0;
        box.margin[StyleBox::BOTTOM] += extra / 2.0;
    };
    for (auto& [name, look] : t->buttons)
        for (StyleBox* box : {&look.normal, &look.hover, &look.pressed, &look.disabled, &look.focus})
            grow(*box, look.font_size);
    for (const char* field : {"LineEdit", "LineEditFocus"})
        grow(t->boxes[field], t->font_size);
    return t;
}

const Theme::ButtonLook& Theme::button(const std::string& style) const
{
    static const ButtonLook NONE;
    auto it = buttons.find(style);
    // A theme without a "Button" entry, such as a default-constructed one, ends at the built-in
    // look.
    if (it == buttons.end())
        it = buttons.find("Button");
    return it == buttons.end() ? NONE : it->second;
}

const Theme::LabelLook& Theme::label(const std::string& style) const
{
    static const LabelLook NONE;
    auto it = labels.find(style);
    if (it == labels.end())
        it = labels.find("Label");
    return it == labels.end() ? NONE : it->second;
}

const StyleBox& Theme::box(const std::string& style) const
{
    static const StyleBox NONE;
    auto it = boxes.find(style);
    return it == boxes.end() ? NONE : it->second;
}
