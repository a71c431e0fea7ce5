/*
 * Tries the play command's options that put card rules and stats into a single level. Bad forms
 * must be refused before play, an unknown stat only warned about, and good ones must act, land in
 * the record and replay to the same result. The event log shows that the rules acted, the record
 * that they were kept.
 */
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "support/ExeRun.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
ExeRun::Result sim(const std::string& args)
{
    return ExeRun::run(VELA_SIM_EXE, args);
}

int count(const std::string& text, const std::string& part)
{
    int n = 0;
    // The search goes on one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
} // namespace

TEST(PlayCardOptions, RefusesCardOptionsItCannotApply)
{
    struct Case
    {
        std::string args;
        const char* says;
    };
    // Levels start at 1, so 0 is refused like a word. A stat's value must be a number to its last
    // character, which is why 1x fails.
    const std::vector<Case> cases = {
        {"--handler no_such_rule", "names the handler 'no_such_rule'"},
        {"--handler helper_bot:0", "ID:LEVEL"},
        {"--handler helper_bot:two", "ID:LEVEL"},
        {"--handler :2", "ID:LEVEL"},
        {"--handler", "--handler needs a value"},
        {"--stat free_smashes", "NAME=VALUE"},
        {"--stat free_smashes=lots", "NAME=VALUE"},
        {"--stat free_smashes=1x", "NAME=VALUE"},
        {"--stat =1", "NAME=VALUE"},
    };
    for (const Case& c : cases)
    {
        ExeRun::Result r = sim("play canal_1 --max-s 1 " + c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    }
}

TEST(PlayCardOptions, AStatNothingSetsIsAppliedWithAWarning)
{
    // The name is misspelt on purpose: the play still succeeds, and the output has to mention the
    // name.
    ExeRun::Result r = sim("play canal_1 --max-s 1 --stat free_smashess=1");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("free_smashess"), std::string::npos) << r.out;
}

// The boss levels bring a boss and schedule events, so cards, bosses and events all act here; the
// same levels without cards are replayed by the record tests of the simulation.
TEST(PlayCardOptions, CardsActAndTheRecordReplaysToTheSameHash)
{
    const std::string cards = "--handler glass_slide --handler return_to_sender --handler strong_tray:3 "
                              "--handler tonic_splash --handler split_fizz --handler helper_bot "
                              "--handler joker_round --handler crowd_control --handler tip_coin "
                              "--stat free_smashes=1 --stat fizz_pass_giant=1";
    TempDir dir;
    for (const char* level : {"canal_4", "neon_4", "dome_4"})
    {
        SCOPED_TRACE(level);
        std::string record = dir.path() + "/" + level + ".json";
        std::string log = record + ".log";
        ExeRun::Result r = sim(std::string("play ") + level + " --bot sharp --record " + record + " --log " +
                               log + " " + cards);
        ASSERT_EQ(r.code, 0) << r.out;
        std::string text = TextFile::read(log).value_or("");
        // The quotes are part of the search, so only the whole event name matches and not a longer
        // one.
        EXPECT_GT(count(text, "\"boss_arrived\""), 0);
        EXPECT_GT(count(text, "\"upgrade_triggered\""), 0);

        Json file = JsonRead::parse(TextFile::read(record).value_or(""));
        const Json& handlers = JsonRead::get(JsonRead::get(file, "setup"), "handlers");
        // One entry for each of the nine handler options; the two stats are not among them.
        EXPECT_EQ(handlers.size(), 9u);
        const Json& tray = JsonRead::get(handlers, "strong_tray");
        EXPECT_EQ(JsonRead::opt_int(tray, "level"), 3);
        // The record carries the rule's own numbers as well as its id and level.
        EXPECT_GT(JsonRead::opt_number(JsonRead::get(tray, "params"), "charge"), 0.0);

        // No card option is repeated here, so the replay has to take the cards from the record.
        ExeRun::Result again = sim("replay " + record);
        EXPECT_EQ(again.code, 0) << again.out;
    }
}
