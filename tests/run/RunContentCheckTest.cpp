/*
 * Tests the content check by damaging sound content. The fixture must first pass without a
 * message, which makes it a usable baseline. Each case then alters a fresh copy, runs the whole
 * check and looks for its own message among everything reported. The cases run from wrong
 * references inside one record to data that is well formed but would leave a run without enough to
 * offer.
 */
#include "run/RunContentCheck.hpp"

#include "support/RunFixture.hpp"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>

TEST(RunContentCheck, FixtureIsSound)
{
    // Comparing with an empty list, rather than asking whether the result is empty, prints the
    // messages themselves when the fixture breaks.
    EXPECT_EQ(RunContentCheck::run(RunFixture::content()), std::vector<std::string>{});
}

TEST(RunContentCheck, RejectsWrongReferencesAndDataThatLocksARun)
{
    // The message is a fragment to be found in the output. One change may set off further
    // messages, and those do not fail the case.
    struct Case
    {
        const char* name;
        std::function<void(GameContent&)> damage;
        const char* message;
    };
    // Hands out a reference into the damaged copy. The explicit Json& return type is needed: with
    // a deduced type the lambda would return a copy, and the assignments in the cases would change
    // nothing the check sees.
    auto card = [](GameContent& c, const char* id) -> Json& { return c.upgrades[id]; };
    for (const Case& k :
         std::vector<Case>{
             {"unknown stat", [&](GameContent& c) { card(c, "c_add")["modifiers"][0]["stat"] = "speed"; },
              "card \"c_add\": modifiers[0]: unknown stat \"speed\""},
             {"unknown op", [&](GameContent& c) { card(c, "c_mul")["modifiers"][0]["op"] = "pow"; },
              "op \"pow\" is neither add nor mul"},
             {"unknown handler", [&](GameContent& c) { card(c, "c_hand")["handler"] = "teleport"; },
              "unknown handler \"teleport\""},
             {"unknown set", [&](GameContent& c) { card(c, "c_add")["set"] = "s9"; }, "unknown set \"s9\""},
             {"unknown rarity", [&](GameContent& c) { card(c, "c_add")["rarity"] = "epic"; },
              "unknown rarity"},
             {"unknown city", [&](GameContent& c) { card(c, "c_canal")["city"] = "atlantis"; },
              "unknown city"},
             {"cap 0", [&](GameContent& c) { card(c, "c_add")["cap"] = 0; }, "cap must be at least 1"},
             {"run value nobody reads", [&](GameContent& c) { card(c, "c_add")["run"]["luck"] = 1; },
              "run value \"luck\" is read by nothing"},
             {"text args missing", [&](GameContent& c) { card(c, "c_add").erase("text_args"); }, "text_args"},
             {"set bonus of no set",
              [](GameContent& c) {
                  // The bonus itself is an empty list, so the fault lies in the key, which names
                  // no set.
                  c.set_bonus["s7"] = {{"2", Json::array()}};
              },
              "set_bonus \"s7\": unknown set"},
             {"relic with a wrong stat",
              [](GameContent& c) { c.relics["rel_life"]["modifiers"][0]["stat"] = "nothing"; },
              "relic \"rel_life\": modifiers[0]: unknown stat"},
             {"talent with rules missing",
              [](GameContent& c)
              {
                  // The record and its entry in the id list go together, so that the two still
                  // agree and the talent is simply absent.
                  c.talents.erase("wider_menu");
                  c.talent_ids.erase(std::find(c.talent_ids.begin(), c.talent_ids.end(), "wider_menu"));
              },
              "the talent \"wider_menu\" is missing"},
             {"pack with an unknown card",
              [](GameContent& c) { c.starter_packs["sturdy"]["upgrades"]["ghost"] = 1; },
              "pack \"sturdy\": unknown card \"ghost\""},
             {"pack card above its cap",
              [](GameContent& c) { c.starter_packs["sturdy"]["upgrades"]["c_add"] = 4; },
              "outside 1 to its cap"},
             {"no free starter pack", [](GameContent& c) { c.starter_packs["free"]["unlock_cost"] = 5; },
              "no starter pack is free"},
             {"no curses to draw", [](GameContent& c) { c.tuning["run"]["curses"] = Json::array(); },
              "run.curses is empty"},
             {"no relic choices", [](GameContent& c) { c.tuning["run"]["relic_choices"] = 0; },
              "run.relic_choices must be at least 1"},
             {"no weights",
              [](GameContent& c) {
                  // Replaces the whole table, which leaves the other two rarities without a
                  // weight.
                  c.tuning["run"]["rarity_weights"] = {{"common", 1}};
              },
              "run.rarity_weights needs"},
             {"price missing", [](GameContent& c) { c.tuning["run"]["prices"].erase("patch_up"); },
              "run.prices: \"patch_up\" is missing"},
             {"bonus node without a level", [](GameContent& c) { c.cities["neon"]["route"].erase("R3b"); },
              "neon_R3b: level '' does not exist"},
             {"too few very rare cards for a new profile",
              [&](GameContent& c) { card(c, "v_two")["unlock_cost"] = 50; },
              "a new profile has 2 very_rare cards without an unlock cost or a city, but the reward of a "
              "hard_shift offers 3"},
             {"too few rare cards for a bonus reward",
              [&](GameContent& c)
              {
                  // A card with an unlock cost is not open to a new profile. Pricing these four
                  // leaves one free card of the two upper rarities, two short of the three that a
                  // bonus reward offers.
                  for (const char* id : {"r_reroll", "r_life", "v_one", "v_two"})
                      card(c, id)["unlock_cost"] = 10;
              },
              "has 1 rare or very_rare card without an unlock cost or a city, but the reward of a bonus "
              "offers 3"},
             {"city cards do not fill a starting pick",
              [](GameContent& c) { c.tuning["run"]["house_special_cards"] = 5; },
              "has 4 common cards without an unlock cost or a city, but the house special's starting pick "
              "offers 5"},
         })
    {
        // Copied anew for each case, so damage does not pile up and the shared fixture stays as it
        // was.
        GameContent c = RunFixture::content();
        k.damage(c);
        std::vector<std::string> errors = RunContentCheck::run(c);
        // Joined into one text so that the search need not know which position the message has in
        // the list.
        std::string all = fmt::format("{}", fmt::join(errors, "\n"));
        EXPECT_NE(all.find(k.message), std::string::npos) << k.name << ":\n" << all;
    }
}
