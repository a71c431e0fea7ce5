#pragma once

#include <functional>
#include <string>

class Font;
class GameContent;
class InputMap;
class MasterMute;
class PictureSource;
class SaveSystem;
class Proj;
class RunState;
class ScreenHost;
class Translations;
class UiRoot;

// How each place of the screen table is built and wired to the run service. Places whose finished
// screen does not exist yet are built as plain choice screens over the same run service calls, so
// the whole run is reachable through the host (and by scripts) from the first day.
class ScreenTable
{
public:
    struct Parts
    {
        const GameContent& content;
        const Proj& proj;
        InputMap& input;
        Font* font = nullptr;
        const Translations* texts = nullptr;
        UiRoot& ui;
        RunState& run;
        // When set, the bot plays every level.
        std::string bot;
        // The platform's quit, for the main menu; empty where a game cannot quit itself.
        std::function<void()> quit;
        SaveSystem* saves = nullptr;
        PictureSource* pictures = nullptr;
        MasterMute* mute = nullptr;
        // The game's version text, for the main menu.
        std::string version;
        bool touch = false;
    };

    // Installs every place and subscribes the host to the run service's screen requests.
    static void install(ScreenHost& host, Parts parts);
};
