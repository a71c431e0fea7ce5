/*
 * Verifies that a level played by a bot can be written as a replay record, read back and played
 * again with the same result. play runs a shipped level to produce the finished simulation and its
 * record, through_text sends the record through JSON text, and play_back rebuilds a level from the
 * setup and commands. Logs and hashes of the two runs are then compared. Further tests cover the
 * setup on its own and the refusal of malformed records.
 */
#include "sim/ReplayRecord.hpp"

#include "content/JsonRead.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"

#include <gtest/gtest.h>

namespace
{
// Loaded on first use and shared by all the tests here, so it must stay unchanged.
const GameContent& shipped()
{
    static const GameContent content = GameContent::standard();
    return content;
}

// Keeps the finished level beside its record, so a replay can be compared with the log, state and
// tick of the original run.
struct Played
{
    std::unique_ptr<LevelSim> sim;
    ReplayRecord record;
};

Played play(const std::string& level_id, const std::string& seed, const std::string& bot)
{
    const Defs::LevelDef* level = shipped().level(level_id);
    EXPECT_NE(level, nullptr) << level_id;
    // EXPECT does not stop the function, and ASSERT cannot be used where a value is returned, so
    // an unknown level goes on with an empty definition instead of dereferencing null.
    LevelSetup setup =
        LevelSetup::make(level ? *level : Defs::LevelDef{}, "standard", seed, shipped().tuning);
    // The record is built from the command log and the event log's hash, so recording must be on.
    setup.record_log = true;
    Played p;
    p.sim = std::make_unique<LevelSim>(shipped(), setup);
    // The bot draws from its own stream, derived from the seed, so the same arguments give the
    // same play.
    BotPlayer player(*p.sim, bot, RngStreams::make(seed, "bot", setup.node_id));
    player.play(600.0);
    p.record = ReplayRecord::of(*p.sim, setup, ReplayRecord::STANDARD, bot);
    return p;
}

// Through the text of a file and back, as `play --record` and `replay` do.
ReplayRecord through_text(const ReplayRecord& record)
{
    ReplayRecord back;
    std::string error;
    EXPECT_TRUE(ReplayRecord::from_json(JsonRead::parse(record.to_json().dump(1)), shipped(), back, error))
        << error;
    return back;
}
} // namespace

TEST(ReplayRecord, RecordedLevelsReplayToTheSameLog)
{
    struct Case
    {
        const char* level;
        const char* seed;
        const char* bot;
    };
    const std::vector<Case> cases = {
        {"canal_1", "TEST-0000", "reference"}, {"canal_2b", "7K3M-Q9XZ", "slow"},
        {"neon_1", "0000-0001", "sharp"},      {"neon_3a", "ZZZZ-ZZZZ", "reference"},
        {"dome_2a", "K4RT-9M2Q", "reference"}, {"dome_4", "TEST-0000", "slow"},
    };
    for (const Case& c : cases)
    {
        Played p = play(c.level, c.seed, c.bot);
        // The run must have reached its end, not just the time limit given to the bot, for the
        // final states to be worth comparing.
        ASSERT_FALSE(p.sim->is_running()) << c.level << " " << c.seed;
        // Also a precondition of the pop_back further down, which must not be called on an empty
        // list.
        ASSERT_FALSE(p.record.commands.empty()) << c.level;
        ReplayRecord back = through_text(p.record);
        std::unique_ptr<LevelSim> again = back.play_back(shipped());
        // The text is compared before the hash because a mismatch there shows which event differs.
        EXPECT_EQ(again->log_text(), p.sim->log_text()) << c.level << " " << c.seed;
        EXPECT_EQ(ReplayRecord::hash_text(again->log_hash()), p.record.log_hash) << c.level << " " << c.seed;
        EXPECT_EQ(again->state, p.sim->state) << c.level;
        EXPECT_EQ(again->tick, p.sim->tick) << c.level;

        // The replay follows the commands: without the last one the log differs.
        back.commands.pop_back();
        EXPECT_NE(ReplayRecord::hash_text(back.play_back(shipped())->log_hash()), p.record.log_hash)
            << c.level;
    }
}

TEST(ReplayRecord, OtherSeedsPlayOtherLevels)
{
    // Only the seed differs between the two runs, so the hash must depend on it.
    EXPECT_NE(play("canal_1", "TEST-0000", "reference").record.log_hash,
              play("canal_1", "0000-0001", "reference").record.log_hash);
}

