/*
 * Prepares a whole headless run and hands it to HeadlessRun. The options become a JSON start
 * record holding seed, difficulty and starter pack; the catalogue is chosen from that record, and
 * the remaining names are then checked against it. Bad input found on the way prints one line to
 * stderr and returns 2 before the run starts. save_run stands apart from this path and writes a
 * run's record to a file.
 */
#include "app/sim/RunCommand.hpp"

#include "app/sim/HeadlessRun.hpp"
#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/IdList.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "run/DailySeed.hpp"
#include "run/JsonStore.hpp"
#include "run/RunFlow.hpp"
#include "run/SeedCodec.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <map>
#include <optional>

namespace
{
// The command line as typed, with defaults filled in. Texts are kept unchecked here; run() checks
// them once the catalogue is loaded.
struct Options
{
    std::string seed = "0000-0001";
    std::string difficulty = ContentIds::Difficulties::STANDARD;
    std::string bot = ContentIds::Bots::REFERENCE;
    std::string starter;
    std::string policy = "greedy";
    std::string save;
    bool json = false;
    // Tells a seed named with --seed from the default one, even when both have the same text.
    bool seed_given = false;
    std::string stop_after;
    // Today's run (UTC), or the day given with --date.
    bool daily = false;
    std::string date;
};

// Empty when an argument is not understood; the message has been printed by then, so the caller
// just returns 2. A repeated option overwrites the earlier value.
std::optional<Options> parse(const std::vector<std::string>& args)
{
    Options o;
    // Maps each option that takes a value to the field it fills, so a new one needs a single entry
    // here. The pointers refer to the local o and are not used after this function.
    std::map<std::string, std::string*> values = {{"--seed", &o.seed},
                                                  {"--difficulty", &o.difficulty},
                                                  {"--bot", &o.bot},
                                                  {"--starter", &o.starter},
                                                  {"--policy", &o.policy},
                                                  {"--save", &o.save},
                                                  {"--stop-after", &o.stop_after},
                                                  {"--date", &o.date}};
    for (size_t i = 0; i < args.size(); ++i)
    {
        auto it = values.find(args[i]);
        if (args[i] == "--json")
            o.json = true;
        else if (args[i] == "--daily")
            o.daily = true;
        else if (it != values.end() && i + 1 < args.size())
        {
            // Compares the option name before the next line moves i on to its value. An option
            // left without a value does not get here and is reported as unexpected.
            o.seed_given = o.seed_given || args[i] == "--seed";
            *it->second = args[++i];
        }
        else
        {
            std::fprintf(stderr, "vela-sim run: unexpected argument '%s'\n", args[i].c_str());
            return std::nullopt;
        }
    }
    return o;
}
} // namespace

// True when the record was written. A failure is logged as a warning and left to the caller to act
// on.
bool RunCommand::save_run(const std::string& path, const RunData& run)
{
    int error = JsonStore::save(path, run.to_dict());
    if (error != 0)
        Log::warn(fmt::format("RunCommand: run not saved to {} ({})", path, StoreFiles::error_name(error)));
    return error == 0;
}

int RunCommand::run(const std::vector<std::string>& args)
{
    std::optional<Options> o = parse(args);
    if (!o)
        return 2;
    if (!o->date.empty() && !o->daily)
    {
        std::fprintf(stderr, "vela-sim run: --date goes with --daily\n");
        return 2;
    }
    if (o->daily)
    {
        using namespace std::chrono;
        std::string date =
            o->date.empty()
                ? DailySeed::utc_date(duration_cast<seconds>(system_clock::now().time_since_epoch()).count())
                : o->date;
        // Replaces a code given with --seed, so the day decides the run when both are named. A
        // text that is not a date comes back as an empty seed, which is tested below.
        o->seed = DailySeed::for_date(date);
        // Keeps the day also when it came from the clock, because the start record takes it from
        // here.
        o->date = date;
        if (o->seed.empty())
        {
            std::fprintf(stderr, "vela-sim run: '%s' is not a date (YYYY-MM-DD)\n", date.c_str());
            return 2;
        }
        // Left out with --json, so this line does not mix with the JSON on stdout.
        if (!o->json)
            std::printf("daily run of %s: seed %s\n", date.c_str(), o->seed.c_str());
    }
    std::string seed = SeedCodec::normalize(o->seed);
    if (seed.empty())
    {
        std::fprintf(stderr, "vela-sim run: '%s' is not a seed code\n", o->seed.c_str());
        return 2;
    }
    // A code the player names is a seeded run, as one typed into the game is: it sets no records.
    // Today's run is one too, and keeps its day, as the game's "today's run" does.
    Json start = {{"seed", seed},
                  {"seeded", o->seed_given || o->daily},
                  {"difficulty", o->difficulty},
                  {"starter_pack", o->starter}};
    // Added for a daily run alone; other runs have no such key in the start record.
    if (o->daily)
        start[DailySeed::RUN_KEY] = o->date;
    // A catalogue without its real routes plays the sandbox route, as the game does.
    GameContent content = HeadlessRun::content(start);
    if (!JsonRead::get(content.t("", "profiles"), o->difficulty).is_object())
    {
        std::fprintf(stderr, "vela-sim run: unknown difficulty '%s' (difficulties: %s)\n",
                     o->difficulty.c_str(), IdList::difficulties(content).c_str());
        return 2;
    }
    // An empty starter means no pack and is accepted; a given one must be in the catalogue.
    if (!o->starter.empty() && !content.starter_packs.count(o->starter))
    {
        std::fprintf(stderr, "vela-sim run: unknown starter pack '%s' (starter packs: %s)\n",
                     o->starter.c_str(), IdList::starter_packs(content).c_str());
        return 2;
    }
    HeadlessRun::Options play{o->bot, o->policy, o->save, o->json};
    if (!o->stop_after.empty())
    {
        // Writes straight into play.stop_after, which keeps its own default when the option is
        // absent. "3" is taken; "3x" fails because parsing stops at the 'x', and "0" fails the
        // lower bound.
        auto [end, ec] = std::from_chars(o->stop_after.data(), o->stop_after.data() + o->stop_after.size(),
                                         play.stop_after);
        if (ec != std::errc() || end != o->stop_after.data() + o->stop_after.size() || play.stop_after < 1)
        {
            std::fprintf(stderr, "vela-sim run: --stop-after needs a whole number of 1 or more, not '%s'\n",
                         o->stop_after.c_str());
            return 2;
        }
    }
    // Bot, policy and the other play options are judged together here; an empty text means nothing
    // is wrong.
    std::string wrong = HeadlessRun::check(content, play);
    if (!wrong.empty())
    {
        std::fprintf(stderr, "vela-sim run: %s\n", wrong.c_str());
        return 2;
    }

    // Taken before the profile is read and held by this local until the run has returned, so it
    // must not be turned into a temporary.
    std::unique_ptr<UserFolderLock> lock = HeadlessRun::lock_user_folder();
    // Without VELA_USER_DIR a headless run plays with a fresh profile: no talents, nothing unlocked.
    RunFlow flow = RunFlow::start(content, HeadlessRun::profile_snapshot(false), start);
    return HeadlessRun::play(content, flow, play);
}
