/*
 * Plays short scripted levels to check what upgrade cards and stats change. A test puts cards,
 * stats and content changes into a ScriptedLevel, calls start(), places guests, glasses and
 * drinks, then steps the simulation and reads the event log. Effects show up as UPGRADE_TRIGGERED
 * events, as serves credited to a card, and in the state of guests, lanes, charge or score. Where
 * a card adds to a value that the level changes anyway, the same script also runs without the card
 * and the two results are compared. The tick counts assume 60 ticks a second.
 */
#include "sim/UpgradeEffects.hpp"

#include "sim/HouseMove.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "support/ScriptedLevel.hpp"
#include "support/SimFixture.hpp"

#include <gtest/gtest.h>

namespace
{
using F = SimFixture;

// The hits one drink made, in order.
std::vector<SimEvent> hits_of(const ScriptedLevel& L, int drink_id)
{
    std::vector<SimEvent> out;
    for (const SimEvent& e : L.of_type(SimEvents::DRINK_HIT))
        if (e.get_int("id") == drink_id)
            out.push_back(e);
    return out;
}

int count_reason(const ScriptedLevel& L, const std::string& type, const std::string& reason)
{
    int n = 0;
    for (const SimEvent& e : L.of_type(type))
        n += e.get_text("reason") == reason ? 1 : 0;
    return n;
}

// Serves one drink as soon as the bartender can, without waiting for it to land.
void serve_now(ScriptedLevel& L, const std::string& drink)
{
    // The wait is limited to 120 ticks, so a bartender who cannot serve does not hang the test.
    // The step after serve() puts the serve into the log, which is why callers read its tick as
    // sim().tick - 1.
    for (int i = 0; i < 120 && !L.sim().can_serve_now(); ++i)
        L.sim().step();
    L.sim().serve(drink);
    L.sim().step();
}
} // namespace

TEST(UpgradeEffects, WithoutCardsABusyLevelPlaysByThePlainRules)
{
    ScriptedLevel L;
    // Guests storm out and glasses break during the 900 ticks at the end; the extra lives leave
    // room for those losses.
    L.setup.lives = 20;
    LevelSim& sim = L.start();
    L.park(0);
    L.place(0, "quick", "ale", 200.0);
    L.place(0, "regular", "tonic", 300.0);
    L.place(0, "giant", "fizz", 420.0);
    L.place(1, "regular", "ale", 250.0);
    L.place(2, "twins", "ale", 500.0);
    for (const char* drink : {"ale", "ale", "fizz", "tonic", "fizz", "ale"})
        L.shoot(drink);
    L.park(3);
    L.shoot("ale"); // nobody there: it spills
    L.run(900);     // glasses fall, guests storm out

    EXPECT_TRUE(L.of_type(SimEvents::UPGRADE_TRIGGERED).empty());
    EXPECT_TRUE(L.of_type(SimEvents::GLASS_ROLLED).empty());
    // A serve made by a card names it in the "card" field, so a plain level must not log that
    // field at all.
    for (const SimEvent& e : L.of_type(SimEvents::SERVE))
        EXPECT_FALSE(e.has("card"));
    // These two make sure the script really reached guests leaving and glasses breaking. Without
    // them the empty event lists above could pass because nothing had happened.
    ASSERT_FALSE(L.of_type(SimEvents::GUEST_STORMED_OUT).empty());
    ASSERT_FALSE(L.of_type(SimEvents::GLASS_MISSED).empty());
    EXPECT_EQ(sim.effects->bot_lane, -1);
    EXPECT_EQ(sim.effects->regular_type, "");
    EXPECT_DOUBLE_EQ(sim.effects->guest_factor(), 1.0);
    EXPECT_FALSE(sim.effects->joker_active());
}

TEST(UpgradeEffects, EmergencyRationsForgiveTheFirstWrongHits)
{
    struct Case
    {
        int level;
        double per_level;
        int forgiven;
    };
    // The number forgiven is level times per_level: level 2 with 1 each forgives two of the three
    // wrong drinks, and level 1 with 3 forgives them all.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {1, 3, 3}})
    {
        ScriptedLevel L;
        if (c.level > 0)
            L.card("emergency_rations", {{"per_level", c.per_level}}, c.level);
        L.start();
        L.park(0);
        L.place(0, "quick", "ale", 200.0);
        L.shoot("ale"); // the chain stands at 2 before the first wrong drink
        for (int i = 0; i < 3; ++i)
        {
            // A quick guest is satisfied even by a wrong drink, so the chain is up again each time.
            L.place(0, "quick", "tonic", 220.0);
            L.shoot("ale");
        }
        SCOPED_TRACE(testing::Message() << "level " << c.level << " per_level " << c.per_level);
        // A wrong drink logs a chain change only if there is a chain to lose, which is why the
        // script keeps it above 0. With three wrong hits and two forgiven, one break is left.
        EXPECT_EQ(count_reason(L, SimEvents::CHAIN_CHANGED, "wrong_drink"), 3 - c.forgiven);
        auto fx = L.triggered("emergency_rations");
        ASSERT_EQ(static_cast<int>(fx.size()), c.forgiven);
        for (const SimEvent& e : fx)
            EXPECT_EQ(e.get_int("lane"), 0);
    }
}

