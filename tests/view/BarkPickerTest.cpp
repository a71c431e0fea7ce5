/*
 * Tests how BarkPicker decides whether a speaker may talk and which line is said. A small table
 * built in code supplies the lines, and each pick() is given its own time, so no clock is involved
 * and cooldowns can be tested to the exact moment. A line has to get past its speaker's cooldown,
 * the chance for the situation and the limit on screen. The random generator is seeded by the
 * test, so the choices can be repeated and even foretold. The last test covers the separate path
 * that turns a line into menu text.
 */
#include "view/BarkPicker.hpp"

#include "content/GameContent.hpp"
#include "content/Translations.hpp"
#include "sim/Pcg32.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Two arrive lines give the picker something to choose between, while the other situations have
// one line each. The chain line alone has its own cooldown, 0.5 s against Vela's 2 s. Situations
// absent from the chance table are always spoken.
Json barks(int max_on_screen = 2, Json chance = Json::object())
{
    return Json{{"cooldown_s", {{"vela", 2.0}, {"guest", 5.0}}},
                {"max_on_screen", max_on_screen},
                {"bubble_s", 2.0},
                {"chance", chance},
                {"barks",
                 {{{"speaker", "vela"}, {"situation", "correct"}, {"key", "v.correct"}, {"priority", 1}},
                  {{"speaker", "vela"}, {"situation", "danger"}, {"key", "v.danger"}, {"priority", 3}},
                  {{"speaker", "vela"},
                   {"situation", "chain"},
                   {"key", "v.chain"},
                   {"priority", 1},
                   {"cooldown_s", 0.5}},
                  {{"speaker", "commuter"}, {"situation", "arrive"}, {"key", "c.arrive.1"}, {"priority", 0}},
                  {{"speaker", "commuter"}, {"situation", "arrive"}, {"key", "c.arrive.2"}, {"priority", 0}},
                  {{"speaker", "commuter"}, {"situation", "wrong"}, {"key", "c.wrong"}, {"priority", 2}}}}};
}

// One call to pick() and its expected outcome. speaker selects the lines, while id tells
// individuals apart: two commuters share their lines but not their cooldowns.
struct Ask
{
    std::string speaker;
    std::string id;
    std::string situation;
    double now;
    bool said;
};
} // namespace

TEST(BarkPicker, CooldownsLimitsAndBumpingFollowTheTable)
{
    struct Case
    {
        const char* name;
        int max_on_screen;
        std::vector<Ask> asks;
    };
    // Times are seconds and the ends count as over: a cooldown of 2 s refuses at 1.9 and allows at
    // 2.0, and a bubble begun at 0.0 has freed its place at 2.0. With two places taken by
    // priorities 1 and 0, another 0 is refused, but a 2 gets in by pushing out the 0.
    const std::vector<Case> cases = {
        {"a speaker waits out its cooldown",
         2,
         {{"vela", "vela", "correct", 0.0, true},
          {"vela", "vela", "correct", 1.9, false},
          {"vela", "vela", "correct", 2.0, true}}},
        {"a line's own cooldown replaces the speaker's",
         2,
         {{"vela", "vela", "chain", 0.0, true}, {"vela", "vela", "correct", 0.5, true}}},
        {"guests cool down apart from each other and from Vela",
         3,
         {{"commuter", "guest:1", "arrive", 0.0, true},
          {"commuter", "guest:1", "wrong", 1.0, false},
          {"commuter", "guest:2", "arrive", 1.0, true},
          {"vela", "vela", "correct", 1.0, true}}},
        {"a full screen refuses a line of equal priority",
         2,
         {{"vela", "vela", "correct", 0.0, true},
          {"commuter", "guest:1", "arrive", 0.1, true},
          {"commuter", "guest:2", "arrive", 0.2, false},
          // Refused without a cooldown: it may speak as soon as there is room.
          {"commuter", "guest:2", "arrive", 2.1, true}}},
        {"a higher priority bumps the lowest line",
         2,
         {{"vela", "vela", "correct", 0.0, true},
          {"commuter", "guest:1", "arrive", 0.1, true},
          {"commuter", "guest:2", "wrong", 0.2, true}}},
        {"lines that ran out free their place",
         1,
         {{"commuter", "guest:1", "arrive", 0.0, true}, {"commuter", "guest:2", "arrive", 2.0, true}}},
        {"a speaker without lines for the situation says nothing",
         2,
         {{"tourist", "guest:3", "arrive", 0.0, false}, {"vela", "vela", "victory", 0.0, false}}},
        {"a limit of 0 shows nothing and never divides by it",
         0,
         {{"vela", "vela", "danger", 0.0, false}, {"commuter", "guest:1", "arrive", 0.0, false}}},
    };
    for (const Case& c : cases)
    {
        const Json data = barks(c.max_on_screen);
        // A new picker for each case, so no cooldown or active line leaks into the next. The seed
        // has no effect on the results, since no chance is set and only whether a line comes is
        // compared.
        BarkPicker picker(data, Pcg32(7));
        for (size_t i = 0; i < c.asks.size(); ++i)
        {
            const Ask& a = c.asks[i];
            auto line = picker.pick(a.speaker, a.id, a.situation, a.now);
            EXPECT_EQ(line.has_value(), a.said) << c.name << ", ask " << i;
            if (line)
            {
                EXPECT_EQ(line->speaker_id, a.id) << c.name;
                // A line stays up for the table's bubble_s, 2 s from the moment it was asked for.
                EXPECT_DOUBLE_EQ(line->until, a.now + 2.0) << c.name;
            }
        }
    }
}

