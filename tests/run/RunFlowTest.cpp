/*
 * Drives a run through its steps and checks what each decision changes and when it is refused. The
 * flow holds the current step and its offers, while the run inside it holds what lasts: lives,
 * tips, cards and the place on the route. A shift goes from choose through level_setup and
 * finish_level to a reward, a finale puts a relic pick before that, and leaving the reward moves
 * to the next slot. The tables near the end try each decision in each step, using comparisons of
 * the whole state to show that a refusal leaves no trace.
 */
#include "run/RunFlow.hpp"
#include "run/Relics.hpp"
#include "run/RewardRoller.hpp"
#include "run/RunUpgrades.hpp"
#include "run/Shop.hpp"
#include "sim/RngStreams.hpp"
#include "sim/SpawnDirector.hpp"

#include "support/LogCapture.hpp"
#include "support/RunFixture.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using Step = RunFlow::Step;

namespace
{
// Makes the result of a level. The lives are those left at its end, not those lost. The score,
// charge and guest count are fixed, and the tests below expect these same numbers in the run.
LevelOutcome outcome(bool cleared, int lives, int tips = 10)
{
    LevelOutcome out;
    out.cleared = cleared;
    out.lives = lives;
    out.score = 50;
    out.tips = tips;
    out.house_charge = 3.5;
    out.guests_satisfied = 4;
    return out;
}

// Gives a reference into the flow's own map, so that a test can plant a curse on a node. The
// numbers are used as indices without a range check.
RouteNode& node(RunFlow& flow, int city, int slot, int n)
{
    return flow.run.map[static_cast<size_t>(city)][static_cast<size_t>(slot)][static_cast<size_t>(n)];
}
} // namespace

TEST(RunFlow, StartTakesLivesTipsAndCardsFromDifficultyAndPack)
{
    struct Case
    {
        const char* difficulty;
        const char* pack;
        int lives, max_lives, tips, c_add;
    };
    // On standard the pack adds one life, one to the maximum, 7 tips and two levels of c_add. Hard
    // starts with one life less and a maximum one lower.
    for (const Case& k : {Case{"standard", "", 3, 5, 0, 0}, Case{"standard", "sturdy", 4, 6, 7, 2},
                          Case{"hard", "", 2, 4, 0, 0}})
    {
        RunFlow flow = RunFixture::start({{"difficulty", k.difficulty}, {"starter_pack", k.pack}});
        EXPECT_EQ(flow.step, Step::CHOOSE) << k.pack;
        EXPECT_EQ(flow.run.lives, k.lives) << k.difficulty << k.pack;
        EXPECT_EQ(flow.run.max_lives, k.max_lives) << k.difficulty << k.pack;
        EXPECT_EQ(flow.run.tips, k.tips) << k.pack;
        EXPECT_EQ(flow.run.upgrade_level("c_add"), k.c_add) << k.pack;
    }
    LogCapture log;
    // Unknown names do not stop a run from starting: the difficulty falls back to standard and the
    // pack to none.
    RunFlow odd = RunFixture::start({{"difficulty", "nightmare"}, {"starter_pack", "nothing"}});
    EXPECT_EQ(odd.run.difficulty, "standard");
    EXPECT_EQ(odd.run.starter_pack, "");
    EXPECT_TRUE(log.contains("nightmare"));
}

TEST(RunFlow, FreshShiftIgnoresTalentsAndSnapshotKeepsProfile)
{
    Json profile = {{"talents", {{"second_look", 1}}}, {"seen", {{"g", true}}}, {"first_run", true}};
    RunFlow flow = RunFixture::start({}, profile);
    // The one reroll comes from the second_look talent. The fresh shift below gets the same
    // profile and has none.
    EXPECT_EQ(flow.run.rerolls_left, 1);
    EXPECT_EQ(flow.run.snapshot["seen"], profile["seen"]);
    RunFlow fresh = RunFixture::start({{"fresh_shift", true}}, profile);
    EXPECT_EQ(fresh.run.rerolls_left, 0);
    EXPECT_TRUE(fresh.run.snapshot["talents"].empty());
    // The first run plays its first two levels at tutorial speed.
    std::optional<LevelSetup> setup = (flow.choose("canal_R1"), flow.level_setup());
    ASSERT_TRUE(setup);
    EXPECT_TRUE(setup->tutorial_speed);
    EXPECT_TRUE(setup->record_log);
    // What the profile has seen reaches the level by way of the run's snapshot.
    EXPECT_TRUE(setup->has_seen("g"));
}

