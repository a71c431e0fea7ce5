#include "engine/UiRoot.hpp"
#include "engine/Button.hpp"
#include "engine/Canvas.hpp"
#include "engine/HBox.hpp"
#include "engine/HeadlessWindow.hpp"
#include "engine/InputMap.hpp"
#include "engine/Label.hpp"
#include "engine/ModalLayer.hpp"
#include "engine/Panel.hpp"
#include "engine/Theme.hpp"
#include "engine/VBox.hpp"

#include <gtest/gtest.h>

namespace
{
// A screen of three buttons in a row and one below, at 1280 x 720 (logical 640 x 360).
struct Screen
{
    Screen() : root(Theme::standard())
    {
        root.set_window_size(1280, 720);
        auto& col = root.base().add<VBox>(8);
        auto& row = col.add<HBox>(6);
        for (const char* n : {"A", "B", "C"})
        {
            auto& b = row.add<Button>(n, [this, n] { presses.push_back(n); });
            b.name = n;
        }
        auto& d = col.add<Button>("D", [this] { presses.push_back("D"); });
        d.name = "D";
        root.update(0.0);
    }
    Control& get(const char* n) { return *root.find(n); }

    UiRoot root;
    std::vector<std::string> presses;
};
} // namespace

TEST(UiRoot, FocusFollowsExplicitNeighboursBeforeTheGeometricGuess)
{
    Screen s;
    Control& a = s.get("A");
    Control& b = s.get("B");
    Control& c = s.get("C");
    Control& d = s.get("D");
    // Geometry alone: right of A is B, down from B is D.
    ASSERT_TRUE(s.root.set_focus(&a));
    s.root.navigate(Control::Dir::RIGHT);
    EXPECT_EQ(s.root.focused(), &b);
    s.root.navigate(Control::Dir::DOWN);
    EXPECT_EQ(s.root.focused(), &d);

    // Explicit neighbours win: a closed ring A -> C -> D -> A to the right, D up to B.
    a.set_neighbour(Control::Dir::RIGHT, &c);
    c.set_neighbour(Control::Dir::RIGHT, &d);
    d.set_neighbour(Control::Dir::RIGHT, &a);
    d.set_neighbour(Control::Dir::UP, &b);
    struct Step
    {
        Control::Dir dir;
        Control* expect;
    };
    const Step steps[] = {{Control::Dir::RIGHT, &a}, {Control::Dir::RIGHT, &c}, {Control::Dir::RIGHT, &d},
                          {Control::Dir::UP, &b},    {Control::Dir::NEXT, &c},  {Control::Dir::PREV, &b}};
    s.root.set_focus(&d);
    for (const Step& st : steps)
    {
        s.root.navigate(st.dir);
        EXPECT_EQ(s.root.focused(), st.expect) << "after moving " << static_cast<int>(st.dir);
    }

    // A neighbour that is disabled or gone is skipped for the guess.
    static_cast<Button&>(c).disabled = true;
    s.root.set_focus(&a);
    s.root.navigate(Control::Dir::RIGHT);
    EXPECT_EQ(s.root.focused(), &b);
}

TEST(UiRoot, ButtonFreedFromItsOwnHandlerLivesUntilTheHandlerReturns)
{
    UiRoot root(Theme::standard());
    root.set_window_size(640, 360);
    auto& box = root.base().add<VBox>();
    bool after = false;
    Button* self = nullptr;
    Button& b = box.add<Button>("Rebuild");
    self = &b;
    std::vector<std::string> heard;
    root.on_button_pressed([&](Button& pressed) { heard.push_back(pressed.text()); });
    b.on_press = [&]
    {
        // The whole column is rebuilt from inside the press: the pressed button must stay
        // readable until its handler is done.
        box.remove_children();
        auto& fresh = box.add<Button>("Fresh");
        fresh.name = "fresh";
        after = self->text() == "Rebuild" && self->freed();
    };
    b.name = "old";
    root.update(0.0);
    root.set_focus(&b);
    EXPECT_TRUE(root.accept());
    EXPECT_TRUE(after);
    EXPECT_EQ(root.find("old"), nullptr);
    ASSERT_NE(root.find("fresh"), nullptr);
    EXPECT_EQ(root.focused(), nullptr) << "focus on a freed control is dropped";
    EXPECT_EQ(heard, std::vector<std::string>{"Rebuild"});
    // Under ASan a use after free of the old button would stop here.
    root.update(0.016);
}

TEST(UiRoot, ModalLayerTrapsFocusAndEveryClickAndGivesFocusBack)
{
    Screen s;
    Control& a = s.get("A");
    s.root.set_focus(&a);
    Control& layer = s.root.open_modal({0, 0, 0, 0.8});
    auto& panel = layer.add<Panel>();
    panel.h_align = Control::Align::CENTER;
    panel.v_align = Control::Align::CENTER;
    auto& row = panel.add<HBox>(12);
    bool answered = false;
    auto& yes = row.add<Button>("Yes", [&] { answered = true; });
    auto& no = row.add<Button>("No", [&] { layer.queue_free(); });
    yes.name = "Yes";
    no.name = "No";
    s.root.update(0.0);

    EXPECT_EQ(s.root.focused(), nullptr) << "focus below the layer is out of reach";
    EXPECT_FALSE(s.root.set_focus(&s.get("B")));
    EXPECT_TRUE(s.root.focus_first(s.root.top_layer()));
    EXPECT_EQ(s.root.focused(), &yes);
    for (Control::Dir d : {Control::Dir::UP, Control::Dir::DOWN, Control::Dir::LEFT, Control::Dir::NEXT,
                           Control::Dir::NEXT, Control::Dir::PREV})
    {
        s.root.navigate(d);
        ASSERT_TRUE(s.root.focused() == &yes || s.root.focused() == &no);
    }
    // A click on a button under the layer is caught by the layer.
    Vec2 under = s.get("A").centre() * s.root.scale();
    EXPECT_TRUE(s.root.pointer(Control::PointerPhase::DOWN, under, false));
    EXPECT_TRUE(s.root.pointer(Control::PointerPhase::UP, under, false));
    EXPECT_TRUE(s.presses.empty());
    EXPECT_FALSE(answered);
    // Cancel is swallowed by the layer even with no handler.
    EXPECT_TRUE(s.root.cancel());

    s.root.set_focus(&no);
    s.root.accept();
    s.root.update(0.0);
    EXPECT_FALSE(s.root.modal_open());
    EXPECT_EQ(s.root.focused(), &a) << "focus returns to where it was";
}

