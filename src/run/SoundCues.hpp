#pragma once

#include "content/Defs.hpp"
#include "content/GameContent.hpp"

#include <string>
#include <vector>

class SimEvent;

// Which sound answers what, worked out from the catalogue alone: the effects a simulation event
// plays, the music role of a screen, and every effect id and music role the game can ask for. It
// needs no mixer, so the data check proves the sound files complete from the same table the audio
// director plays from.
class SoundCues
{
public:
    // Music roles besides the cities'.
    static constexpr const char* MAIN_MENU = "main_menu";
    static constexpr const char* ROUTE = "route";
    static constexpr const char* VICTORY = "victory";
    static constexpr const char* DEFEAT = "defeat";

    // An effect or a role and who asks for it ("drink \"ale\" (serve)").
    struct Ref
    {
        std::string id;
        std::string asker;
    };

    // Effects the game plays by name, in this order, before those made from the catalogue.
    static const std::vector<std::string>& fixed_sfx();
    // Every effect id the game can ask for, each once, in the order first met.
    static std::vector<Ref> sfx_refs(const GameContent& content);
    static std::vector<std::string> referenced_sfx(const GameContent& content);
    // Every music role a screen or a level can ask for.
    static std::vector<Ref> music_refs(const GameContent& content);

    // The effects one simulation event plays, in order (none for most types).
    static std::vector<std::string> for_event(const GameContent& content, const SimEvent& event);

    // The role a screen asks for; "" leaves the music as it is. `won` is the run's result on
    // "results" (false without a run).
    static std::string music_role(const std::string& screen, const Defs::LevelDef* level, bool won);

    // audio.json against the table: effects asked for without a record, records the mixer cannot
    // play, roles without a cue, and the values the ducking divides by.
    static std::vector<std::string> check(const GameContent& content);
};
