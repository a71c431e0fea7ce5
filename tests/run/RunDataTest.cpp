/*
 * Checks that a run survives being saved, read and continued, and that damaged records are refused
 * with a reason. The run data is the part that gets written, while the open step, offer and stock
 * live in the flow around it. capture_pending therefore copies them into the run before to_dict,
 * and RunFlow::resume rebuilds a flow from what from_dict returns. The later tests push counters
 * and content to their limits and replay whole runs from each saved moment.
 */
#include "run/RunData.hpp"

#include "content/JsonRead.hpp"
#include "content/ValueRanges.hpp"
#include "run/RunFlow.hpp"
#include "run/Shop.hpp"
#include "support/LogCapture.hpp"
#include "support/RunFixture.hpp"
#include "support/ScriptedPlayer.hpp"
#include "tools/RunAutopilot.hpp"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using Step = RunFlow::Step;

namespace
{
// The fixture is shared and handed out as const. A test that needs other content takes a copy
// first.
const GameContent& c()
{
    return RunFixture::content();
}

// Reads against the fixture content. The error list is optional, for callers who care only whether
// a run came back.
std::optional<RunData> read(const Json& d, std::vector<std::string>* errors = nullptr)
{
    return RunData::from_dict(d, c(), errors);
}

// A run some way in: cards, a consumed card, a relic, a cursed node and an open reward.
RunFlow busy_run()
{
    // The cards and relics are put straight into the run, so the record has something in each of
    // these fields without playing for it.
    RunFlow flow = RunFixture::start({{"starter_pack", "sturdy"}, {"seeded", true}});
    flow.run.set_upgrade_level("c_cons", 1);
    // The card was given a level just above because a consumed card that is not held makes the
    // record unreadable.
    flow.run.consumed["c_cons"] = true;
    flow.run.relics = {"rel_tips"};
    flow.run.stats = {{"earned", Json::array({"a1"})}, {"smashes", 2}};
    flow.run.house_charge = 2.25;
    RunFixture::clear(flow, "canal_R1");
    // Without this the record would not hold the reward that clearing canal_R1 has just opened,
    // and the tests that look at "pending" would have nothing to work on.
    flow.capture_pending();
    return flow;
}
} // namespace

TEST(RunData, RoundTripKeepsEveryValue)
{
    RunFlow flow = busy_run();
    Json d = flow.run.to_dict();
    EXPECT_EQ(d["version"], RunData::VERSION);
    EXPECT_EQ(d["pending"]["step"], "reward");
    std::optional<RunData> back = read(d);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, flow.run);
    EXPECT_EQ(back->upgrades, flow.run.upgrades);
    EXPECT_EQ(back->map[0][3][0].curse, flow.run.map[0][3][0].curse);
    // Guards the comparison above, since two empty curses would be equal as well.
    EXPECT_FALSE(back->map[0][3][0].curse.empty());
    // Through the text of a file as well.
    std::optional<RunData> text = read(JsonRead::parse(d.dump()));
    ASSERT_TRUE(text);
    // Comparing the written text is stricter than comparing values: it also shows a changed key
    // order or a whole number that came back as a real.
    EXPECT_EQ(text->to_dict().dump(), d.dump());
}

TEST(RunData, MissingKeysTakeTheirDefaults)
{
    // A seed and a full map are the two things a record cannot do without. The damaged cases
    // further down show that either one missing means no run.
    Json d = {{"seed", "ABCD-EFGH"}, {"map", RouteBuilder::map_to_json(RouteBuilder::build(c()))}};
    std::optional<RunData> r = read(d);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->city_index, 0);
    EXPECT_EQ(r->slot_index, 0);
    EXPECT_EQ(r->lives, 3);
    EXPECT_EQ(r->max_lives, 5);
    EXPECT_TRUE(r->upgrades.empty());
    EXPECT_EQ(r->difficulty, "standard");
    // Whole numbers are truncated from reals.
    d["tips"] = 12.9;
    // The fraction is cut off, not rounded: 12.9 would otherwise give 13.
    EXPECT_EQ(read(d)->tips, 12);
}

