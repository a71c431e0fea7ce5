#include "BenchWindow.hpp"

#include "content/GameContent.hpp"
#include "content/ResourceRoot.hpp"
#include "content/Translations.hpp"
#include "engine/AssetCache.hpp"
#include "engine/CachePictures.hpp"
#include "engine/Canvas.hpp"
#include "engine/DrawList.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "engine/Window.hpp"
#include "run/LevelOutcome.hpp"
#include "services/Achievements.hpp"
#include "services/RunState.hpp"
#include "services/SaveSystem.hpp"
#include "ui/RouteMapScreen.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

// One frame of the route map at 1920 x 1080 in the software renderer, the busiest screen outside
// a level: the city map, every token of a city with its name and badge, the path and the panel.
// The run stands in the third slot of its first city with cards in hand, so walked and dashed
// lines, past, current and future tokens and the card row are all drawn. Each frame lays out,
// builds the interface's draw list and draws it as the game does.
static void bench_route_map_software(benchmark::State& state)
{
    Window window;
    if (!BenchWindow::open(window, state, true))
        return;
    const std::string user = (std::filesystem::temp_directory_path() / "vela_bench_route_map").string();
    std::filesystem::remove_all(user);
    {
        Canvas canvas(window.renderer());
        GameContent content = GameContent::standard();
        AssetCache assets;
        CachePictures pictures(assets);
        Translations texts;
        std::vector<std::string> errors;
        texts.load_dir(ResourceRoot::data_dir() + "/text", errors);
        SaveSystem save(user);
        Achievements achievements(save, content);
        RunState runs(save, achievements, content, [] { return std::string("K7Q2-M9XD"); });
        runs.start_run(Json{{"starter_pack", "house_basics"}});
        // Two stops taken, so the path has a walked part.
        for (int i = 0; i < 2 && runs.flow; ++i)
        {
            RunFlow& flow = *runs.flow;
            if (flow.step != RunFlow::Step::CHOOSE || !flow.choose(flow.choices().front().id))
                break;
            if (flow.step == RunFlow::Step::LEVEL)
            {
                LevelOutcome won;
                won.cleared = true;
                won.lives = flow.run.lives;
                if (!flow.level_setup())
                    break;
                flow.finish_level(won);
                if (flow.step == RunFlow::Step::REWARD && !flow.offer.empty())
                    flow.pick(flow.offer.front());
            }
        }
        UiRoot ui(Theme::standard());
        ui.set_pictures(&pictures);
        ui.set_window_size(1920, 1080);
        UiServices services;
        services.texts = &texts;
        services.pictures = &pictures;
        RouteMapScreen screen(ui, services, runs, &assets);
        ui.update(1.0 / 60.0);
        DrawList list;
        const DrawList playfield;
        for (auto _ : state)
        {
            screen.frame_update(1.0 / 60.0, 0.0);
            ui.update(1.0 / 60.0);
            ui.layout();
            list.clear();
            ui.draw(list);
            canvas.draw(playfield, {0.05, 0.04, 0.14, 1});
            canvas.draw_window(list, ui.scale());
            canvas.present();
        }
        state.SetLabel(window.renderer_name() + ", " + std::to_string(screen.tokens().size()) + " tokens, " +
                       std::to_string(list.size()) + " drawables");
    }
    std::filesystem::remove_all(user);
}
BENCHMARK(bench_route_map_software)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
