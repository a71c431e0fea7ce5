/*
 * Builds upgrade card and relic faces from the shipped content and checks their texts, presses,
 * icon paths and drawn colours. The first test needs no window: one root.update(0.0) lays the
 * faces out, after which their rectangles can be read and clicked. The icon test calls a path
 * function alone. The last test renders the faces into a headless window and reads single pixels
 * back, so the order is build, lay out, render, read. Rectangles are in logical units throughout
 * and have to be multiplied by the root's scale to reach a pixel.
 */
#include "ui/UpgradeCard.hpp"

#include "content/ResourceRoot.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/HeadlessWindow.hpp"
#include "engine/Label.hpp"
#include "engine/Picture.hpp"
#include "engine/PictureSource.hpp"
#include "engine/PngWriter.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"

#include <cstdlib>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace
{
// Reads pictures straight from the resource folder, taking paths relative to it. It keeps no
// cache, so each request loads the file again.
class Files : public PictureSource
{
public:
    std::shared_ptr<Picture> picture(const std::string& path) override
    {
        return Picture::load(ResourceRoot::path() + "/" + path);
    }
};

// Loading comes before the choice of language. Load errors are collected but not reported; a
// missing text shows up as a failed comparison in the test.
Translations shipped_texts(const std::string& lang)
{
    Translations t;
    std::vector<std::string> errors;
    t.load_dir(ResourceRoot::data_dir() + "/text", errors);
    t.set_language(lang);
    return t;
}

// Collects the labels at any depth below the control, hidden ones included, so it tells what a
// face contains and not what can be seen.
std::vector<std::string> texts_under(Control& c)
{
    std::vector<std::string> out;
    c.walk(
        [&](Control& each)
        {
            if (auto* l = dynamic_cast<Label*>(&each))
                out.push_back(l->text());
        });
    return out;
}

// Looks for an entry equal to the whole text; a longer label that merely contains it does not
// count.
bool has(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}
} // namespace

TEST(UpgradeCard, FacesShowTheirPartsAndPressAsOneButton)
{
    GameContent content = GameContent::standard();
    Translations en = shipped_texts("en");
    UiRoot root(Theme::standard());
    root.set_window_size(1280, 800);
    auto& row = root.base().add<HBox>(10.0);
    row.h_align = Control::Align::CENTER;
    row.v_align = Control::Align::CENTER;
    // Each face adds its own word when pressed, so the list records which were pressed, in what
    // order and how often.
    std::vector<std::string> pressed;
    // The number is the level the card would have and the next text its price, empty where none is
    // shown. Level 1 reads "New", while level 3 of a card with three levels reads "Level 3/3".
    Button& fresh =
        UpgradeCard::make(row, content, en, "quick_hands", 1, "", [&] { pressed.push_back("fresh"); });
    Button& third =
        UpgradeCard::make(row, content, en, "ale_rails", 3, "", [&] { pressed.push_back("third"); });
    Button& priced =
        UpgradeCard::make(row, content, en, "helper_bot", 1, "35", [&] { pressed.push_back("priced"); });
    Button& relic = UpgradeCard::relic(row, content, en, "tip_ledger", [&] { pressed.push_back("relic"); });
    // Passes no time but gives the faces their rectangles, which the size checks and clicks below
    // depend on.
    root.update(0.0);

    std::vector<std::string> a = texts_under(fresh);
    EXPECT_TRUE(has(a, "Common")) << "ribbon";
    EXPECT_TRUE(has(a, "Quick Hands"));
    EXPECT_TRUE(has(a, "New"));
    EXPECT_TRUE(has(a, "Serve 8% faster.")) << "the card's own number";
    EXPECT_TRUE(has(texts_under(third), "Level 3/3"));
    EXPECT_TRUE(has(texts_under(priced), "35"));
    EXPECT_TRUE(has(texts_under(relic), "Relic"));
    EXPECT_TRUE(has(texts_under(relic), "25% more tips."));
    for (Button* b : {&fresh, &third, &priced, &relic})
    {
        EXPECT_GE(b->rect().w, UpgradeCard::MIN_W);
        EXPECT_GE(b->rect().h, UpgradeCard::MIN_H);
    }
    // A face is named after its kind and id, which is how other code can find it; find() must
    // return the very button that was made.
    EXPECT_EQ(root.find("card_quick_hands"), &fresh);
    EXPECT_EQ(root.find("relic_tip_ledger"), &relic);

    // A click on the text inside the face presses the face.
    auto click = [&](Vec2 logical)
    {
        // pointer() takes window pixels while rectangles are logical, hence the scale. Down and up
        // at the same spot make one click.
        Vec2 px = logical * root.scale();
        root.pointer(Control::PointerPhase::DOWN, px, false);
        root.pointer(Control::PointerPhase::UP, px, false);
    };
    Rect r = fresh.rect();
    // Halfway across and 24 units above the bottom edge, where the text lies rather than bare
    // card.
    click({r.x + r.w / 2, r.y + r.h - 24});
    EXPECT_EQ(pressed, std::vector<std::string>{"fresh"});

    // A card the player cannot afford looks darker and cannot be pressed.
    priced.disabled = true;
    Rect p = priced.rect();
    // The list must still hold just the one press from before, so the click on the disabled card
    // added nothing.
    click({p.x + p.w / 2, p.y + p.h / 2});
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_LT(priced.look_box().fill.r, fresh.look_box().fill.r);
}