TEST(RunFlow, StartingPickOffersCommonsAndEndsAtTheFirstSlot)
{
    Json profile = {{"talents", {{"house_special", 1}}}};
    RunFlow flow = RunFixture::start({}, profile);
    ASSERT_EQ(flow.step, Step::REWARD);
    EXPECT_TRUE(flow.start_pick);
    ASSERT_EQ(flow.offer.size(), 3u);
    for (const std::string& id : flow.offer)
        EXPECT_EQ(GameContent::record(RunFixture::content().upgrades, id)["rarity"], "common") << id;
    // A starting pick gives neither a reroll nor a bonus life, whatever the run holds.
    EXPECT_FALSE(flow.reroll());
    EXPECT_FALSE(flow.take_bonus_life());
    // The starting pick is no slot of the route: advancing past it would skip the first slot.
    EXPECT_FALSE(flow.advance());
    EXPECT_EQ(flow.step, Step::REWARD);
    EXPECT_EQ(flow.run.slot_index, 0);
    EXPECT_TRUE(flow.start_pick);

    // A copy, so that skipping and picking can both be tried from the same open pick.
    RunFlow skipped = flow;
    EXPECT_TRUE(skipped.skip());
    EXPECT_EQ(skipped.step, Step::CHOOSE);
    EXPECT_EQ(skipped.run.slot_index, 0);
    EXPECT_EQ(skipped.run.tips, 0);
    EXPECT_TRUE(skipped.offer.empty());

    // Copied out of the offer, because the id is still needed after the pick has been made.
    std::string card = flow.offer[1];
    EXPECT_TRUE(flow.pick(card));
    EXPECT_EQ(flow.run.upgrade_level(card), 1);
    EXPECT_EQ(flow.step, Step::CHOOSE);
    EXPECT_EQ(flow.run.slot_index, 0);
    EXPECT_FALSE(flow.start_pick);
}

TEST(RunFlow, LevelSetupCarriesTheRunIntoTheLevel)
{
    RunFlow flow = RunFixture::start({{"starter_pack", "sturdy"}});
    flow.run.relics = {"rel_life"};
    flow.run.house_charge = 1.0;
    ASSERT_TRUE(flow.choose("canal_R1"));
    std::optional<LevelSetup> setup = flow.level_setup();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->node_id, "canal_R1");
    EXPECT_EQ(setup->level.id, "canal_r1");
    EXPECT_EQ(setup->lives, 4);
    EXPECT_EQ(setup->house_move, "bell");
    // Half the charge is needed for a move, and the shares given by relic and pack are reckoned
    // from that smaller amount.
    EXPECT_DOUBLE_EQ(setup->house_charge_scale, 0.5);
    // The relic's 50 % beats the pack's 40 %: 10 charge x 0.5 scale x 50 %.
    EXPECT_DOUBLE_EQ(setup->house_charge, 2.5);
    // Base 1.0 + 0.5 x 2 from the card, then x 2 from the relic.
    EXPECT_DOUBLE_EQ(setup->stats.at("knockback_px"), 4.0);
    // Cards come before relics, each with its own prefix. c_add is held at level 2 and still
    // appears once.
    EXPECT_EQ(setup->shelf, (std::vector<std::string>{"upg_c_add", "relic_rel_life"}));
    // level_setup is more than a query: it marks the level as in progress, which a saved run
    // relies on to come back to it.
    EXPECT_TRUE(flow.run.level_in_progress);
    EXPECT_EQ(flow.run.last_level_id, "canal_r1");

    // A larger carried charge stays.
    flow.run.house_charge = 7.0;
    // Asking again during the level is allowed and reads the run afresh. The relic's share acts as
    // a lower bound and is not added on top: the charge stays 7.0 and does not become 9.5.
    EXPECT_DOUBLE_EQ(flow.level_setup()->house_charge, 7.0);
}

TEST(RunFlow, ClearedLevelAddsTipsWithCardsAndRelics)
{
    RunFlow flow = RunFixture::start();
    // The order of the two effects matters. The card's 5 is added before the relic multiplies,
    // which gives 18; multiplying first would give 10 x 1.2 + 5 = 17.
    flow.run.set_upgrade_level("c_add", 1);
    flow.run.relics = {"rel_tips"};
    ASSERT_TRUE(flow.choose("canal_R1"));
    ASSERT_TRUE(flow.level_setup());
    ASSERT_TRUE(flow.finish_level(outcome(true, 3, 10)));
    // (10 + 5) x 1.2
    EXPECT_EQ(flow.run.tips, 18);
    EXPECT_EQ(flow.last_level["tips"], 18);
    EXPECT_EQ(flow.last_level["node"], "canal_R1");
    EXPECT_EQ(flow.last_level["cleared"], true);
    EXPECT_EQ(flow.run.levels_cleared, 1);
    EXPECT_EQ(flow.run.score, 50);
    EXPECT_EQ(flow.run.guests_satisfied, 4);
    // The charge left at the end of the level replaces the one in the run and is carried on.
    EXPECT_DOUBLE_EQ(flow.run.house_charge, 3.5);
    EXPECT_FALSE(flow.run.level_in_progress);
    EXPECT_EQ(flow.step, Step::REWARD);
    EXPECT_EQ(flow.offer.size(), 3u);
}

