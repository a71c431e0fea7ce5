/*
 * Turns sound ids, music roles, screens and simulation events into calls on the mixer, steered by
 * the catalogue's audio map. The constructor takes its mixer voices once: a pool for effects and a
 * pair for music that swap places at each change of cue. An effect passes from its record to a
 * pool slot, then through the cache to the mixer, and may be dropped on the way. The content and
 * the mixer are held by reference and must outlive the director, whose destructor still calls the
 * mixer.
 */
#include "services/sdl/AudioDirector.hpp"

#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/ResourceRoot.hpp"
#include "engine/Button.hpp"
#include "engine/FrameLoop.hpp"
#include "engine/Mixer.hpp"
#include "engine/OggReader.hpp"
#include "engine/UiRoot.hpp"
#include "engine/WavReader.hpp"
#include "run/AssetTable.hpp"
#include "run/SoundCues.hpp"
#include "sim/RngStreams.hpp"
#include "sim/SimEvent.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace
{
std::shared_ptr<const Sound> load_file(const std::string& path, std::string& error)
{
    const std::string full = ResourceRoot::path() + "/" + path;
    // The length test comes first: for a shorter name size() - 4 would wrap around and compare
    // would throw. Names without the .ogg ending go to the WAV reader.
    const bool ogg = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
    return ogg ? OggReader::load(full, error) : WavReader::load(full, error);
}

float number(const Json& audio, const char* key, double fallback)
{
    const double v = JsonRead::opt_number(audio, key, fallback);
    return std::isfinite(v) ? float(v) : float(fallback);
}
} // namespace

AudioDirector::AudioDirector(const GameContent& content, Mixer& mixer, Loader loader, Clock clock)
    : _content(content), _audio(content.audio), _mixer(mixer),
      _loader(loader ? std::move(loader) : load_file),
      _clock(clock ? std::move(clock) : [] { return FrameLoop::clock_s() * 1000.0; }),
      _pitch_rng(RngStreams::make("AUDIO", "cosmetic", "sfx"))
{
    const int voices = std::clamp(JsonRead::opt_int(_audio, "max_voices", 24), 1, 256);
    for (int i = 0; i < voices; ++i)
        _pool.push_back({_mixer.add_voice(), "", "", 0});
    _music[0] = _mixer.add_voice();
    _music[1] = _mixer.add_voice();
    setup_buses();
}

AudioDirector::~AudioDirector()
{
    stop_all();
}

void AudioDirector::setup_buses()
{
    const Json& buses = JsonRead::opt_object(_audio, "buses");
    for (const auto& [name, rec] : buses.items())
    {
        _mixer.add_bus(name);
        _mixer.set_volume_db(name, number(rec, "volume_db", 0.0));
    }
    // Ducking: at the effects' peak the key stands sfx_peak_dbfs over nothing, and a threshold of
    // peak + duck / (1 - 1 / ratio) turns that into exactly duck_db of gain reduction.
    const float duck_db = number(_audio, "duck_db", -6.0);
    const float release_s = number(_audio, "duck_release_s", 0.4);
    for (const auto& [name, rec] : buses.items())
    {
        const Json& comp = JsonRead::opt_object(rec, "compressor");
        if (comp.empty())
            continue;
        Mixer::Compressor c;
        c.ratio = number(comp, "ratio", 0.0);
        c.attack_ms = number(comp, "attack_ms", 5.0);
        c.release_ms = release_s * 1000.0f;
        c.keys = JsonRead::opt_strings(comp, "keys");
        // A ratio of 1 would make the divisor 1 - 1 / ratio zero; a missing ratio reads as 0 and
        // is refused here too.
        if (!JsonRead::get(_audio, "sfx_peak_dbfs").is_number() || !(c.ratio > 1.0f))
        {
            Log::error(fmt::format(
                "AudioDirector: no ducking on \"{}\" (it needs sfx_peak_dbfs and a ratio above 1)", name));
            continue;
        }
        // With a peak of -6, a duck_db of -6 and a ratio of 4 the threshold is -6 - 6 / 0.75 =
        // -14: the key peaks 8 dB over it, and three quarters of that is the 6 dB wanted.
        c.threshold_db = number(_audio, "sfx_peak_dbfs", 0.0) + duck_db / (1.0f - 1.0f / c.ratio);
        _mixer.set_compressor(name, c);
    }
}