TEST(UpgradeEffects, RegularsNeedMoreAndTipOnSatisfaction)
{
    ScriptedLevel L; // the level's mix holds only "regular"
    L.card("regulars_card", {{"segments", 1}, {"tips", 4}});
    LevelSim& sim = L.start();
    EXPECT_EQ(sim.effects->regular_type, "regular");
    L.park(0);
    int id = L.place(0, "regular", "ale", 300.0);
    // A regular normally wants two segments and the card adds one. The quick guest on the next
    // line keeps its single segment, so the bonus goes by guest type.
    EXPECT_EQ(L.guest(id)->max_segments, 3);
    EXPECT_EQ(L.guest(L.place(1, "quick", "ale", 500.0))->max_segments, 1);
    // Each ale fills one segment, so it takes all three to satisfy the guest and release the tip
    // once.
    for (int i = 0; i < 3; ++i)
        L.shoot("ale");
    ASSERT_EQ(L.of_type(SimEvents::GUEST_SATISFIED).size(), 1u);
    ASSERT_EQ(count_reason(L, SimEvents::TIPS_CHANGED, "regulars_card"), 1);
    for (const SimEvent& e : L.of_type(SimEvents::TIPS_CHANGED))
        if (e.get_text("reason") == "regulars_card")
        {
            EXPECT_EQ(e.get_int("gained"), 4);
        }
    ASSERT_EQ(L.triggered("regulars_card").size(), 1u);
}

TEST(UpgradeEffects, RegularsAreDrawnFromTheMixTypesThatCanCome)
{
    std::map<std::string, int> seen;
    // The seeds are fixed, so the outcome is the same on each run of the test. Two dozen of them
    // are enough for both types with a positive weight to turn up, while the weight of 0 must keep
    // "quick" out.
    for (int s = 0; s < 24; ++s)
    {
        ScriptedLevel L;
        L.setup.level.mix = {{"giant", 2.0}, {"quick", 0.0}, {"regular", 1.0}};
        L.setup.run_seed = "SEED-" + std::to_string(1000 + s);
        L.card("regulars_card", {{"segments", 1}, {"tips", 1}});
        std::string first = L.start().effects->regular_type;
        ++seen[first];
        ScriptedLevel again;
        // The copied setup brings the mix, the seed and the card along, so the second level has to
        // draw the same type.
        again.setup = L.setup;
        EXPECT_EQ(again.start().effects->regular_type, first) << "same seed, same regulars";
    }
    // count() looks the key up without adding it, whereas operator[] on the lines below inserts a
    // 0 for a missing type, which then fails the comparison.
    EXPECT_EQ(seen.count("quick"), 0u);
    EXPECT_GT(seen["giant"], 0);
    EXPECT_GT(seen["regular"], 0);
}

TEST(UpgradeEffects, HelperBotWorksTheFarSideFromTheBartender)
{
    // The bot takes whichever end of the four lanes is farther from the bartender's start: lanes 0
    // and 1 send it to lane 3, lanes 2 and 3 send it to lane 0.
    for (auto [start, expected] : std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 0}, {3, 0}})
    {
        ScriptedLevel L;
        L.content.tuning["geometry"]["vela_start_lane"] = start;
        L.card("helper_bot", {{"every_s", 1.0}});
        EXPECT_EQ(L.start().effects->bot_lane, expected) << "start lane " << start;
    }
}

TEST(UpgradeEffects, HelperBotServesTheFrontGuestAndSkipsWhileADrinkIsOut)
{
    ScriptedLevel L;
    L.card("helper_bot", {{"every_s", 1.0}});
    L.start();
    int id = L.place(3, "regular", "tonic", 560.0);
    // Ten seconds hold ten beats of the bot, but only two serves are expected: one beat is lost to
    // the drink still out, and once the guest has gone the empty lane gets nothing.
    L.run(600);
    auto serves = L.card_serves("helper_bot");
    // Two drinks satisfy the guest; the turn while the first was still out was lost.
    ASSERT_EQ(serves.size(), 2u);
    // Ticks count from 0, so the first beat, one second in, is tick 59. That is also why the beat
    // check below adds 1 before taking the remainder.
    EXPECT_EQ(serves[0].tick, 59);
    for (const SimEvent& e : serves)
    {
        EXPECT_EQ((e.tick + 1) % 60, 0) << "serves only on its beat";
        EXPECT_EQ(e.get_int("lane"), 3);
        EXPECT_EQ(e.get_text("drink"), "tonic");
    }
    EXPECT_GT(serves[1].tick - serves[0].tick, 60);
    auto first_hits = hits_of(L, serves[0].get_int("id"));
    ASSERT_EQ(first_hits.size(), 1u);
    // The first drink must have landed before the second leaves, which shows that the bot waited
    // for it and did not just skip a beat.
    EXPECT_LT(first_hits[0].tick, serves[1].tick);
    EXPECT_EQ(L.triggered("helper_bot").size(), 2u);
    EXPECT_EQ(L.guest(id), nullptr); // satisfied and gone
    EXPECT_EQ(L.of_type(SimEvents::GUEST_SATISFIED).size(), 1u);
}

TEST(UpgradeEffects, HelperBotWaitsForThePlayersDrinkToo)
{
    ScriptedLevel L;
    L.card("helper_bot", {{"every_s", 1.0}});
    L.start();
    L.place(3, "regular", "tonic", 600.0);
    L.park(3);
    serve_now(L, "ale"); // still sliding out at the bot's first beat
    // This runs past the beats at ticks 59, 119 and 179, so the bot has later turns to use after
    // losing the first one.
    L.run(200);
    auto serves = L.card_serves("helper_bot");
    ASSERT_FALSE(serves.empty());
    EXPECT_GT(serves[0].tick, 59);
}

