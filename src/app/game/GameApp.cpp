#include "app/game/GameApp.hpp"

#include "BuildVersion.hpp"
#include "app/game/RunPilot.hpp"
#include "app/game/ScriptDriver.hpp"
#include "content/IdList.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/ModFolder.hpp"
#include "content/PlayTuning.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Button.hpp"
#include "engine/CachePictures.hpp"
#include "engine/Canvas.hpp"
#include "engine/Font.hpp"
#include "engine/FrameLoop.hpp"
#include "engine/FramePacer.hpp"
#include "engine/Mixer.hpp"
#include "engine/Platform.hpp"
#include "engine/PngWriter.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "run/DailySeed.hpp"
#include "run/SeedCodec.hpp"
#include "services/Achievements.hpp"
#include "services/RunState.hpp"
#include "services/SaveSystem.hpp"
#include "services/Settings.hpp"
#include "services/TextArgs.hpp"
#include "services/UserFolderLock.hpp"
#include "services/sdl/AudioDirector.hpp"
#include "sim/GlassRules.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Pcg32.hpp"
#include "sim/Scoring.hpp"
#include "ui/GameScreen.hpp"
#include "ui/MenuBursts.hpp"
#include "ui/MenuScreen.hpp"
#include "ui/ScreenHost.hpp"
#include "ui/ScreenTable.hpp"
#include "ui/UiServices.hpp"
#include "view/Proj.hpp"