void AudioDirector::watch(UiRoot& ui)
{
    ui.on_button_pressed(
        [this](Button& button)
        {
            if (!button.marks.count(BACK_MARK))
                play("ui_confirm");
        });
    ui.on_focus_changed(
        [this](Control* from, Control* to, UiRoot::FocusCause cause)
        {
            // A focus that comes from nowhere is a menu putting its first focus by itself (a pause
            // menu opening, a list rebuilt): only a move from one control to another sounds.
            if (from && to && cause == UiRoot::FocusCause::KEYS && now_ms() >= _hush_until_ms)
                play("ui_move");
        });
}

double AudioDirector::now_ms() const
{
    return _clock();
}

// Silences focus moves alone, not ui_confirm. Called at 1000 ms it holds until 1150; a further
// call counts the time anew from then.
void AudioDirector::hush_ui()
{
    _hush_until_ms = now_ms() + HUSH_MS;
}

// A path that failed stays in _failed for the life of the object, even past stop_all, so it is
// tried and logged once instead of at every play.
std::shared_ptr<const Sound> AudioDirector::load(std::map<std::string, std::shared_ptr<const Sound>>& cache,
                                                 const std::string& path)
{
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    if (_failed.count(path))
        return nullptr;
    std::string error;
    std::shared_ptr<const Sound> sound;
    if (path.find("..") != std::string::npos)
        error = "the name leaves the asset folder";
    else
        sound = _loader(path, error);
    if (!sound)
    {
        _failed.insert(path);
        Log::warn(fmt::format("AudioDirector: {} is silent ({})", path, error.empty() ? "no sound" : error));
        return nullptr;
    }
    cache.emplace(path, sound);
    return sound;
}

// A slot keeps its id after its sound has run out, so the mixer has to be asked as well.
bool AudioDirector::busy(const Slot& slot) const
{
    return !slot.id.empty() && _mixer.playing(slot.voice);
}

// Returns a pool index, or -1 to drop the sound. The limit per sound is settled before free slots
// are looked at, so a sound at its limit takes over one of its own voices even when others are
// idle.
int AudioDirector::pick_slot(const std::string& id, int polyphony, const std::string& bus) const
{
    auto oldest = [&](auto&& take)
    {
        int best = -1;
        for (size_t i = 0; i < _pool.size(); ++i)
            if (take(_pool[i]) && (best < 0 || _pool[i].start < _pool[size_t(best)].start))
                best = int(i);
        return best;
    };
    int same = 0;
    for (const Slot& s : _pool)
        same += busy(s) && s.id == id ? 1 : 0;
    // At its limit a sound restarts in its own oldest voice (none at a limit of 0: never played).
    if (same >= polyphony)
        return oldest([&](const Slot& s) { return busy(s) && s.id == id; });
    for (size_t i = 0; i < _pool.size(); ++i)
        if (!busy(_pool[i]))
            return int(i);
    // Every slot is busy from here on. An alert too takes the oldest voice outside the Alerts bus
    // first; once the pool holds nothing but alerts, a new alert replaces the oldest and other
    // sounds are dropped.
    const int plain = oldest([&](const Slot& s) { return s.bus != ALERTS; });
    if (plain >= 0)
        return plain;
    return bus == ALERTS ? oldest([](const Slot&) { return true; }) : -1;
}