TEST(UpgradeEffects, JokerRoundOnEachNewChainMilestone)
{
    ScriptedLevel L;
    // Guests keep their empty glasses, so only the drinks move the chain.
    L.content.tuning["glass"]["max_per_lane"] = 0;
    L.card("joker_round", {{"every", 3}, {"seconds", 1.0}});
    LevelSim& sim = L.start();
    L.park(0);
    // Each call uses a new quick guest, which one drink satisfies even if it is wrong, so guests
    // do not pile up in the lane. at(0) throws if the drink hit nobody, which fails the test at
    // that point.
    auto serve_to = [&](const std::string& order, const std::string& drink)
    {
        L.place(0, "quick", order, 240.0);
        return hits_of(L, L.shoot(drink)).at(0);
    };
    serve_to("ale", "ale"); // chain 1, then 2 for the satisfaction
    serve_to("ale", "ale"); // chain 3: a round starts
    ASSERT_EQ(L.triggered("joker_round").size(), 1u);
    EXPECT_TRUE(serve_to("tonic", "ale").get_bool("match")) << "any drink counts in a round";
    // The round lasts 1.0 s, or 60 ticks; 70 ticks are enough to see it end before the next wrong
    // drink is tried.
    L.run(70);
    EXPECT_FALSE(sim.effects->joker_active());
    EXPECT_FALSE(serve_to("tonic", "ale").get_bool("match")); // breaks the chain
    serve_to("ale", "ale");
    EXPECT_EQ(L.triggered("joker_round").size(), 1u);
    serve_to("ale", "ale"); // back to 3: the milestone pays again
    EXPECT_EQ(L.triggered("joker_round").size(), 2u);
}

TEST(UpgradeEffects, FullPassThroughGain)
{
    struct Case
    {
        std::string name;
        bool card;
        bool stat;
        int gain;
        size_t announced;
    };
    // With the shipped gain of 1 per hit, a full pass fills what the guest still wants: all six.
    const std::vector<Case> cases = {
        {"plain", false, false, 1, 0},
        {"double froth", true, false, 6, 1},
        {"fizz_full_pass stat", false, true, 6, 0},
    };
    for (const Case& c : cases)
    {
        ScriptedLevel L;
        // A copy of the regular differs only in its id and its six segments. With the usual two
        // segments, a filled guest could not be told apart so clearly from a normal gain of 1. The
        // new type has to be in the content before start().
        Defs::GuestDef thirsty = L.content.guests.at("regular");
        thirsty.id = "thirsty";
        thirsty.segments = 6;
        L.content.guests["thirsty"] = thirsty;
        if (c.card)
            L.card("double_froth");
        if (c.stat)
            L.stat("fizz_full_pass", 1);
        L.start();
        L.park(0);
        L.place(0, "thirsty", "fizz", 200.0);
        L.place(0, "thirsty", "fizz", 300.0);
        int id = L.shoot("fizz");
        // The fizz goes on after its first hit, so another second lets it reach the guest at 300.
        L.run(60);
        auto hits = hits_of(L, id);
        ASSERT_EQ(hits.size(), 2u) << c.name;
        // The first guest gets the plain gain of 1 in all three cases; the full fill applies to
        // the hit made in passing through.
        EXPECT_EQ(hits[0].get_int("gain"), 1) << c.name;
        EXPECT_TRUE(hits[1].get_bool("pass_through")) << c.name;
        EXPECT_EQ(hits[1].get_int("gain"), c.gain) << c.name;
        EXPECT_EQ(L.triggered("double_froth").size(), c.announced) << c.name;
    }
}

TEST(UpgradeEffects, ChainReactionRaisesTheGainOfMatchingHitsOnALongChain)
{
    for (bool card : {false, true})
    {
        ScriptedLevel L;
        if (card)
            L.card("chain_reaction", {{"min_chain", 2}, {"gain", 3}});
        Defs::GuestDef thirsty = L.content.guests.at("regular");
        thirsty.id = "thirsty";
        thirsty.segments = 6;
        L.content.guests["thirsty"] = thirsty;
        L.start();
        L.park(0);
        L.place(0, "quick", "ale", 200.0);
        EXPECT_EQ(hits_of(L, L.shoot("ale")).at(0).get_int("gain"), 1) << "chain 0 is below the minimum";
        // The quick guest left the chain at 2, one for the hit and one for the satisfaction, which
        // just meets min_chain. Six segments leave room for the whole gain of 3.
        L.place(0, "thirsty", "ale", 240.0);
        EXPECT_EQ(hits_of(L, L.shoot("ale")).at(0).get_int("gain"), card ? 3 : 1);
        L.place(1, "thirsty", "tonic", 500.0);
        EXPECT_EQ(L.triggered("chain_reaction").size(), card ? 1u : 0u);
    }
}

TEST(UpgradeEffects, ExtraTapEveryThirdServeToANeighbour)
{
    struct Case
    {
        std::string name;
        int lane;
        std::string below; // order of the front guest one lane down, "" for none
        std::string above;
        int expected;
    };
    // The extra drink goes to the lane above unless only the lane below wants that drink. At the
    // top and bottom lanes there is just one neighbour to take.
    const std::vector<Case> cases = {
        {"no guests: the lane above", 1, "", "", 2},
        {"the lane below wants it", 1, "ale", "tonic", 0},
        {"the lane above wants it", 1, "tonic", "ale", 2},
        {"both want it: above first", 1, "ale", "ale", 2},
        {"top lane: below", 3, "", "", 2},
        {"bottom lane: above", 0, "", "", 1},
    };
    for (const Case& c : cases)
    {
        ScriptedLevel L;
        L.card("extra_tap", {{"every", 3}});
        L.start();
        L.park(c.lane);
        // An empty order means no guest there, and it also keeps the edge cases from placing one
        // on lane -1 or lane 4.
        if (!c.below.empty())
            L.place(c.lane - 1, "regular", c.below, 600.0);
        if (!c.above.empty())
            L.place(c.lane + 1, "regular", c.above, 600.0);
        std::vector<int> player_ticks;
        for (int i = 0; i < 3; ++i)
        {
            serve_now(L, "ale");
            player_ticks.push_back(L.sim().tick - 1);
        }
        auto extra = L.card_serves("extra_tap");
        ASSERT_EQ(extra.size(), 1u) << c.name;
        // The extra drink leaves in the same tick as the player's third serve, not in a later one.
        EXPECT_EQ(extra[0].tick, player_ticks[2]) << c.name;
        EXPECT_EQ(extra[0].get_int("lane"), c.expected) << c.name;
        EXPECT_EQ(L.triggered("extra_tap").at(0).get_int("lane"), c.expected) << c.name;
    }
}

