/*
 * Checks how numbers and content records become the arguments of translated texts, and how those
 * fill the placeholders. The helpers build two things by hand: translation tables with one
 * language current, and a small catalogue whose values the expected strings are worked out from.
 * The later tests go through both, from a key or card id to its arguments and on to the finished
 * text. The last test swaps the catalogue for the standard content, to catch a shipped card whose
 * expressions fail.
 */
#include "services/TextArgs.hpp"
#include "content/JsonRead.hpp"
#include "services/CardTexts.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
// Translation tables with the given texts in English and Danish alike, `lang` current.
Translations tables(const std::map<std::string, std::string>& texts, const std::string& lang = "en")
{
    Translations t;
    std::vector<std::string> errors;
    Json doc = Json::object();
    for (const auto& [key, text] : texts)
        doc[key] = text;
    // Both languages hold the same words, so a difference between their results comes from how
    // numbers are written.
    t.table("en").add_file("en/test.json", doc.dump(), errors);
    t.table("da").add_file("da/test.json", doc.dump(), errors);
    t.set_language(lang);
    return t;
}

// A hand-made catalogue: each test names only the records it reads.
GameContent catalogue()
{
    GameContent c;
    c.tuning = Json{{"run",
                     {{"reward_cards", 3},
                      {"break_room_tips", 60},
                      {"wider_menu_cards", 1},
                      {"house_special_cards", 3},
                      {"second_look_rerolls", 1},
                      {"rarity_weights_rare_stock", {{"common", 45}, {"rare", 40}, {"very_rare", 15}}}}},
                    {"tips", {{"bonus_clear", 10}}},
                    {"chain", {{"mult_cap", 3.0}}},
                    {"timing", {{"freeze_s", 1.2}}},
                    {"profiles", {{"relaxed", {{"lives", 5}, {"reputation", 0.75}}}}}};
    // The modifier is a factor per level, and the text wants a percentage: (1.08 - 1) * 100 rounds
    // to 8.
    c.upgrades["a"] = Json{{"modifiers", Json::array({{{"per_level", 1.08}}})},
                           {"text_args", {{"pct", "round((per_level - 1) * 100)"}}}};
    // One good argument beside two that fail in different ways, a division by zero and a key that
    // params lacks, so a test can see that the good one survives.
    c.upgrades["b"] =
        Json{{"params", {{"every_s", 6.5}, {"zero", 0}}},
             {"text_args", {{"s", "params.every_s"}, {"bad", "1 / params.zero"}, {"gone", "params.nope"}}}};
    c.upgrades["c"] = Json{{"run", {{"heal", 1}}}, {"text_args", {{"n", "run.heal"}}}};
    c.relics["r"] = Json{{"run", {{"reward_cards", 2.0}, {"tips_pct", 12.5}}}};
    // 0.29 * 100 lands just below 29 in binary, so an argument cut to a whole number instead of
    // rounded would read 28.
    c.talents["steady_hands"] = Json{{"modifiers", Json::array({{{"per_level", 0.29}}})}};
    c.talents["showmanship"] = Json{{"modifiers", Json::array({{{"per_level", 3.5}}})}};
    c.talents["calm_under_pressure"] = Json{{"modifiers", Json::array({{{"per_level", 0.3}}})}};
    c.talents["early_warning"] = Json{{"modifiers", Json::array({{{"per_level", 1}}, {{"per_level", 0.5}}})}};
    c.starter_packs["three"] = Json{{"upgrades", {{"a", 1}, {"b", 2}, {"c", 1}}},
                                    {"lives", -1},
                                    {"tips", 20},
                                    {"cards_in_city", {{"canal", -1}}},
                                    {"house_charge_min_pct", 30},
                                    {"house_charge_scale", 0.85}};
    c.starter_packs["one"] = Json{{"upgrades", {{"a", 1}}}};
    c.starter_packs["none"] = Json::object();
    c.bars["b1"] = Json{{"rule", "slick"}, {"drink_speed", 0.9}, {"glass_speed", 1.15}};
    c.bars["b2"] = Json{{"rule", "plain"}};
    // Faster drinks and slower glasses: the texts say which way, the numbers are sizes.
    c.bars["b3"] = Json{{"rule", "quick"}, {"drink_speed", 1.1}, {"glass_speed", 0.85}};
    Defs::DrinkDef ale;
    ale.id = "ale";
    c.drinks["ale"] = ale;
    c.drink_ids = {"ale"};
    return c;
}

const std::map<std::string, std::string> EN = {
    {"upgrade.a.name", "Rails"},
    {"upgrade.b.name", "Bot"},
    {"upgrade.c.name", "Kit"},
    {"upgrade.a.desc", "+{pct}% speed"},
    {"upgrade.b.desc", "every {s} s, {bad} and {gone}"},
    {"relic.r.desc", "{reward_cards} cards, +{tips_pct}% tips"},
    {"ui.and", "{a} and {b}"},
    {"ui.label_value", "{label}: {value}"},
    {"action.serve_1", "Serve {drink}"},
    {"action.serve_2", "Serve {drink}"},
    {"action.pause", "Pause"},
    {"drink.ale.name", "Ale"},
};
} // namespace

