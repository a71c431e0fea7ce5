#include "content/FileCaps.hpp"
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "run/JsonStore.hpp"
#include "run/ProfileData.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <string>

namespace
{
// A well-played profile: a full archive, many unlocks, seen ids and achievements.
ProfileData big_profile()
{
    ProfileData p;
    p.reputation = 12345;
    for (int i = 0; i < 80; ++i)
    {
        p.unlocked[fmt::format("item_{}", i)] = true;
        p.seen[fmt::format("seen_{}", i)] = true;
    }
    for (int i = 0; i < 24; ++i)
        p.achievements[fmt::format("ACH_{}", i)] = 1700000000 + i;
    for (int i = 0; i < ProfileData::ARCHIVE_SIZE; ++i)
    {
        Json cards = Json::object();
        for (int c = 0; c < 12; ++c)
            cards[fmt::format("card_{}", c)] = c % 3 + 1;
        p.add_archive(Json{{"date", "2026-01-01 12:00:00"},
                           {"seed", "ABCD2345"},
                           {"score", 100000 + i},
                           {"difficulty", "standard"},
                           {"fresh", false},
                           {"won", i % 2 == 0},
                           {"levels", 12},
                           {"reached", "dome_4"},
                           {"starter_pack", "scout"},
                           {"upgrades", cards}});
    }
    return p;
}

std::string scratch_path()
{
    return (std::filesystem::temp_directory_path() / "vela-bench-profile.json").string();
}
} // namespace

// One crash-safe profile save, with its two fsyncs: what the game pays after every level.
static void bench_save_profile(benchmark::State& state)
{
    const Json data = big_profile().to_dict();
    const std::string path = scratch_path();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonStore::save(path, data));
    JsonStore::remove(path);
}
BENCHMARK(bench_save_profile)->Unit(benchmark::kMillisecond);

// Reading it back and building the profile, as at start-up.
static void bench_load_profile(benchmark::State& state)
{
    const std::string path = scratch_path();
    JsonStore::save(path, big_profile().to_dict());
    for (auto _ : state)
    {
        ProfileData p = ProfileData::from_dict(JsonStore::load_file(path).data);
        benchmark::DoNotOptimize(p.reputation);
    }
    JsonStore::remove(path);
}
BENCHMARK(bench_load_profile)->Unit(benchmark::kMillisecond);

// A file with 100,000 keys in one map, as a hostile or damaged save could hold: read, then written.
// Both should stay linear in the file's size.
std::string many_keys_path()
{
    return (std::filesystem::temp_directory_path() / "vela-bench-keys.json").string();
}

void write_many_keys(const std::string& path)
{
    std::string text = "{\"version\": 1, \"stats\": {";
    for (int i = 0; i < 100000; ++i)
        text += fmt::format("{}\"key_{}\": {}", i ? ", " : "", i, i);
    text += "}}";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

static void bench_load_100k_keys(benchmark::State& state)
{
    const std::string path = many_keys_path();
    write_many_keys(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonStore::load_file(path).data.size());
    JsonStore::remove(path);
}
BENCHMARK(bench_load_100k_keys)->Unit(benchmark::kMillisecond);

static void bench_save_100k_keys(benchmark::State& state)
{
    const std::string path = many_keys_path();
    write_many_keys(path);
    const Json data = JsonStore::load_file(path).data;
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonStore::save(path, data));
    JsonStore::remove(path);
}
BENCHMARK(bench_save_100k_keys)->Unit(benchmark::kMillisecond);

namespace
{
// A profile file as large as the store reads (FileCaps::SAVE_BYTES): arg 0 holds it in one long
// text, arg 1 in as many "seen" ids as fit, the shape that costs most per byte.
Json profile_at_cap(int shape)
{
    Json data = ProfileData().to_dict();
    const size_t room = FileCaps::SAVE_BYTES - JsonStore::to_text(data).size() - 64;
    if (shape == 0)
        data["note"] = std::string(room - 16, 'x');
    else
    {
        Json seen = Json::object();
        // Each id costs its text, the quotes, ": true," and an indented line.
        const size_t per_id = std::string("    \"seen_000000\": true,\n").size();
        for (size_t i = 0; i < room / per_id; ++i)
            JsonRead::append_new_key(seen, fmt::format("seen_{:06}", i), true); // seen[id] = ... is quadratic
        data["seen"] = std::move(seen);
    }
    return data;
}
} // namespace

static void bench_load_profile_at_cap(benchmark::State& state)
{
    const std::string path = scratch_path();
    JsonStore::save(path, profile_at_cap(static_cast<int>(state.range(0))));
    state.counters["bytes"] =
        static_cast<double>(TextFile::read(path, FileCaps::SAVE_BYTES).value_or("").size());
    for (auto _ : state)
    {
        ProfileData p = ProfileData::from_dict(JsonStore::load_file(path).data);
        benchmark::DoNotOptimize(p.reputation);
    }
    JsonStore::remove(path);
}
BENCHMARK(bench_load_profile_at_cap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void bench_save_profile_at_cap(benchmark::State& state)
{
    const Json data = profile_at_cap(static_cast<int>(state.range(0)));
    const std::string path = scratch_path();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonStore::save(path, data));
    JsonStore::remove(path);
}
BENCHMARK(bench_save_profile_at_cap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