TEST(UpgradeEffects, ExtraTapCountsEveryServe)
{
    ScriptedLevel L;
    L.card("extra_tap", {{"every", 3}});
    L.start();
    L.park(2);
    std::vector<int> player_ticks;
    for (int i = 0; i < 9; ++i)
    {
        serve_now(L, i % 2 ? "tonic" : "ale");
        player_ticks.push_back(L.sim().tick - 1);
    }
    auto extra = L.card_serves("extra_tap");
    ASSERT_EQ(extra.size(), 3u);
    // The extras fall on the player's serves 3, 6 and 9, at indices 2, 5 and 8. The card's own
    // drinks are therefore not counted: if they were, the second extra would already come with
    // serve 5.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(extra[k].tick, player_ticks[3 * k + 2]);
    EXPECT_EQ(extra[1].get_text("drink"), "tonic"); // the 6th serve was a tonic
}

TEST(UpgradeEffects, StarCorkChargesOnEveryNthHitOfTheStreak)
{
    struct Case
    {
        std::string hits; // R right, W wrong
        int corks;
    };
    // A wrong hit starts the count again. "RRRR" pays on hits 2 and 4; "RWRR" pays once, on its
    // last hit; "RRWR" pays on hit 2, and the single right hit after the W is too few for another.
    for (const Case& c : std::vector<Case>{{"RRRR", 2}, {"RWRR", 1}, {"RRWR", 1}})
    {
        double charge[2] = {0.0, 0.0};
        // Ordinary hits charge the house move as well. Running the same hits with and without the
        // card and subtracting leaves only the cork's share.
        for (int with = 0; with < 2; ++with)
        {
            ScriptedLevel L;
            L.setup.house_charge_scale = 10.0; // room for every gain
            if (with)
                L.card("star_cork", {{"every", 2}, {"charge", 1.5}}, 2);
            LevelSim& sim = L.start();
            L.park(0);
            for (char h : c.hits)
            {
                L.place(0, "quick", h == 'R' ? "ale" : "tonic", 220.0);
                L.shoot("ale");
            }
            charge[with] = sim.house->charge;
            if (with)
            {
                EXPECT_EQ(static_cast<int>(L.triggered("star_cork").size()), c.corks) << c.hits;
            }
        }
        // The charge per cork grows with the card level: 1.5 at level 2 gives 3.0, so the two
        // corks of "RRRR" add 6.0.
        EXPECT_NEAR(charge[1] - charge[0], c.corks * 3.0, 1e-9) << c.hits;
    }
}

TEST(UpgradeEffects, FireChainPushesTheOtherGuestsOfTheLaneBack)
{
    struct Case
    {
        std::string name;
        int min_chain; // 0: no card
        double push;
    };
    // The case without a card has to stay first, because it records base_mid, the unpushed
    // position that the other two cases are measured against.
    const std::vector<Case> cases = {{"no card", 0, 0.0}, {"long enough", 1, 60.0}, {"too short", 5, 0.0}};
    double base_mid = 0.0;
    for (const Case& c : cases)
    {
        ScriptedLevel L;
        if (c.min_chain > 0)
            L.card("fire_chain", {{"min_chain", c.min_chain}, {"pushback_px", 60}});
        LevelSim& sim = L.start();
        L.park(0);
        int front = L.place(0, "quick", "ale", 200.0);
        int mid = L.place(0, "regular", "tonic", 400.0);
        int back = L.place(0, "regular", "tonic", 600.0);
        L.place(1, "regular", "tonic", 400.0);
        L.shoot("ale");
        GuestState* hit = L.guest(front);
        ASSERT_NE(hit, nullptr);
        if (c.min_chain == 0)
            base_mid = L.guest(mid)->x;
        // All cases play the same number of ticks up to the hit, so walking cancels out and the
        // difference is the push alone.
        EXPECT_NEAR(L.guest(mid)->x, base_mid + c.push, 1e-9) << c.name;
        if (c.push > 0.0)
        {
            EXPECT_DOUBLE_EQ(L.guest(back)->x, sim.rules->geo.guest_entry_x) << "never past the door";
        }
        // The guest on lane 1 started at the same x as mid and walked just as long, so taking the
        // push away from mid must give its position.
        EXPECT_NEAR(sim.lanes[1].guests[0].x, L.guest(mid)->x - c.push, 1e-9) << "other lanes untouched";
        EXPECT_EQ(L.triggered("fire_chain").size(), c.push > 0.0 ? 1u : 0u) << c.name;
    }
}

