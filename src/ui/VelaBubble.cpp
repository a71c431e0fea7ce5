#include "ui/VelaBubble.hpp"

#include "content/Palette.hpp"
#include "engine/DrawList.hpp"
#include "engine/FrameRect.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/UiRoot.hpp"
#include "run/AssetTable.hpp"
#include "sim/Pcg32.hpp"
#include "ui/UiServices.hpp"
#include "view/BarkLayer.hpp"
#include "view/BarkPicker.hpp"

#include <algorithm>
#include <cmath>

VelaBubble::VelaBubble(std::shared_ptr<const FrameSet> vela, const std::string& text) : HBox(TAIL_W)
{
    name = "bark";
    h_align = Align::CENTER;
    auto& figure = add<FrameRect>(std::move(vela), std::initializer_list<const char*>{"front", "idle"});
    figure.min_size = {FIGURE_W, FIGURE_H};
    figure.v_align = Align::END;
    _figure = &figure;
    StyleBox look;
    look.fill = BarkLayer::BACKGROUND;
    _border = Palette::color("amber_3").with_alpha(0.55);
    look.border_color = _border;
    look.set_border(1);
    look.set_radius(6);
    look.margin = {8, 4, 8, 4};
    _panel = &add<Panel>(look);
    _panel->v_align = Align::CENTER;
    _label = &_panel->add<Label>(text);
    _label->color = Palette::color("amber_3");
    _label->wrap = true;
}

VelaBubble* VelaBubble::say(Control& parent, const UiServices& s, const GameContent& content,
                            const Translations& texts, const std::string& situation, Pcg32 stream)
{
    std::string line = BarkPicker::vela_line(content, texts, situation, stream);
    if (line.empty())
        return nullptr;
    return &parent.add<VelaBubble>(s.frames ? s.frames(AssetTable::frames("vela")) : nullptr, line);
}

Vec2 VelaBubble::minimum_size()
{
    // A wrapped label takes the width it is given: give it the text's own, up to the bubble's most.
    if (UiRoot* r = root())
        _label->min_size.x = std::min(MAX_TEXT_W, std::ceil(r->text_width(_label->text(), _label->size())));
    return HBox::minimum_size();
}

void VelaBubble::draw_over(Paint& paint)
{
    // The tail runs from the bubble's left edge to the height of the figure's face.
    const Rect b = _panel->rect();
    const Rect f = _figure->rect();
    const Vec2 o = paint.offset;
    // On the bubble's left edge, 5 px in from its corners (its top for a bubble under 10 px high).
    const double base_y = std::clamp(f.y + f.h * 0.3, b.y + 5.0, std::max(b.y + 5.0, b.y + b.h - 5.0));
    const Vec2 tip = o + Vec2{b.x - TAIL_W + 1.0, f.y + f.h * 0.3};
    const Vec2 top = o + Vec2{b.x + 1.0, base_y - 4.0};
    const Vec2 bottom = o + Vec2{b.x + 1.0, base_y + 4.0};
    const Color fill = BarkLayer::BACKGROUND.with_alpha(BarkLayer::BACKGROUND.a * paint.opacity);
    const Color rim = _border.with_alpha(_border.a * paint.opacity);
    paint.out.polygon(paint.layer, {top, bottom, tip}, fill);
    // Outlined like the bubble, so the tail shows over a dark menu as well as over a bright room.
    paint.out.line(paint.layer, top, tip, rim, 1.0);
    paint.out.line(paint.layer, bottom, tip, rim, 1.0);
}
