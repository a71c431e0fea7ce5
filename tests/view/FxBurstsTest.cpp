/*
 * Tests particle bursts and the screen shake against effect data that each test writes itself. Fx
 * binds FxBursts to that data and a fixture level; events or direct calls then start bursts and
 * shakes, and advance() moves them in steps of 1/60 s. The settings object is changed after
 * construction and still takes effect, so the bursts read it when a shake starts or moves, not
 * when they are built. Emitters are also made alone through FxBursts::make(), where counts and
 * flight paths are checked without a level.
 */
#include "view/FxBursts.hpp"

#include "content/GameContent.hpp"
#include "engine/AssetCache.hpp"
#include "engine/DrawList.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "support/SimFixture.hpp"
#include "support/sdl/ShippedRoom.hpp"
#include "view/FxSettings.hpp"
#include "view/LaneStage.hpp"
#include "view/Proj.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// One complete effect. Amount and colours are parameters since the tests vary these two, down to
// no colours at all.
Json effect(int amount, Json colors = Json::array({"amber_3", "amber_1"}))
{
    return Json{{"amount", amount},  {"lifetime", 0.5},    {"dir", {0, -1}}, {"spread", 90},
                {"speed", {20, 40}}, {"gravity", {0, 50}}, {"size", 2},      {"colors", colors}};
}

// Bursts over the test catalogue with an effects file the test writes.
struct Fx
{
    explicit Fx(Json fx)
    {
        // The test's effects replace those of the fixture before bind(), which is when the bursts
        // receive the content.
        content = SimFixture::content();
        content.fx = std::move(fx);
        sim = SimFixture::level();
        bursts.bind(content, *sim);
    }
    void run(double seconds)
    {
        for (int i = 0; i < int(std::lround(seconds * 60.0)); ++i)
            bursts.advance(1.0 / 60.0);
    }

    AssetCache assets;
    GameContent content;
    // The stage and the settings come before the bursts that are built from them.
    LaneStage stage{SimFixture::content(), ShippedRoom::proj(), assets};
    FxSettings settings;
    std::unique_ptr<LevelSim> sim;
    FxBursts bursts{stage, settings};
};

// Offsets in the pattern are units, worth 1 px at low and 3 px at full: {2, -1} means 6 px right
// and 3 px up at full.
Json shaking(Json pattern, double duration_s = 0.4)
{
    return Json{
        {"shake", {{"low_px", 1.0}, {"full_px", 3.0}, {"pattern", pattern}, {"duration_s", duration_s}}},
        {"effects", {{"life_lost", effect(8)}}},
        {"anchors", {{"life_lost_y", 44}}}};
}
} // namespace

TEST(FxBursts, AShakeAlwaysComesBackToRestWhateverThePatternEndsOn)
{
    struct Case
    {
        const char* name;
        Json pattern;
        FxSettings::Shake setting;
        double unit;
    };
    // Patterns that end off zero are the hard ones: coming back to rest cannot be left to the last
    // offset. The single offset has no second step to glide to.
    const std::vector<Case> cases = {
        {"ends off zero, full", Json::array({{2, -1}, {-2, 1}, {1, 1}}), FxSettings::Shake::FULL, 3.0},
        {"ends off zero, low", Json::array({{2, -1}, {-2, 1}, {1, 1}}), FxSettings::Shake::LOW, 1.0},
        {"a single offset", Json::array({{3, 0}}), FxSettings::Shake::FULL, 3.0},
        {"ends at zero", Json::array({{1, 1}, {0, 0}}), FxSettings::Shake::FULL, 3.0},
    };
    for (const Case& c : cases)
    {
        Fx fx(shaking(c.pattern));
        fx.settings.shake = c.setting;
        fx.bursts.shake();
        ASSERT_TRUE(fx.bursts.shaking()) << c.name;
        double furthest = 0.0;
        // 24 ticks are 0.4 s, the whole default duration, so the largest offset is taken over the
        // full shake.
        for (int i = 0; i < 24; ++i)
        {
            fx.bursts.advance(1.0 / 60.0);
            const Vec2 o = fx.bursts.shake_offset();
            furthest = std::max({furthest, std::abs(o.x), std::abs(o.y)});
        }
        // The limit below is set by the widest pattern, {3, 0}: 3 units of 3 px are 9 px at full.
        EXPECT_GT(furthest, 0.0) << c.name;
        // Never further than the pattern's largest offset in the player's unit.
        EXPECT_LE(furthest, 3.0 * c.unit + 1e-9) << c.name;
        // Well past the duration, so a rounding rest in the summed ticks cannot keep the shake
        // alive.
        fx.run(1.0);
        EXPECT_FALSE(fx.bursts.shaking()) << c.name;
        EXPECT_EQ(fx.bursts.shake_offset(), (Vec2{0.0, 0.0})) << c.name;
    }
}

TEST(FxBursts, NoShakeWhenOffOrWhenTheDataGivesNothingToMoveThrough)
{
    struct Case
    {
        const char* name;
        Json fx;
        FxSettings::Shake setting;
    };
    // Each case takes away something different: the setting, the offsets, the time or the whole
    // section. The last also has no effects or anchors, and the event must still pass without
    // harm.
    const std::vector<Case> cases = {
        {"off", shaking(Json::array({{1, 1}})), FxSettings::Shake::OFF},
        {"empty pattern", shaking(Json::array()), FxSettings::Shake::FULL},
        {"no duration", shaking(Json::array({{1, 1}}), 0.0), FxSettings::Shake::FULL},
        {"no shake section", Json::object(), FxSettings::Shake::FULL},
    };
    for (const Case& c : cases)
    {
        Fx fx(c.fx);
        fx.settings.shake = c.setting;
        fx.bursts.on_event(SimEvent(SimEvents::LIFE_LOST).set("lane", 1).set("lives", 2));
        EXPECT_FALSE(fx.bursts.shaking()) << c.name;
        fx.bursts.advance(0.1);
        EXPECT_EQ(fx.bursts.shake_offset(), (Vec2{0.0, 0.0})) << c.name;
    }
}