TEST(RunFlow, FailedLevelEndsTheRunLosesTipsAndStillSpendsSingleUseCards)
{
    RunFlow flow = RunFixture::start();
    flow.run.set_upgrade_level("c_cons", 1);
    ASSERT_TRUE(flow.choose("canal_R1"));
    // This call also starts the level, and without it finish_level would be refused. The
    // single-use card still lends its handler here, as it has not been spent.
    EXPECT_EQ(flow.level_setup()->handlers.count("bouncers_nod"), 1u);
    ASSERT_TRUE(flow.finish_level(outcome(false, 0, 40)));
    EXPECT_EQ(flow.step, Step::RESULTS);
    EXPECT_TRUE(flow.run.ended);
    EXPECT_FALSE(flow.run.won);
    EXPECT_EQ(flow.run.tips, 0);
    // No loss was reported during the level, so finish_level itself counts the drop from 3 lives
    // to 0.
    EXPECT_EQ(flow.run.lives_lost, 3);
    EXPECT_TRUE(flow.run.consumed["c_cons"]);
    // A spent card stays among the upgrades. The consumed list is what keeps its handler out of
    // later levels.
    EXPECT_TRUE(
        RunUpgrades::handlers_for(RunFixture::content(), flow.run.upgrades, flow.run.consumed).empty());
    EXPECT_FALSE(flow.abandon());
}

TEST(RunFlow, FragileCurseLendsOneLifeAndLossesCountOnce)
{
    // The first number is the run's lives before the level, the second what the level starts with
    // under the curse, the third the losses inside it and the last the run's lives afterwards.
    struct Case
    {
        int lives;
        int setup_lives;
        int lost_in_level;
        int lives_after;
    };
    // With one life the curse takes nothing; a cleared level gives the lent life back.
    for (const Case& k : {Case{3, 2, 0, 3}, Case{3, 2, 1, 2}, Case{1, 1, 0, 1}})
    {
        RunFlow flow = RunFixture::start();
        RunFixture::walk_to(flow, 0, 3);
        // Planted by hand, since the curse drawn from the seed may be another one.
        node(flow, 0, 3, 0).curse = "fragile";
        flow.run.lives = k.lives;
        ASSERT_TRUE(flow.choose("canal_R3a"));
        std::optional<LevelSetup> setup = flow.level_setup();
        ASSERT_TRUE(setup);
        EXPECT_EQ(setup->lives, k.setup_lives) << k.lives;
        EXPECT_EQ(setup->fragile_taken, k.setup_lives < k.lives);
        // Traced for the middle case: the run has 3 lives, the curse holds one back and the level
        // starts with 2. One is lost, so the level ends with 1, the lent life returns and the run
        // has 2, with one loss counted.
        int level_lives = setup->lives - k.lost_in_level;
        if (k.lost_in_level)
        {
            EXPECT_TRUE(flow.on_life_lost(level_lives));
            // The same loss reported again changes nothing.
            EXPECT_FALSE(flow.on_life_lost(level_lives));
            // Quitting mid-level and continuing replays the level; the curse lends again.
            RunFlow again = RunFlow::resume(RunFixture::content(), flow.profile, flow.run);
            ASSERT_EQ(again.step, Step::LEVEL);
            setup = again.level_setup();
            // The loss was already in the run when it was resumed. The curse takes its one life
            // from the 2 that remain, so the level opens with the 1 it stood at.
            EXPECT_EQ(setup->lives, level_lives);
            // Goes on with the resumed flow, so the check below also proves that the loss is not
            // counted again when the level ends.
            flow = again;
            level_lives = setup->lives;
        }
        ASSERT_TRUE(flow.finish_level(outcome(true, level_lives)));
        EXPECT_EQ(flow.run.lives, k.lives_after) << k.lives << " lost " << k.lost_in_level;
        EXPECT_EQ(flow.run.lives_lost, k.lost_in_level);
        EXPECT_EQ(flow.last_level["lives"], k.lives_after);
    }
}

// A failed level under the curse loses the level's lives; the lent life goes with the run but was
// never the level's to lose, so it is not counted among the lives lost.
TEST(RunFlow, FragileCurseFailedLevelCountsOnlyTheLevelsLosses)
{
    // The count must come out the same whether the losses were reported one by one or first become
    // known from the outcome.
    for (bool reported : {true, false})
    {
        RunFlow flow = RunFixture::start();
        RunFixture::walk_to(flow, 0, 3);
        node(flow, 0, 3, 0).curse = "fragile";
        flow.run.lives = 3;
        ASSERT_TRUE(flow.choose("canal_R3a"));
        std::optional<LevelSetup> setup = flow.level_setup();
        ASSERT_TRUE(setup);
        ASSERT_EQ(setup->lives, 2);
        if (reported) // as the game reports them, one by one
        {
            EXPECT_TRUE(flow.on_life_lost(1));
            EXPECT_TRUE(flow.on_life_lost(0));
            // Zero lives were reported just before, so this is the same loss again and is not
            // counted.
            EXPECT_FALSE(flow.on_life_lost(0));
        }
        ASSERT_TRUE(flow.finish_level(outcome(false, 0)));
        EXPECT_EQ(flow.step, Step::RESULTS);
        EXPECT_EQ(flow.run.lives, 0) << "reported " << reported;
        // The run went from 3 lives to 0, but the level had just 2 to lose.
        EXPECT_EQ(flow.run.lives_lost, 2) << "reported " << reported;
    }
}

