#pragma once

#include "engine/Sound.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game's mixer: voices playing decoded sounds with pitch, named buses with volume and mute, a
// compressor on a bus keyed from other buses (so effects duck the music), and a limiter on
// "Master". `render` fills a buffer; the audio device's callback calls that same function, so
// tests and offline renders hear exactly what a player hears. Without a device nothing is ever
// rendered and the game runs silent.
class Mixer
{
public:
    static constexpr int RATE = 48000;
    static constexpr float SILENT_DB = -120.0f;
    // The limiter's ceiling, a little under full scale so a 16-bit device never clips.
    static constexpr float CEILING_DB = -0.3f;
    static constexpr const char* MASTER = "Master";

    struct Compressor
    {
        float threshold_db = 0.0f;
        float ratio = 4.0f;
        float attack_ms = 5.0f;
        // After the key falls silent the gain is back within 5 % of its travel in this time.
        float release_ms = 400.0f;
        // The buses whose sum is the side-chain key.
        std::vector<std::string> keys;
    };

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // SDL's audio device; false (logged once) when there is none or only the dummy driver.
    bool open_device();
    void close_device();
    bool has_device() const { return _device != 0; }

    // A new idle voice; voices are never removed.
    int add_voice();
    int voice_count() const;
    // Starts `sound` on `voice` from its beginning at `gain_db`. Whatever played there fades out
    // over a few milliseconds instead of being cut, and any ramp under way is cancelled.
    void play(int voice, std::shared_ptr<const Sound> sound, const std::string& bus, float pitch,
              float gain_db, bool loop);
    // Moves the voice's gain to `target_db` over `seconds`, in dB, replacing any ramp under way;
    // with `stop_at_end` the voice stops when the ramp ends.
    void ramp(int voice, float target_db, float seconds, bool stop_at_end);
    // Stops with a short fade so nothing clicks.
    void stop(int voice);
    bool playing(int voice) const;
    float gain_db(int voice) const;
    // Drops every sound the voices hold (before the owner of the sounds empties its cache).
    void release_all();

    // Buses route to "Master". Volumes are in dB; a bus named for the first time is made at 0 dB.
    bool has_bus(const std::string& name) const { return find_bus(name) >= 0; }
    void add_bus(const std::string& name, float volume_db = 0.0f);
    void set_volume_db(const std::string& bus, float db);
    float volume_db(const std::string& bus) const;
    void set_mute(const std::string& bus, bool mute);
    bool muted(const std::string& bus) const;
    std::vector<std::string> bus_names() const;

    // Refused (false, logged) unless the ratio is above 1, the times are above 0, the bus is not
    // "Master" and no key is the bus itself or "Master".
    bool set_compressor(const std::string& bus, const Compressor& settings);
    std::optional<Compressor> compressor(const std::string& bus) const;
    // The compressor's gain reduction now, in dB (0 without one).
    float reduction_db(const std::string& bus) const;

    // Fills `frames` stereo frames (interleaved L R). Safe to call while the device plays.
    void render(float* out, int frames);
    // A bus's peak over the last render, after its volume and compressor (Master: after the limiter).
    float last_peak(const std::string& bus) const;

    static float to_linear(float db);
    static float to_db(float linear);

private:
    struct Voice;
    struct Bus;
    class Lock;
    int find_bus(const std::string& name) const;
    int bus_index(const std::string& name);
    void render_block(float* out, int frames);
    void mix_voice(Voice& v, int frames);
    void compress(Bus& bus, int frames);

    std::vector<Voice> _voices;
    std::vector<Bus> _buses;
    float _limiter_gain = 1.0f;
    uint32_t _device = 0;
};
