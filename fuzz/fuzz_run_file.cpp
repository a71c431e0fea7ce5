// A run file as the game would find it in the user folder: loaded, checked, continued for a few
// decisions, saved and loaded again.
#include "FuzzTarget.hpp"
#include "MemoryFiles.hpp"

#include "content/GameContent.hpp"
#include "content/Log.hpp"
#include "run/RunFlow.hpp"
#include "services/SaveSystem.hpp"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const GameContent content = []
    {
        Log::set_sink([](Log::Level, const std::string&) {});
        return GameContent::standard();
    }();
    // The store works on names only: the folder is one that is there, and nothing is written to it.
    static const std::string dir = std::filesystem::temp_directory_path().string();
    static MemoryFiles files;
    files.clear();
    files.put(dir + "/" + SaveSystem::RUN_FILE, std::string(reinterpret_cast<const char*>(data), size));

    SaveSystem saves(dir, files);
    std::optional<RunData> run = saves.load_run(content);
    if (!run)
        return 0;
    RunFlow flow = RunFlow::resume(content, Json::object(), *run);
    for (int step = 0; step < 4; ++step)
    {
        std::vector<RouteNode> nodes = flow.choices();
        if (!nodes.empty())
            flow.choose(nodes.front().id);
        if (std::optional<LevelSetup> setup = flow.level_setup())
        {
            LevelOutcome out;
            out.cleared = step % 2 == 0;
            out.lives = setup->lives;
            flow.finish_level(out);
        }
        if (!flow.offer.empty())
            flow.pick(flow.offer.front());
        flow.advance();
    }
    saves.save_run(flow.run);
    std::optional<RunData> again = saves.load_run(content);
    // A run this build wrote must read back as the same run (an ended one as none at all), unless
    // it came from a newer file, which is never written over.
    if (saves.run_read_only())
        return 0;
    if (flow.run.ended ? again.has_value() : !again || !(*again == flow.run))
        std::abort();
    return 0;
}