TEST(FxBursts, ASecondShakeStartsOverFromRest)
{
    Fx fx(shaking(Json::array({{2, 0}, {-2, 0}, {2, 2}})));
    fx.settings.shake = FxSettings::Shake::FULL;
    fx.bursts.shake();
    // A quarter of the way through the 0.4 s, so the second shake cuts into a running one.
    fx.run(0.1);
    fx.bursts.shake();
    // Started again: the first step glides out from rest.
    fx.bursts.advance(1.0 / 60.0);
    EXPECT_LT(std::abs(fx.bursts.shake_offset().x), 3.0);
    fx.run(0.5);
    EXPECT_EQ(fx.bursts.shake_offset(), (Vec2{0.0, 0.0}));
}

TEST(FxBursts, ParticleCountsFollowTheLimitAndThePlatformScale)
{
    struct Case
    {
        int amount;
        int max_particles;
        double scale;
        size_t expected;
    };
    // The limit applies before the scale: 500 is cut to 64 and then halved to 32. Scaling first
    // would give 250, cut to 64. The last three rows come out below one particle, and are raised
    // to 1 so that an effect still shows.
    for (const Case& c : std::vector<Case>{{500, 64, 1.0, 64},
                                           {500, 64, 0.5, 32},
                                           {10, 64, 1.0, 10},
                                           {1, 64, 0.1, 1},
                                           {0, 64, 1.0, 1},
                                           {20, 0, 1.0, 1}})
    {
        auto e = FxBursts::make(effect(c.amount), c.max_particles, c.scale, 1);
        ASSERT_TRUE(e);
        e->restart({100, 100});
        EXPECT_EQ(e->particle_count(), c.expected)
            << c.amount << " of " << c.max_particles << " at " << c.scale;
    }
    // An effect without colours still bursts, in white.
    auto bare = FxBursts::make(effect(5, Json::array()), 64, 1.0, 1);
    bare->restart({0, 0});
    DrawList list;
    bare->draw(list, 0);
    // Each of the 5 particles is one item in the draw list.
    EXPECT_EQ(list.size(), 5u);
}

TEST(FxBursts, PoolsTakeTurnsAndAPoolOfZeroStillFires)
{
    for (int pool : {3, 0})
    {
        Fx fx(Json{{"pool_per_effect", pool}, {"effects", {{"correct", effect(4)}}}});
        // The bursts are at x = 0, 10, 20 and 30. With three emitters the fourth comes round to
        // the first; a pool of 0 becomes one emitter that takes them all. Both ways emitter 0 ends
        // at 30.
        for (int i = 0; i < 4; ++i)
            fx.bursts.burst("correct", {double(10 * i), 50.0});
        const auto* emitters = fx.bursts.pool("correct");
        ASSERT_TRUE(emitters);
        ASSERT_EQ(emitters->size(), pool > 0 ? 3u : 1u);
        // The fourth burst cut the oldest short and took its emitter.
        EXPECT_EQ((*emitters)[0]->origin(), (Vec2{30.0, 50.0})) << pool;
        EXPECT_TRUE((*emitters)[0]->running());
    }
    Fx fx(Json{{"effects", {{"correct", effect(4)}}}});
    // An unknown effect is ignored, and asking for its pool gives null rather than an empty pool.
    fx.bursts.burst("no_such_effect", {0, 0});
    EXPECT_EQ(fx.bursts.pool("no_such_effect"), nullptr);
}

TEST(FxBursts, EventsBurstWhereTheyHappened)
{
    Fx fx(Json{{"effects", {{"correct", effect(4)}, {"life_lost", effect(4)}}},
               {"anchors", {{"guest", {0, -20}}, {"life_lost_y", 44}}},
               {"shake", {{"low_px", 1}, {"full_px", 2}, {"pattern", {{1, 0}}}, {"duration_s", 0.2}}}});
    fx.settings.shake = FxSettings::Shake::LOW;
    fx.stage.place_vela(2, true);
    // A hit on a guest whose figure has already gone bursts at Vela.
    fx.bursts.on_event(
        SimEvent(SimEvents::DRINK_HIT).set("guest", 99).set("match", true).set("drink", "ale"));
    ASSERT_TRUE(fx.bursts.pool("correct"));
    // The origin is Vela's point exactly: the guest anchor of {0, -20} is not added to the
    // fallback.
    EXPECT_EQ((*fx.bursts.pool("correct"))[0]->origin(), fx.stage.vela.point());
    // A life lost without a lane (a missed target) shakes but bursts nothing.
    fx.bursts.on_event(SimEvent(SimEvents::LIFE_LOST).set("lane", -1).set("lives", 1));
    EXPECT_TRUE(fx.bursts.shaking());
    // A pool appears with the first burst of its effect, so null shows that nothing was fired,
    // although "life_lost" is in the data.
    EXPECT_EQ(fx.bursts.pool("life_lost"), nullptr);
}

TEST(FxBursts, TheSameSeedFliesTheSameWay)
{
    auto fly = [](uint64_t seed)
    {
        auto e = FxBursts::make(effect(12), 64, 1.0, seed);
        e->restart({50, 50});
        for (int i = 0; i < 10; ++i)
            e->advance(1.0 / 60.0);
        return e->positions();
    };
    auto a = fly(9), b = fly(9), c = fly(10);
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, without a tolerance: equal seeds run the same sums, so even the last bit
    // agrees.
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], b[i]);
    EXPECT_NE(a[0], c[0]);
}