// How many cards a reward offers: the tuning's count, the wider menu's extra cards on the first
// reward of the run only, and the starter pack's extra cards in its city.
TEST(RunFlow, RewardOffersCountTheWiderMenuAndThePacksCityCards)
{
    // The last two numbers are the sizes of the first and second reward of the run.
    struct Case
    {
        const char* name;
        bool wider_menu;
        const char* pack;
        int first;
        int second;
    };
    // The tuning gives 3 cards, the wider menu adds 2 and the pack adds 1 in its city. Both
    // together make 3 + 2 + 1 = 6 at first and 3 + 1 = 4 afterwards.
    const std::vector<Case> cases = {
        {"plain", false, "", 3, 3},
        {"wider menu: the first reward only", true, "", 5, 3},
        {"pack with a card more in the canal", false, "sturdy", 4, 4},
        {"both", true, "sturdy", 6, 4},
    };
    for (const Case& c : cases)
    {
        Json profile = Json::object();
        if (c.wider_menu)
            profile["talents"] = {{"wider_menu", 1}};
        RunFlow flow = RunFixture::start({{"starter_pack", c.pack}}, profile);
        ASSERT_EQ(flow.step, Step::CHOOSE) << c.name;
        RunFixture::clear(flow, "canal_R1");
        EXPECT_EQ(flow.offer.size(), static_cast<size_t>(c.first)) << c.name;
        // Leaves the reward without taking a card, so the second offer is not changed by a card
        // picked from the first.
        ASSERT_TRUE(flow.skip());
        RunFixture::clear(flow, "canal_R2a");
        EXPECT_EQ(flow.offer.size(), static_cast<size_t>(c.second)) << c.name;
    }
}

// Rare stock swaps the rarity weights of every offer: with the fixture's, no common card at all.
TEST(RunFlow, RareStockDrawsFromItsOwnRarityWeights)
{
    RunFlow plain = RunFixture::start();
    EXPECT_EQ(plain.weights(),
              (std::map<std::string, double>{{"common", 70}, {"rare", 25}, {"very_rare", 5}}));
    // The talent replaces the table as a whole. With common at weight 0, the offer checked below
    // can hold no common card.
    RunFlow rare = RunFixture::start({}, {{"talents", {{"rare_stock", 1}}}});
    EXPECT_EQ(rare.weights(),
              (std::map<std::string, double>{{"common", 0}, {"rare", 50}, {"very_rare", 50}}));
    RunFixture::clear(rare, "canal_R1");
    ASSERT_FALSE(rare.offer.empty());
    for (const std::string& id : rare.offer)
        EXPECT_NE(GameContent::record(RunFixture::content().upgrades, id)["rarity"], "common") << id;
}

TEST(RunFlow, FinalesOpenRelicsThenTheRewardAndTheLastOneWins)
{
    RunFlow flow = RunFixture::start();
    RunFixture::walk_to(flow, 0, 4);
    RunFixture::clear(flow, "canal_R4");
    ASSERT_EQ(flow.step, Step::RELIC);
    EXPECT_EQ(flow.relic_offer.size(), 2u);
    EXPECT_EQ(flow.run.finales_cleared, 1);
    std::string relic = flow.relic_offer[0];
    // During a relic pick the ordinary pick is refused, even with an id that is on offer. Relics
    // go through their own call.
    EXPECT_FALSE(flow.pick(relic));
    EXPECT_FALSE(Relics::pick(flow, "rel_unknown"));
    EXPECT_TRUE(Relics::pick(flow, relic));
    EXPECT_EQ(flow.step, Step::REWARD);
    // The first pick has moved the flow on to the reward, so the same relic cannot be taken twice.
    EXPECT_FALSE(Relics::pick(flow, relic));
    // The finale's reward is guaranteed rare and offers one card more with "rel_cards".
    ASSERT_FALSE(flow.offer.empty());
    // Only the first card is checked, as the guarantee is for one card and not for the whole
    // offer.
    EXPECT_NE(GameContent::record(RunFixture::content().upgrades, flow.offer[0])["rarity"], "common");

    // Every relic held: the second finale goes straight to its reward.
    RunFixture::walk_to(flow, 1, 4);
    flow.run.relics = {"rel_cards", "rel_tips", "rel_life"};
    RunFixture::clear(flow, "neon_R4");
    EXPECT_EQ(flow.step, Step::REWARD);
    // The usual 3 cards and one more from "rel_cards", which the run now holds.
    EXPECT_EQ(flow.offer.size(), 4u);

    RunFixture::walk_to(flow, 2, 4);
    RunFixture::clear(flow, "dome_R4");
    // The last finale ends the run at once, with no reward to leave first.
    EXPECT_EQ(flow.step, Step::RESULTS);
    EXPECT_TRUE(flow.run.won);
    EXPECT_EQ(flow.run.finales_cleared, 3);
    // Four of the five slots in a city have a level, as the supply slot has none: 4 x 3 cities =
    // 12.
    EXPECT_EQ(flow.run.levels_cleared, 12);
}

