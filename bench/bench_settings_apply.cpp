#include "content/ResourceRoot.hpp"
#include "content/Translations.hpp"
#include "engine/InputMap.hpp"
#include "services/Settings.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

// Applying every setting, as the game does at start-up and after each change: the language of
// the shipped tables, the four buses and a file with every action rebound into the real input map.
static void bench_settings_apply(benchmark::State& state)
{
    Translations texts;
    std::vector<std::string> errors;
    texts.load_dir(ResourceRoot::data_dir() + "/text", errors);
    InputMap input;
    input.bind_defaults();
    Settings::Bindings defaults;
    for (const std::string& a : Settings::rebind_actions())
        defaults[a] = input.inputs(a);
    std::string dir = (std::filesystem::temp_directory_path() / "vela_bench_settings").string();
    std::filesystem::create_directories(dir);
    Settings settings(dir, defaults, {});
    Settings::Hooks hooks;
    hooks.set_language = [&](const std::string& lang) { texts.set_language(lang); };
    hooks.set_bus = [](const std::string&, double gain, bool) { benchmark::DoNotOptimize(gain); };
    hooks.set_bindings = [&](const Settings::Bindings& b)
    {
        for (const auto& [action, events] : b)
            input.set_inputs(action, events);
    };
    hooks.system_locale = [] { return std::string("da_DK"); };
    settings.set_hooks(hooks);
    settings.load_settings();
    for (const std::string& a : Settings::rebind_actions())
        settings.rebind(a, "button:5");
    for (auto _ : state)
        settings.apply_all();
    std::filesystem::remove_all(dir);
}
BENCHMARK(bench_settings_apply)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
