#include "content/GameContent.hpp"
#include "engine/DrawList.hpp"
#include "engine/HeadlessWindow.hpp"
#include "sim/LevelSim.hpp"
#include "sim/UpgradeEffects.hpp"
#include "view/GameView.hpp"
#include "view/Proj.hpp"

#include <gtest/gtest.h>

namespace
{
Color pixel(const Picture& pic, int x, int y)
{
    const uint8_t* p = pic.rgba().data() + (static_cast<size_t>(y) * pic.width() + x) * 4;
    return Color::from_bytes(p[0], p[1], p[2], p[3]);
}

// Pixels in a box around `at` that differ between two frames.
int changed(const Picture& a, const Picture& b, Vec2 at, int half_w, int up, int down)
{
    int n = 0;
    for (int y = static_cast<int>(at.y) - up; y <= static_cast<int>(at.y) + down; ++y)
        for (int x = static_cast<int>(at.x) - half_w; x <= static_cast<int>(at.x) + half_w; ++x)
            n += pixel(a, x, y) == pixel(b, x, y) ? 0 : 1;
    return n;
}
} // namespace

TEST(GameViewFrame, ALevelInProgressShowsRoomBartenderAndDrinkWhereTheProjectionPutsThem)
{
    HeadlessWindow hw(640, 360);
    ASSERT_TRUE(hw.ok()) << hw.error;
    GameContent content = GameContent::standard();
    std::vector<std::string> errors;
    auto proj = Proj::load(Proj::default_path(), content.t_num("geometry", "danger_x"),
                           content.t_num("geometry", "guest_entry_x"), errors);
    ASSERT_TRUE(proj) << errors.front();

    // A level without arrivals, so nothing but the bartender and her drink moves in the room.
    const Defs::LevelDef* level = content.level("canal_1");
    ASSERT_NE(level, nullptr);
    SpawnPlan empty;
    empty.total_guests = 100;
    AssetCache assets;
    GameView view(content, *proj, assets);
    view.start(std::make_unique<LevelSim>(
        content, LevelSetup::make(*level, "standard", "K7Q2-M9XD", content.tuning), std::move(empty)));
    bool serve = false;
    view.input_router().is_just_pressed = [&](const std::string& a) { return serve && a == "serve_1"; };
    for (int i = 0; i < 30; ++i)
    {
        serve = i == 10;
        view.fixed_update(view.sim->dt);
        view.frame_update(view.sim->dt, 1.0);
    }
    int lane = view.sim->vela_lane;
    ASSERT_EQ(view.sim->lanes[lane].drinks.size(), 1u);
    double x = view.sim->lanes[lane].drinks[0].x;
    ASSERT_GT(x, 100.0); // well up the counter, clear of her

    DrawList frame;
    view.draw(frame);
    hw.canvas->draw(frame);
    auto shot = hw.canvas->read_playfield();
    // The same room with only its picture and counters: what the frame must add to.
    DrawList bare;
    std::string dir = LaneStage::room_dir(level->bar);
    auto room = LaneStage::room_layer(dir + "/room.png", true);
    ASSERT_TRUE(room);
    bare.picture_at(0, *room, {0, 0});
    std::vector<std::shared_ptr<Picture>> counters;
    for (int l = 0; l < 4; ++l)
    {
        counters.push_back(LaneStage::room_layer(dir + "/counter" + std::to_string(l) + ".png", true));
        ASSERT_TRUE(counters.back());
        bare.picture_at(6, *counters.back(), {0, 0});
    }
    hw.canvas->draw(bare);
    auto plain = hw.canvas->read_playfield();
    ASSERT_TRUE(shot && plain);

    // The room: a floor corner far from everything shows the room picture's own colour.
    auto room_only = [&]
    {
        DrawList l;
        l.picture_at(0, *room, {0, 0});
        hw.canvas->draw(l);
        return hw.canvas->read_playfield();
    }();
    for (Vec2 p : {Vec2{20, 350}, Vec2{620, 340}, Vec2{90, 60}})
        EXPECT_EQ(pixel(*shot, static_cast<int>(p.x), static_cast<int>(p.y)),
                  pixel(*room_only, static_cast<int>(p.x), static_cast<int>(p.y)))
            << p.x << "," << p.y;

    // The bartender stands on her lane's spot: the figure covers the room right above it, and
    // nothing of her shows at another lane's spot.
    Vec2 her = proj->vela(lane);
    EXPECT_GT(changed(*shot, *plain, her, 6, 40, 0), 60);
    EXPECT_EQ(changed(*shot, *plain, proj->vela((lane + 2) % 4), 4, 30, -4), 0);

    // The drink sits on the counter top where the projection puts it (drawn one tick behind), and
    // above the counter further on only her lane's strip shows, a few pixels on the top's line.
    Vec2 drink = proj->top(lane, x);
    EXPECT_GT(changed(*shot, *plain, drink, 5, 12, 1), 10);
    EXPECT_EQ(changed(*shot, *plain, proj->top(lane, x + 200.0) + Vec2{0.0, -8.0}, 3, 4, -2), 0);
    // Her lane is marked along its counter; a lane beside it is not.
    const int other = lane == 0 ? 1 : lane - 1;
    EXPECT_GT(changed(*shot, *plain, proj->top(lane, x + 200.0), 3, 8, -2), 0);
    EXPECT_EQ(changed(*shot, *plain, proj->top(other, x + 200.0), 3, 8, -2), 0);
}

