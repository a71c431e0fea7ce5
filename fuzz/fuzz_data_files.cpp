// One data file replaced by the input in an otherwise shipped data folder, then loaded and checked
// as `vela-sim check-data` does (which also builds every level's plan). The first byte picks the file.
#include "FuzzTarget.hpp"

#include "content/GameContent.hpp"
#include "content/Log.hpp"
#include "content/ResourceRoot.hpp"
#include "run/DataCheck.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
const char* const FILES[] = {
    "tuning.json",       "drinks.json",   "guests.json",   "house_moves.json",         "events.json",
    "upgrades.json",     "starter_packs.json", "talents.json", "cosmetics.json",       "achievements.json",
    "cities.json",       "bars.json",     "levels/canal/canal_1.json", "packs/canal.json",
};

void write(const std::string& path, const char* bytes, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes, static_cast<std::streamsize>(size));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    // The shipped folder is copied once; each input replaces one file and puts it back afterwards.
    static const std::string dir = [] {
        Log::set_sink([](Log::Level, const std::string&) {});
        std::string d = fuzz_scratch_dir("data");
        fs::copy(ResourceRoot::data_dir(), d, fs::copy_options::recursive);
        return d;
    }();
    if (size == 0)
        return 0;
    const std::string path = dir + "/" + FILES[data[0] % (sizeof FILES / sizeof FILES[0])];
    std::string original;
    {
        std::ifstream in(path, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    write(path, reinterpret_cast<const char*>(data + 1), size - 1);
    GameContent content = GameContent::load_dirs({dir});
    DataCheck::run(content, {dir});
    write(path, original.data(), original.size());
    return 0;
}