TEST(ReplayRecord, SetupSurvivesTheFile)
{
    const Defs::LevelDef* level = shipped().level("neon_2a");
    ASSERT_NE(level, nullptr);
    // The fields below are given values that differ from one another in kind, so one lost or mixed
    // up on the way would show.
    LevelSetup s = LevelSetup::make(*level, "last_call", "7K3M-Q9XZ", shipped().tuning);
    s.node_id = "c2_s3_a";
    s.lives = 4;
    s.auto_catch = true;
    s.curse = "rush";
    s.shelf = {"upg_tonic_twist", "relic_lucky_coaster"};
    s.house_charge = 3.25;
    s.house_charge_scale = 0.8;
    s.seen_all = false;
    s.seen = {{"giant", true}, {"gusts", true}};
    s.stats = {{"mult_cap_bonus", 0.5}, {"drink_speed_scale.ale", 1.1}};
    s.handlers = {{"ricochet", Json{{"level", 2}, {"params", {{"chance", 0.25}}}}}};
    LevelSetup back;
    std::string error;
    ASSERT_TRUE(ReplayRecord::setup_from_json(ReplayRecord::setup_to_json(s), shipped(), back, error))
        << error;
    // Comparing the JSON covers the written fields in one go. A field left out by the writer would
    // be missing on both sides, so the checks below look at some members directly.
    EXPECT_EQ(ReplayRecord::setup_to_json(back), ReplayRecord::setup_to_json(s));
    EXPECT_EQ(back.level.id, "neon_2a");
    EXPECT_EQ(back.seen, s.seen);
    EXPECT_EQ(back.stats, s.stats);
    EXPECT_EQ(back.handlers, s.handlers);
}

TEST(ReplayRecord, BadFilesAreRefusedWithAReason)
{
    // One valid record serves as the base, and each copy is spoiled in a single place, so a
    // refusal can be traced to that change.
    Json good = play("canal_1", "TEST-0000", "sharp").record.to_json();
    Json unknown_level = good;
    unknown_level["setup"]["level"] = "canal_99";
    Json old_format = good;
    old_format["format"] = 0;
    Json no_setup = good;
    no_setup.erase("setup");
    Json unknown_difficulty = good;
    unknown_difficulty["setup"]["difficulty"] = "godlike";
    Json many_seen = good;
    // The <= adds one entry too many: 0 to 10000 makes 10001.
    for (int i = 0; i <= static_cast<int>(ReplayRecord::MAX_ENTRIES); ++i)
        JsonRead::append_new_key(many_seen["setup"]["seen"], "id_" + std::to_string(i), true);
    Json many_commands = good;
    many_commands["commands"] = Json::array();
    // The entries are plain zeros, not commands, yet the expected message is about their number,
    // so the count has to be checked before the contents matter.
    many_commands["commands"].get_ref<Json::array_t&>().resize(ReplayRecord::MAX_COMMANDS + 1, Json(0));
    Json lives_past_the_run_limit = good;
    // The limit is 99, so 100 is the first value refused.
    lives_past_the_run_limit["setup"]["lives"] = ValueRanges::MAX_LIVES + 1;
    struct Case
    {
        Json record;
        const char* says;
    };
    const std::vector<Case> cases = {
        {Json::array(), "JSON object"},
        {old_format, "format"},
        {no_setup, "setup"},
        {unknown_level, "canal_99"},
        {unknown_difficulty, "unknown difficulty 'godlike'"},
        {many_seen, "'seen' holds 10001 entries"},
        {many_commands, "holds 500001 commands, more than 500000"},
        {lives_past_the_run_limit, "lives = 100 is out of range"},
    };
    for (const Case& c : cases)
    {
        ReplayRecord out;
        std::string error;
        // Returning false is not enough: the message must also name what was wrong, so that a
        // reader of the file can find it.
        EXPECT_FALSE(ReplayRecord::from_json(c.record, shipped(), out, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Junk in the command list or the tick count never crashes a replay.
    Json junk = good;
    // One entry is not an object and the other has a negative tick and an unknown type. Unlike the
    // faults above, these do not make the record unreadable.
    junk["commands"].push_back(42);
    junk["commands"].push_back({{"tick", -5}, {"type", "dance"}});
    junk["ticks"] = -1;
    ReplayRecord out;
    std::string error;
    ASSERT_TRUE(ReplayRecord::from_json(junk, shipped(), out, error)) << error;
    // A negative tick count is raised to 0, so the replay runs no steps and ends at tick 0
    // although the list still holds commands.
    EXPECT_EQ(out.ticks, 0);
    EXPECT_EQ(out.play_back(shipped())->tick, 0);
}