TEST(GameViewFrame, ShelfIconsAndTheHelperBotShowWhereTheyBelong)
{
    HeadlessWindow hw(640, 360);
    ASSERT_TRUE(hw.ok()) << hw.error;
    GameContent content = GameContent::standard();
    std::vector<std::string> errors;
    auto proj = Proj::load(Proj::default_path(), content.t_num("geometry", "danger_x"),
                           content.t_num("geometry", "guest_entry_x"), errors);
    ASSERT_TRUE(proj) << errors.front();
    const Defs::LevelDef* level = content.level("canal_1");
    ASSERT_NE(level, nullptr);

    // The same quiet room twice: once as a run with cards, relics and the helper bot, once bare.
    auto frame = [&](bool held, int& bot_lane)
    {
        LevelSetup setup = LevelSetup::make(*level, "standard", "K7Q2-M9XD", content.tuning);
        if (held)
        {
            setup.handlers["helper_bot"] = Json{{"level", 1}, {"params", {{"every_s", 3.0}}}};
            setup.shelf = {"upg_helper_bot", "upg_quick_hands", "relic_brass_bell"};
        }
        SpawnPlan empty;
        empty.total_guests = 100;
        AssetCache assets;
        GameView view(content, *proj, assets);
        view.start(std::make_unique<LevelSim>(content, setup, std::move(empty)));
        view.fixed_update(view.sim->dt);
        view.frame_update(view.sim->dt, 1.0);
        bot_lane = view.sim->effects ? view.sim->effects->bot_lane : -1;
        DrawList list;
        view.draw(list);
        hw.canvas->draw(list);
        return hw.canvas->read_playfield();
    };
    int bot_lane = -1, no_bot = -1;
    auto shot = frame(true, bot_lane);
    auto plain = frame(false, no_bot);
    ASSERT_TRUE(shot && plain);
    ASSERT_GE(bot_lane, 0);
    EXPECT_EQ(no_bot, -1);

    // Three icons of 16 x 16 on the back shelf, centred on the room.
    for (double x : {320.0 - 19.0, 320.0, 320.0 + 19.0})
        EXPECT_GT(changed(*shot, *plain, {x, 274.0}, 6, 6, 6), 40) << x;
    // The bot stands beside its lane's bartender spot, at her scale.
    const Vec2 at = proj->vela(bot_lane) + Vec2{18.0, -16.0};
    const double h = 32.0 * 1.25 * proj->vela_scale(bot_lane) / 2.0;
    EXPECT_GT(changed(*shot, *plain, {at.x, at.y - h / 2.0}, int(h / 3.0), int(h / 3.0), int(h / 3.0)), 30);
}