TEST(UiRoot, PointerPressFocusesAndMarksTheCause)
{
    Screen s;
    std::vector<std::pair<std::string, UiRoot::FocusCause>> moves;
    s.root.on_focus_changed([&](Control*, Control* to, UiRoot::FocusCause cause)
                            { moves.emplace_back(to ? to->name : "", cause); });
    Vec2 b = s.get("B").centre() * s.root.scale();
    s.root.pointer(Control::PointerPhase::DOWN, b, false);
    s.root.pointer(Control::PointerPhase::UP, b, false);
    s.root.navigate(Control::Dir::RIGHT);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], std::make_pair(std::string("B"), UiRoot::FocusCause::POINTER));
    EXPECT_EQ(moves[1], std::make_pair(std::string("C"), UiRoot::FocusCause::KEYS));
    EXPECT_EQ(s.presses, std::vector<std::string>{"B"});
    // Released outside the button: no press.
    Vec2 a = s.get("A").centre() * s.root.scale();
    s.root.pointer(Control::PointerPhase::DOWN, a, false);
    s.root.pointer(Control::PointerPhase::UP, {1279, 719}, false);
    EXPECT_EQ(s.presses.size(), 1u);
}

TEST(UiRoot, RenderedButtonAndFocusRingStandWhereLaidOut)
{
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 800}})
    {
        HeadlessWindow hw(w, h);
        ASSERT_TRUE(hw.ok()) << hw.error;
        UiRoot root(Theme::standard());
        root.set_window_size(w, h);
        auto& b = root.base().add<Button>("Go");
        b.name = "Go";
        b.h_align = Control::Align::CENTER;
        b.v_align = Control::Align::CENTER;
        b.min_size = {150, 40};
        root.update(0.0);
        root.set_focus(&b, UiRoot::FocusCause::KEYS);
        root.render(*hw.canvas, {0, 0, 0, 1});
        auto shot = hw.canvas->read_window();
        ASSERT_TRUE(shot);
        auto px = [&](double lx, double ly)
        {
            int x = static_cast<int>(lx * root.scale());
            int y = static_cast<int>(ly * root.scale());
            const uint8_t* p = shot->rgba().data() + (static_cast<size_t>(y) * shot->width() + x) * 4;
            return Color::from_bytes(p[0], p[1], p[2], p[3]);
        };
        Rect r = b.rect();
        EXPECT_NEAR(r.w, 150, 0.5);
        EXPECT_NEAR(r.x + r.w / 2, root.logical_size().x / 2, 1.0);
        const Theme& t = root.theme();
        Color fill = t.button("Button").normal.fill;
        Color inside = px(r.x + 12, r.y + r.h / 2);
        EXPECT_NEAR(inside.r, fill.r, 0.02) << w;
        EXPECT_NEAR(inside.b, fill.b, 0.02) << w;
        // The ring is drawn just outside the button in the focus colour.
        Color ring = px(r.x + r.w / 2, r.y - t.focus_ring_grow + t.focus_ring_width / 2);
        EXPECT_NEAR(ring.r, t.focus_ring.r, 0.08) << w;
        EXPECT_NEAR(ring.g, t.focus_ring.g, 0.08) << w;
        // Well away from the button the window stays clear.
        Color clear = px(r.x - 20, r.y - 20);
        EXPECT_LT(clear.r + clear.g + clear.b, 0.05);
        // Text was drawn: some pixel in the middle of the button is bright.
        bool lit = false;
        for (double dx = -10; dx <= 10 && !lit; dx += 0.5)
        {
            Color c = px(r.x + r.w / 2 + dx, r.y + r.h / 2);
            lit = c.r > 0.8 && c.g > 0.8;
        }
        EXPECT_TRUE(lit) << w;
    }
}

TEST(UiRoot, HeldDirectionRepeatsAfterADelayOnFrameTime)
{
    UiRoot root(Theme::standard());
    auto& col = root.base().add<VBox>(2);
    for (int i = 0; i < 8; ++i)
        col.add<Button>("B" + std::to_string(i)).name = "b" + std::to_string(i);
    root.update(0.0);
    InputMap input;
    input.bind_defaults();
    root.set_focus(root.find("b0"));
    auto index = [&] { return root.focused()->name; };
    input.inject("ui_down", true);
    root.read_actions(input);
    input.consume_presses();
    EXPECT_EQ(index(), "b1");
    // Frames of 0.1 s: nothing more until the delay is over, then one step per repeat interval
    // (at most one a frame).
    const char* expect[] = {"b1", "b1", "b1", "b2", "b3", "b4"};
    for (const char* e : expect)
    {
        root.update(0.1);
        root.read_actions(input);
        input.consume_presses();
        EXPECT_EQ(index(), e);
    }
    input.inject("ui_down", false);
    root.update(0.5);
    root.read_actions(input);
    EXPECT_EQ(index(), "b4");
}