void AudioDirector::play(const std::string& id)
{
    _last_voice = -1;
    const Json& rec = JsonRead::get(JsonRead::opt_object(_audio, "sfx"), id);
    if (!rec.is_object())
        return;
    const int polyphony = std::max(0, JsonRead::opt_int(rec, "polyphony", 0));
    const std::string bus = JsonRead::opt_string(rec, "bus", "SFX");
    const int slot = pick_slot(id, polyphony, bus);
    if (slot < 0)
        return;
    // Loaded after the slot is found, so an effect that finds no slot costs no file access.
    std::shared_ptr<const Sound> sound = load(_sfx_cache, AssetTable::sfx(id));
    if (!sound)
        return;
    const double variation = std::clamp(JsonRead::opt_number(_audio, "pitch_variation", 0.03), 0.0, 0.5);
    const float pitch = float(1.0 + _pitch_rng.symmetric(variation));
    Slot& s = _pool[size_t(slot)];
    s.id = id;
    s.bus = bus;
    // A running number instead of a time: effects started in the same millisecond still have a
    // clear oldest.
    s.start = ++_starts;
    _mixer.play(s.voice, std::move(sound), bus, pitch, 0.0f, false);
    _last_voice = slot;
}

int AudioDirector::voices_playing(const std::string& id) const
{
    return int(
        std::count_if(_pool.begin(), _pool.end(), [&](const Slot& s) { return busy(s) && s.id == id; }));
}

// A role whose cue is already current changes nothing, so screens that share a cue keep it
// running; a role without a cue leaves the old music on.
void AudioDirector::play_music(const std::string& role)
{
    const std::string cue = JsonRead::opt_string(JsonRead::opt_object(_audio, "music"), role);
    if (cue.empty() || cue == _cue)
        return;
    // A floor above full level would make the old cue swell before it stops.
    const float floor_db = std::min(0.0f, number(_audio, "fade_floor_db", -40.0));
    const float fade_s = std::max(0.0f, number(_audio, "crossfade_s", 0.8));
    const int old_voice = _music[_current_music];
    _current_music = 1 - _current_music;
    const int new_voice = _music[_current_music];
    // Taken before _cue is overwritten: the old voice goes on sounding this file while it fades,
    // so its entry survives the clean-up of the cache below.
    const std::string previous = AssetTable::music(_cue);
    _cue = cue;
    // The voice about to take the new cue may still be fading out the cue before last: restarting
    // it cancels that fade, so no stale ramp can ever stop the new music.
    const std::string path = AssetTable::music(cue);
    std::shared_ptr<const Sound> sound = load(_music_cache, path);
    for (auto it = _music_cache.begin(); it != _music_cache.end();)
        it = it->first == path || it->first == previous ? std::next(it) : _music_cache.erase(it);
    _mixer.play(new_voice, sound, MUSIC, 1.0f, floor_db, true);
    _mixer.ramp(new_voice, 0.0f, fade_s, false);
    _mixer.ramp(old_voice, floor_db, fade_s, true);
}

void AudioDirector::music_for_screen(const std::string& screen, const Defs::LevelDef* level)
{
    // Tested first because calling an empty std::function throws.
    const bool won = run_won && run_won();
    const std::string role = SoundCues::music_role(screen, level, won);
    if (!role.empty())
        play_music(role);
    if (screen == "results")
        play(won ? "run_victory" : "run_defeat");
}

void AudioDirector::on_sim_event(const SimEvent& event)
{
    for (const std::string& id : SoundCues::for_event(_content, event))
        play(id);
}

std::vector<std::string> AudioDirector::referenced_sfx(const GameContent& content)
{
    return SoundCues::referenced_sfx(content);
}

void AudioDirector::stop_sfx()
{
    for (const Slot& s : _pool)
        _mixer.stop(s.voice);
}

// Clearing the ids makes busy() false without asking the mixer, and clearing _cue keeps play_music
// from taking the old cue as still running.
void AudioDirector::stop_all()
{
    _mixer.release_all();
    for (Slot& s : _pool)
        s.id.clear();
    _cue.clear();
    _sfx_cache.clear();
    _music_cache.clear();
}