TEST(RunFlow, AdvancingPastTheFinaleStartsTheNextCity)
{
    RunFlow flow = RunFixture::start();
    flow.run.set_upgrade_level("r_reroll", 2);
    RunFixture::walk_to(flow, 0, 4);
    // Emptied so that the count seen after the change of city can only come from the refill.
    flow.run.rerolls_left = 0;
    RunFixture::clear(flow, "canal_R4");
    Relics::pick(flow, flow.relic_offer[0]);
    // The charge survives the levels inside a city. The zero further down is therefore the work of
    // moving to the next city.
    EXPECT_GT(flow.run.house_charge, 0.0);
    // Skipping the finale's reward is what moves the run on. Until then it still stands in the
    // first city.
    ASSERT_TRUE(flow.skip());
    EXPECT_EQ(flow.run.city_index, 1);
    EXPECT_EQ(flow.run.slot_index, 0);
    EXPECT_EQ(flow.run.city(), "neon");
    EXPECT_DOUBLE_EQ(flow.run.house_charge, 0.0);
    // Two levels of r_reroll give two rerolls for the new city.
    EXPECT_EQ(flow.run.rerolls_left, 2);
    EXPECT_EQ(flow.step, Step::CHOOSE);
}

TEST(RunFlow, RerollsDrawFromTheirOwnStreams)
{
    RunFlow flow = RunFixture::start({}, {{"talents", {{"second_look", 1}}}});
    flow.run.rerolls_left = 2;
    RunFixture::clear(flow, "canal_R1");
    ASSERT_EQ(flow.step, Step::REWARD);
    // Works out an offer without the flow. The stream is named after the node and the rerolls
    // left, so the three offers use "canal_R1:2", "canal_R1:1" and "canal_R1:0". Each can be drawn
    // again from the seed alone, without repeating the ones before it.
    auto expected = [&flow](int rerolls_left)
    {
        Pcg32 rng =
            RngStreams::make(flow.run.seed_text, "rewards", "canal_R1:" + std::to_string(rerolls_left));
        return RewardRoller::roll(RunFixture::content(), flow.run, Json::object(), 3, false, flow.weights(),
                                  rng);
    };
    EXPECT_EQ(flow.offer, expected(2));
    ASSERT_TRUE(flow.reroll());
    EXPECT_EQ(flow.offer, expected(1));
    ASSERT_TRUE(flow.reroll());
    EXPECT_EQ(flow.offer, expected(0));
    // With none left the reroll is refused, and the count stays at 0 and does not turn negative.
    EXPECT_FALSE(flow.reroll());
    EXPECT_EQ(flow.run.rerolls_left, 0);
}

TEST(RunFlow, BonusLifeBelongsToTheBonusRewardOnly)
{
    RunFlow flow = RunFixture::start();
    RunFixture::walk_to(flow, 0, 3);
    // Set below the maximum, since at full lives the bonus life would be refused, as the last part
    // shows.
    flow.run.lives = 2;
    RunFixture::clear(flow, "canal_R3b");
    ASSERT_EQ(flow.step, Step::REWARD);
    EXPECT_TRUE(flow.offer_bonus_life);
    for (const std::string& id : flow.offer)
        EXPECT_NE(GameContent::record(RunFixture::content().upgrades, id)["rarity"], "common") << id;
    // Works on a copy, because the original goes on below to show what skipping does.
    RunFlow taken = flow;
    EXPECT_TRUE(taken.take_bonus_life());
    EXPECT_EQ(taken.run.lives, 3);
    EXPECT_EQ(taken.step, Step::CHOOSE);
    // Taking the life has closed the reward, so a second press finds nothing to take.
    EXPECT_FALSE(taken.take_bonus_life());

    // Skipping leaves the bonus life behind; the next reward does not offer it.
    ASSERT_TRUE(flow.skip());
    RunFixture::clear(flow, "canal_R4");
    Relics::pick(flow, flow.relic_offer[0]);
    EXPECT_FALSE(flow.offer_bonus_life);
    EXPECT_FALSE(flow.take_bonus_life());

    // At full lives the bonus life is refused.
    RunFlow full = RunFixture::start();
    RunFixture::walk_to(full, 0, 3);
    // Set after the walk, right before the level, so that the run enters the reward with no room
    // for another life.
    full.run.lives = full.run.max_lives;
    RunFixture::clear(full, "canal_R3b");
    EXPECT_FALSE(full.take_bonus_life());
    // The refusal costs nothing: the reward stays open and its cards can still be picked.
    EXPECT_EQ(full.step, Step::REWARD);
}

