#include "app/game/GameApp.hpp"

#include "content/GameContent.hpp"
#include "content/IdList.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/PlayTuning.hpp"
#include "content/ResourceRoot.hpp"
#include "content/Translations.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Canvas.hpp"
#include "engine/DrawList.hpp"
#include "engine/Font.hpp"
#include "engine/FrameLoop.hpp"
#include "engine/FramePacer.hpp"
#include "engine/InputMap.hpp"
#include "engine/PngWriter.hpp"
#include "engine/Window.hpp"
#include "run/SeedCodec.hpp"
#include "services/SaveSystem.hpp"
#include "services/UserFolderLock.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Pcg32.hpp"
#include "sim/RngStreams.hpp"
#include "sim/Scoring.hpp"
#include "view/BarDecor.hpp"
#include "view/GameView.hpp"
#include "view/GuestFigure.hpp"
#include "view/Hud.hpp"
#include "view/Layout.hpp"
#include "view/Proj.hpp"

#include <charconv>
#include <chrono>
#include <memory>

namespace
{
bool to_int(const std::string& text, int& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

std::string GameApp::usage()
{
    return "usage: vela --level ID [--seed CODE] [--difficulty ID] [--bot PROFILE]\n"
           "            [--frames N --screenshot FILE.png] [--windowed] [--software] [--size WxH]\n"
           "            [--no-vsync] [--quit-after N]\n"
           "\n"
           "Keys: arrows or W/S move, 1/2/3 or J/K/L serve, Space catches a glass, E fires the house\n"
           "move, Escape pauses (Escape again goes on). Pad: d-pad or left stick moves, X/A/B serve,\n"
           "Y or right shoulder catches, left shoulder is the house move, Start pauses.\n"
           "--frames N runs N ticks as fast as it can and writes the last frame to --screenshot; with\n"
           "no display it uses SDL's offscreen driver.\n"
           "--size WxH opens a window of that size (it implies --windowed); with --frames it is the\n"
           "size of the frames.\n"
           "--quit-after N quits after N frames at the display's pace; with --no-vsync the frames are\n"
           "still paced, by the game's own clock instead of the display.\n";
}

bool GameApp::parse(int argc, char** argv, Options& out, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
            {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--level")
        {
            if (!value(out.level))
                return false;
        }
        else if (arg == "--seed")
        {
            if (!value(out.seed))
                return false;
        }
        else if (arg == "--difficulty")
        {
            if (!value(out.difficulty))
                return false;
        }
        else if (arg == "--bot")
        {
            if (!value(out.bot))
                return false;
        }
        else if (arg == "--screenshot")
        {
            if (!value(out.screenshot))
                return false;
        }
        else if (arg == "--frames")
        {
            if (!value(text) || !to_int(text, out.frames) || out.frames < 1)
            {
                error = "--frames needs a whole number above 0";
                return false;
            }
        }
        else if (arg == "--size")
        {
            size_t x = 0;
            if (!value(text) || (x = text.find('x')) == std::string::npos || !to_int(text.substr(0, x), out.width) ||
                !to_int(text.substr(x + 1), out.height) || out.width < 320 || out.height < 180)
            {
                error = "--size needs WxH, at least 320x180";
                return false;
            }
            // A size is a window's size: full screen takes the display's.
            out.windowed = true;
        }
        else if (arg == "--quit-after")
        {
            if (!value(text) || !to_int(text, out.quit_after) || out.quit_after < 1)
            {
                error = "--quit-after needs a whole number above 0";
                return false;
            }
        }
        else if (arg == "--no-vsync")
            out.vsync = false;
        else if (arg == "--windowed")
            out.windowed = true;
        else if (arg == "--software")
            out.software = true;
        else if (arg == "--help" || arg == "-h")
        {
            error = "help";
            return false;
        }
        else
        {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (out.level.empty())
    {
        error = "--level is needed (until the menus exist)";
        return false;
    }
    if (out.frames > 0 && out.screenshot.empty())
    {
        error = "--frames needs --screenshot FILE.png";
        return false;
    }
    return true;
}

int GameApp::run()
{
    GameContent content = GameContent::standard();
    for (const std::string& e : content.errors)
        Log::warn(e);
    const Defs::LevelDef* level = content.level(_options.level);
    if (!level)
    {
        fmt::print(stderr, "vela: no level \"{}\" (levels: {})\n", _options.level, IdList::levels(content));
        return 2;
    }
    if (!content.tuning["profiles"].contains(_options.difficulty))
    {
        fmt::print(stderr, "vela: no difficulty \"{}\" (difficulties: {})\n", _options.difficulty,
                   IdList::difficulties(content));
        return 2;
    }
    std::string seed = _options.seed;
    if (seed.empty())
    {
        Pcg32 rng(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        seed = SeedCodec::random_seed(rng);
    }
    else if (SeedCodec::decode(seed) < 0)
    {
        fmt::print(stderr, "vela: \"{}\" is not a seed code (8 symbols, like K7Q2-M9XD)\n", seed);
        return 2;
    }
    else
        seed = SeedCodec::normalize(seed);
    const Json& bots = JsonRead::opt_object(content.tuning, "bots");
    if (!_options.bot.empty() && (!bots.contains(_options.bot) || _options.bot == "policy"))
    {
        std::string known;
        for (const auto& [name, profile] : bots.items())
            if (name != "policy")
                known += (known.empty() ? "" : ", ") + name;
        fmt::print(stderr, "vela: no bot profile \"{}\" (known: {})\n", _options.bot, known);
        return 2;
    }

    std::vector<std::string> errors;
    const PlayTuning::Geometry geo = PlayTuning::read(content).geo;
    auto proj = Proj::load(Proj::default_path(), geo.danger_x, geo.guest_entry_x, errors);
    if (!proj)
    {
        for (const std::string& e : errors)
            fmt::print(stderr, "vela: {}\n", e);
        return 1;
    }

    bool headless = _options.frames > 0;

    Window window;
    Window::Config config;
    config.width = _options.width;
    config.height = _options.height;
    config.fullscreen = !headless && !_options.windowed;
    config.software = headless || _options.software;
    config.vsync = !headless && _options.vsync;
    // Frames for tests and reviews need no display.
    config.offscreen = headless;
    std::string error;
    if (!window.open(config, error))
    {
        fmt::print(stderr, "vela: {}\n", error);
        return 1;
    }
    auto canvas = std::make_unique<Canvas>(window.renderer());
    if (!canvas->ok())
    {
        fmt::print(stderr, "vela: the renderer cannot draw the playfield\n");
        return 1;
    }
    const std::string user_dir = SaveSystem::user_dir(Window::pref_dir());
    // Held for the whole session. A second game on the folder plays on but must not save the
    // profile (SaveSystem::set_locked_out), or the two would save over each other's credit.
    UserFolderLock folder_lock(user_dir, false);
    if (folder_lock.in_use())
        fmt::print(stderr, "vela: {} is in use by another game or vela-sim; progress is not saved this session\n",
                   user_dir);
    InputMap input;
    input.bind_defaults();
    // A player's own pad mappings (SDL's format) go after the database SDL ships.
    InputMap::load_pad_mappings(user_dir + "/gamecontrollerdb.txt");
    // Made after the window and declared before everything that draws, so every picture is let go
    // of while the renderer is still there.
    AssetCache assets;
    // A reset device lost every texture: pictures upload again by themselves, the playfield
    // target is made anew.
    window.on_renderer_lost = [&]
    {
        assets.flush();
        canvas = std::make_unique<Canvas>(window.renderer());
    };
    window.on_low_memory = [&assets] { assets.flush(); };
    Font* font = assets.font();

    GameView view(content, *proj, assets, &input);
    view.stage.set_guest_factory([&assets] { return std::make_unique<GuestFigure>(assets); });
    BarDecor decor(assets);
    Translations texts;
    std::vector<std::string> text_errors;
    texts.load_dir(ResourceRoot::data_dir() + "/text", text_errors);
    for (const std::string& e : text_errors)
        Log::warn("Translations: " + e);
    Hud hud(assets, font, &texts);
    hud.tray.glyph_for = [&input](const std::string& action, InputMap::Device device) {
        return input.label(action, device);
    };
    view.add_part(decor);
    view.add_part(hud);
    LevelSetup setup = LevelSetup::make(*level, _options.difficulty, seed, content.tuning);
    view.start(setup);
    std::unique_ptr<BotPlayer> bot;
    if (!_options.bot.empty())
    {
        bot = std::make_unique<BotPlayer>(*view.sim, _options.bot, RngStreams::make(seed, "bot", setup.node_id));
        view.bot = [&bot](LevelSim&) { bot->act(); };
    }

    double rate = content.t_num("", "tick_rate", 60.0);
    bool paused = false;
    bool quit = false;
    int exit_code = 0;
    FrameLoop* loop_ref = nullptr;
    view.pause_requested = [&] {
        paused = true;
        if (loop_ref)
            loop_ref->set_paused(true);
    };
    view.level_finished.push_back([&](const LevelSim& sim) {
        fmt::print("vela: {} {} with {} points, {} lives left (seed {})\n", sim.setup.level.id,
                   sim.state == LevelSim::State::CLEARED ? "cleared" : "failed", sim.scoring ? sim.scoring->score : 0,
                   sim.lives, sim.setup.run_seed);
        if (!headless)
            quit = true;
    });
    auto relayout = [&] {
        int w = 0;
        int h = 0;
        window.size(w, h);
        Canvas::Fit fit = Canvas::fit(w, h);
        Vec2 visible = {w / fit.scale, h / fit.scale};
        view.layout(Layout::playfield_origin(visible), visible);
    };
    window.on_resize = [&](int, int) { relayout(); };
    window.on_quit = [&] { quit = true; };
    // Leaving the window mid-level pauses it, so nothing is lost behind another window.
    window.on_focus = [&](bool focused) {
        if (!focused && !paused && !headless)
            view.pause_requested();
    };
    relayout();

    DrawList list;
    FrameLoop::Hooks hooks;
    hooks.begin_frame = [&] { window.poll_events(input); };
    hooks.fixed_update = [&](double step_s) {
        view.fixed_update(step_s);
        input.consume_presses();
    };
    InputMap::Device shown_device = input.last_device();
    hooks.frame_update = [&](double frame_s, double fraction) {
        // The tray names the keys of the device last used.
        if (input.last_device() != shown_device)
        {
            shown_device = input.last_device();
            hud.set_device(shown_device);
        }
        if (paused && input.is_just_pressed("pause"))
        {
            paused = false;
            loop_ref->set_paused(false);
            view.resume();
            input.consume_presses();
        }
        view.frame_update(paused ? 0.0 : frame_s, fraction);
        list.clear();
        view.draw(list);
        if (paused)
        {
            list.rect(DrawList::OVERLAY_LAYER, {0, 0, Layout::PLAYFIELD_W, Layout::PLAYFIELD_H}, {0.05, 0.04, 0.14, 0.6}, true);
            if (font)
                list.text(DrawList::OVERLAY_LAYER + 1, *font, "Paused - Escape to go on", {320, 170}, 16,
                          {0.96, 0.95, 0.91, 1}, DrawList::Align::CENTER);
        }
        canvas->draw(list, {0.05, 0.04, 0.14, 1});
    };
    FrameLoop loop(rate, hooks);
    loop_ref = &loop;

    if (headless)
    {
        // One tick per frame on a made-up clock, so N frames are exactly N ticks however fast this runs.
        double now = 0.0;
        loop.frame_at(now);
        while (loop.fixed_updates() < _options.frames)
        {
            now += loop.step_s();
            loop.frame_at(now);
        }
        auto shot = canvas->read_window();
        if (!shot || !PngWriter::write(_options.screenshot, *shot))
        {
            fmt::print(stderr, "vela: cannot write {}\n", _options.screenshot);
            exit_code = 1;
        }
        else
            fmt::print("vela: tick {} of {} written to {}\n", view.sim->tick, view.sim->setup.level.id,
                       _options.screenshot);
    }
    else
    {
        // Without a vertical sync that waits, the pacer holds the loop to the display's rate.
        FramePacer pacer(window.refresh_hz(), window.vsync());
        double started_s = FrameLoop::clock_s();
        int shown = 0;
        for (; !quit && loop.running(); ++shown)
        {
            if (_options.quit_after > 0 && shown >= _options.quit_after)
                break;
            loop.frame();
            canvas->present();
            pacer.wait();
        }
        if (_options.quit_after > 0)
        {
            double took_s = FrameLoop::clock_s() - started_s;
            fmt::print("vela: {} frames in {:.2f} s ({:.1f} per second, display {} Hz, vsync {}, {})\n", shown,
                       took_s, took_s > 0 ? shown / took_s : 0.0, window.refresh_hz(), window.vsync() ? "on" : "off",
                       pacer.pacing() ? "paced" : "not paced");
        }
    }
    return exit_code;
}
