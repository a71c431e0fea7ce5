#include "app/sim/ContinueCommand.hpp"

#include "app/sim/HeadlessRun.hpp"
#include "app/sim/SimMessages.hpp"
#include "content/JsonRead.hpp"
#include "run/JsonStore.hpp"
#include "services/SaveSystem.hpp"

#include <cstdio>
#include <optional>

namespace
{
int refuse(const std::string& why)
{
    std::fprintf(stderr, "vela-sim continue: %s\n", why.c_str());
    return 1;
}
} // namespace

int ContinueCommand::run(const std::vector<std::string>& args)
{
    HeadlessRun::Options o;
    std::string file;
    for (size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--json")
            o.json = true;
        else if (args[i] == "--policy" && i + 1 < args.size())
            o.policy = args[++i];
        else if (args[i] == "--bot" && i + 1 < args.size())
            o.bot = args[++i];
        else if (file.empty() && !args[i].empty() && args[i][0] != '-')
            file = args[i];
        else
        {
            std::fprintf(stderr, "vela-sim continue: unexpected argument '%s'\n", args[i].c_str());
            return 2;
        }
    }
    if (file.empty())
    {
        std::fprintf(stderr, "vela-sim continue: which run file? (vela-sim continue FILE)\n");
        return 2;
    }
    o.save = file;

    Json start = Json::object();
    GameContent content = HeadlessRun::content(start);
    std::string wrong = HeadlessRun::check(content, o);
    if (!wrong.empty())
    {
        std::fprintf(stderr, "vela-sim continue: %s\n", wrong.c_str());
        return 2;
    }

    JsonStore::LoadResult r = JsonStore::load_file(file, SaveSystem::migrate_run, StoreFiles::system(),
                                                   SaveSystem::run_check(content));
    if (r.status == JsonStore::Status::FROM_BACKUP)
        std::fprintf(stderr, "vela-sim continue: %s: %s (continuing its backup)\n", file.c_str(),
                     SimMessages::text("save.restored_backup").c_str());
    else if (r.status == JsonStore::Status::CORRUPT_RESET)
        std::fprintf(stderr, "vela-sim continue: %s: %s\n", file.c_str(),
                     SimMessages::text("save.reset_corrupt").c_str());
    if (r.data.empty())
        return refuse(r.status == JsonStore::Status::MISSING ? file + " does not exist"
                                                             : file + " holds no readable run");
    if (JsonRead::opt_bool(r.data, "ended", false))
        return refuse("the run in " + file + " has ended");
    // A newer game's run is never written by this one, and playing it without saving helps nobody.
    if (JsonRead::opt_bool(r.data, "read_only", false) || !r.read_error.empty())
        return refuse(file + " is from a newer version or cannot be read just now; left as it is");
    std::optional<RunData> run = RunData::from_dict(r.data, content);
    if (!run)
        return refuse(file + " holds a run this catalogue cannot continue");

    std::unique_ptr<UserFolderLock> lock = HeadlessRun::lock_user_folder();
    // The run keeps the talents and the seen list it started with; the unlocks come from the profile.
    RunFlow flow = RunFlow::resume(content, HeadlessRun::profile_snapshot(run->fresh_shift), *run);
    return HeadlessRun::play(content, flow, o);
}