TEST(TextArgs, NumbersForTexts)
{
    struct Case
    {
        double v;
        const char* lang;
        const char* num;
        const char* dec;
    };
    // Ties go away from zero in the one-decimal column: 1.25 gives 1.3 and 0.25 gives 0,3, where
    // rounding ties to even would give 1.2 and 0,2. A region suffix such as da_DK still counts as
    // Danish, and German here gets the point.
    const Case cases[] = {
        {3.0, "en", "3", "3.0"},
        {1.0 / 3.0, "en", "0.33", "0.3"},
        {1.25, "en", "1.25", "1.3"},
        {0.29 * 100.0, "en", "29", "29.0"}, // a real just below 29
        {-2.0, "en", "-2", "-2.0"},
        {0.5, "en", "0.5", "0.5"},
        {1e-7, "en", "0", "0.0"},
        {-1e-7, "en", "0", "0.0"}, // never "-0"
        {1000.5, "en", "1000.5", "1000.5"},
        {1000000.5, "en", "1000001", "1000000.5"}, // within 10^-5 of its size of a whole number
        {1.5, "da", "1,5", "1,5"},
        {2.0, "da", "2", "2,0"},
        {0.25, "da_DK", "0,25", "0,3"},
        {1.5, "de", "1.5", "1.5"},
        {std::numeric_limits<double>::quiet_NaN(), "en", "?", "?"},
        {std::numeric_limits<double>::infinity(), "da", "?", "?"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TextArgs::num(c.v, c.lang), c.num) << c.v << " " << c.lang;
        EXPECT_EQ(TextArgs::dec(c.v, c.lang), c.dec) << c.v << " " << c.lang;
    }
    // Level 0 has no numeral, so the result is empty. 4 and 9 check the subtractive forms, IV and
    // not IIII.
    EXPECT_EQ(TextArgs::roman(0), "");
    EXPECT_EQ(TextArgs::roman(4), "IV");
    EXPECT_EQ(TextArgs::roman(9), "IX");
}

TEST(TextArgs, AmountsGroupTheirWholePartTheWayTheLanguageDoes)
{
    // Groups are counted from the right over the digits alone: -123 must not become -,123. Danish
    // swaps both marks, so 1,234.5 turns into 1.234,5.
    const std::tuple<double, const char*, const char*> cases[] = {
        {999, "en", "999"},
        {1000, "en", "1,000"},
        {12345, "en", "12,345"},
        {12345, "da", "12.345"},
        {9876543, "da_DK", "9.876.543"},
        {-1234567, "en", "-1,234,567"},
        {-123, "en", "-123"},
        {1234.5, "en", "1,234.5"},
        {1234.5, "da", "1.234,5"},
        {0, "da", "0"},
        {std::numeric_limits<double>::infinity(), "en", "?"},
    };
    for (const auto& [v, lang, text] : cases)
        EXPECT_EQ(TextArgs::amount(v, lang), text) << v << " " << lang;
}

