#include "content/FileCaps.hpp"
#include "content/TextFile.hpp"
#include "engine/InputMap.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <string>

namespace
{
// A user's gamecontrollerdb.txt of distinct pads, each line as long as a real one, filling `bytes`.
std::string mapping_file(size_t bytes)
{
    std::string text;
    for (size_t i = 0; text.size() < bytes - 200; ++i)
        text +=
            fmt::format("03000000{:024x},Bench Pad {},a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,leftx:a0,lefty:a1,"
                        "platform:Linux,\n",
                        i, i);
    return text;
}
} // namespace

// Start-up cost of the user's pad mappings: arg is the file's size in KB (1024 = the byte cap, where
// the line cap cuts it to FileCaps::PAD_MAPPING_LINES). SDL's list is cleared between rounds by
// quitting its controller system, so every round adds into an empty list as a start-up does.
static void bench_pad_mappings(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "vela-bench-pads.txt").string();
    TextFile::write(path, mapping_file(static_cast<size_t>(state.range(0)) << 10));
    for (auto _ : state)
    {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        benchmark::DoNotOptimize(InputMap::load_pad_mappings(path));
        state.PauseTiming();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
}
BENCHMARK(bench_pad_mappings)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
