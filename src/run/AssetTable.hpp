#pragma once

#include "content/GameContent.hpp"

#include <string>
#include <vector>

// Every picture, frame set and sound the game can ask for, worked out from the catalogue, so the
// data check can prove the asset tree complete without a renderer: a card added to the data
// without its icon fails the check by name, not on a player's screen. The screens name their
// pictures through the same path helpers, so the table and the game cannot drift apart.
class AssetTable
{
public:
    static constexpr const char* ART = "assets/art/generated/";

    enum class Kind
    {
        PICTURE,   // a PNG file
        FILE,      // any other file (a description beside a picture)
        FRAMES,    // a frame set: <path>.json and its atlas
        ANIMATION, // one named animation inside a frame set
        SOUND,     // an effect (WAV) or a music cue (Ogg Vorbis)
    };

    struct Entry
    {
        Kind kind = Kind::PICTURE;
        // The game's full name ("assets/art/generated/ui/tip.png"); a frame set without extension.
        std::string path;
        std::string animation;
        // Who asks for it, in the order first met ("card \"helper_bot\" (shelf, card face)").
        std::vector<std::string> wanted_by;
    };

    // In a stable order: the fixed pictures, then the catalogue's records in file order.
    static std::vector<Entry> build(const GameContent& content);

    // One line per asset missing (or unreadable) under `root`, naming it and who asks for it.
    static std::vector<std::string> check(const std::vector<Entry>& entries, const std::string& root);

    // Paths the game and the table share.
    static std::string icon(const std::string& stem) { return std::string(ART) + "icons/" + stem + ".png"; }
    static std::string ui(const std::string& stem) { return std::string(ART) + "ui/" + stem + ".png"; }
    static std::string frames(const std::string& name) { return std::string(ART) + "frames/" + name; }
    static std::string room(const std::string& bar) { return std::string(ART) + "room/" + bar + "/"; }
    static std::string logo(const std::string& stem) { return std::string(ART) + "logo/" + stem + ".png"; }
    static constexpr const char* PRODUCER_LOGO = "producer";
    static constexpr const char* WORDMARK = "wordmark";
    static constexpr const char* KEYART = "attract_keyart";
    static std::string sfx(const std::string& id) { return "assets/audio/generated/sfx/" + id + ".wav"; }
    static std::string music(const std::string& cue)
    {
        return "assets/audio/generated/music/" + cue + ".ogg";
    }
    static std::string city_map(const std::string& city)
    {
        return std::string(ART) + "maps/map_" + city + ".png";
    }
    static std::string badge_set() { return frames("badge"); }
    // The badge a marked guest without a team or fan badge wears.
    static constexpr const char* MARKED_BADGE = "marked";

    // Route node kinds the route builder can place, in slot order.
    static std::vector<std::string> node_kinds();
    static std::string kind_name(Kind kind);
};