TEST(UpgradeEffects, FoamWaveAddsChainOnAPassThroughSecondHit)
{
    for (bool card : {false, true})
    {
        ScriptedLevel L;
        if (card)
            L.card("foam_wave", {{"chain", 3}});
        LevelSim& sim = L.start();
        L.park(0);
        L.place(0, "regular", "fizz", 200.0);
        L.place(0, "regular", "ale", 280.0);
        L.place(0, "regular", "ale", 360.0);
        int id = L.shoot("fizz");
        L.run(60);
        ASSERT_EQ(hits_of(L, id).size(), 3u);
        // The fizz matches the first guest only, which makes the chain 1. The card adds 3 on the
        // second hit, giving 4, and the third hit adds nothing more. The regulars want two
        // segments each, so no satisfaction raises the chain as well.
        EXPECT_EQ(sim.scoring->chain, card ? 4 : 1);
        EXPECT_EQ(L.triggered("foam_wave").size(), card ? 1u : 0u);
    }
}

TEST(UpgradeEffects, SplitFizzCopiesAPassThroughDrinkOnceAtTheMark)
{
    ScriptedLevel L;
    L.card("split_fizz", {{"at_x", 300}});
    LevelSim& sim = L.start();
    L.park(1);
    L.place(0, "regular", "fizz", 600.0); // the lane below wants fizz, so the copy goes there
    L.shoot("fizz");
    // Ale does not pass through guests, so it crosses the mark without being copied; the count of
    // one copy below covers both drinks.
    L.shoot("ale");
    auto copies = L.card_serves("split_fizz");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].get_int("lane"), 0);
    EXPECT_GE(copies[0].get_num("x"), 300.0);
    // The copy is made on the first tick at or past the mark. At 200 px a second a tick covers
    // about 3.3 px, so its start lies between 300 and roughly 303.3.
    EXPECT_LT(copies[0].get_num("x"), 300.0 + 200.0 * sim.dt + 1e-9);
    L.run(200);
    EXPECT_EQ(L.card_serves("split_fizz").size(), 1u) << "a copy never splits again";
    EXPECT_EQ(L.of_type(SimEvents::SPILL).size(), 2u)
        << "the original fizz and the ale spill, the copy does not";
}

TEST(UpgradeEffects, StrongTrayChargesEachCaughtGlass)
{
    double charge[2];
    for (int with = 0; with < 2; ++with)
    {
        ScriptedLevel L;
        if (with)
            L.card("strong_tray", {{"charge", 1.0}}, 3);
        LevelSim& sim = L.start();
        L.park(1);
        // At x 90 the glass is already inside the catch window, which starts at 96, so the catch
        // succeeds on the very next tick.
        sim.rules->glasses->launch(1, 90.0);
        sim.catch_glass();
        L.run(1);
        ASSERT_EQ(L.of_type(SimEvents::GLASS_CAUGHT).size(), 1u);
        charge[with] = sim.house->charge;
        EXPECT_EQ(L.triggered("strong_tray").size(), with ? 1u : 0u);
    }
    // A catch gives some charge without the card too, so only the difference counts: 1.0 per level
    // at level 3 is 3.0.
    EXPECT_NEAR(charge[1] - charge[0], 3.0, 1e-9);
}

TEST(UpgradeEffects, ReturnToSenderServesTheFrontGuestsOrder)
{
    for (bool guest_there : {true, false})
    {
        ScriptedLevel L;
        L.card("return_to_sender");
        LevelSim& sim = L.start();
        L.park(1);
        if (guest_there)
        {
            // The guest farther back is placed first on purpose: the front guest is the one with
            // the smaller x, here the tonic at 450, and not the one that was placed earlier.
            L.place(1, "regular", "ale", 560.0);
            L.place(1, "regular", "tonic", 450.0);
        }
        sim.rules->glasses->launch(1, 90.0);
        sim.catch_glass();
        L.run(120);
        auto sent = L.card_serves("return_to_sender");
        ASSERT_EQ(sent.size(), guest_there ? 1u : 0u);
        if (!guest_there)
            continue;
        EXPECT_EQ(sent[0].get_text("drink"), "tonic");
        EXPECT_EQ(sent[0].get_int("lane"), 1);
        auto hits = hits_of(L, sent[0].get_int("id"));
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_TRUE(hits[0].get_bool("match"));
    }
}

TEST(UpgradeEffects, GlassJugglerPaysForPairsOfQuickCatches)
{
    ScriptedLevel L;
    L.setup.auto_catch = true;
    L.card("glass_juggler", {{"window_s", 1.0}, {"points", 20}, {"charge", 1.0}}, 2);
    LevelSim& sim = L.start();
    // Glasses slide 2.5 px a tick and are caught on entering the window at x 96: these land in
    // ticks 59, 89, 107 and 157 (about 1.0 s, 1.5 s, 1.8 s and 2.6 s).
    for (int ticks : {60, 90, 108, 158})
        sim.rules->glasses->launch(1, 96.0 + 2.5 * ticks);
    L.run(200);
    auto caught = L.of_type(SimEvents::GLASS_CAUGHT);
    ASSERT_EQ(caught.size(), 4u);
    EXPECT_EQ(caught[0].tick, 59);
    auto paid = L.triggered("glass_juggler");
    // A catch counts towards one pair only. The first and second are 30 ticks apart and pay; the
    // third comes 18 ticks later but has no partner left, so it pairs with the fourth, 50 ticks on
    // and still inside the 60-tick window.
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].tick, caught[1].tick);
    EXPECT_EQ(paid[1].tick, caught[3].tick);
    EXPECT_EQ(paid[0].get_int("lane"), 1);
    // Automatic catches score 10 each at the chain multiplier; the pairs pay 20 x level 2 at
    // chain 2 and chain 4.
    EXPECT_EQ(sim.scoring->parts["glasses"], 10 + 11 + 48 + 12 + 13 + 56);
}

