// One data file as a mod would ship it, laid over the shipped catalogue held in memory, then
// checked as `vela-sim check-data` does. The first byte picks the file; only that file is read
// per input, so the fuzzer runs fast enough to reach numbers that would exhaust memory.
#include "FuzzTarget.hpp"

#include "content/ContentLoader.hpp"
#include "content/GameContent.hpp"
#include "content/Log.hpp"
#include "content/ResourceRoot.hpp"
#include "run/DataCheck.hpp"

#include <filesystem>
#include <fstream>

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
    DataCheck::run(content, {ResourceRoot::data_dir(), dir});
    return 0;
}