TEST(RunData, DamagedRecordsAreNoRunAndTheReasonIsLogged)
{
    Json good = busy_run().run.to_dict();
    // Every case starts from this record. If it were refused already, the cases would prove
    // nothing about their own damage.
    ASSERT_TRUE(read(good));
    // The reason is a fragment of the expected message, so a case still passes when its damage
    // causes other messages too.
    struct Case
    {
        const char* name;
        std::function<void(Json&)> damage;
        const char* reason;
    };
    for (const Case& k :
         std::vector<Case>{
             {"not an object", [](Json& d) { d = Json::array(); }, "not an object"},
             {"only a seed",
              [](Json& d) {
                  // The map is gone along with everything else, and an absent map is reported in
                  // the same words as an empty one.
                  d = Json{{"seed", "ABCD-EFGH"}};
              },
              "expected 3 cities"},
             {"empty map", [](Json& d) { d["map"] = Json::array(); }, "expected 3 cities"},
             {"no seed", [](Json& d) { d["seed"] = ""; }, "no seed"},
             {"lives as text", [](Json& d) { d["lives"] = "three"; }, "\"lives\" must be a number"},
             {"unknown card", [](Json& d) { d["upgrades"]["no_such_card"] = 1; }, "unknown card"},
             {"card above its cap", [](Json& d) { d["upgrades"]["c_add"] = 9; }, "out of range"},
             {"card at level 0", [](Json& d) { d["upgrades"]["c_mul"] = 0; }, "out of range"},
             {"consumed card not held", [](Json& d) { d["consumed"]["c_hand"] = true; }, "consumed card"},
             {"unknown relic", [](Json& d) { d["relics"].push_back("rel_none"); }, "unknown relic"},
             {"relic twice", [](Json& d) { d["relics"].push_back("rel_tips"); }, "twice"},
             {"city out of range", [](Json& d) { d["city_index"] = 3; }, "city_index 3 out of range"},
             {"slot out of range", [](Json& d) { d["slot_index"] = -1; }, "slot_index -1 out of range"},
             {"lives above max", [](Json& d) { d["lives"] = 40; }, "lives 40 out of range"},
             {"no lives in a live run", [](Json& d) { d["lives"] = 0; }, "no lives left"},
             {"negative tips", [](Json& d) { d["tips"] = -5; }, "negative tips"},
             {"charge not finite", [](Json& d) { d["house_charge"] = -1.0; }, "house_charge"},
             {"unknown difficulty", [](Json& d) { d["difficulty"] = "godlike"; }, "unknown difficulty"},
             {"unknown pack", [](Json& d) { d["starter_pack"] = "gold"; }, "unknown starter pack"},
             {"unknown talent",
              [](Json& d) {
                  // Talents are checked in the snapshot kept inside the run, not in the player's
                  // profile.
                  d["snapshot"]["talents"] = {{"flying", 1}};
              },
              "unknown talent"},
             {"choice outside its slot", [](Json& d) { d["choices"]["canal:0"] = "canal_R4"; }, "choice"},
             {"node level unknown", [](Json& d) { d["map"][0][1][0]["level"] = "gone"; }, "does not exist"},
             {"node moved", [](Json& d) { d["map"][0][1][0]["id"] = "canal_R9"; }, "out of place"},
             {"node without key", [](Json& d) { d["map"][1][0][0].erase("kind"); }, "not a route node"},
             {"unknown curse", [](Json& d) { d["map"][0][3][0]["curse"] = "plague"; }, "unknown curse"},
             {"offer of unknown cards", [](Json& d) { d["pending"]["offer"] = {"ghost"}; }, "pending offer"},
             {"shop without its stop",
              [](Json& d) {
                  // The stock and the reroll count are well formed. What is wrong is the place:
                  // the run stands at canal_R1, which is a shift and no supply stop.
                  d["pending"] = {{"step", "shop"}, {"shop_stock", Json::array()}, {"shop_rerolls", 0}};
              },
              "pending shop"},
             {"relic offer outside a finale",
              [](Json& d) {
                  // The offered relic exists, but a relic pick belongs to a finale and the run
                  // stands at the first shift of its city.
                  d["pending"] = {{"step", "relic"}, {"relic_offer", {"rel_cards"}}};
              },
              "finale"},
             {"unknown pending step", [](Json& d) { d["pending"]["step"] = "casino"; },
              "unknown pending step"},
             {"level in progress on no level",
              [](Json& d)
              {
                  // Slot 2 holds the supply stop and its neighbour, which have no level, so a
                  // level cannot be under way there.
                  d["level_in_progress"] = true;
                  d["slot_index"] = 2;
              },
              "level in progress"},
             {"won but going on", [](Json& d) { d["won"] = true; }, "won but not ended"},
             // Hostile files: shapes and sizes no run of ours has, numbers at the int limit, a path as seed.
             {"five cities and a stray choice",
              [](Json& d)
              {
                  // Three cities and two copies make five. The copies are valid in themselves, so
                  // it is the size of the map that has to be caught.
                  d["map"].push_back(d["map"][0]);
                  d["map"].push_back(d["map"][1]);
                  d["choices"]["nowhere:9"] = "no_node";
              },
              "\"map\" holds 5 entries, more than 3"},
             {"a slot of many nodes",
              [](Json& d)
              {
                  // Repeats a valid node, so the number of nodes is at fault and not their
                  // content.
                  for (int i = 0; i < 20; ++i)
                      d["map"][0][1].push_back(d["map"][0][1][0]);
              },
              "nodes, more than"},
             {"a city of many slots", [](Json& d) { d["map"][2].push_back(Json::array()); },
              "slots, more than"},
             {"stats past their cap",
              [](Json& d)
              {
                  // The loop runs up to and including MAX_ENTRIES, which adds 10001 keys. With the
                  // two stats that busy_run set, the record holds the 10003 entries named in the
                  // message.
                  for (int i = 0; i <= static_cast<int>(RunData::MAX_ENTRIES); ++i)
                      JsonRead::append_new_key(d["stats"], "k" + std::to_string(i), i);
              },
              "\"stats\" holds 10003 entries"},
             {"seen ids past their cap",
              [](Json& d)
              {
                  // The same loop for the seen ids. One key more than the cap is enough, whatever
                  // the snapshot held before.
                  for (int i = 0; i <= static_cast<int>(RunData::MAX_ENTRIES); ++i)
                      JsonRead::append_new_key(d["snapshot"]["seen"], "s" + std::to_string(i), true);
              },
              "\"snapshot.seen\" holds"},
             {"score at the int limit", [](Json& d) { d["score"] = 2147483647; },
              "score 2147483647 out of range"},
             {"tips at the int limit", [](Json& d) { d["tips"] = 2147483647; },
              "tips 2147483647 out of range"},
             {"guests at the int limit", [](Json& d) { d["guests_satisfied"] = 1e300; }, "guests_satisfied"},
             {"losses at the int limit", [](Json& d) { d["lives_lost"] = 2147483648LL; }, "lives_lost"},
             {"seed that is a path", [](Json& d) { d["seed"] = "../../../../etc/passwd"; },
              "is not a seed code"},
             {"seed not in its written form", [](Json& d) { d["seed"] = "tesd0000"; }, "is not a seed code"},
         })
    {
        // Damages a copy, so the next case starts from the sound record again.
        Json d = good;
        k.damage(d);
        // A new capture for each case, so the line expected below cannot come from an earlier
        // refusal.
        LogCapture log;
        std::vector<std::string> errors;
        // A refusal has two outlets: the reason goes into the caller's list, and a general line
        // goes into the log.
        EXPECT_FALSE(read(d, &errors)) << k.name;
        std::string all = fmt::format("{}", fmt::join(errors, "; "));
        EXPECT_NE(all.find(k.reason), std::string::npos) << k.name << ": " << all;
        EXPECT_TRUE(log.contains("RunData: saved run refused")) << k.name;
    }
}

