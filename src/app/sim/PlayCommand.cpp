/*
 * Turns command-line arguments into a level setup, lets a bot play it and reports the outcome. The
 * arguments are read first, then the seed and the time limit, then the ids are checked against the
 * catalogue, so a bad value ends the command with 2 before a simulation exists. The setup has to
 * be complete before LevelSim is built from it. After the play, the same sim supplies the replay
 * record, the event log and the summary, in that order.
 */
#include "app/sim/PlayCommand.hpp"

#include "app/sim/LevelOptions.hpp"
#include "app/sim/PlaySummary.hpp"
#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/IdList.hpp"
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "run/SeedCodec.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSim.hpp"
#include "sim/ReplayRecord.hpp"
#include "sim/RngStreams.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace
{
constexpr double DEFAULT_MAX_S = 900.0;

// Returns the exit code, so a caller can print its message and leave in a single return statement.
int refuse(const std::string& message)
{
    std::fprintf(stderr, "vela-sim play: %s\n", message.c_str());
    return 2;
}

// The whole text must be one finite number above 0. "90" gives 90.0; "90s" fails because parsing
// stops before the end of the text, and "inf" parses but fails the finite test.
std::optional<double> parse_seconds(const std::string& text)
{
    double value = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0.0)
        return std::nullopt;
    return value;
}

bool is_bot_profile(const GameContent& content, const std::string& id)
{
    // "policy" sits beside the profiles but is not one.
    return id != "policy" && JsonRead::get(JsonRead::get(content.tuning, "bots"), id).is_object();
}
} // namespace

int PlayCommand::run(const std::vector<std::string>& args)
{
    std::string level_id;
    std::string seed_arg = "TEST-0000";
    std::string difficulty = ContentIds::Difficulties::STANDARD;
    std::string bot = ContentIds::Bots::REFERENCE;
    std::string max_arg;
    std::string record_path;
    std::string log_path;
    bool as_json = false;
    LevelOptions cards;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // A true result also covers a malformed value for one of these options, so the error is
        // looked at before the loop goes on.
        if (cards.take(args, i))
        {
            if (!cards.error.empty())
                return refuse(cards.error);
            continue;
        }
        // Steps i onto the value, so the loop does not read it again as an argument of its own.
        // The reference a was bound earlier and still names the option when the message below is
        // put together.
        auto value = [&](std::string& into)
        {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        bool ok = true;
        if (a == "--seed")
            ok = value(seed_arg);
        else if (a == "--difficulty")
            ok = value(difficulty);
        else if (a == "--bot")
            ok = value(bot);
        else if (a == "--max-s")
            ok = value(max_arg);
        else if (a == "--record")
            ok = value(record_path);
        else if (a == "--log")
            ok = value(log_path);
        else if (a == "--json")
            as_json = true;
        else if (!a.empty() && a[0] != '-' && level_id.empty())
            level_id = a;
        else
            return refuse("unexpected argument '" + a + "' (see vela-sim --help)");
        if (!ok)
            return refuse(a + " needs a value");
    }
    if (level_id.empty())
        return refuse("which level? (vela-sim play LEVEL)");
    std::string seed = SeedCodec::normalize(seed_arg);
    if (seed.empty())
        return refuse("'" + seed_arg + "' is not a seed code (8 symbols, for example 7K3M-Q9XZ)");
    double max_s = DEFAULT_MAX_S;
    if (!max_arg.empty())
    {
        std::optional<double> parsed = parse_seconds(max_arg);
        if (!parsed)
            return refuse("--max-s needs a number of seconds above 0, not '" + max_arg + "'");
        max_s = *parsed;
    }

    // Goes into the replay record and has to change together with content, because the replay
    // command picks its catalogue by this name.
    std::string content_name = ReplayRecord::STANDARD;
    GameContent content = GameContent::standard();
    if (!content.level(level_id))
    {
        // Sandbox levels live in the fixture folder.
        content = GameContent::with_test_fixtures();
        content_name = ReplayRecord::FIXTURES;
    }
    // Points into content, so content must not be assigned again from here on.
    const Defs::LevelDef* level = content.level(level_id);
    if (!level)
        return refuse("unknown level '" + level_id + "' (levels: " + IdList::levels(GameContent::standard()) +
                      "; vela-sim list shows every id)");
    if (!JsonRead::get(JsonRead::get(content.tuning, "profiles"), difficulty).is_object())
        return refuse("unknown difficulty '" + difficulty +
                      "' (difficulties: " + IdList::difficulties(content) + ")");
    if (!is_bot_profile(content, bot))
        return refuse("unknown bot profile '" + bot + "' (bots: " + IdList::bots(content) + ")");

    LevelSetup setup = LevelSetup::make(*level, difficulty, seed, content.tuning);
    // Has to be set before the sim is built from the setup; the log text and its hash are read
    // once the level is over.
    setup.record_log = true;
    if (!cards.apply(content, setup))
        return refuse(cards.error);
    if (std::string error; !ReplayRecord::check_setup(setup, error))
        return refuse(error);
    for (const std::string& stat : cards.unknown_stats(content))
        std::fprintf(stderr, "vela-sim play: nothing in the catalogue sets the stat '%s'; set all the same\n",
                     stat.c_str());
    LevelSim sim(content, setup);
    // The cap depends on the sim's own step, so it can be worked out only now. If dt were 0.02 and
    // MAX_TICKS 30000, the default of 900 s would be cut to 600 s.
    max_s = std::min(max_s, ReplayRecord::MAX_TICKS * sim.dt);
    BotPlayer player(sim, bot, RngStreams::make(seed, "bot", setup.node_id));
    player.play(max_s);

    // The record is made from the sim after the play. A failed write here or for the log returns 2
    // before the summary is printed.
    if (!record_path.empty())
    {
        ReplayRecord record = ReplayRecord::of(sim, setup, content_name, bot);
        if (!TextFile::write(record_path, record.to_json().dump(1) + "\n"))
            return refuse("cannot write " + record_path);
    }
    if (!log_path.empty() && !TextFile::write(log_path, sim.log_text()))
        return refuse("cannot write " + log_path);
    PlaySummary::print(sim, seed, as_json);
    return 0;
}
