/*
 * Builds the button faces for cards and relics and adjusts them afterwards. Both builders fill a
 * face's column from top to bottom, then switch off pointer handling in it, and last hand the face
 * to its parent, so the returned reference lives as long as the parent keeps the face. The face
 * takes its size from the column and places the column again in its layout. The builder also
 * leaves it a pointer to the rule text, through which a later width change reaches the wrapping
 * label.
 */
#include "ui/UpgradeCard.hpp"

#include "content/AssetName.hpp"
#include "content/JsonRead.hpp"
#include "content/Palette.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/PictureRect.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "run/AssetTable.hpp"
#include "services/CardTexts.hpp"
#include "services/TextArgs.hpp"
#include "ui/UiKit.hpp"

#include <algorithm>

namespace
{
constexpr Color INK = UiKit::INK;
constexpr Color INK_SOFT = UiKit::INK_SOFT;
constexpr Color CARD_FILL = UiKit::CARD_FILL;
constexpr Color CREAM = UiKit::CREAM;
const std::string TIP_ICON = AssetTable::ui("tip");

// Inner margins of the face: sides, top, bottom.
constexpr double SIDE = 8.0;
constexpr double TOP = 6.0;
constexpr double BOTTOM = 10.0;

// The clamp matters for factors above 1, as in the hover look's 1.04: a channel of 0.98 would give
// 1.019 and is held at 1. Alpha is not scaled.
Color scaled(Color c, double k)
{
    return {std::clamp(c.r * k, 0.0, 1.0), std::clamp(c.g * k, 0.0, 1.0), std::clamp(c.b * k, 0.0, 1.0), c.a};
}

// The bottom edge has its own width because it shows the press: 6 px at rest, 3 px while held
// down.
StyleBox face_box(Color fill, Color rim, double bottom)
{
    StyleBox b;
    b.fill = fill;
    b.border_color = rim;
    b.border = {3, 3, 3, 3};
    b.border[StyleBox::BOTTOM] = bottom;
    b.radius = {12, 12, 12, 12};
    b.shadow_color = {0, 0, 0, 0.35};
    b.shadow_size = 3;
    b.shadow_offset = {0, 2};
    return b;
}

// A button that holds a column of parts and grows with them; the parts never take the pointer.
class Face : public Button
{
public:
    Face(std::function<void()> action, Color rim) : Button("", std::move(action))
    {
        override_look(State::NORMAL, face_box(CARD_FILL, rim, 6));
        override_look(State::HOVER, face_box(scaled(CARD_FILL, 1.04), rim, 6));
        override_look(State::PRESSED, face_box(CARD_FILL, rim, 3));
        override_look(State::DISABLED, face_box(scaled(CARD_FILL, 0.75), rim, 6));
        column = &add<VBox>(2.0);
    }

    // The 16 added to the height is TOP plus BOTTOM. A column 100 high asks for 116 and gets
    // MIN_H, 132; one 130 high gets 146. A column wider than the set width less both sides still
    // widens the face.
    Vec2 minimum_size() override
    {
        Vec2 c = column->combined_minimum_size();
        double h = c.y + 16.0 > UpgradeCard::MIN_H ? c.y + 16.0 : UpgradeCard::MIN_H;
        return {std::max(width, c.x + 2 * SIDE), h};
    }

    void layout() override
    {
        Rect r = rect();
        // The floors at 0 keep the column from a negative size when the face is given less room
        // than its margins need.
        column->set_rect(
            {r.x + SIDE, r.y + TOP, std::max(0.0, r.w - 2 * SIDE), std::max(0.0, r.h - TOP - BOTTOM)});
    }

    // Borrowed pointer: the column belongs to the face's children and lives as long as they do.
    VBox* column = nullptr;
    // Null until a builder sets it, so code that uses it has to check first.
    Label* text = nullptr;
    double width = UpgradeCard::MIN_W;
};

// Call this after the last part is added: a part added later keeps its own filter and could take
// the pointer from the button.
void let_clicks_through(Control& c)
{
    c.walk([](Control& each) { each.mouse_filter = Control::MouseFilter::IGNORE; });
}

Label& centred_label(Control& parent, const std::string& text, Color color, int size, bool wrap = false)
{
    auto& l = parent.add<Label>(text);
    l.color = color;
    l.font_size = size;
    l.wrap = wrap;
    l.align = Label::TextAlign::CENTER;
    // A wrapping label fills the column, as its lines need a width to break against; a single line
    // keeps its own width and is centred as a block.
    l.h_align = wrap ? Control::Align::FILL : Control::Align::CENTER;
    return l;
}

// A small coloured chip with a text and an optional picture in front of it.
void chip(Control& parent, const std::string& text, Color background, Color ink,
          const std::string& picture = "")
{
    StyleBox box;
    box.fill = background;
    box.radius = {7, 7, 7, 7};
    box.margin = {7, 1, 7, 1};
    auto& p = parent.add<Panel>(box);
    p.h_align = Control::Align::CENTER;
    auto& row = p.add<HBox>(3.0);
    if (!picture.empty())
    {
        auto icon = PictureRect::from_path(picture, PictureRect::Mode::FIT);
        icon->min_size = {12, 12};
        icon->v_align = Control::Align::CENTER;
        row.add_child(std::move(icon));
    }
    auto& l = row.add<Label>(text);
    l.color = ink;
    l.font_size = 11;
}

void icon(Control& parent, const std::string& path)
{
    auto pic = PictureRect::from_path(path, PictureRect::Mode::FIT);
    pic->min_size = {36, 36};
    pic->h_align = Control::Align::CENTER;
    // An id that cannot name a file gets an empty place ("" path) rather than a look-up.
    parent.add_child(std::move(pic));
}
} // namespace