TEST(UpgradeEffects, TipCoinPaysWhenCaughtAndCostsNothingWhenMissed)
{
    for (bool caught : {true, false})
    {
        ScriptedLevel L;
        L.card("tip_coin", {{"tips", 3}, {"charge", 1.0}});
        L.setup.auto_catch = caught;
        LevelSim& sim = L.start();
        L.park(1);
        L.place(1, "quick", "ale", 200.0);
        L.shoot("ale");
        // Moving away lets both the coin and the guest's empty glass slide off the end of lane 1.
        if (!caught)
            L.park(3);
        L.run(400);
        std::vector<SimEvent> coins;
        for (const SimEvent& e : L.of_type(SimEvents::GLASS_LAUNCHED))
            if (e.get_bool("coin"))
                coins.push_back(e);
        ASSERT_EQ(coins.size(), 1u);
        EXPECT_EQ(coins[0].get_int("lane"), 1);
        EXPECT_EQ(count_reason(L, SimEvents::TIPS_CHANGED, "tip_coin"), caught ? 1 : 0);
        EXPECT_EQ(L.triggered("tip_coin").size(), caught ? 1u : 0u);
        if (caught)
            continue;
        int coin_misses = 0;
        for (const SimEvent& e : L.of_type(SimEvents::GLASS_MISSED))
            coin_misses += e.get_bool("coin") ? 1 : 0;
        EXPECT_EQ(coin_misses, 1);
        // Only the empty glass costs a life; the coin does not.
        EXPECT_EQ(sim.lives_lost, 1);
    }
}

TEST(UpgradeEffects, GlassSlideRollsAFallingGlassOnceToANeighbour)
{
    struct Case
    {
        int glass_lane;
        int vela_lane;
        int expected;
    };
    // The glass rolls one lane towards the bartender, from 1 to 2 when she stands on 2 or 3. If
    // she is on the glass's own lane it goes up, except from the top lane 3, where only lane 2 is
    // left.
    const std::vector<Case> cases = {
        {1, 2, 2}, {2, 1, 1}, {1, 0, 0}, {1, 1, 2}, {1, 3, 2}, {3, 3, 2}, {3, 1, 2}, {0, 2, 1},
    };
    for (const Case& c : cases)
    {
        ScriptedLevel L;
        L.card("glass_slide");
        LevelSim& sim = L.start();
        L.park(c.vela_lane);
        // At x 30 the glass is close to the end, so it falls early enough to roll and then fall
        // again within the 60 ticks. Nobody calls catch_glass(), so it is missed even on the
        // bartender's own lane.
        sim.rules->glasses->launch(c.glass_lane, 30.0);
        sim.rules->glasses->launch(c.glass_lane, 30.0, true); // coins never roll
        L.run(60);
        SCOPED_TRACE(testing::Message() << "glass on " << c.glass_lane << ", bartender on " << c.vela_lane);
        auto rolled = L.of_type(SimEvents::GLASS_ROLLED);
        ASSERT_EQ(rolled.size(), 1u);
        EXPECT_EQ(rolled[0].get_int("lane"), c.expected);
        // The rolled glass starts 40 px outside the catch window at 96, which gives the player
        // another chance to catch it.
        EXPECT_DOUBLE_EQ(rolled[0].get_num("x"), 96.0 + 40.0);
        EXPECT_EQ(L.triggered("glass_slide").at(0).get_int("lane"), c.expected);
        auto missed = L.of_type(SimEvents::GLASS_MISSED);
        ASSERT_EQ(missed.size(), 2u) << "the coin, then the rolled glass on its new lane";
        EXPECT_TRUE(missed[0].get_bool("coin"));
        EXPECT_EQ(missed[1].get_int("lane"), c.expected);
    }
}

TEST(UpgradeEffects, TonicCardsSpreadAndDeepenTheSlow)
{
    struct Case
    {
        std::string name;
        double frost_s; // 0: no frost tray
        bool splash;
        double hit_factor, hit_timer;
        double side_factor, side_timer;
    };
    // The tonic slows for 2 s at 0.5.
    const std::vector<Case> cases = {
        {"plain", 0.0, false, 0.5, 2.0, 1.0, 0.0},
        {"frost tray, longer", 3.0, false, 0.0, 3.0, 1.0, 0.0},
        {"frost tray, shorter", 1.0, false, 0.0, 2.0, 1.0, 0.0},
        {"tonic splash", 0.0, true, 0.5, 2.0, 0.6, 2.0},
    };
    for (const Case& c : cases)
    {
        ScriptedLevel L;
        if (c.frost_s > 0.0)
            L.card("frost_tray", {{"seconds", c.frost_s}});
        if (c.splash)
            L.card("tonic_splash", {{"factor", 0.6}});
        L.start();
        L.park(1);
        L.place(1, "regular", "ale", 300.0);
        int behind = L.place(1, "regular", "ale", 450.0);
        int below = L.place(0, "regular", "ale", 400.0);
        int above = L.place(2, "regular", "ale", 400.0);
        int slower = L.place(2, "regular", "ale", 500.0);
        // This guest already has a stronger slow than the splash would give, 0.3 against 0.6, so
        // the splash must leave its factor alone.
        L.guest(slower)->slow_timer_s = 5.0;
        L.guest(slower)->slow_factor = 0.3;
        int far = L.place(3, "regular", "ale", 400.0);
        L.shoot("tonic");
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(L.guest(behind)->slow_factor, c.hit_factor);
        EXPECT_NEAR(L.guest(behind)->slow_timer_s, c.hit_timer, 1e-9);
        for (int id : {below, above})
        {
            EXPECT_DOUBLE_EQ(L.guest(id)->speed_factor(), c.side_factor);
            EXPECT_NEAR(L.guest(id)->slow_timer_s, c.side_timer, 1e-9);
        }
        EXPECT_DOUBLE_EQ(L.guest(slower)->slow_factor, 0.3) << "a deeper slow is kept";
        EXPECT_DOUBLE_EQ(L.guest(far)->speed_factor(), 1.0);
        double x = L.guest(behind)->x;
        // Half a second is shorter than any of the slows above, so a frozen guest must not have
        // moved at all by the end of it.
        L.run(30);
        if (c.frost_s > 0.0)
        {
            EXPECT_DOUBLE_EQ(L.guest(behind)->x, x) << "frozen in place";
        }
        else
        {
            EXPECT_LT(L.guest(behind)->x, x);
        }
        EXPECT_EQ(L.triggered("frost_tray").size(), c.frost_s > 0.0 ? 1u : 0u);
        EXPECT_EQ(L.triggered("tonic_splash").size(), c.splash ? 1u : 0u);
    }
}

