// The main menu's decorations: the logo bobs, except for players who asked for reduced flashing.
#include "ui/MainMenu.hpp"
#include "content/ResourceRoot.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "run/SeedCodec.hpp"
#include "services/Achievements.hpp"
#include "services/RunState.hpp"
#include "services/SaveSystem.hpp"
#include "sim/Pcg32.hpp"
#include "support/TempDir.hpp"
#include "view/Blink.hpp"
#include "view/FxSettings.hpp"

#include <gtest/gtest.h>

namespace
{
// Loaded on the first call and reused, so both passes of the test share one content object that
// outlives what they build.
const GameContent& shipped()
{
    static const GameContent content = GameContent::standard();
    return content;
}

// Reduced flashing as a player set it, switched back when the test ends.
struct ReducedFlashing
{
    explicit ReducedFlashing(bool on) { settings.set_reduced_flashing(on); }
    // The menu is never handed this object, so the switch has to reach it through state that
    // outlives one FxSettings. Left on, it would carry over into later tests.
    ~ReducedFlashing() { settings.set_reduced_flashing(false); }
    FxSettings settings;
};
} // namespace

TEST(MainMenu, TheLogoBobsUnlessFlashingIsReduced)
{
    for (bool reduced : {false, true})
    {
        // Declared first and so destroyed last: the setting stays put until the menu and its
        // services are gone.
        ReducedFlashing flashing(reduced);
        TempDir dir;
        SaveSystem save(dir.path() + "/user");
        Achievements achievements(save, shipped(), [] { return std::int64_t{1}; });
        RunState runs(save, achievements, shipped(),
                      []
                      {
                          // A new generator with the same start on every call, so the seed handed
                          // out is always the same.
                          Pcg32 rng(7);
                          return SeedCodec::random_seed(rng);
                      });
        Translations texts;
        std::vector<std::string> errors;
        texts.load_dir(ResourceRoot::data_dir() + "/text", errors);
        UiRoot ui(Theme::standard());
        ui.set_window_size(1280, 720);
        UiServices s;
        s.texts = &texts;
        auto& menu =
            ui.base().add<MainMenu>(s, MainMenu::Parts{shipped(), save, runs, nullptr, {}, {}, "test"});
        ui.update(0.0);
        Control* logo = menu.find("title");
        ASSERT_TRUE(logo);
        double highest = 0.0;
        // 120 frames of 1/30 s give the logo four seconds to move.
        for (int frame = 0; frame < 120; ++frame)
        {
            ui.update(1.0 / 30.0);
            // Y grows downwards, so a logo raised by 3 has an offset of -3 and counts as 3.
            // Starting from 0, downward offsets are ignored.
            highest = std::max(highest, -logo->visual_offset.y);
        }
        if (reduced)
            EXPECT_EQ(highest, 0.0);
        else
            EXPECT_GT(highest, 1.0);
    }
}
