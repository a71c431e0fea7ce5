#include "content/GameContent.hpp"

#include <benchmark/benchmark.h>

// Loading the shipped data folder, as the game does once at start-up.
static void bench_content_load(benchmark::State& state)
{
    for (auto _ : state)
    {
        GameContent content = GameContent::standard();
        benchmark::DoNotOptimize(content.levels.size());
    }
}
BENCHMARK(bench_content_load)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