TEST(RunFlow, AHardShiftRewardForANewProfileIsNeverEmpty)
{
    // The fixture has one very rare card; once the run holds it a hard shift still offers cards.
    RunFlow flow = RunFixture::start();
    flow.run.set_upgrade_level("v_one", 1);
    RunFixture::walk_to(flow, 0, 3);
    RunFixture::clear(flow, "canal_R3a");
    ASSERT_EQ(flow.step, Step::REWARD);
    // The offer must have its full size, not merely one card, although a very rare card is already
    // held.
    EXPECT_EQ(flow.offer.size(), static_cast<size_t>(RunFixture::content().t_int("run", "reward_cards")));
}

TEST(RunFlow, GuestCountIsTheLevelsOwnPlanWithIntroPacks)
{
    // The shipped levels: their spawn plans and the intro packs of guests a new profile has not met.
    static const GameContent shipped = GameContent::standard();
    RunFlow flow = RunFlow::start(shipped, Json::object(), Json{{"seed", "TEST-RNA1"}});
    // No node has been chosen yet, so there is no level to count guests for.
    EXPECT_EQ(flow.guest_count(), 0);
    ASSERT_TRUE(flow.choose(flow.choices().front().id));
    // The state is taken before counting, to show that guest_count is a plain query. level_setup,
    // by contrast, changes the run.
    Json before = RunFixture::state(flow);
    int shown = flow.guest_count();
    // Counting starts nothing: the run is not yet in a level.
    EXPECT_EQ(RunFixture::state(flow), before);
    EXPECT_FALSE(flow.run.level_in_progress);
    std::optional<LevelSetup> setup = flow.level_setup();
    ASSERT_TRUE(setup);
    // The number shown before the level must be the one the spawn plan produces from the real
    // setup, intro packs included.
    EXPECT_EQ(shown, SpawnDirector::build(shipped, *setup).total_guests);
    // A setup made from the level alone sees every guest type as known and plans no intro packs.
    LevelSetup bare = LevelSetup::make(setup->level, setup->difficulty, setup->run_seed, shipped.tuning);
    EXPECT_FALSE(setup->seen_all);
    // The difference between the two plans is the intro packs. If it were zero, the equality above
    // would not show that they are counted.
    EXPECT_GT(shown, SpawnDirector::build(shipped, bare).total_guests);
}

TEST(RunFlow, ReputationCountsWholeGroupsOfGuestsAndLoyalty)
{
    RunFlow flow = RunFixture::start();
    // Nine levels at 10 each give 90 and two finales at 40 each give 80. The win and the guests
    // add their own parts.
    flow.run.levels_cleared = 9;
    flow.run.finales_cleared = 2;
    flow.run.won = true;
    flow.run.guests_satisfied = 80;
    Json parts = flow.reputation_parts();
    EXPECT_EQ(parts["guests"], 15);
    EXPECT_EQ(parts["win"], 100);
    EXPECT_EQ(flow.reputation(), 90 + 80 + 100 + 15);
    // Here the card serves as the loyalty factor of 1.5. The hard difficulty brings the other 1.5,
    // and both apply to the whole sum.
    flow.run.set_upgrade_level("v_one", 1);
    flow.run.difficulty = "hard";
    // 285 x 1.5 x 1.5 = 641.25
    EXPECT_EQ(flow.reputation(), 641);
    // The win part follows the flag alone, not the number of finales cleared.
    flow.run.won = false;
    EXPECT_EQ(flow.reputation_parts()["win"], 0);
}

// Level tips and reputation are sums times factors, rounded to the nearest whole number: a player
// owed 9.6 tips gets 10, never the 9 a cut-off would leave, and halves go up.
TEST(RunFlow, LevelTipsAndReputationRoundToTheNearest)
{
    struct TipCase
    {
        int level_tips;
        int expected; // (tips + 5 from c_add) x 1.2 from rel_tips
    };
    // The cases lie on both sides of a half: (3 + 5) x 1.2 = 9.6 gives 10 and (2 + 5) x 1.2 = 8.4
    // gives 8. Rounding up throughout would fail the second, cutting off the first. With no tips
    // from the level, the card's 5 still count and give 6.
    for (const TipCase& c : {TipCase{3, 10}, TipCase{2, 8}, TipCase{10, 18}, TipCase{0, 6}})
    {
        RunFlow flow = RunFixture::start();
        flow.run.set_upgrade_level("c_add", 1);
        flow.run.relics = {"rel_tips"};
        ASSERT_TRUE(flow.choose("canal_R1"));
        ASSERT_TRUE(flow.level_setup());
        ASSERT_TRUE(flow.finish_level(outcome(true, 3, c.level_tips)));
        EXPECT_EQ(flow.run.tips, c.expected) << c.level_tips;
        EXPECT_EQ(flow.last_level["tips"], c.expected) << c.level_tips;
    }
    struct RepCase
    {
        int levels;
        const char* difficulty;
        bool loyalty;
        int expected;
    };
    // The case of 22.5 is the telling one: rounding halves to the even number would give 22, not
    // 23. For 67.5 both ways give 68.
    for (const RepCase& c : {RepCase{3, "hard", true, 68},       // 30 x 1.5 x 1.5 = 67.5
                             RepCase{1, "hard", true, 23},       // 22.5
                             RepCase{1, "hard", false, 15},      // 15
                             RepCase{7, "standard", true, 105}}) // 70 x 1.5
    {
        RunFlow flow = RunFixture::start();
        flow.run.levels_cleared = c.levels;
        flow.run.difficulty = c.difficulty;
        if (c.loyalty)
            flow.run.set_upgrade_level("v_one", 1);
        EXPECT_EQ(flow.reputation(), c.expected) << c.levels << " " << c.difficulty;
    }
}