TEST(TextArgs, FillReplacesInOnePassAndKeepsUnknownPlaceholders)
{
    // With b set to {a}, filling the result a second time would give "x and x". A brace that is
    // never closed, or that has no known name inside, is copied through as it stands.
    const std::pair<const char*, const char*> cases[] = {
        {"{a} and {b}", "x and {a}"}, // a value is never filled again
        {"{missing} stays", "{missing} stays"}, {"open { brace", "open { brace"}, {"{a", "{a"}, {"", ""},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(TextArgs::fill_text(text, {{"a", "x"}, {"b", "{a}"}}), want) << text;
}

TEST(TextArgs, KeyBoundArguments)
{
    GameContent c = catalogue();
    Translations en = tables(EN);
    struct Case
    {
        const char* key;
        TextArgs::Args args;
    };
    // The expected strings come from the catalogue. wider_menu adds its 1 to reward_cards 3 and
    // shows 4. calm_under_pressure adds 0.3 to freeze_s 1.2 and shows 1.5, whereas showmanship
    // shows its 3.5 as it is, next to mult_cap 3.0. Pack three shows lives -1 as 1, but a
    // house_charge_scale of 0.85 as -15 with its sign. An unknown talent or rule has no arguments,
    // while an unknown pack still gets the full set, with empty cards and zeros.
    const Case cases[] = {
        {"talent.steady_hands.desc", {{"pct", "29"}}},
        {"talent.showmanship.desc", {{"from", "3.0"}, {"to", "3.5"}}},
        {"talent.wider_menu.desc", {{"cards", "4"}}},
        {"talent.house_special.desc", {{"cards", "3"}}},
        {"talent.rare_stock.desc", {{"common", "45"}, {"rare", "40"}, {"very_rare", "15"}}},
        {"talent.early_warning.desc", {{"event_s", "1.0"}, {"telegraph_s", "0.5"}}},
        {"talent.second_look.desc", {{"count", "1"}}},
        {"talent.calm_under_pressure.desc", {{"from", "1.2"}, {"to", "1.5"}}},
        {"talent.unknown.desc", {}},
        {"pack.three.desc",
         {{"cards", "Rails I, Bot II and Kit I"},
          {"lives", "1"},
          {"tips", "20"},
          {"fewer", "1"},
          {"min_pct", "30"},
          {"extra_pct", "-15"}}},
        {"pack.one.desc",
         {{"cards", "Rails I"},
          {"lives", "0"},
          {"tips", "0"},
          {"fewer", "0"},
          {"min_pct", "0"},
          {"extra_pct", "0"}}},
        {"pack.gone.desc",
         {{"cards", ""},
          {"lives", "0"},
          {"tips", "0"},
          {"fewer", "0"},
          {"min_pct", "0"},
          {"extra_pct", "0"}}},
        {"newrun.diff.relaxed", {{"lives", "5"}, {"factor", "0.75"}}},
        {"newrun.diff.nope", {}},
        {"node.reward.bonus", {{"cards", "3"}, {"tips", "10"}}},
        {"node.reward.shift", {{"cards", "3"}, {"tips", "60"}}},
        {"rule.slick", {{"drink_pct", "10"}, {"glass_pct", "15"}}},
        {"rule.plain", {{"drink_pct", "0"}, {"glass_pct", "0"}}},
        {"rule.quick", {{"drink_pct", "10"}, {"glass_pct", "15"}}},
        {"rule.nothing", {}},
        {"ui.other", {}},
        {"", {}},
        {"...", {}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TextArgs::args(en, c, k.key), k.args) << k.key;
    EXPECT_EQ(TextArgs::args(tables(EN, "da"), c, "newrun.diff.relaxed").at("factor"), "0,75");
}

TEST(TextArgs, LabelsAndActionNames)
{
    GameContent c = catalogue();
    Translations en = tables(EN);
    EXPECT_EQ(TextArgs::lv(en, "Tips", "12"), "Tips: 12");
    // The number after serve_ counts from 1 into drink_ids, which holds one drink.
    EXPECT_EQ(TextArgs::action(en, c, "serve_1"), "Serve Ale");
    EXPECT_EQ(TextArgs::action(en, c, "serve_2"), "Serve "); // no second drink
    EXPECT_EQ(TextArgs::action(en, c, "pause"), "Pause");
    LogCapture log; // the missing key is reported by the tables
    // This number does not fit a 32-bit int, so it must not end in an exception or a wrong drink;
    // with no text under the key, the key itself comes back.
    EXPECT_EQ(TextArgs::action(en, c, "serve_99999999999"), "action.serve_99999999999");
}

TEST(CardTexts, CardAndRelicTextsFromTheirData)
{
    GameContent c = catalogue();
    Translations en = tables(EN);
    Translations da = tables(EN, "da");
    LogCapture log;
    EXPECT_EQ(CardTexts::text(en, c, "a"), "+8% speed");
    EXPECT_EQ(CardTexts::name(en, "a"), "Rails");
    // The two bad arguments are left out (their placeholders show) and each is logged once.
    EXPECT_EQ(CardTexts::text(da, c, "b"), "every 6,5 s, {bad} and {gone}");
    // ASSERT rather than EXPECT, because the lines after it index into the list.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(log.errors()[0], "card b: bad text arg bad (division by zero)");
    EXPECT_EQ(log.errors()[1], "card b: bad text arg gone (missing key 'params.nope')");
    EXPECT_EQ(CardTexts::args(c, "c", "en"), (TextArgs::Args{{"n", "1"}}));
    EXPECT_EQ(CardTexts::args(c, "not_a_card", "en"), TextArgs::Args{});
    // Relic r has no text_args: the numbers under its run record serve as arguments directly, and
    // 2.0 is shown as 2.
    EXPECT_EQ(CardTexts::relic_text(en, c, "r"), "2 cards, +12.5% tips");
    EXPECT_EQ(CardTexts::relic_text(da, c, "r"), "2 cards, +12,5% tips");
}

TEST(CardTexts, EveryShippedCardTextEvaluates)
{
    GameContent c = GameContent::standard();
    LogCapture log;
    for (const std::string& id : c.upgrade_ids)
    {
        TextArgs::Args args = CardTexts::args(c, id, "en");
        // A failing expression is left out of the result, so a card with a bad argument comes up
        // short against its own text_args.
        EXPECT_EQ(args.size(), JsonRead::opt_object(c.upgrades.at(id), "text_args").size()) << id;
    }
    // The message is built just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