TEST(RunData, CheckNeverReadsPastAMapOfAnotherShape)
{
    // The record as a newer file could hand it over: more cities than the route has, and choices
    // that name slots of none of them. The check reports; it never indexes past the city list.
    RunData r = busy_run().run;
    // Appends copies of the three cities, which makes six. The record goes straight to check,
    // without passing from_dict, which would have refused the size.
    for (int extra = 0; extra < 3; ++extra)
        r.map.push_back(r.map[static_cast<size_t>(extra)]);
    // Two ways for a choice to miss the map: a city that does not exist, and below it a real city
    // with slot 7, where a route has five slots.
    r.choices["nowhere:9"] = "no_node";
    r.choices["canal:7"] = "canal_R1";
    std::vector<std::string> errors = r.check(c());
    std::string all = fmt::format("{}", fmt::join(errors, "; "));
    EXPECT_NE(all.find("expected 3 cities"), std::string::npos) << all;
    // The opposite case, with fewer cities than the route has.
    r.map.resize(1);
    EXPECT_FALSE(r.check(c()).empty());
}

TEST(RunData, CountersAtTheirLimitStayThereAndTheRunStillReads)
{
    RunFlow flow = RunFixture::start();
    // One below the limit, so that whatever the level adds reaches it or goes past it.
    for (int* counter : {&flow.run.score, &flow.run.tips, &flow.run.guests_satisfied, &flow.run.lives_lost})
        *counter = RunData::MAX_COUNTER - 1;
    flow.choose(flow.choices().front().id);
    std::optional<LevelSetup> setup = flow.level_setup();
    ASSERT_TRUE(setup);
    LevelOutcome out;
    out.cleared = true;
    // One life lost takes lives_lost from one below the limit exactly onto it.
    out.lives = setup->lives - 1;
    // A plain int sum of this and the present score would overflow, so the limit has to be applied
    // without forming that sum as an int.
    out.score = std::numeric_limits<int>::max();
    out.tips = std::numeric_limits<int>::max();
    out.guests_satisfied = std::numeric_limits<int>::max();
    ASSERT_TRUE(flow.finish_level(out));
    for (int counter : {flow.run.score, flow.run.tips, flow.run.guests_satisfied, flow.run.lives_lost})
        EXPECT_EQ(counter, RunData::MAX_COUNTER);
    flow.capture_pending();
    std::vector<std::string> errors;
    // The limit itself must still be readable. If the reader's range ended one lower, a run that
    // reached it could be saved but not continued.
    EXPECT_TRUE(read(flow.run.to_dict(), &errors)) << fmt::format("{}", fmt::join(errors, "; "));
}

