// The interface's one-off bursts: made from the effects file, thinned by the platform's particle
// scale, left out under reduced flashing, and gone once their particles have died.
#include "ui/MenuBursts.hpp"
#include "content/GameContent.hpp"
#include "engine/DrawList.hpp"
#include "view/FxSettings.hpp"

#include <gtest/gtest.h>

namespace
{
const GameContent& shipped()
{
    static const GameContent content = GameContent::standard();
    return content;
}
} // namespace

TEST(MenuBursts, ParticleScaleAndReducedFlashingDecideWhatShows)
{
    const Json& fx = shipped().fx;
    // Read from the effects data, so the expected counts follow when the effect is retuned.
    const int amount = fx["effects"]["new_best"]["amount"].get<int>();
    struct Case
    {
        const char* effect;
        double particle_scale;
        bool reduced_flashing;
        size_t particles; // 0: nothing shows
    };
    // The half is an integer division, so the expected count for an odd amount is rounded down: 15
    // would give 7.
    const Case cases[] = {
        {"new_best", 1.0, false, size_t(amount)},
        {"new_best", 0.5, false, size_t(amount / 2)},
        // Never fewer than one on a platform that wants very few.
        {"new_best", 0.001, false, 1},
        {"new_best", 1.0, true, 0},
        {"no_such_effect", 1.0, false, 0},
    };
    for (const Case& c : cases)
    {
        FxSettings settings;
        settings.particle_scale = c.particle_scale;
        settings.set_reduced_flashing(c.reduced_flashing);
        MenuBursts bursts(fx, settings);
        // The return value and the live list must agree: true with one live burst, or false with
        // none, both for reduced flashing and for an unknown effect name.
        EXPECT_EQ(bursts.burst(c.effect, {100, 50}), c.particles > 0) << c.effect << " " << c.particle_scale;
        ASSERT_EQ(bursts.live().size(), c.particles > 0 ? 1u : 0u);
        if (c.particles > 0)
        {
            EXPECT_EQ(bursts.live()[0]->particle_count(), c.particles) << c.particle_scale;
            EXPECT_EQ(bursts.live()[0]->origin(), (Vec2{100, 50}));
        }
        // The switch outlives this settings object, so it is turned off again before the next case
        // and the next test.
        settings.set_reduced_flashing(false);
    }
}

TEST(MenuBursts, ABurstDrawsOverTheInterfaceUntilItsParticlesHaveDied)
{
    FxSettings settings;
    MenuBursts bursts(shipped().fx, settings);
    ASSERT_TRUE(bursts.burst("button_press", {20, 20}));
    ASSERT_TRUE(bursts.burst("city_transition", {320, 180}));
    DrawList list;
    bursts.draw(list);
    ASSERT_FALSE(list.empty());
    for (const DrawList::Item* item : list.sorted())
        EXPECT_EQ(item->layer, MenuBursts::LAYER);

    const double press_s = shipped().fx["effects"]["button_press"]["lifetime"].get<double>();
    const double city_s = shipped().fx["effects"]["city_transition"]["lifetime"].get<double>();
    // The steps below rely on the two lifetimes differing, so that one burst can end while the
    // other still runs.
    ASSERT_LT(press_s, city_s);
    // Just past the shorter life: button_press is dropped and city_transition stays.
    bursts.update(press_s + 0.01);
    EXPECT_EQ(bursts.live().size(), 1u);
    // The longer burst has now run for press_s + 0.01 + city_s in all, which is past its own
    // lifetime.
    bursts.update(city_s);
    EXPECT_TRUE(bursts.live().empty());
    // Emptied first, or the items from the earlier draw would still be in the list and hide
    // whether the second draw added any.
    list.clear();
    bursts.draw(list);
    EXPECT_TRUE(list.empty());
}