TEST(RunFlow, UnknownNodeIsRefusedAndLogged)
{
    RunFlow flow = RunFixture::start();
    LogCapture log;
    Json before = RunFixture::state(flow);
    // The node exists on the route but lies in a later slot, so it is refused for its place and
    // not for its name.
    EXPECT_FALSE(flow.choose("canal_R4"));
    EXPECT_TRUE(log.contains("RunFlow: canal_R4 is not a choice now"));
    EXPECT_EQ(RunFixture::state(flow), before);
}

namespace
{
// Every decision a screen can report, each as it would arrive from a stale screen or a second press.
struct Decision
{
    const char* name;
    // Returns whether the flow accepted the decision, which is what the tables compare.
    std::function<bool(RunFlow&)> apply;
};

// Gives a node the flow could really accept, so a refusal comes from the step. When there is no
// current slot, a fixed id stands in and front() is not called on an empty list.
std::string first_choice(const RunFlow& flow)
{
    return flow.run.current_slot().empty() ? "canal_R1" : flow.run.current_slot().front().id;
}

// Each decision takes its argument from what the flow offers at that moment and falls back to a
// real id when the list is empty. It can therefore be sent in any step, and in its own step it is
// a valid request.
std::vector<Decision> decisions()
{
    return {
        {"choose", [](RunFlow& f) { return f.choose(first_choice(f)); }},
        {"level_setup", [](RunFlow& f) { return f.level_setup().has_value(); }},
        {"life_lost", [](RunFlow& f) { return f.on_life_lost(f.run.lives - 1); }},
        {"finish_level", [](RunFlow& f) { return f.finish_level(outcome(true, f.run.lives)); }},
        {"pick", [](RunFlow& f) { return f.pick(f.offer.empty() ? "c_add" : f.offer.front()); }},
        {"skip", [](RunFlow& f) { return f.skip(); }},
        {"bonus_life", [](RunFlow& f) { return f.take_bonus_life(); }},
        {"reroll", [](RunFlow& f) { return f.reroll(); }},
        {"advance", [](RunFlow& f) { return f.advance(); }},
        {"abandon", [](RunFlow& f) { return f.abandon(); }},
        {"buy",
         [](RunFlow& f) { return Shop::buy(f, f.shop_stock.empty() ? "c_add" : f.shop_stock.front()); }},
        {"patch_up", [](RunFlow& f) { return Shop::buy_patch_up(f); }},
        {"shop_reroll", [](RunFlow& f) { return Shop::reroll(f); }},
        {"leave", [](RunFlow& f) { return Shop::leave(f); }},
        {"break_tips", [](RunFlow& f) { return Shop::break_room(f, "tips"); }},
        {"break_life", [](RunFlow& f) { return Shop::break_room(f, "life"); }},
        {"relic", [](RunFlow& f)
         { return Relics::pick(f, f.relic_offer.empty() ? "rel_cards" : f.relic_offer.front()); }},
    };
}

// Describes one step: how to reach it from a new run, and the names of the decisions it must
// accept. Those names have to match the ones in decisions(), as anything not listed is expected to
// be refused.
struct StepCase
{
    const char* name;
    std::function<RunFlow()> make;
    std::set<std::string> allowed;
};

std::vector<StepCase> step_cases()
{
    // Opens one node of the supply slot. Plenty of tips and missing lives make sure that buying,
    // patching up and resting for a life are not turned down for want of money or room.
    auto at_slot_i = [](const char* node)
    {
        RunFlow f = RunFixture::start();
        RunFixture::walk_to(f, 0, 2);
        f.run.tips = 200;
        f.run.lives = 2;
        f.run.rerolls_left = 1;
        f.choose(node);
        return f;
    };
    return {
        {"choose", [] { return RunFixture::start(); }, {"choose", "abandon"}},
        {"level before setup",
         []
         {
             // The node is chosen but its level has not been set up. At this point there is no
             // level to finish or to lose a life in.
             RunFlow f = RunFixture::start();
             f.choose("canal_R1");
             return f;
         },
         {"level_setup", "abandon"}},
        {"level in progress",
         []
         {
             // Setting up again stays allowed here, as replaying a level after a resume needs it.
             RunFlow f = RunFixture::start();
             f.choose("canal_R1");
             f.level_setup();
             return f;
         },
         {"level_setup", "life_lost", "finish_level", "abandon"}},
        {"reward",
         []
         {
             // The bonus shift is used because its reward is the one with a bonus life. A reroll
             // in hand and lives below the maximum make every decision listed for this step
             // possible at once.
             RunFlow f = RunFixture::start();
             f.run.rerolls_left = 1;
             RunFixture::walk_to(f, 0, 3);
             f.run.lives = 2;
             RunFixture::clear(f, "canal_R3b");
             return f;
         },
         {"pick", "skip", "bonus_life", "reroll", "advance", "abandon"}},
        {"start pick",
         [] {
             return RunFixture::start({}, {{"talents", {{"house_special", 1}}}});
         },
         {"pick", "skip", "abandon"}},
        {"shop",
         [at_slot_i] { return at_slot_i("canal_Ia"); },
         {"buy", "patch_up", "shop_reroll", "leave", "advance", "abandon"}},
        {"break room",
         [at_slot_i] { return at_slot_i("canal_Ib"); },
         {"break_tips", "break_life", "advance", "abandon"}},
        {"relic",
         []
         {
             RunFlow f = RunFixture::start();
             RunFixture::walk_to(f, 0, 4);
             RunFixture::clear(f, "canal_R4");
             return f;
         },
         {"relic", "abandon"}},
        {"results",
         []
         {
             // Abandoning is the shortest way to the results, where nothing more is accepted.
             RunFlow f = RunFixture::start();
             f.abandon();
             return f;
         },
         {}},
    };
}
} // namespace

