// One data file as a mod would ship it, laid over the shipped catalogue held in memory, then
// checked as `vela-sim check-data` does and played for a few seconds. The first byte picks the file; only
// that file is read per input, so the fuzzer runs fast enough to reach numbers that would exhaust memory.
#include "FuzzTarget.hpp"

#include "content/ContentLoader.hpp"
#include "content/GameContent.hpp"
#include "content/Log.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TuningSchema.hpp"
#include "run/AchievementRules.hpp"
#include "run/DataCheck.hpp"
#include "run/Repertoire.hpp"
#include "run/RunContentCheck.hpp"
#include "sim/LevelSim.hpp"
#include "sim/PlanCheck.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
const char* const FILES[] = {
    "tuning.json",
    "drinks.json",
    "guests.json",
    "house_moves.json",
    "events.json",
    "upgrades.json",
    "starter_packs.json",
    "talents.json",
    "cosmetics.json",
    "achievements.json",
    "cities.json",
    "bars.json",
    "levels/canal/canal_1.json",
    "packs/canal.json",
};
constexpr int PLAY_TICKS = 600;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    static const GameContent shipped = []
    {
        Log::set_sink([](Log::Level, const std::string&) {});
        return GameContent::standard();
    }();
    if (size == 0)
        return 0;
    const std::string dir = fuzz_scratch_dir("data");
    const std::string name = FILES[data[0] % (sizeof FILES / sizeof FILES[0])];
    fs::create_directories(fs::path(dir + "/" + name).parent_path());
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    GameContent content = shipped;
    ContentLoader(content, dir).load();
    // The checks of `check-data`, with the level plans of the fuzzed level and of one more the
    // input picks (all of them per input would leave the fuzzer at a few inputs a second).
    std::vector<std::string> errors = content.errors;
    for (auto check : {+[](const GameContent& c) { return TuningSchema::check(c.tuning, "tuning.json"); },
                       +[](const GameContent& c) { return DataCheck::cross_references(c); },
                       +[](const GameContent& c) { return RunContentCheck::run(c); },
                       +[](const GameContent& c) { return AchievementRules::check(c); },
                       +[](const GameContent& c) { return Repertoire::check(c); }})
        for (std::string& e : check(content))
            errors.push_back(std::move(e));
    std::vector<const Defs::LevelDef*> levels = {content.level("canal_1")};
    if (!content.levels.empty())
        levels.push_back(
            &std::next(content.levels.begin(), static_cast<long>(size % content.levels.size()))->second);
    for (const Defs::LevelDef* level : levels)
    {
        if (!level)
            continue;
        PlanCheck::level_faults(content, *level);
        // Data the check passes is played for a while, as the game would play it.
        if (!errors.empty())
            continue;
        LevelSim sim(content, LevelSetup::make(*level, "standard", PlanCheck::SEEDS[1], content.tuning));
        for (int tick = 0; tick < PLAY_TICKS && sim.is_running(); ++tick)
            sim.step();
    }
    return 0;
}
