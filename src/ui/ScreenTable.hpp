#pragma once

#include "content/Json.hpp"
#include "ui/UiServices.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Achievements;
class AssetCache;
class AudioDirector;
class SaveSystem;
class Font;
class GameContent;
class InputMap;
class MenuBursts;
class MenuScreen;
class PictureSource;
class MasterMute;
class Proj;
class RunState;
class Settings;
class ScreenHost;
class Translations;
class UiRoot;

// How each place of the screen table is built and wired to the run service.
class ScreenTable
{
public:
    struct Parts
    {
        const GameContent& content;
        const Proj& proj;
        AssetCache& assets;
        InputMap& input;
        Font* font = nullptr;
        Translations* texts = nullptr;
        UiRoot& ui;
        RunState& run;
        // When set, the bot plays every level.
        std::string bot;
        // The platform's quit, for the main menu; empty where a game cannot quit itself.
        std::function<void()> quit;
        // Hears every simulation event of a level; none in tests that want silence.
        AudioDirector* audio = nullptr;
        Settings* settings = nullptr;
        SaveSystem* save = nullptr;
        // Where the licence notices of the shipped components lie.
        std::string license_dir = {};
        // Made by install: the interface's pictures from the asset cache.
        std::shared_ptr<PictureSource> pictures = {};
        // The achievements earned this run, for the results.
        const Achievements* achievements = nullptr;
        // A short buzz of the pads or the handset (the platform's, which knows the haptics setting).
        std::function<void(int ms)> vibrate = {};
        // Developer builds only: forgets the earned achievements and their counters, and saves.
        std::function<void()> reset_achievements = {};
        // Names of the mods loaded (the collection's credits line).
        std::vector<std::string> mods = {};
        MasterMute* mute = nullptr;
        // The game's version text, for the main menu.
        std::string version = {};
        // The platform's touch content scale, which the boot screen asks for once; empty: none.
        std::function<void()> touch_content_scale = {};
        // The interface's one-off bursts; none in tests that do not look at them.
        MenuBursts* bursts = nullptr;
    };

    // Installs every place and subscribes the host to the run service's screen requests.
    static void install(ScreenHost& host, Parts parts);
    // The menu screens by place name (settings, controls_tips, credits), also for the overlays
    // a paused level opens; null for a place that is not a menu here.
    static std::unique_ptr<MenuScreen> make_menu(const Parts& p, const std::string& name, const Json& args);

private:
    static UiServices services(const Parts& p);
    static void install_menus(ScreenHost& host, const std::shared_ptr<Parts>& p);
};