TEST(BarkPicker, ABumpedLineLeavesTheActiveListAndReleaseForgetsASpeaker)
{
    const Json data = barks(2);
    BarkPicker picker(data, Pcg32(1));
    ASSERT_TRUE(picker.pick("commuter", "guest:1", "arrive", 0.0));
    ASSERT_TRUE(picker.pick("commuter", "guest:2", "arrive", 0.0));
    // Both places hold lines of priority 0, so the danger line with priority 3 pushes one out.
    // They began at the same time, and the one picked first goes.
    ASSERT_TRUE(picker.pick("vela", "vela", "danger", 0.1));
    // The earliest of the two lowest went.
    EXPECT_FALSE(picker.active("guest:1"));
    EXPECT_TRUE(picker.active("guest:2"));
    EXPECT_TRUE(picker.active("vela"));
    picker.release("vela");
    EXPECT_FALSE(picker.active("vela"));
}

TEST(BarkPicker, ChanceDrawsOnlyBelowOneAndSpeaksAboutThatOften)
{
    const Json data = barks(100, Json{{"arrive", 0.25}});
    BarkPicker picker(data, Pcg32(42));
    int said = 0;
    // A new guest every 10 s keeps cooldowns and the limit out of it, so only the chance decides.
    // About 500 of the 2000 should speak, and 420 to 580 are accepted; the fixed seed gives the
    // same count on every run.
    for (int i = 0; i < 2000; ++i)
        said += picker.pick("commuter", "guest:" + std::to_string(i), "arrive", double(i) * 10.0) ? 1 : 0;
    EXPECT_NEAR(said / 2000.0, 0.25, 0.04);

    // Chance 1 makes no draw: each line costs exactly the one draw that picks it, so a twin
    // generator foretells every line.
    const Json sure = barks(100, Json{{"arrive", 1.0}});
    BarkPicker picker_sure(sure, Pcg32(5));
    Pcg32 twin(5);
    for (int i = 0; i < 50; ++i)
    {
        auto line = picker_sure.pick("commuter", "guest:" + std::to_string(i), "arrive", double(i) * 10.0);
        ASSERT_TRUE(line);
        // The twin draws once per line and must stay in step. A needless draw for the chance would
        // shift the picker's sequence and the predicted lines would soon differ.
        EXPECT_EQ(line->key, twin.range_int(0, 1) == 0 ? "c.arrive.1" : "c.arrive.2");
    }
}

TEST(BarkPicker, TheSameSeedSaysTheSameLines)
{
    const Json data = barks(3, Json{{"arrive", 0.5}});
    // Seven guests take turns 0.7 s apart, so each returns after 4.9 s, just inside the 5 s
    // cooldown: one who spoke is refused on the next turn. The ask's index is recorded with the
    // line, so both the wording and the moments of silence are compared.
    auto play = [&](uint64_t seed)
    {
        BarkPicker picker(data, Pcg32(seed));
        std::string said;
        for (int i = 0; i < 200; ++i)
            if (auto line = picker.pick("commuter", "guest:" + std::to_string(i % 7), "arrive", i * 0.7))
                said += line->key + "@" + std::to_string(i) + " ";
        return said;
    };
    EXPECT_EQ(play(11), play(11));
    EXPECT_NE(play(11), play(12));
}

TEST(BarkPicker, MenuLinesAreWrappedInVelasWordsOrEmpty)
{
    GameContent content;
    content.barks = barks();
    TempDir dir;
    // Only the wrapper and one line are translated, in a folder named after the language.
    dir.write("en/t.json", R"({"ui.vela_says": "Vela: {line}", "v.danger": "Too close!"})");
    Translations texts;
    std::vector<std::string> errors;
    texts.load_dir(dir.path(), errors);
    ASSERT_TRUE(errors.empty());
    Pcg32 stream(3);
    // The table has one danger line for Vela, so the result is certain whatever the stream draws:
    // its text takes the place of {line} in the wrapper.
    EXPECT_EQ(BarkPicker::vela_line(content, texts, "danger", stream), "Vela: Too close!");
    // Without a line for the situation the result is empty, not the wrapper around nothing.
    EXPECT_EQ(BarkPicker::vela_line(content, texts, "victory", stream), "");
}