Color UpgradeCard::rarity_ink(const std::string& rarity)
{
    // An unknown rarity takes the "common" ink, so the table must keep that entry: at() throws
    // without it.
    auto it = UiKit::rarity_ink().find(rarity);
    return it != UiKit::rarity_ink().end() ? it->second : UiKit::rarity_ink().at("common");
}

Color UpgradeCard::set_ink(const std::string& set)
{
    auto it = UiKit::set_ink().find(set);
    return it != UiKit::set_ink().end() ? it->second : INK_SOFT;
}

std::string UpgradeCard::icon_path(const GameContent& content, const std::string& prefix,
                                   const std::string& id)
{
    // Only the exact prefix "relic_" looks among the relics; any other prefix is checked against
    // the upgrades.
    bool known = prefix == "relic_" ? content.relics.count(id) > 0 : content.upgrades.count(id) > 0;
    if (!known || !AssetName::safe_id(id))
        return "";
    return AssetTable::icon(prefix + id);
}

Button& UpgradeCard::make(Control& parent, const GameContent& content, const Translations& texts,
                          const std::string& id, int level_after, const std::string& extra,
                          std::function<void()> action)
{
    const Json& card = GameContent::record(content.upgrades, id);
    std::string rarity = JsonRead::opt_string(card, "rarity", "common");
    Color ink = rarity_ink(rarity);
    auto face = std::make_unique<Face>(std::move(action), ink);
    face->name = "card_" + id;
    VBox& col = *face->column;

    chip(col, texts.tr("rarity." + rarity), ink, CREAM);
    icon(col, icon_path(content, "upg_", id));
    centred_label(col, CardTexts::name(texts, id), INK, 14);

    auto& row = col.add<HBox>(6.0);
    row.h_align = Control::Align::CENTER;
    // Level 1 or lower reads as new. Level 2 of a card with cap 5 fills n with 2 and max with 5; a
    // card without a cap counts as 1.
    std::string level =
        level_after <= 1 ? texts.tr("card.new")
                         : TextArgs::fill_text(texts.tr("card.level"),
                                               {{"n", std::to_string(level_after)},
                                                {"max", std::to_string(JsonRead::opt_int(card, "cap", 1))}});
    auto& lv = row.add<Label>(level);
    lv.color = ink;
    lv.font_size = 12;
    std::string set = JsonRead::opt_string(card, "set");
    if (!set.empty())
    {
        std::string set_name = texts.tr("set." + set + ".name");
        auto& s = row.add<Label>(TextArgs::fill_text(texts.tr("card.set"), {{"set", set_name}}));
        s.color = set_ink(set);
        s.font_size = 12;
    }

    Label& text = centred_label(col, CardTexts::text(texts, content, id), INK_SOFT, 12, true);
    // 172 less 8 on both sides leaves 156 px for the text at the standard width.
    text.min_size.x = MIN_W - 2 * SIDE;
    face->text = &text;
    if (!extra.empty())
        chip(col, extra, Palette::color("amber_3"), INK, TIP_ICON);

    let_clicks_through(col);
    // The reference is taken before the move, which leaves `face` null; the button itself stays at
    // the same address.
    Button& out = *face;
    parent.add_child(std::move(face));
    return out;
}

Button& UpgradeCard::relic(Control& parent, const GameContent& content, const Translations& texts,
                           const std::string& id, std::function<void()> action)
{
    auto face = std::make_unique<Face>(std::move(action), RELIC_INK);
    face->name = "relic_" + id;
    VBox& col = *face->column;
    chip(col, texts.tr("relic.ribbon"), RELIC_INK, CREAM);
    icon(col, icon_path(content, "relic_", id));
    centred_label(col, CardTexts::relic_name(texts, id), INK, 14);
    Label& text = centred_label(col, CardTexts::relic_text(texts, content, id), INK_SOFT, 12, true);
    text.min_size.x = MIN_W - 2 * SIDE;
    face->text = &text;
    let_clicks_through(col);
    Button& out = *face;
    parent.add_child(std::move(face));
    return out;
}

HBox& UpgradeCard::row(Control& parent, double gap)
{
    HBox& r = UiKit::row(parent, gap);
    r.cross_align = Control::Align::FILL;
    return r;
}

void UpgradeCard::set_width(Button& face, double width)
{
    // A button that was not built here has no column or text to adjust and is left as it is.
    auto* f = dynamic_cast<Face*>(&face);
    if (!f)
        return;
    f->width = width;
    // A width of 100 leaves 84 for the text, and anything under 16 leaves 0. The text minimum must
    // shrink along with the face, or the column would hold it at the old width.
    if (f->text)
        f->text->min_size.x = std::max(0.0, width - 2 * SIDE);
}
