/*
 * Feeds simulation events to FeedbackCues and reads back the popups it raises and the clear bonus
 * it counts up. A tick here hands over the events and then syncs with the level, without stepping
 * it, so popup ages and the bonus count advance by the number of syncs. Texts come back as their
 * keys, which keeps the expectations free of any language.
 */
#include "view/FeedbackCues.hpp"

#include "content/GameContent.hpp"
#include "engine/AssetCache.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "support/SimFixture.hpp"
#include "support/sdl/ShippedRoom.hpp"
#include "view/LaneStage.hpp"
#include "view/Proj.hpp"

#include <gtest/gtest.h>

namespace
{
struct Cues
{
    // Runs after the members are built, so the level and the cues exist by the time they are
    // bound.
    Cues() { cues.bind(SimFixture::content(), *sim); }
    void tick(const std::vector<SimEvent>& events)
    {
        for (const SimEvent& e : events)
            cues.on_event(e);
        cues.sync(*sim);
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& p : cues.popups())
            out.push_back(p.text);
        return out;
    }

    AssetCache assets;
    LaneStage stage{SimFixture::content(), ShippedRoom::proj(), assets};
    std::unique_ptr<LevelSim> sim = SimFixture::level();
    // With no name to fill in, the key itself is the text, so the expected popups below can be
    // written as keys.
    FeedbackCues cues{stage, nullptr,
                      [](const std::string& key, const std::string& name, const std::string& value)
                      { return name.empty() ? key : key + " " + value; }};
};
} // namespace

TEST(FeedbackCues, EachOutcomeIsNamedWhereItHappened)
{
    struct Case
    {
        const char* name;
        std::vector<SimEvent> events;
        std::vector<std::string> popups;
    };
    // The whole list of popups is compared, so a case fails on an extra popup as well as on a
    // missing one. The points come from the score event that precedes the satisfied guest, and a
    // broken chain speaks up or stays silent by its `reason`.
    const std::vector<Case> cases = {
        {"a satisfied guest shows its points",
         {SimEvent(SimEvents::SCORE_CHANGED).set("gained", 50).set("score", 50),
          SimEvent(SimEvents::GUEST_SATISFIED).set("id", 3)},
         {"+50"}},
        {"a guest storming out is named",
         {SimEvent(SimEvents::GUEST_STORMED_OUT).set("id", 4).set("lane", 2)},
         {"game.stormed_out"}},
        {"a spill that breaks the chain says so",
         {SimEvent(SimEvents::SPILL).set("lane", 1),
          SimEvent(SimEvents::CHAIN_CHANGED).set("chain", 0).set("reason", "spill")},
         {"game.chain_broken"}},
        {"a wrong drink that breaks the chain says so",
         {SimEvent(SimEvents::DRINK_HIT).set("guest", 5).set("match", false),
          SimEvent(SimEvents::CHAIN_CHANGED).set("chain", 0).set("reason", "wrong_drink")},
         {"game.chain_broken"}},
        {"a chain lost with a life is the life's to tell",
         {SimEvent(SimEvents::CHAIN_CHANGED).set("chain", 0).set("reason", "life_lost")},
         {}},
        {"an uncharged house move says not yet",
         {SimEvent(SimEvents::HOUSE_NOT_READY).set("move", "anchor_tray")},
         {"hud.not_ready"}},
        {"a level without a move stays quiet", {SimEvent(SimEvents::HOUSE_NOT_READY).set("move", "")}, {}},
    };
    for (const Case& c : cases)
    {
        // New cues for each case, or the popups of the last one would still be up.
        Cues cues;
        cues.tick(c.events);
        EXPECT_EQ(cues.texts(), c.popups) << c.name;
    }
}

TEST(FeedbackCues, PopupsFadeOnSimulationTimeAndTheClearBonusCountsUp)
{
    Cues c;
    c.tick({SimEvent(SimEvents::GUEST_STORMED_OUT).set("id", 1)});
    // The cast cuts off any fraction of a tick, and the one added makes up for it.
    for (int i = 0; i < int(FeedbackCues::POPUP_S * 60.0) + 1; ++i)
        c.tick({});
    EXPECT_TRUE(c.cues.popups().empty());

    // The bonus is the score minus this saved value, so it has to be saved before the 600 are
    // added; afterwards the difference would be 0.
    c.sim->score_before_clear_bonus = c.sim->scoring->score;
    c.sim->scoring->score += 600;
    c.tick({SimEvent(SimEvents::LEVEL_CLEARED).set("score", c.sim->scoring->score)});
    EXPECT_EQ(c.cues.bonus_total(), 600);
    EXPECT_LT(c.cues.bonus_shown(), 600);
    for (int i = 0; i < 30; ++i)
        c.tick({});
    // About half a second in, the count is near the middle of 600. The wide limits leave the exact
    // pace open but rule out a jump to the end.
    EXPECT_GT(c.cues.bonus_shown(), 200);
    EXPECT_LT(c.cues.bonus_shown(), 400);
    for (int i = 0; i < 60; ++i)
        c.tick({});
    EXPECT_EQ(c.cues.bonus_shown(), 600);
}