TEST(UpgradeEffects, BouncersNodSavesOneGuestPerLevel)
{
    ScriptedLevel L;
    L.card("bouncers_nod", {{"pushback_px", 120}});
    LevelSim& sim = L.start();
    int first = L.place(0, "regular", "ale", 70.0);
    // The guest walks 15 px in these 30 ticks, enough to reach the point of storming out, where
    // the card pushes it back by 120 px instead.
    L.run(30);
    auto nod = L.triggered("bouncers_nod");
    ASSERT_EQ(nod.size(), 1u);
    EXPECT_EQ(nod[0].get_int("guest"), first);
    EXPECT_FALSE(nod[0].has("lane"));
    ASSERT_NE(L.guest(first), nullptr);
    EXPECT_GT(L.guest(first)->x, 150.0);
    EXPECT_EQ(sim.lives_lost, 0);
    // At 30 px a second the guest covers 200 px in this time, more than the 120 px it was pushed
    // back, so it reaches the end again with the card already used up.
    L.run(400);
    // It came back, was warned again and stormed out this time.
    int warnings = 0;
    for (const SimEvent& e : L.of_type(SimEvents::GUEST_WARNING))
        warnings += e.get_int("id") == first ? 1 : 0;
    EXPECT_EQ(warnings, 2);
    ASSERT_EQ(L.of_type(SimEvents::GUEST_STORMED_OUT).size(), 1u);
    EXPECT_EQ(sim.lives_lost, 1);
    EXPECT_EQ(L.triggered("bouncers_nod").size(), 1u);
}

TEST(UpgradeEffects, BouncersNodIsNotSpentWhileTheBartenderIsInvulnerable)
{
    ScriptedLevel L;
    L.card("bouncers_nod", {{"pushback_px", 120}});
    LevelSim& sim = L.start();
    sim.invuln_timer_s = 1.0;
    L.place(0, "regular", "ale", 66.0);
    L.run(10);
    auto out = L.of_type(SimEvents::GUEST_STORMED_OUT);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].get_bool("cost_life"));
    EXPECT_TRUE(L.triggered("bouncers_nod").empty());
    // With the 10 ticks before, 70 ticks have passed, so the 1.0 s of invulnerability is over and
    // the next guest would cost a life.
    L.run(60);
    int saved = L.place(0, "regular", "ale", 70.0);
    L.run(30);
    ASSERT_EQ(L.triggered("bouncers_nod").size(), 1u);
    EXPECT_EQ(L.triggered("bouncers_nod")[0].get_int("guest"), saved);
    EXPECT_EQ(sim.lives_lost, 0);
}

TEST(UpgradeEffects, CrowdControlSlowsGuestsWhileTheBellHoldsArrivals)
{
    double walked[2];
    for (int with = 0; with < 2; ++with)
    {
        ScriptedLevel L("fix_dome"); // crossing bell
        L.setup.house_charge = 100.0;
        if (with)
            L.card("crowd_control", {{"factor", 0.5}});
        LevelSim& sim = L.start();
        int id = L.place(0, "regular", "ale", 500.0);
        sim.use_house_move();
        // The move takes effect in the next step. The position is read after it, so the 60 ticks
        // measured below all fall under the bell.
        L.run(1);
        ASSERT_TRUE(sim.house->freezes_arrivals());
        double x = L.guest(id)->x;
        L.run(60);
        walked[with] = x - L.guest(id)->x;
        EXPECT_EQ(L.triggered("crowd_control").size(), with ? 1u : 0u);
        L.run(300); // the bell is over: full speed again
        ASSERT_FALSE(sim.house->freezes_arrivals());
        EXPECT_DOUBLE_EQ(sim.effects->guest_factor(), 1.0);
    }
    // A regular walks 30 px a second, so one second under the bell covers 30 px, or half of that
    // with the factor of 0.5.
    EXPECT_NEAR(walked[0], 30.0, 1e-6);
    EXPECT_NEAR(walked[1], 15.0, 1e-6);
}

TEST(UpgradeEffects, RicochetBouncesADrinkOnceInsteadOfSpilling)
{
    for (bool card : {false, true})
    {
        ScriptedLevel L;
        if (card)
            L.card("ricochet");
        L.start();
        L.park(1);
        int id = L.shoot("ale");
        L.run(300);
        EXPECT_EQ(L.of_type(SimEvents::SPILL).size(), card ? 0u : 1u);
        auto fx = L.triggered("ricochet");
        ASSERT_EQ(fx.size(), card ? 1u : 0u);
        if (!card)
            continue;
        EXPECT_EQ(fx[0].get_int("drink"), id);
        EXPECT_FALSE(fx[0].has("lane"));
        auto pops = L.of_type(SimEvents::DRINK_POPPED);
        ASSERT_EQ(pops.size(), 1u) << "back at the bartender's end it pops";
        EXPECT_EQ(pops[0].get_int("id"), id);
    }
}

