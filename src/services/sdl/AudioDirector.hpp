#pragma once

#include "content/Defs.hpp"
#include "content/GameContent.hpp"
#include "engine/Sound.hpp"
#include "sim/Pcg32.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Mixer;
class SimEvent;
class UiRoot;

// Plays every sound of the game from audio.json: a fixed pool of effect voices with a limit per
// sound and a stealing rule that never cuts an alert, a slight seeded pitch change on every effect,
// the menu sounds, the music per screen and level with its crossfades, and the ducking of the
// music under the effects. It lives as long as the program and keeps playing while a level is
// paused; without an audio device it does all of this silently.
class AudioDirector
{
public:
    static constexpr double HUSH_MS = 150.0;
    static constexpr const char* ALERTS = "Alerts";
    static constexpr const char* MUSIC = "Music";
    static constexpr const char* BACK_MARK = "ui_back";

    // Reads a sound file by its full path (tests hand in sounds made in memory).
    using Loader = std::function<std::shared_ptr<const Sound>(const std::string& path, std::string& error)>;
    // The process clock in milliseconds.
    using Clock = std::function<double()>;

    // Sets up the mixer's buses, the pool and the ducking from the catalogue's audio map.
    AudioDirector(const GameContent& content, Mixer& mixer, Loader loader = {}, Clock clock = {});
    ~AudioDirector();
    AudioDirector(const AudioDirector&) = delete;
    AudioDirector& operator=(const AudioDirector&) = delete;

    // Button presses play "ui_confirm" (not those marked as back buttons), key and pad focus
    // moves from one control to another "ui_move" unless hushed; pointer focus is silent.
    void watch(UiRoot& ui);

    void play(const std::string& id);
    void hush_ui();
    void play_music(const std::string& role);
    // The music of a screen as it is shown; the game screen with its level.
    void music_for_screen(const std::string& screen, const Defs::LevelDef* level = nullptr);
    const std::string& current_cue() const { return _cue; }
    void on_sim_event(const SimEvent& event);
    int voices_playing(const std::string& id) const;
    static std::vector<std::string> referenced_sfx(const GameContent& content);
    void stop_sfx();
    // Stops everything and lets go of every sound (before quitting).
    void stop_all();

    // The mixer, for the settings (bus volumes and mutes) and the attract demo (Master's mute).
    Mixer& mixer() { return _mixer; }
    // Whether the run the results screen shows was won; unset means no run, so "defeat".
    std::function<bool()> run_won;

    // The pool voice an effect went to, -1 when it was dropped (for tests of the stealing rule).
    int last_voice() const { return _last_voice; }

private:
    struct Slot
    {
        int voice = -1;
        std::string id;
        std::string bus;
        std::int64_t start = 0;
    };

    void setup_buses();
    std::shared_ptr<const Sound> load(std::map<std::string, std::shared_ptr<const Sound>>& cache,
                                      const std::string& path);
    bool busy(const Slot& slot) const;
    int pick_slot(const std::string& id, int polyphony, const std::string& bus) const;
    double now_ms() const;

    const GameContent& _content;
    const Json& _audio;
    Mixer& _mixer;
    Loader _loader;
    Clock _clock;
    Pcg32 _pitch_rng;
    std::vector<Slot> _pool;
    std::int64_t _starts = 0;
    int _last_voice = -1;
    int _music[2] = {-1, -1};
    int _current_music = 0;
    std::string _cue;
    double _hush_until_ms = -1.0;
    std::map<std::string, std::shared_ptr<const Sound>> _sfx_cache;
    // Decoded music is large: only the cues the two music voices hold are kept.
    std::map<std::string, std::shared_ptr<const Sound>> _music_cache;
    std::set<std::string> _failed;
};
