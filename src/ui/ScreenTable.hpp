#pragma once

#include <functional>
#include <string>

class Achievements;
class AssetCache;
class SaveSystem;
class Font;
class GameContent;
class InputMap;
class MasterMute;
class Proj;
class RunState;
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
        // The profile (best scores, the saved run's summary) and the achievements earned this run.
        SaveSystem* save = nullptr;
        const Achievements* achievements = nullptr;
        MasterMute* mute = nullptr;
        // The game's version text, for the main menu.
        std::string version;
    };

    // Installs every place and subscribes the host to the run service's screen requests.
    static void install(ScreenHost& host, Parts parts);
};