TEST(UpgradeCard, IconsOnlyForPlainCatalogueIds)
{
    GameContent content = GameContent::standard();
    // The path is put together from the prefix and the id, and only for an id that the matching
    // catalogue holds.
    EXPECT_EQ(UpgradeCard::icon_path(content, "upg_", "quick_hands"),
              "assets/art/generated/icons/upg_quick_hands.png");
    EXPECT_EQ(UpgradeCard::icon_path(content, "relic_", "tip_ledger"),
              "assets/art/generated/icons/relic_tip_ledger.png");
    // An id that is refused gives an empty path, so it never becomes part of a file name.
    EXPECT_EQ(UpgradeCard::icon_path(content, "upg_", "../../etc/passwd"), "");
    EXPECT_EQ(UpgradeCard::icon_path(content, "upg_", "no_such_card"), "");
    EXPECT_EQ(UpgradeCard::icon_path(content, "relic_", "quick_hands"), "") << "a card is not a relic";
    // Added to this test's own copy of the content. The id is now in the catalogue and still
    // refused, so the spelling is checked as well as the membership.
    content.upgrades["Bad/Id"] = Json{{"rarity", "common"}};
    EXPECT_EQ(UpgradeCard::icon_path(content, "upg_", "Bad/Id"), "") << "even when the data has it";
}

// Renders a row of faces at both window sizes and in both languages; with VELA_SHOT_DIR set the
// frames are written there to be looked at.
TEST(UpgradeCard, RenderedFacesFillTheirCardColour)
{
    GameContent content = GameContent::standard();
    // Declared outside the loops because each root keeps a pointer to it and must not outlive it.
    Files files;
    for (const char* lang : {"en", "da"})
        for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 800}})
        {
            Translations texts = shipped_texts(lang);
            HeadlessWindow hw(w, h);
            ASSERT_TRUE(hw.ok()) << hw.error;
            UiRoot root(Theme::standard());
            root.set_pictures(&files);
            root.set_window_size(w, h);
            auto& col = root.base().add<VBox>(8.0);
            col.h_align = Control::Align::CENTER;
            col.v_align = Control::Align::CENTER;
            auto& top = col.add<HBox>(10.0);
            auto& bottom = col.add<HBox>(10.0);
            Button& a = UpgradeCard::make(top, content, texts, "quick_hands", 1, "", [] {});
            UpgradeCard::make(top, content, texts, "wide_tray", 2, "", [] {});
            Button& c = UpgradeCard::make(bottom, content, texts, "emergency_rations", 1, "40", [] {});
            // Set before the update and the render, so the picture shows the disabled look.
            c.disabled = true;
            UpgradeCard::relic(bottom, content, texts, "harbor_lantern", [] {});
            root.update(0.0);
            root.render(*hw.canvas, {0.13, 0.08, 0.06, 1});
            auto shot = hw.canvas->read_window();
            ASSERT_TRUE(shot);
            if (const char* dir = std::getenv("VELA_SHOT_DIR"))
                PngWriter::write(fmt::format("{}/cards_{}_{}x{}.png", dir, lang, w, h), *shot);
            // Turns a logical position into a pixel and reads its four bytes. Rows follow one
            // another without gaps: in a 1280 wide picture the pixel at x 10, y 2 starts at byte
            // (2 * 1280 + 10) * 4 = 10280. Nothing checks the range, so the position must lie
            // inside the window.
            auto px = [&](double lx, double ly)
            {
                int x = static_cast<int>(lx * root.scale());
                int y = static_cast<int>(ly * root.scale());
                const uint8_t* p = shot->rgba().data() + (static_cast<size_t>(y) * shot->width() + x) * 4;
                return Color::from_bytes(p[0], p[1], p[2], p[3]);
            };
            // Just inside the rim, beside the ribbon: the card fill; the disabled one darker.
            Rect r = a.rect();
            Color fill = px(r.x + 10, r.y + 20);
            EXPECT_NEAR(fill.r, 0.95, 0.03) << lang << " " << w;
            EXPECT_NEAR(fill.b, 0.78, 0.03) << lang << " " << w;
            // Same spot on the disabled face. Its red must be lower by more than 0.1, so with a
            // fill of 0.95 it has to be below 0.85.
            Color dark = px(c.rect().x + 10, c.rect().y + 20);
            EXPECT_LT(dark.r, fill.r - 0.1) << lang << " " << w;
            // The rim is in the rarity colour.
            Color rim = px(r.x + r.w / 2, r.y + 1.5);
            // Only the green part is compared with the rarity's ink, sampled 1.5 units below the
            // top edge at mid-width.
            EXPECT_NEAR(rim.g, UpgradeCard::rarity_ink("common").g, 0.08) << lang << " " << w;
        }
}