#ifdef __EMSCRIPTEN__
#include "engine/web/BrowserPage.hpp"
#endif

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace
{
bool to_int(const std::string& text, int& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

constexpr Color BACKGROUND = {0.05, 0.04, 0.14, 1};

// An achievement's name key without a text: made from its id ("FIRST_SHIFT": "First shift").
std::string readable(const std::string& key)
{
    if (key.rfind("achievement.", 0) != 0 || key.size() <= 17 || key.substr(key.size() - 5) != ".name")
        return key;
    std::string id = key.substr(12, key.size() - 17);
    for (char& c : id)
        c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!id.empty())
        id[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
    return id;
}

// Toast texts in English when the translation tables lack them: the save service's notices and
// achievement unlocks, with an achievement's name made from its id ("FIRST_SHIFT": "First shift").
std::string english(const std::string& key, const Json& args)
{
    static const std::map<std::string, std::string> TEXTS = {
        {"save.restored_backup", "Your save was damaged: the last good copy was restored"},
        {"save.reset_corrupt", "Your save could not be read and was set aside"},
        {"save.browser_failed", "Your progress could not be stored in this browser; the game keeps trying"},
        {"save.browser_stored", "Your progress is stored again"},
        {"save.folder_in_use",
         "Another game or vela-sim is using your save folder: progress is not saved this session"},
        {"achievement.unlocked", "Achievement unlocked: {name}"},
    };
    auto it = TEXTS.find(key);
    std::string text = it != TEXTS.end() ? it->second : key;
    std::string name = readable(JsonRead::opt_string(args, "name"));
    if (size_t at = text.find("{name}"); at != std::string::npos)
        text.replace(at, 6, name);
    return text;
}
} // namespace

std::string GameApp::usage()
{
    return "usage: vela [--windowed] [--software] [--size WxH] [--user-dir DIR] [--lang en|da]\n"
           "            [--seed CODE] [--bot PROFILE]\n"
           "       vela --level ID [--seed CODE] [--difficulty ID] [--bot PROFILE]\n"
           "            [--frames N --screenshot FILE.png]\n"
           "       vela ... [--no-vsync] [--quit-after N] [--game-speed 100|90|80|70]\n"
           "            [--safe-insets LEFT,TOP,RIGHT,BOTTOM] (window pixels a notch covers)\n"
           "       vela ... [--touch] (acts as a touch screen: touch first, touch-sized targets)\n"
           "       vela ... [--date YYYY-MM-DD] (the day the game takes for today: today's run, the\n"
           "            archive's dates)\n"
           "       vela --replay FILE (a level watched again from its replay file)\n"
           "       vela --script FILE [--bot PROFILE] [--policy first|random|greedy] [--level ID]\n"
           "            [--user-dir DIR] [--size WxH] [--lang en|da]\n"
           "\n"
           "With no --level the game starts on the main menu. --level ID goes straight into one level\n"
           "(a development shortcut). --script FILE plays a script of presses and checks against the\n"
           "game with no display (the commands are listed in the README); it exits 0 when every line\n"
           "held, 1 at the first that did not, 2 when the script cannot be read. --bot PROFILE lets the\n"
           "bot play every level; --policy NAME lets the run policy of vela-sim run take every\n"
           "decision on the run screens. --user-dir DIR keeps the profile and run there (as VELA_USER_DIR).\n"
           "--seed CODE fixes the seed of the runs started from the menu. --size WxH opens a window of\n"
           "that size, with or without --windowed.\n"
           "\n"
           "Keys: arrows or W/S move, 1/2/3 or J/K/L serve, Space catches a glass, E fires the house\n"
           "move, Escape pauses (Escape again goes on). Pad: d-pad or left stick moves, X/A/B serve,\n"
           "Y or right shoulder catches, left shoulder is the house move, Start pauses.\n"
           "--frames N runs N ticks as fast as it can and writes the last frame to --screenshot; with\n"
           "no display it uses SDL's offscreen driver.\n";
}

bool GameApp::parse(int argc, char** argv, Options& out, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        auto value = [&](std::string& into)
        {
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
        else if (arg == "--policy")
        {
            if (!value(out.policy) || !RunPolicy::parse(out.policy))
            {
                error = "--policy needs first, random or greedy";
                return false;
            }
        }
        else if (arg == "--script")
        {
            if (!value(out.script))
                return false;
        }
        else if (arg == "--game-speed")
        {
            if (!value(text) || !to_int(text, out.game_speed) ||
                (out.game_speed != 100 && out.game_speed != 90 && out.game_speed != 80 &&
                 out.game_speed != 70))
            {
                error = "--game-speed needs 100, 90, 80 or 70";
                return false;
            }
        }
        else if (arg == "--touch")
            out.touch = true;
        else if (arg == "--date")
        {
            if (!value(out.date) || !DailySeed::valid_date(out.date))
            {
                error = "--date needs a date written YYYY-MM-DD";
                return false;
            }
        }
        else if (arg == "--replay")
        {
            if (!value(out.replay))
                return false;
        }
        else if (arg == "--user-dir")
        {
            if (i + 1 >= argc || !value(out.user_dir) || out.user_dir.empty())
            {
                error = "--user-dir needs a folder";
                return false;
            }
        }
        else if (arg == "--lang")
        {
            if (!value(out.lang) || (out.lang != "en" && out.lang != "da"))
            {
                error = "--lang needs en or da";
                return false;
            }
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
            if (!value(text) || (x = text.find('x')) == std::string::npos ||
                !to_int(text.substr(0, x), out.width) || !to_int(text.substr(x + 1), out.height) ||
                out.width < 320 || out.height < 180)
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
        else if (arg == "--safe-insets")
        {
            // Window pixels covered on each side, to try a notched phone's shape on a desktop.
            int in[4] = {0, 0, 0, 0};
            bool ok = value(text);
            size_t at = 0;
            for (int i = 0; ok && i < 4; ++i)
            {
                const size_t comma = i < 3 ? text.find(',', at) : text.size();
                ok = comma != std::string::npos && to_int(text.substr(at, comma - at), in[i]) && in[i] >= 0;
                at = comma + 1;
            }
            if (!ok)
            {
                error = "--safe-insets needs LEFT,TOP,RIGHT,BOTTOM in whole window pixels";
                return false;
            }
            out.safe_insets = {double(in[0]), double(in[1]), double(in[2]), double(in[3])};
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
    if (out.frames > 0 && out.level.empty())
    {
        error = "--frames needs --level ID";
        return false;
    }
    if (!out.replay.empty() && (!out.level.empty() || out.frames > 0))
    {
        error = "--replay does not go with --level or --frames";
        return false;
    }
    if (out.frames > 0 && !out.script.empty())
    {
        error = "--frames and --script do not go together";
        return false;
    }
    if (out.frames > 0 && out.screenshot.empty())
    {
        error = "--frames needs --screenshot FILE.png";
        return false;
    }
    return true;
}

GameApp::GameApp(Options options) : _options(std::move(options)) {}

GameApp::~GameApp()
{
    // Screens hold pictures and fonts whose textures belong to the window's renderer.
    _host.reset();
    _ui.reset();
    _assets.reset();
    _canvas.reset();
    // The director lets go of every sound before its mixer closes the device.
    _audio.reset();
    _mixer.reset();
}

int GameApp::start(std::string& error_out)
{
    auto fail = [&](const std::string& why, int code)
    {
        error_out = why;
        return code;
    };
    if (!_options.user_dir.empty())
        setenv(SaveSystem::USER_DIR_ENV, _options.user_dir.c_str(), 1);
    // Data and assets next to the program or in its install prefix, wherever it was started from.
    ResourceRoot::locate(Platform::program_dir());

    // The player's mods load after the shipped data, each through the same loader and checks.
    std::vector<std::string> data_dirs = {ResourceRoot::data_dir()};
    const std::vector<std::string> mods =
        ModFolder::folders(SaveSystem::user_dir(Window::pref_dir()) + "/" + ModFolder::DIR);
    for (const std::string& mod : mods)
    {
        data_dirs.push_back(mod);
        _mods.push_back(ModFolder::name_of(mod));
    }
    _content = GameContent::load_dirs(data_dirs);
    for (const std::string& e : _content.errors)
        Log::warn(e);
    if (!_content.tuning["profiles"].contains(_options.difficulty))
        return fail(fmt::format("no difficulty \"{}\" (difficulties: {})", _options.difficulty,
                                IdList::difficulties(_content)),
                    2);
    const Json& bots = JsonRead::opt_object(_content.tuning, "bots");
    if (!_options.bot.empty() && (!bots.contains(_options.bot) || _options.bot == "policy"))
    {
        std::string known;
        for (const auto& [name, profile] : bots.items())
            if (name != "policy")
                known += (known.empty() ? "" : ", ") + name;
        return fail(fmt::format("no bot profile \"{}\" (known: {})", _options.bot, known), 2);
    }
    if (!_options.level.empty())
    {
        const Defs::LevelDef* level = _content.level(_options.level);
        if (!level)
            return fail(fmt::format("no level \"{}\" (levels: {})", _options.level, IdList::levels(_content)),
                        2);
        std::string seed = _options.seed;
        if (seed.empty())
        {
            Pcg32 rng(
                static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
            seed = SeedCodec::random_seed(rng);
        }
        else if (SeedCodec::decode(seed) < 0)
            return fail(fmt::format("\"{}\" is not a seed code (8 symbols, like K7Q2-M9XD)", seed), 2);
        else
            seed = SeedCodec::normalize(seed);
        _dev_setup = std::make_unique<LevelSetup>(
            LevelSetup::make(*level, _options.difficulty, seed, _content.tuning));
    }

    std::vector<std::string> errors;
    const PlayTuning::Geometry geo = PlayTuning::read(_content).geo;
    auto proj = Proj::load(Proj::default_path(), geo.danger_x, geo.guest_entry_x, errors);
    if (!proj)
    {
        std::string all;
        for (const std::string& e : errors)
            all += (all.empty() ? "" : "\n") + e;
        return fail(all, 1);
    }
    _proj = std::make_unique<Proj>(std::move(*proj));

    std::error_code fs_error;
    bool headless = _options.frames > 0 || !_options.script.empty();
    const std::string user_dir = SaveSystem::user_dir(Window::pref_dir());
    std::filesystem::create_directories(user_dir, fs_error);

    std::vector<std::string> text_errors;
    _texts.load_dir(ResourceRoot::data_dir() + "/text", text_errors);
    for (const std::string& mod : mods)
        if (TextFile::exists(mod + "/text"))
            _texts.load_dir(mod + "/text", text_errors);
    for (const std::string& e : text_errors)
        Log::warn("Translations: " + e);

    // The settings come first: the window opens as they say, and the first screen is already in
    // the player's language with their keys.
    _input.bind_defaults();
    Settings::Bindings defaults;
    for (const std::string& action : Settings::rebind_actions())
        defaults[action] = _input.inputs(action);
    Settings::Facts facts;
    facts.headless = headless;
    facts.auto_catch_always = GlassRules::auto_catch_always(_content);
    for (const auto& [id, profile] : JsonRead::opt_object(_content.tuning, "profiles").items())
        facts.difficulties.push_back(id);
    _settings = std::make_unique<Settings>(user_dir, defaults, facts);
    _settings->set_hooks(settings_hooks(defaults));
    _settings->load_settings();

    Window::Config config;
    config.width = _options.width;
    config.height = _options.height;
    config.fullscreen = !headless && !_options.windowed && _settings->get_bool("display", "fullscreen");
    config.software = headless || _options.software;
    config.vsync = !headless && _options.vsync && _settings->get_bool("display", "vsync");
    // Frames for tests, reviews and scripts need no display.
    config.offscreen = headless;
#ifdef __EMSCRIPTEN__
    // A page is a window of the browser's size; full screen is the player's request (a gesture).
    config.fullscreen = false;
    BrowserPage::page_size(config.width, config.height);
#endif
    std::string error;
    if (!_window.open(config, error))
        return fail(error, 1);
    // Without a display SDL may still start on a driver that shows nothing: a player would sit
    // in front of a game that runs where nobody can see it.
    if (!headless && (Window::video_driver() == "offscreen" || Window::video_driver() == "dummy"))
        return fail(fmt::format("no display to open a window on (SDL video driver \"{}\"); "
                                "set DISPLAY or WAYLAND_DISPLAY, or use --frames for pictures without one",
                                Window::video_driver()),
                    1);
    _canvas = std::make_unique<Canvas>(_window.renderer());
    if (!_canvas->ok())
        return fail("the renderer cannot draw the playfield", 1);
    // Held for the whole session. A second game on the folder plays on but must not save the
    // profile, or the two would save over each other's credit.
    _folder_lock = std::make_unique<UserFolderLock>(user_dir, false);
    if (_folder_lock->in_use() && Platform::in_browser())
        fmt::print(stderr, "vela: the game is open in another tab; progress is not saved in this one\n");
    else if (_folder_lock->in_use())
        fmt::print(stderr,
                   "vela: {} is in use by another game or vela-sim; progress is not saved this session\n",
                   user_dir);
    // A phone, a tablet or a page on one: touch controls and prompts until a key or a pad says
    // otherwise.
    Platform::report_safe_insets(_options.safe_insets);
    if (touch_screen())
        _input.set_last_device(InputMap::Device::TOUCH);
    // A player's own pad mappings (SDL's format) go after the database SDL ships.
    InputMap::load_pad_mappings(user_dir + "/gamecontrollerdb.txt");
    // Made after the window and let go of before it, so every picture goes while the renderer is there.
    _assets = std::make_unique<AssetCache>();
    // A reset device lost every texture: pictures upload again by themselves, the playfield
    // target is made anew.
    _window.on_renderer_lost = [this]
    {
        _assets->flush();
        _canvas = std::make_unique<Canvas>(_window.renderer());
    };
    _window.on_low_memory = [this] { _assets->flush(); };
    _font = _assets->font();

    _save = std::make_unique<SaveSystem>(user_dir);
    if (_folder_lock->in_use())
        _save->set_locked_out();
    _achievements = std::make_unique<Achievements>(*_save, _content);
    // A seed from the command line fixes the runs started from the menu (reviews, scripts).
    RunState::Seeds seeds = RunState::random_seed;
    if (!_options.seed.empty() && _options.level.empty())
    {
        if (SeedCodec::decode(_options.seed) < 0)
            return fail(fmt::format("\"{}\" is not a seed code (8 symbols, like K7Q2-M9XD)", _options.seed),
                        2);
        seeds = [seed = SeedCodec::normalize(_options.seed)] { return seed; };
    }
    _run = std::make_unique<RunState>(*_save, *_achievements, _content, seeds);
    // Scripts and reviews name the day, so today's run and the archive's dates repeat.
    if (!_options.date.empty())
    {
        _run->utc_today = [date = _options.date] { return date; };
        _run->credit_date = [date = _options.date] { return date + " 00:00:00"; };
    }

    _mixer = std::make_unique<Mixer>();
    if (headless)
        Log::info("Mixer: no audio device (headless run); the game runs silent");
    else
        _mixer->open_device();
    _audio = std::make_unique<AudioDirector>(_content, *_mixer);
    for (const std::string& bus : _mixer->bus_names())
        _bus_base_db[bus] = _mixer->volume_db(bus);
    _audio->run_won = [this] { return _run->flow && _run->flow->run.won; };
    _run->on_sound([this](const std::string& id) { _audio->play(id); });

    // The volumes were applied before there was a mixer to take them.
    _settings->apply_all();
    apply_game_settings();
    _settings->subscribe([this] { apply_game_settings(); });

    _ui = std::make_unique<UiRoot>(Theme::standard());
    // The interface draws its pictures from the asset cache, so they go when the cache flushes.
    _pictures = std::make_unique<CachePictures>(*_assets);
    _ui->set_pictures(_pictures.get());
    _audio->watch(*_ui);
    _menu_fx.follow_platform(_content);
    _menu_bursts = std::make_unique<MenuBursts>(_content.fx, _menu_fx);
    _ui->on_button_pressed([this](Button& pressed)
                           { _menu_bursts->burst("button_press", UiServices::drawn_centre(pressed)); });
    ScreenHost::Hooks hooks;
    hooks.play_sound = [this](const std::string& id) { _audio->play(id); };
    // A new screen puts its first focus by itself: that move must not sound.
    hooks.screen_opening = [this](const std::string&) { _audio->hush_ui(); };
    hooks.screen_shown = [this](const std::string& name)
    {
        auto* game = dynamic_cast<GameScreen*>(_host->current());
        const LevelSim* sim = game ? game->view().sim.get() : nullptr;
        _audio->music_for_screen(name, sim ? &sim->setup.level : nullptr);
#ifdef __EMSCRIPTEN__
        BrowserPage::screen_shown(name);
#endif
    };
    hooks.save_run = [this] { _run->save_now(); };
    hooks.continue_run = [this] { return _run->continue_run(); };
    hooks.start_run = [this](const Json& opts) { _run->start_run(opts); };
    hooks.pause_unfocused = [this] { return _settings->get_bool("display", "pause_unfocused"); };
    hooks.translate = [this](const std::string& key, const Json& args)
    {
        if (!_texts.has(key))
            return english(key, args);
        // Toast arguments name text keys of their own (an achievement's name).
        Translations::Args filled;
        for (const auto& [name, value] : args.items())
        {
            std::string arg = value.is_string() ? value.get<std::string>() : value.dump();
            filled.emplace_back(name, _texts.has(arg) ? _texts.tr(arg) : readable(arg));
        }
        return _texts.tr(key, filled);
    };
    _host = std::make_unique<ScreenHost>(std::move(hooks), _content.t_num("menu", "toast_s", 3.0), _font,
                                         &_input, _ui.get());
    // Save troubles and achievement unlocks, in the words of the current language.
    _run->on_toast(
        [this](const std::string& key, const TextArgs::Args& keyed_args)
        {
            Json args = Json::object();
            for (const auto& [name, value] : keyed_args)
                args[name] = value;
            _host->toast_key(key, args);
        });
    install_screens();
    // An unlock sparkles at its toast, which the run service has just put up.
    _achievements->on_unlocked(
        [this](const std::string&)
        {
            // A toast still waiting for its place has nowhere to sparkle yet.
            if (_host->toasts().empty() || _host->toasts_waiting() > 0)
                return;
            const Rect& box = _host->toasts().back().box;
            _menu_bursts->burst("achievement_unlocked", {box.x + box.w / 2.0, box.y + box.h / 2.0});
        });
#ifdef __EMSCRIPTEN__
    BrowserPage::on_storage([this](bool stored)
                            { _host->toast_key(stored ? "save.browser_stored" : "save.browser_failed"); });
#endif
    if (_folder_lock->in_use())
        _host->toast_key("save.folder_in_use");
    if (!_options.policy.empty())
        _pilot = std::make_unique<RunPilot>(*RunPolicy::parse(_options.policy), *_run, *_host);

    std::string first = _dev_setup ? "game" : _options.replay.empty() ? "boot" : "replay";
    Json first_args = Json::object();
    if (!_options.replay.empty())
        first_args = {{"file", _options.replay}, {"back", "main_menu"}};
    if (!_host->show_screen(first, first_args))
        return fail(fmt::format("the \"{}\" screen is not built yet; try --level canal_1", first), 1);

    _window.on_resize = [this](int, int) { relayout(); };
    _window.on_quit = [this] { begin_quit(); };
    _window.on_focus = [this](bool focused)
    {
        if (!focused)
            _host->focus_lost();
    };
    _window.on_back = [this] { _host->back_request(); };
    _window.on_toggle_fullscreen = [this]
    { _settings->set_bool("display", "fullscreen", !_window.fullscreen()); };
    // A splash that any press skips takes that press, so it never reaches the screen after it.
    _window.on_press = [this] { return _host->current() && _host->current()->take_press(); };
    // Pointer, touch and typing reach the interface while a screen shows it.
    _window.on_event = [this](const SDL_Event& event)
    {
        if (_host->current() && _host->current()->uses_ui())
            _ui->handle_event(event);
    };

    FrameLoop::Hooks frame;
    frame.begin_frame = [this]
    {
        // Levels run at the game speed, menus always at full speed.
        _loop->set_speed(dynamic_cast<GameScreen*>(_host->current()) ? game_speed_pct() / 100.0 : 1.0);
        _window.poll_events(_input);
        _host->handle_input();
    };
    frame.fixed_update = [this](double step_s)
    {
        if (auto* game = dynamic_cast<GameScreen*>(_host->current()); game && game->level_running())
            _run->played_at_speed(game_speed_pct());
        _host->fixed_update(step_s);
        _input.consume_presses();
    };
    frame.frame_update = [this](double frame_s, double fraction)
    {
        _host->frame_update(frame_s, fraction);
        _menu_bursts->update(frame_s);
        // A script's frames are built and laid out like any other, and put into pixels only for
        // its shots: a whole run under the sanitizers would otherwise take many minutes.
        redraw(_options.script.empty());
        _host->end_frame();
        if (_pilot)
            _pilot->frame();
        if (_quit_frames_left > 0 && --_quit_frames_left == 0)
            _quit = true;
    };
    _loop = std::make_unique<FrameLoop>(_content.t_num("", "tick_rate", PlayTuning{}.tick_rate),
                                        std::move(frame));
    // The first screen is made before the first frame, so that frame already shows it.
    _host->end_frame();
    relayout();
    return 0;
}

void GameApp::install_screens()
{
    bool can_quit = _options.script.empty() && Platform::can_quit();
    ScreenTable::Parts parts{
        _content,     *_proj,
        *_assets,     _input,
        _font,        &_texts,
        *_ui,         *_run,
        _options.bot, can_quit ? std::function<void()>([this] { begin_quit(); }) : nullptr,
        _audio.get()};
    parts.settings = _settings.get();
    parts.save = _save.get();
    parts.achievements = _achievements.get();
    parts.vibrate = [this](int ms) { _vibration.vibrate(ms, _settings->get_bool("controls", "haptics")); };
    if (Achievements::DEV_BUILD)
        parts.reset_achievements = [this]
        {
            _achievements->reset_all();
            _save->save_profile();
        };
    parts.mods = _mods;
    parts.license_dir = ResourceRoot::licenses_dir();
    parts.pictures = std::make_shared<CachePictures>(*_assets);
    parts.mute = &_mute;
    parts.version = VELA_VERSION_TEXT;
    parts.touch_content_scale = [this] { apply_touch_content_scale(); };
    parts.bursts = _menu_bursts.get();
    ScreenTable::Parts menus = parts;
    ScreenTable::install(*_host, std::move(parts));
    if (!_dev_setup)
        return;
    // The development shortcut: the game screen plays the one level given on the command line.
    _host->set_factory(
        "game",
        [this, menus](const Json&) -> std::unique_ptr<Screen>
        {
            if (!_dev_setup)
                return nullptr;
            auto screen = std::make_unique<GameScreen>(_content, *_proj, *_assets, &_input, _font, &_texts,
                                                       _ui.get(), *_dev_setup, _options.bot);
            screen->view().wear(_save->profile().cosmetics);
            screen->view().sound = [this](const SimEvent& e) { _audio->on_sim_event(e); };
            screen->follow_settings(*_settings);
            screen->make_overlay = [menus](const std::string& name, const Json& args)
            { return ScreenTable::make_menu(menus, name, args); };
            bool interactive = _options.frames <= 0 && _options.script.empty();
            screen->level_finished = [this, interactive](const LevelSim& sim)
            {
                fmt::print("vela: {} {} with {} points, {} lives left (seed {})\n", sim.setup.level.id,
                           sim.state == LevelSim::State::CLEARED ? "cleared" : "failed",
                           sim.scoring ? sim.scoring->score : 0, sim.lives, sim.setup.run_seed);
                if (interactive)
                    _quit = true;
            };
            return screen;
        });
}

void GameApp::begin_quit()
{
    if (_quit_frames_left > 0 || _quit)
        return;
    // Silence first, then a few frames for the audio device to drain its buffer, so the game never
    // ends on a clipped sound.
    if (_audio)
        _audio->stop_all();
    _quit_frames_left = QUIT_FRAMES;
}

Settings::Hooks GameApp::settings_hooks(const Settings::Bindings& defaults)
{
    Settings::Hooks hooks;
    hooks.set_language = [this](const std::string& lang)
    {
        if (!_texts.set_language(lang))
            Log::warn(fmt::format("Translations: no \"{}\" table; staying in {}", lang, _texts.language()));
    };
    // --lang stands in for the system's language (scripts, reviews); a stored choice still wins.
    // A headless run follows no system: English unless --lang says otherwise.
    hooks.system_locale = [this]
    {
        bool headless = _options.frames > 0 || !_options.script.empty();
        return !_options.lang.empty() ? _options.lang : headless ? std::string() : Window::system_locale();
    };
    hooks.set_display = [this](bool fullscreen, bool vsync)
    {
        // --windowed and --size ask for a window whatever the settings say.
        _window.set_fullscreen(fullscreen && !_options.windowed);
        if (_window.is_open())
            _window.set_vsync(vsync && _options.vsync);
    };
    hooks.set_bindings = [this, defaults](const Settings::Bindings& bindings)
    {
        for (const auto& [action, events] : bindings)
            if (_input.set_inputs(action, events) == 0)
                _input.set_inputs(action, defaults.at(action));
    };
    // A volume is a share of the bus's own level from the audio data, so 100 keeps the mix as made.
    hooks.set_bus = [this](const std::string& bus, double gain, bool mute)
    {
        auto base = _bus_base_db.find(bus);
        if (!_mixer || base == _bus_base_db.end())
            return;
        _mixer->set_volume_db(bus, base->second + float(20.0 * std::log10(gain)));
        _mixer->set_mute(bus, mute);
    };
    return hooks;
}

void GameApp::apply_game_settings()
{
    // The menus' blinking and bursts ask here, as the level's ask the level's own.
    _menu_fx.set_reduced_flashing(_settings->get_bool("accessibility", "reduce_flashing"));
    if (!_run)
        return;
    _run->auto_catch = _settings->get_bool("accessibility", "auto_catch");
    _run->default_difficulty = _settings->choice("gameplay", "difficulty");
}

bool GameApp::touch_screen() const
{
    return _options.touch || Platform::is_mobile() || Platform::touch_screen();
}

void GameApp::apply_touch_content_scale()
{
    // The interface already fills the window as far as its 640 x 360 screens allow, and a level
    // keeps the touch columns beside the playfield (Canvas::fit); what a touch screen still needs
    // is targets a finger can find.
    if (!touch_screen())
        return;
    _ui->set_theme(Theme::touch());
}

int GameApp::game_speed_pct() const
{
    if (_options.game_speed > 0)
        return _options.game_speed;
    int pct = 100;
    return to_int(_settings->choice("accessibility", "game_speed"), pct) ? pct : 100;
}

void GameApp::relayout()
{
    int w = 0;
    int h = 0;
    _window.size(w, h);
    _ui->set_window_size(w, h);
    _host->layout(w, h);
}

void GameApp::redraw(bool to_pixels)
{
    _list.clear();
    _canvas->set_side(_host->current() ? _host->current()->playfield_side() : 0.0);
    _host->draw(_list);
    if (to_pixels)
        _canvas->draw(_list, BACKGROUND);
    // The interface and the toasts over it, at the window's own resolution.
    _ui->layout();
    _ui_list.clear();
    _ui->draw(_ui_list);
    _menu_bursts->draw(_ui_list);
    _host->draw_toasts(_ui_list);
    if (to_pixels)
        _canvas->draw_window(_ui_list, _ui->scale());
}

void GameApp::step_frame()
{
    // One tick per frame on a made-up clock, so a run is the same however fast the machine is.
    _clock_s += _loop->step_s();
    _loop->frame_at(_clock_s);
}

int GameApp::run()
{
    std::string error;
    std::optional<ScreenScript> script;
    if (!_options.script.empty())
    {
        script = ScreenScript::read(_options.script, error);
        if (!script)
        {
            fmt::print(stderr, "vela: script {}\n", error);
            return ScriptDriver::EXIT_UNREADABLE;
        }
    }
    if (int code = start(error))
    {
        fmt::print(stderr, "vela: {}\n", error);
        return code;
    }
    if (script)
    {
        _loop->frame_at(_clock_s);
        return ScriptDriver(*this).run(*script, _options.script);
    }
    if (_options.frames > 0)
    {
        _loop->frame_at(_clock_s);
        while (_loop->fixed_updates() < _options.frames)
            step_frame();
        auto shot = _canvas->read_window();
        if (!shot || !PngWriter::write(_options.screenshot, *shot))
        {
            fmt::print(stderr, "vela: cannot write {}\n", _options.screenshot);
            return 1;
        }
        auto* game = dynamic_cast<GameScreen*>(_host->current());
        if (game && game->view().sim)
            fmt::print("vela: tick {} of {} written to {}\n", game->view().sim->tick,
                       game->view().sim->setup.level.id, _options.screenshot);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    BrowserPage::run_frames(
        [this]
        {
            _loop->frame();
            _canvas->present();
        });
#endif
    // Without a vertical sync that waits, the pacer holds the loop to the display's rate.
    FramePacer pacer(_window.refresh_hz(), _window.vsync());
    double started_s = FrameLoop::clock_s();
    int shown = 0;
    for (; !_quit && _loop->running(); ++shown)
    {
        if (_options.quit_after > 0 && shown >= _options.quit_after)
            break;
        _loop->frame();
        _canvas->present();
        pacer.wait();
    }
    if (_options.quit_after > 0)
    {
        double took_s = FrameLoop::clock_s() - started_s;
        fmt::print("vela: {} frames in {:.2f} s ({:.1f} per second, display {} Hz, vsync {}, {})\n", shown,
                   took_s, took_s > 0 ? shown / took_s : 0.0, _window.refresh_hz(),
                   _window.vsync() ? "on" : "off", pacer.pacing() ? "paced" : "not paced");
    }
    return 0;
}