TEST(UpgradeEffects, RicochetDrinkServesAGuestOnTheWayBack)
{
    ScriptedLevel L;
    L.card("ricochet");
    LevelSim& sim = L.start();
    L.park(1);
    // shoot() would wait for the drink to land. A plain serve lets the test stop at the bounce and
    // put a guest in the lane afterwards, so the hit can only come from the drink on its way back.
    L.sim().serve("ale");
    ASSERT_GE(F::run_until(sim, SimEvents::UPGRADE_TRIGGERED), 0);
    int id = L.triggered("ricochet").at(0).get_int("drink");
    int g = L.place(1, "regular", "ale", 500.0);
    L.run(120);
    auto hits = hits_of(L, id);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].get_int("guest"), g);
    EXPECT_TRUE(sim.lanes[1].drinks.empty());
}

TEST(UpgradeEffects, FreeSmashesForgiveTheFirstBrokenGlasses)
{
    for (int smashes : {0, 1})
    {
        ScriptedLevel L;
        L.stat("free_smashes", smashes);
        LevelSim& sim = L.start();
        L.park(2);
        // The bartender is parked on another lane, so both glasses fall, the one at 60 later than
        // the one at 30.
        sim.rules->glasses->launch(0, 30.0);
        sim.rules->glasses->launch(0, 60.0);
        L.run(60);
        auto missed = L.of_type(SimEvents::GLASS_MISSED);
        ASSERT_EQ(missed.size(), 2u);
        auto lost = L.of_type(SimEvents::LIFE_LOST);
        ASSERT_EQ(lost.size(), 1u) << "the second break falls in the invulnerability either way";
        // The number of free smashes serves as the index of the break that costs the life: the
        // first one with none free, the second one with one free.
        EXPECT_EQ(lost[0].tick, missed[static_cast<size_t>(smashes)].tick) << smashes << " free";
        EXPECT_EQ(count_reason(L, SimEvents::CHAIN_CHANGED, "glass_missed"), 0) << "chain was 0";
    }
}

TEST(UpgradeEffects, FizzPassGiantLetsPassThroughDrinksOnPastBlockers)
{
    for (bool stat : {false, true})
    {
        ScriptedLevel L;
        if (stat)
            L.stat("fizz_pass_giant", 1);
        L.start();
        L.park(0);
        L.place(0, "giant", "fizz", 200.0);
        L.place(0, "regular", "ale", 300.0);
        int id = L.shoot("fizz");
        L.run(60);
        EXPECT_EQ(hits_of(L, id).size(), stat ? 2u : 1u);
        // Ale is never stopped by the stat: a giant still pops it.
        L.place(0, "regular", "ale", 180.0);
        int ale = L.shoot("ale");
        L.run(60);
        EXPECT_TRUE(L.sim().lanes[0].drinks.empty());
        EXPECT_EQ(hits_of(L, ale).size(), 1u);
    }
}

TEST(UpgradeEffects, EveryCardTogetherReplaysToTheSameLog)
{
    // Builds and plays the whole level from scratch, so two calls share no state. It returns the
    // hash of the log and the number of card triggers.
    auto play = []()
    {
        ScriptedLevel L;
        L.setup.auto_catch = true;
        L.setup.stats = {{"free_smashes", 1}, {"fizz_full_pass", 1}, {"fizz_pass_giant", 1}};
        L.card("emergency_rations", {{"per_level", 1}});
        L.card("regulars_card", {{"segments", 1}, {"tips", 2}});
        L.card("helper_bot", {{"every_s", 2.0}});
        L.card("joker_round", {{"every", 4}, {"seconds", 2.0}});
        L.card("chain_reaction", {{"min_chain", 4}, {"gain", 2}});
        L.card("extra_tap", {{"every", 2}});
        L.card("star_cork", {{"every", 2}, {"charge", 1.0}});
        L.card("fire_chain", {{"min_chain", 6}, {"pushback_px", 30}});
        L.card("foam_wave", {{"chain", 2}});
        L.card("split_fizz", {{"at_x", 250}});
        L.card("strong_tray", {{"charge", 0.5}});
        L.card("return_to_sender");
        L.card("glass_juggler", {{"window_s", 1.0}, {"points", 20}, {"charge", 1.0}});
        L.card("tip_coin", {{"tips", 1}, {"charge", 0.5}});
        L.card("glass_slide");
        L.card("frost_tray", {{"seconds", 1.0}});
        L.card("tonic_splash", {{"factor", 0.6}});
        L.card("bouncers_nod", {{"pushback_px", 120}});
        L.card("ricochet");
        L.start();
        // The rounds mix guest types, orders and lanes so that many cards act on each other. The
        // 240 ticks at the end of a round give glasses, rebounds and timed effects time to play
        // out.
        for (int round = 0; round < 3; ++round)
        {
            for (int lane = 0; lane < 4; ++lane)
                L.place(lane, lane % 2 ? "regular" : "quick", lane == 3 ? "tonic" : "ale", 380.0 + 40 * lane);
            L.place(2, "giant", "fizz", 520.0);
            for (int lane : {0, 2, 1})
            {
                L.park(lane);
                L.shoot(lane == 2 ? "fizz" : "ale");
                L.shoot("tonic");
            }
            L.run(240);
        }
        return std::make_pair(L.sim().log_hash(), L.of_type(SimEvents::UPGRADE_TRIGGERED).size());
    };
    auto [hash, triggered] = play();
    // Equal hashes would prove little if the cards had stayed idle, so the first run has to show
    // more than ten triggers.
    EXPECT_GT(triggered, 10u);
    EXPECT_EQ(play().first, hash);
}
