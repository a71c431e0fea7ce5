#pragma once

#include "engine/Sound.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The game's mixer: voices playing decoded sounds with pitch, named buses with volume and mute, a
// compressor on one bus keyed from all the others (so effects duck the music), and a limiter on
// "Master". `render` fills a buffer; the audio device's callback calls the same function, so tests
// and offline renders hear exactly what a player hears. With no device the mixer still works
// (everything is simply never rendered), and the game runs silent.
class Mixer
{
public:
    static constexpr int RATE = 48000;
    static constexpr float SILENT_DB = -120.0f;
    // The limiter's ceiling: a little under full scale, so a 16-bit device never clips.
    static constexpr float CEILING_DB = -0.3f;

    struct Compressor
    {
        float threshold_db = 0.0f;
        float ratio = 4.0f;
        float attack_ms = 5.0f;
        // The time in which the key's level, once it stops, falls by 20 dB.
        float release_ms = 400.0f;
    };

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // SDL's audio device: false (logged once) when there is none, or it is the dummy driver.
    bool open_device();
    void close_device();
    bool has_device() const { return device_ != 0; }

    // A new idle voice; voices are never removed.
    int add_voice();
    int voice_count() const;
    // Starts `sound` on `voice` from its beginning (cutting what played there), at `gain_db`.
    void play(int voice, std::shared_ptr<const Sound> sound, const std::string& bus, float pitch, float gain_db,
              bool loop);
    // Moves the voice's gain to `target_db` over `seconds`, replacing any ramp under way; with
    // `stop_at_end` the voice stops when the ramp ends.
    void ramp(int voice, float target_db, float seconds, bool stop_at_end);
    // Stops with a few milliseconds of fade so nothing clicks.
    void stop(int voice);
    void stop_now(int voice);
    bool playing(int voice) const;
    float gain_db(int voice) const;
    // Drops every sound the voices hold (before the sounds' owner empties its cache).
    void release_all();

    // Buses are made on first mention and route to "Master".
    int bus(const std::string& name);
    void set_volume(const std::string& bus, float linear);
    void set_mute(const std::string& bus, bool mute);
    float volume(const std::string& bus);
    bool muted(const std::string& bus);
    // The compressor of `bus`, keyed by the sum of every other bus; refused (false) unless the
    // ratio is above 1 and the times are positive.
    bool set_compressor(const std::string& bus, const Compressor& settings);
    const Compressor* compressor(const std::string& bus);
    // Gain reduction of the compressor of `bus` now, in dB (0 without one).
    float reduction_db(const std::string& bus);

    // Fills `frames` stereo frames (interleaved L R). Safe to call while the device plays.
    void render(float* out, int frames);
    // Per-bus level after its volume: the peak of the last render, for tests and meters.
    float last_peak(const std::string& bus);

private:
    struct Voice;
    struct Bus;
    class Lock;
    void render_block(float* out, int frames);
    int find_bus(const std::string& name) const;

    std::vector<Voice> voices_;
    std::vector<Bus> buses_;
    float limiter_gain_ = 1.0f;
    uint32_t device_ = 0;
    std::vector<float> scratch_;
};