TEST(RunData, DataAtTheEdgeOfItsRangesStartsRunsThatSaveAndRead)
{
    // One range table serves the data check and the run check: a difficulty, a starter pack and
    // cards at the top of their ranges must give a run that reads back after every card.
    GameContent content = c();
    // Looks up the upper end of a range in the same table the checks use, so the test follows when
    // a range changes. The "0" in the paths below stands where a pack or card id would, and the
    // range found that way is applied to all of them.
    auto top = [](const char* file, std::vector<std::string> path)
    { return ValueRanges::find(file, path).max; };
    content.tuning["profiles"]["standard"]["lives"] = top("tuning.json", {"profiles", "standard", "lives"});
    content.tuning["lives"]["max_bonus"] = top("tuning.json", {"lives", "max_bonus"});
    for (auto& [id, pack] : content.starter_packs)
        pack["lives"] = top("starter_packs.json", {"starter_packs", "0", "lives"});
    for (auto& [id, card] : content.upgrades)
    {
        card["run"]["max_lives"] = top("upgrades.json", {"upgrades", "0", "run", "max_lives"});
        card["run"]["rerolls_per_city"] = top("upgrades.json", {"upgrades", "0", "run", "rerolls_per_city"});
    }
    // Started after the content was changed, because lives and limits are taken from the content
    // at the start of a run.
    RunFlow flow =
        RunFlow::start(content, Json::object(), {{"seed", "ABCD-2345"}, {"starter_pack", "sturdy"}});
    std::vector<std::string> errors;
    EXPECT_TRUE(RunData::from_dict(flow.run.to_dict(), content, &errors))
        << fmt::format("{}", fmt::join(errors, "; "));
    // Raises every card to its cap, one level at a time. A card without a "cap" counts as having a
    // cap of 1.
    for (const auto& [id, card] : content.upgrades)
        while (flow.run.upgrade_level(id) < JsonRead::opt_int(card, "cap", 1))
            flow.add_card(id);
    // Many cards each add their largest bonus, yet the total has to stay within what a record may
    // hold.
    EXPECT_LE(flow.run.max_lives, RunData::MAX_LIVES);
    EXPECT_TRUE(RunData::from_dict(flow.run.to_dict(), content, &errors))
        << fmt::format("{}", fmt::join(errors, "; "));
}

TEST(RunCheckpoint, ContinuedRunsComeBackWhereTheyStood)
{
    // The starting pick: same cards, still the starting pick; skipping adds no tips.
    RunFlow pick = RunFixture::start({}, {{"talents", {{"house_special", 1}}}});
    // The same path serves the parts below: capture the open step, write the run, read it back and
    // resume with the same profile.
    pick.capture_pending();
    RunFlow back = RunFlow::resume(c(), pick.profile, *read(pick.run.to_dict()));
    EXPECT_EQ(back.step, Step::REWARD);
    EXPECT_EQ(back.offer, pick.offer);
    EXPECT_TRUE(back.start_pick);
    EXPECT_TRUE(back.skip());
    EXPECT_EQ(back.step, Step::CHOOSE);
    EXPECT_EQ(back.run.tips, 0);

    // In the middle of a level, whatever older offer the record still holds.
    RunFlow level = busy_run();
    level.skip();
    level.choose(level.choices().front().id);
    // Called for its effect: it marks the level as in progress in the run, which is what resume
    // goes by here. Nothing is captured in between.
    level.level_setup();
    RunFlow mid = RunFlow::resume(c(), level.profile, *read(level.run.to_dict()));
    EXPECT_EQ(mid.step, Step::LEVEL);
    EXPECT_TRUE(mid.offer.empty());

    // At the route map.
    RunFlow map = RunFixture::start();
    map.capture_pending();
    EXPECT_EQ(RunFlow::resume(c(), map.profile, *read(map.run.to_dict())).step, Step::CHOOSE);

    // A supply stop and a relic pick come back with their stock and offer.
    RunFlow shop = RunFixture::start();
    RunFixture::walk_to(shop, 0, 2);
    // Enough tips to pay for the restock below.
    shop.run.tips = 50;
    shop.choose("canal_Ia");
    // After a restock the stock is no longer the one the stop opened with, so a resume that laid
    // out the first stock again would be noticed.
    Shop::reroll(shop);
    shop.capture_pending();
    RunFlow shop_back = RunFlow::resume(c(), shop.profile, *read(shop.run.to_dict()));
    EXPECT_EQ(shop_back.step, Step::SHOP);
    EXPECT_EQ(shop_back.shop_stock, shop.shop_stock);
    EXPECT_EQ(shop_back.shop_rerolls, 1);

    RunFlow relic = RunFixture::start();
    // Slot 4 is the finale, where clearing the level opens a relic pick.
    RunFixture::walk_to(relic, 0, 4);
    RunFixture::clear(relic, "canal_R4");
    relic.capture_pending();
    RunFlow relic_back = RunFlow::resume(c(), relic.profile, *read(relic.run.to_dict()));
    EXPECT_EQ(relic_back.step, Step::RELIC);
    EXPECT_EQ(relic_back.relic_offer, relic.relic_offer);
}