TEST(RunFlow, EveryDecisionOutsideItsStepIsRefusedAndChangesNothing)
{
    LogCapture log;
    for (const StepCase& k : step_cases())
    {
        for (const Decision& d : decisions())
        {
            // Built anew for each pair, because a decision that goes through changes the flow for
            // the next one.
            RunFlow flow = k.make();
            Json before = RunFixture::state(flow);
            bool went = d.apply(flow);
            // Checks both directions: a listed decision must go through, and one that is not
            // listed must be refused.
            EXPECT_EQ(went, k.allowed.count(d.name) > 0) << k.name << ": " << d.name;
            if (!went)
            {
                EXPECT_EQ(RunFixture::state(flow), before) << k.name << ": " << d.name;
            }
        }
    }
}

TEST(RunFlow, ASecondPressNeverMovesTheRunTwice)
{
    // Each decision that leaves its step, pressed a second time before the screen changes.
    for (const StepCase& k : step_cases())
        for (const Decision& d : decisions())
        {
            if (!k.allowed.count(d.name))
                continue;
            RunFlow flow = k.make();
            RunFlow::Step step = flow.step;
            ASSERT_TRUE(d.apply(flow)) << k.name << ": " << d.name;
            // A decision that stays in its step, such as a reroll or a purchase, may rightly be
            // repeated. The rest of the loop is for those that leave it.
            if (flow.step == step)
                continue;
            Json once = RunFixture::state(flow);
            {
                // A refused press may say why (a node that is no longer a choice): expected here.
                LogCapture log;
                // The argument is taken from the new state, so even an id that fits the new step
                // must not carry the run further.
                EXPECT_FALSE(d.apply(flow)) << k.name << ": " << d.name;
                for (const std::string& line : log.lines)
                    EXPECT_NE(line.find("is not a choice now"), std::string::npos)
                        << k.name << ": " << d.name << ": " << line;
            }
            EXPECT_EQ(RunFixture::state(flow), once) << k.name << ": " << d.name;
        }
}

TEST(RunFlow, OffersDoNotShiftWithDrawsInOtherStreams)
{
    // Two runs alike but for two restocks at the first supply stop: the later rewards match.
    auto run_with = [](int restocks)
    {
        RunFlow flow = RunFixture::start({{"seed", "SAME-SEED"}});
        RunFixture::walk_to(flow, 0, 2);
        // Pays for the restocks, which would otherwise be refused and leave the two runs alike for
        // the wrong reason.
        flow.run.tips = 100;
        flow.choose("canal_Ia");
        for (int i = 0; i < restocks; ++i)
            Shop::reroll(flow);
        // The restocks cost different amounts in the two runs. Setting the tips to zero removes
        // that difference, so the number of draws is what still sets them apart.
        flow.run.tips = 0;
        Shop::leave(flow);
        RunFixture::clear(flow, "canal_R3a");
        return flow.offer;
    };
    EXPECT_EQ(run_with(0), run_with(2));
    // Two empty offers would be equal too, so this makes the comparison above count.
    EXPECT_FALSE(run_with(0).empty());
}
