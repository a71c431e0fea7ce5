#include "BenchWindow.hpp"

#include "content/GameContent.hpp"
#include "content/ResourceRoot.hpp"
#include "content/Translations.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Canvas.hpp"
#include "engine/DrawList.hpp"
#include "engine/Font.hpp"
#include "engine/Window.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSim.hpp"
#include "view/BarDecor.hpp"
#include "view/BarkLayer.hpp"
#include "view/EventLayer.hpp"
#include "view/FeedbackCues.hpp"
#include "view/FxBursts.hpp"
#include "view/FxPlayer.hpp"
#include "view/FxSettings.hpp"
#include "view/GameView.hpp"
#include "view/GuestFigure.hpp"
#include "view/Hud.hpp"
#include "view/Proj.hpp"

#include <benchmark/benchmark.h>

#include <memory>

// One drawn frame of a busy level at 1920 x 1080 with its figures, decoration, HUD and feedback layers
// (bursts, one-shots, bubbles, a callout): interpolating
// the stage, building the draw list,
// drawing playfield and window, presenting. The level is played for a while by the bot
// first (the bot's slow profile lets guests pile up), so guests sit at several counters and drinks
// and glasses are on the move.
static void draw_frame(benchmark::State& state, bool software)
{
    Window window;
    if (!BenchWindow::open(window, state, software))
        return;
    {
        Canvas canvas(window.renderer());
        GameContent content = GameContent::standard();
        std::vector<std::string> errors;
        auto proj = Proj::load(Proj::default_path(), content.t_num("geometry", "danger_x"),
                               content.t_num("geometry", "guest_entry_x"), errors);
        const Defs::LevelDef* level = content.level("canal_4");
        if (!proj || !level || !canvas.ok())
        {
            state.SkipWithError("no room geometry, level or canvas");
            return;
        }
        // The game's own parts, as `vela` puts them together.
        AssetCache assets;
        GameView view(content, *proj, assets);
        view.stage.set_guest_factory([&assets] { return std::make_unique<GuestFigure>(assets); });
        BarDecor decor(assets);
        Translations texts;
        std::vector<std::string> text_errors;
        texts.load_dir(ResourceRoot::data_dir() + "/text", text_errors);
        Hud hud(assets, assets.font(), &texts);
        // The level's feedback layers as the level screen adds them.
        auto tr = [&texts](const std::string& key) { return texts.tr(key); };
        FxSettings fx;
        EventLayer events(assets, view.stage, assets.font(), tr);
        FxBursts bursts(view.stage, fx);
        FxPlayer player(assets);
        BarkLayer barks(view.stage, assets.font(), tr);
        FeedbackCues cues(view.stage, assets.font(),
                          [&texts](const std::string& key, const std::string& name, const std::string& value)
                          {
                              return texts.tr(key, {{name, value}});
                          });
        view.add_part(decor);
        view.add_part(events);
        view.add_part(bursts);
        view.add_part(player);
        view.add_part(barks);
        view.add_part(cues);
        view.add_part(hud);
        view.start(LevelSetup::make(*level, "standard", "K7Q2-M9XD", content.tuning));
        BotPlayer bot(*view.sim, "slow", Pcg32(7));
        view.bot = [&bot](LevelSim&) { bot.act(); };
        int guests = 0;
        int items = 0;
        // Played until the room is busy: guests at several counters and things sliding on them.
        for (int i = 0; i < 60 * 90 && view.sim->is_running() && (guests < 5 || items < 3); ++i)
        {
            view.fixed_update(view.sim->dt);
            view.frame_update(view.sim->dt, 1.0);
            guests = 0;
            items = 0;
            for (const LaneState& lane : view.sim->lanes)
            {
                guests += static_cast<int>(lane.guests.size());
                items += static_cast<int>(lane.drinks.size() + lane.glasses.size());
            }
        }

        // A few bubbles up as well (guests speak when they arrive, wait and leave).
        for (int i = 0; i < 60 * 20 && view.sim->is_running() && barks.bubbles().size() < 2; ++i)
        {
            view.fixed_update(view.sim->dt);
            view.frame_update(view.sim->dt, 1.0);
        }
        // Everything at once: the biggest bursts, a callout, splashes, and the bubbles the play left.
        for (const char* effect : {"level_clear", "confetti", "chain_35", "life_lost"})
            bursts.burst(effect, {320, 180});
        for (const char* anim : {"splash", "spill", "shatter"})
            player.play_at(anim, {300, 200});
        events.queue_callout("callout.event.rush_hour");
        view.fixed_update(view.sim->dt);
        size_t bubbles = barks.bubbles().size();

        DrawList list;
        double fraction = 0.0;
        for (auto _ : state)
        {
            fraction = fraction > 0.9 ? 0.0 : fraction + 0.1;
            view.frame_update(1.0 / 60.0, fraction);
            list.clear();
            view.draw(list);
            canvas.draw(list, {0.05, 0.04, 0.14, 1});
            canvas.present();
        }
        state.SetLabel(window.renderer_name() + ", " + std::to_string(guests) + " guests, " +
                       std::to_string(items) + " items, " + std::to_string(bubbles) + " bubbles, " +
                       std::to_string(list.size()) + " drawables");
    }
}

static void bench_frame_software(benchmark::State& state)
{
    draw_frame(state, true);
}
static void bench_frame_accelerated(benchmark::State& state)
{
    draw_frame(state, false);
}
BENCHMARK(bench_frame_software)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_frame_accelerated)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
