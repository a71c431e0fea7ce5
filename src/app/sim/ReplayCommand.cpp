/*
 * Plays a recorded level again and compares the hash of its event log with the recorded one. The
 * file passes through text, JSON and ReplayRecord, and a failure at one of these steps ends the
 * command with 2. The record names the catalogue it was made with, so that choice comes before the
 * record itself is read.
 */
#include "app/sim/ReplayCommand.hpp"

#include "app/sim/PlaySummary.hpp"
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "run/SeedCodec.hpp"
#include "sim/LevelSim.hpp"
#include "sim/ReplayRecord.hpp"

#include <cstdio>

namespace
{
int refuse(const std::string& message)
{
    std::fprintf(stderr, "vela-sim replay: %s\n", message.c_str());
    return 2;
}
} // namespace

int ReplayCommand::run(const std::vector<std::string>& args)
{
    std::string path;
    std::string log_path;
    bool as_json = false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // A --log that comes last has no value, so it fails the second test and, as it starts with
        // '-', ends in the refusal.
        if (a == "--json")
            as_json = true;
        else if (a == "--log" && i + 1 < args.size())
            log_path = args[++i];
        else if (!a.empty() && a[0] != '-' && path.empty())
            path = a;
        else
            return refuse("unexpected argument '" + a + "' (see vela-sim --help)");
    }
    if (path.empty())
        return refuse("which file? (vela-sim replay FILE)");
    std::string text;
    int rc = TextFile::read_file(path, text, FileCaps::REPLAY_BYTES);
    if (rc != 0)
        return refuse("cannot read " + path + " (" + TextFile::why(rc, FileCaps::REPLAY_BYTES) + ")");
    Json json = JsonRead::parse(text);
    if (json.is_discarded())
        return refuse(path + " is not JSON");

    GameContent content = ReplayRecord::content_of(json) == ReplayRecord::FIXTURES
                              ? GameContent::with_test_fixtures()
                              : GameContent::standard();
    ReplayRecord record;
    std::string error;
    if (!ReplayRecord::from_json(json, content, record, error))
        return refuse(path + ": " + error);
    // The same codes as play takes, read the same way, so both play one plan for one text.
    std::string seed = SeedCodec::normalize(record.setup.run_seed);
    if (seed.empty())
        return refuse(path + ": '" + record.setup.run_seed +
                      "' is not a seed code (8 symbols, for example 7K3M-Q9XZ)");
    // Stored back before play_back, so the level is rebuilt from the normalized code and the
    // summary prints that same code.
    record.setup.run_seed = seed;

    std::unique_ptr<LevelSim> sim = record.play_back(content);
    PlaySummary::print(*sim, record.setup.run_seed, as_json);
    // Written before the hashes are compared, so a replay that differs still leaves its log behind
    // for a comparison.
    if (!log_path.empty() && !TextFile::write(log_path, sim->log_text()))
        return refuse("cannot write " + log_path);
    std::string hash = ReplayRecord::hash_text(sim->log_hash());
    // A difference returns 1, which lets a script tell it from the 2 of a bad argument or file.
    // The summary is already on stdout by then.
    if (hash != record.log_hash)
    {
        std::fprintf(stderr, "vela-sim replay: log hash %s differs from the recorded %s\n", hash.c_str(),
                     record.log_hash.c_str());
        return 1;
    }
    return 0;
}
