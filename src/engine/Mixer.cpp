#include "engine/Mixer.hpp"

#include "content/Log.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int BLOCK = 64;
const char* const FIXED_BUSES[] = {"Master", "Music", "SFX", "UI", "Alerts"};

float to_linear(float db)
{
    return db <= Mixer::SILENT_DB ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float to_db(float linear)
{
    return linear <= 1e-6f ? Mixer::SILENT_DB : 20.0f * std::log10(linear);
}

void SDLCALL device_callback(void* user, Uint8* stream, int len)
{
    static_cast<Mixer*>(user)->render(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}
} // namespace

struct Mixer::Voice
{
    std::shared_ptr<const Sound> sound;
    int bus = 0;
    double pos = 0.0;
    double step = 1.0;
    bool loop = false;
    bool active = false;
    float db = 0.0f;
    // The running ramp: from `db` towards `target_db`, `ramp_left` frames to go.
    float target_db = 0.0f;
    int64_t ramp_left = 0;
    bool stop_at_end = false;
};

struct Mixer::Bus
{
    std::string name;
    float volume = 1.0f;
    bool mute = false;
    bool has_compressor = false;
    Compressor comp;
    float key_db = SILENT_DB;
    float reduction_db = 0.0f;
    float peak = 0.0f;
    std::vector<float> buf;
};

// Holds SDL's device lock while the main thread changes what the callback reads.
class Mixer::Lock
{
public:
    explicit Lock(const Mixer& m) : id_(m.device_)
    {
        if (id_ != 0)
            SDL_LockAudioDevice(id_);
    }
    ~Lock()
    {
        if (id_ != 0)
            SDL_UnlockAudioDevice(id_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    uint32_t id_;
};

Mixer::Mixer()
{
    for (const char* name : FIXED_BUSES)
        bus(name);
    scratch_.resize(BLOCK * 2);
}

Mixer::~Mixer()
{
    close_device();
}

bool Mixer::open_device()
{
    if (device_ != 0)
        return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::info(fmt::format("audio: no audio device ({}); the game runs silent", SDL_GetError()));
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver != nullptr && std::string(driver) == "dummy")
    {
        // The dummy driver would only burn a thread rendering into nothing.
        Log::info("audio: no audio device (dummy driver); the game runs silent");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = device_callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (id == 0)
    {
        Log::info(fmt::format("audio: no audio device ({}); the game runs silent", SDL_GetError()));
        return false;
    }
    device_ = id;
    SDL_PauseAudioDevice(id, 0);
    Log::info(fmt::format("audio: {} at {} Hz", driver != nullptr ? driver : "device", got.freq));
    return true;
}

void Mixer::close_device()
{
    if (device_ == 0)
        return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

int Mixer::add_voice()
{
    Lock lock(*this);
    voices_.emplace_back();
    return int(voices_.size()) - 1;
}

int Mixer::voice_count() const
{
    return int(voices_.size());
}

void Mixer::play(int voice, std::shared_ptr<const Sound> sound, const std::string& bus_name, float pitch,
                 float gain_db, bool loop)
{
    if (voice < 0 || voice >= int(voices_.size()))
        return;
    const int b = bus(bus_name);
    Lock lock(*this);
    Voice& v = voices_[size_t(voice)];
    v = Voice{};
    if (!sound || sound->frames() == 0 || !(pitch > 0.0f))
        return;
    v.step = double(pitch) * sound->rate() / RATE;
    v.sound = std::move(sound);
    v.bus = b;
    v.loop = loop;
    v.db = gain_db;
    v.target_db = gain_db;
    v.active = true;
}

void Mixer::ramp(int voice, float target_db, float seconds, bool stop_at_end)
{
    if (voice < 0 || voice >= int(voices_.size()))
        return;
    Lock lock(*this);
    Voice& v = voices_[size_t(voice)];
    if (!v.active)
        return;
    v.target_db = target_db;
    v.ramp_left = std::max<int64_t>(1, int64_t(std::max(0.0f, seconds) * RATE));
    v.stop_at_end = stop_at_end;
}

void Mixer::stop(int voice)
{
    ramp(voice, SILENT_DB, 0.005f, true);
}

void Mixer::stop_now(int voice)
{
    if (voice < 0 || voice >= int(voices_.size()))
        return;
    Lock lock(*this);
    voices_[size_t(voice)] = Voice{};
}

bool Mixer::playing(int voice) const
{
    Lock lock(*this);
    return voice >= 0 && voice < int(voices_.size()) && voices_[size_t(voice)].active;
}

float Mixer::gain_db(int voice) const
{
    Lock lock(*this);
    return voice >= 0 && voice < int(voices_.size()) ? voices_[size_t(voice)].db : SILENT_DB;
}

void Mixer::release_all()
{
    Lock lock(*this);
    for (Voice& v : voices_)
        v = Voice{};
}

int Mixer::find_bus(const std::string& name) const
{
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name)
            return int(i);
    return -1;
}

int Mixer::bus(const std::string& name)
{
    const int found = find_bus(name);
    if (found >= 0)
        return found;
    Lock lock(*this);
    Bus b;
    b.name = name;
    b.buf.resize(BLOCK * 2);
    buses_.push_back(std::move(b));
    return int(buses_.size()) - 1;
}

void Mixer::set_volume(const std::string& name, float linear)
{
    const int b = bus(name);
    Lock lock(*this);
    buses_[size_t(b)].volume = std::isfinite(linear) ? std::clamp(linear, 0.0f, 1.0f) : 0.0f;
}

void Mixer::set_mute(const std::string& name, bool mute)
{
    const int b = bus(name);
    Lock lock(*this);
    buses_[size_t(b)].mute = mute;
}

float Mixer::volume(const std::string& name)
{
    return buses_[size_t(bus(name))].volume;
}

bool Mixer::muted(const std::string& name)
{
    return buses_[size_t(bus(name))].mute;
}

bool Mixer::set_compressor(const std::string& name, const Compressor& c)
{
    if (!(c.ratio > 1.0f) || !std::isfinite(c.ratio) || !std::isfinite(c.threshold_db) || !(c.attack_ms > 0.0f) ||
        !(c.release_ms > 0.0f) || name == "Master")
    {
        Log::error(fmt::format("audio: compressor on \"{}\" refused (ratio {} must be above 1, times above 0)",
                               name, c.ratio));
        return false;
    }
    const int b = bus(name);
    Lock lock(*this);
    buses_[size_t(b)].has_compressor = true;
    buses_[size_t(b)].comp = c;
    return true;
}

const Mixer::Compressor* Mixer::compressor(const std::string& name)
{
    const Bus& b = buses_[size_t(bus(name))];
    return b.has_compressor ? &b.comp : nullptr;
}

float Mixer::reduction_db(const std::string& name)
{
    Lock lock(*this);
    return buses_[size_t(bus(name))].reduction_db;
}

float Mixer::last_peak(const std::string& name)
{
    Lock lock(*this);
    return buses_[size_t(bus(name))].peak;
}

void Mixer::render(float* out, int frames)
{
    for (Bus& b : buses_)
        b.peak = 0.0f;
    while (frames > 0)
    {
        const int n = std::min(frames, BLOCK);
        render_block(out, n);
        out += size_t(n) * 2;
        frames -= n;
    }
}

void Mixer::render_block(float* out, int frames)
{
    for (Bus& b : buses_)
        std::fill(b.buf.begin(), b.buf.begin() + frames * 2, 0.0f);

    for (Voice& v : voices_)
    {
        if (!v.active)
            continue;
        // The gain moves in dB across the block and in a straight line between its ends, which
        // keeps a fade smooth without a pow() per sample.
        const float start_db = v.db;
        if (v.ramp_left > 0)
        {
            const int64_t k = std::min<int64_t>(frames, v.ramp_left);
            v.db += (v.target_db - v.db) * float(double(k) / double(v.ramp_left));
            v.ramp_left -= k;
        }
        const float g0 = to_linear(start_db);
        const float g1 = to_linear(v.db);
        const Sound& s = *v.sound;
        const float* data = s.samples().data();
        const size_t len = s.frames();
        const bool stereo = s.channels() == 2;
        float* dst = buses_[size_t(v.bus)].buf.data();
        for (int i = 0; i < frames; ++i)
        {
            if (v.pos >= double(len))
            {
                if (!v.loop)
                {
                    v.active = false;
                    break;
                }
                v.pos = std::fmod(v.pos, double(len));
            }
            const size_t i0 = size_t(v.pos);
            size_t i1 = i0 + 1;
            if (i1 >= len)
                i1 = v.loop ? 0 : i0;
            const float t = float(v.pos - double(i0));
            const float g = g0 + (g1 - g0) * (float(i) / float(frames));
            float l, r;
            if (stereo)
            {
                l = data[i0 * 2] + (data[i1 * 2] - data[i0 * 2]) * t;
                r = data[i0 * 2 + 1] + (data[i1 * 2 + 1] - data[i0 * 2 + 1]) * t;
            }
            else
                l = r = data[i0] + (data[i1] - data[i0]) * t;
            dst[i * 2] += l * g;
            dst[i * 2 + 1] += r * g;
            v.pos += v.step;
        }
        if (v.active && v.ramp_left == 0 && v.stop_at_end)
            v = Voice{};
        if (!v.active)
            v = Voice{};
    }

    // Bus volume and mute, then the key: every bus but the compressed one and Master.
    for (size_t b = 1; b < buses_.size(); ++b)
    {
        Bus& bus = buses_[b];
        const float g = bus.mute ? 0.0f : bus.volume;
        for (int i = 0; i < frames * 2; ++i)
            bus.buf[size_t(i)] *= g;
    }
    for (size_t b = 1; b < buses_.size(); ++b)
    {
        Bus& bus = buses_[b];
        if (!bus.has_compressor)
            continue;
        const Compressor& c = bus.comp;
        const float attack = 1.0f - std::exp(-1000.0f / (c.attack_ms * RATE));
        const float release_step = 20.0f * 1000.0f / (c.release_ms * RATE);
        const float slope = 1.0f - 1.0f / c.ratio;
        for (int i = 0; i < frames; ++i)
        {
            float key = 0.0f;
            for (size_t o = 1; o < buses_.size(); ++o)
                if (o != b)
                    key += std::max(std::fabs(buses_[o].buf[size_t(i) * 2]), std::fabs(buses_[o].buf[size_t(i) * 2 + 1]));
            const float key_db = to_db(key);
            if (key_db > bus.key_db)
                bus.key_db += (key_db - bus.key_db) * attack;
            else
                bus.key_db = std::max(key_db, bus.key_db - release_step);
            bus.reduction_db = std::max(0.0f, bus.key_db - c.threshold_db) * slope;
            const float g = to_linear(-bus.reduction_db);
            bus.buf[size_t(i) * 2] *= g;
            bus.buf[size_t(i) * 2 + 1] *= g;
        }
    }

    Bus& master = buses_[0];
    const float mg = master.mute ? 0.0f : master.volume;
    const float ceiling = to_linear(CEILING_DB);
    // About 100 ms back to unity once a peak has passed.
    const float recover = 1.0f - std::exp(-1.0f / (0.1f * RATE));
    for (int i = 0; i < frames; ++i)
    {
        float l = master.buf[size_t(i) * 2], r = master.buf[size_t(i) * 2 + 1];
        for (size_t b = 1; b < buses_.size(); ++b)
        {
            Bus& bus = buses_[b];
            const float bl = bus.buf[size_t(i) * 2], br = bus.buf[size_t(i) * 2 + 1];
            bus.peak = std::max(bus.peak, std::max(std::fabs(bl), std::fabs(br)));
            l += bl;
            r += br;
        }
        l *= mg;
        r *= mg;
        // A peak limiter that reacts on the sample: the output can never pass the ceiling.
        const float peak = std::max(std::fabs(l), std::fabs(r));
        limiter_gain_ += (1.0f - limiter_gain_) * recover;
        if (peak * limiter_gain_ > ceiling)
            limiter_gain_ = ceiling / peak;
        l *= limiter_gain_;
        r *= limiter_gain_;
        master.peak = std::max(master.peak, std::max(std::fabs(l), std::fabs(r)));
        out[i * 2] = l;
        out[i * 2 + 1] = r;
    }
}