TEST(RunData, ARunSavedAtAnyMomentContinuesTheSame)
{
    // The scripted levels lose a life in every finale and fail the third city's bonus shift.
    ScriptedPlayer::Script script = [](const LevelSetup& s)
    {
        // The outcome depends on the setup alone, so a level replayed from a save ends just as it
        // did the first time. The rest of the comparison builds on that.
        LevelOutcome out;
        // This failure matters only to a policy that chooses the bonus shift of the third city.
        out.cleared = s.node_id != "dome_R3b";
        out.lives = s.node_id.find("_R4") != std::string::npos ? s.lives - 1 : s.lives;
        out.score = 120;
        out.tips = 25;
        out.house_charge = 1.5;
        out.guests_satisfied = 9;
        return out;
    };
    for (const char* policy : {"first", "greedy"})
    {
        // The two lists run in parallel: entry i of the second tells whether save i was made after
        // a loss inside a level.
        std::vector<Json> saves;
        std::vector<bool> in_level_loss;
        ScriptedPlayer player(script);
        RunPolicy pol(*RunPolicy::parse(policy));
        RunFlow flow = RunFixture::start({{"seed", "SAVE-TEST"}}, {{"talents", {{"house_special", 1}}}});
        int lost_before = 0;
        RunAutopilot::play(flow, pol, player,
                           [&](RunFlow& f)
                           {
                               saves.push_back(f.run.to_dict());
                               // A save after a loss inside a level replays that level with the life already
                               // gone.
                               in_level_loss.push_back(f.run.level_in_progress &&
                                                       f.run.lives_lost > lost_before);
                               // Updated only outside levels, so during a level it still holds the
                               // count from before that level. Example: it is 0 when the first
                               // finale begins, the loss makes lives_lost 1 and the save is
                               // marked, and once the level is over it moves up to 1.
                               if (!f.run.level_in_progress)
                                   lost_before = f.run.lives_lost;
                           });
        // The final record is what the continued runs are measured against, so the first run must
        // really have come to its end.
        ASSERT_TRUE(flow.run.ended) << policy;
        Json final_record = flow.run.to_dict();
        // Keeps the loop below from passing because hardly anything was saved.
        ASSERT_GT(saves.size(), 20u);
        for (size_t i = 0; i < saves.size(); ++i)
        {
            std::optional<RunData> back = read(saves[i]);
            ASSERT_TRUE(back) << policy << " save " << i;
            EXPECT_EQ(back->to_dict(), saves[i]) << policy << " save " << i;
            // Replaying a level after its loss would lose the life a second time and so end with
            // another record. An ended run has nothing left to play. Both kinds of save have
            // passed the reading checks above.
            if (in_level_loss[i] || back->ended)
                continue;
            RunFlow resumed = RunFlow::resume(c(), flow.profile, *back);
            // A new player and a new policy, so that nothing remembered from the first play can
            // help. The saved record and the profile have to be enough.
            ScriptedPlayer again(script);
            RunPolicy pol2(*RunPolicy::parse(policy));
            RunAutopilot::play(resumed, pol2, again, [](RunFlow&) {});
            EXPECT_EQ(resumed.run.to_dict(), final_record) << policy << " continued from save " << i;
        }
    }
}
