/*
 * Mixes sounds into interleaved stereo floats, a small block at a time. Voices add into the
 * buffers of their buses; each bus gets its volume, then compression driven by other buses, and
 * all are summed into the first bus, Master, with its own volume and a peak limiter. SDL calls
 * render on its audio thread through device_callback, while the control methods change voices and
 * buses under Lock. Voices and buses are appended and never removed, so plain indices to them stay
 * valid.
 */
#include "engine/Mixer.hpp"

#include "content/Log.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace
{
// Also the size of each bus buffer in frames, so render_block must never be given more.
constexpr int BLOCK = 64;
// Master must come first: render_block treats _buses[0] as the bus that the others are summed
// into.
const char* const STANDARD_BUSES[] = {Mixer::MASTER, "Music", "SFX", "UI", "Alerts"};
// A restarted voice fades out what it played over this many frames instead of cutting it.
constexpr int TAIL_FRAMES = 144;
// A stop is a fade of this length, since cutting a wave off mid-swing clicks.
constexpr float STOP_S = 0.005f;
// Bus volume and mute changes glide with this time constant, so a slider never clicks.
constexpr float BUS_GLIDE_S = 0.01f;
// The key detector holds a peak this long (bridging the dips of a low note), then lets it fall.
constexpr int KEY_HOLD_FRAMES = Mixer::RATE / 100;
constexpr float KEY_FALL_S = 0.03f;
// The limiter lets go of a peak with this time constant.
constexpr float LIMITER_RECOVER_S = 0.08f;

// The share of the remaining gap to close on each frame, so that a gliding value has covered about
// 63 % of the way after `seconds`. The time must be above 0.
float coefficient(float seconds)
{
    return 1.0f - std::exp(-1.0f / (seconds * float(Mixer::RATE)));
}

void SDLCALL device_callback(void* user, Uint8* stream, int len)
{
    // SDL gives the length in bytes; a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    static_cast<Mixer*>(user)->render(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}
} // namespace

// A slot that plays one sound and may still be fading out the one before. `active` speaks for
// `now` alone: the tail runs on tail_left and can go on after the voice itself has ended.
struct Mixer::Voice
{
    // Where in a sound a voice reads.
    struct Cursor
    {
        // Shared ownership keeps the samples alive for as long as the callback may read them.
        std::shared_ptr<const Sound> sound;
        int bus = 0;
        // Counted in frames of the sound, with a fraction; `step` is how far it moves for each
        // output frame.
        double pos = 0.0;
        double step = 1.0;
        bool loop = false;

        // Adds the next frame times `g` to `dst`; false once a sound that does not loop has ended.
        bool read(float* dst, float g)
        {
            const size_t len = sound->frames();
            if (pos >= double(len))
            {
                if (!loop)
                    return false;
                // A large step can pass the end by more than one length, hence fmod: position 250
                // in a sound of 100 frames resumes at 50. play refuses empty sounds, so the length
                // isn't 0.
                pos = std::fmod(pos, double(len));
            }
            const size_t i0 = size_t(pos);
            size_t i1 = i0 + 1;
            // The last frame blends into the first when looping; otherwise it blends with itself,
            // which avoids reading past the end.
            if (i1 >= len)
                i1 = loop ? 0 : i0;
            const float t = float(pos - double(i0));
            const float* s = sound->samples().data();
            if (sound->channels() == 2)
            {
                // Linear interpolation: position 2.25 takes three quarters of frame 2 and one
                // quarter of frame 3.
                dst[0] += (s[i0 * 2] + (s[i1 * 2] - s[i0 * 2]) * t) * g;
                dst[1] += (s[i0 * 2 + 1] + (s[i1 * 2 + 1] - s[i0 * 2 + 1]) * t) * g;
            }
            else
            {
                const float v = (s[i0] + (s[i1] - s[i0]) * t) * g;
                dst[0] += v;
                dst[1] += v;
            }
            pos += step;
            return true;
        }
    };

    Cursor now;
    bool active = false;
    float db = 0.0f;
    // The running ramp: from `db` towards `target_db`, `ramp_left` frames to go.
    float target_db = 0.0f;
    int64_t ramp_left = 0;
    bool stop_at_end = false;
    // What a restart cut off, fading out.
    Cursor tail;
    float tail_gain = 0.0f;
    int tail_left = 0;
};

struct Mixer::Bus
{
    std::string name;
    float volume_db = 0.0f;
    bool mute = false;
    // The gain now, gliding towards the volume.
    float gain = 1.0f;
    bool has_compressor = false;
    Compressor comp;
    // Indices into _buses of the buses whose level turns this one down.
    std::vector<int> keys;
    // The detected key level. Like key_hold and reduction_db it carries over from block to block,
    // so compression doesn't restart at block edges.
    float key_env = 0.0f;
    int key_hold = 0;
    float reduction_db = 0.0f;
    // The loudest sample of the latest render call, after volume and compression.
    float peak = 0.0f;
    std::vector<float> buf = std::vector<float>(BLOCK * 2, 0.0f);
};

// Holds SDL's device lock while the main thread changes what the callback reads.
class Mixer::Lock
{
public:
    explicit Lock(const Mixer& m) : _id(m._device)
    {
        // Without a device there is no callback to keep out, and locking is skipped.
        if (_id != 0)
            SDL_LockAudioDevice(_id);
    }
    ~Lock()
    {
        if (_id != 0)
            SDL_UnlockAudioDevice(_id);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    uint32_t _id;
};

Mixer::Mixer()
{
    for (const char* name : STANDARD_BUSES)
        add_bus(name);
}

Mixer::~Mixer()
{
    // Closing the device ends the callback before the voices and buses it reads are destroyed.
    close_device();
}

float Mixer::to_linear(float db)
{
    // SILENT_DB and below give exact zero instead of a tiny gain. Otherwise 0 dB gives 1 and -20
    // dB gives 0.1.
    return db <= SILENT_DB ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float Mixer::to_db(float linear)
{
    // The floor keeps zero away from log10, which would return minus infinity.
    return linear <= 1e-6f ? SILENT_DB : 20.0f * std::log10(linear);
}

bool Mixer::open_device()
{
    if (_device != 0)
        return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::info(fmt::format("Mixer: no audio device ({}); the game runs silent", SDL_GetError()));
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string name = driver != nullptr ? driver : "";
    if (name.empty() || name == "dummy")
    {
        // The dummy driver would only spend a thread rendering into nothing.
        Log::info("Mixer: no audio device (dummy driver); the game runs silent");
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
    // No change allowed: SDL converts to whatever the hardware takes, so the mixer always runs at RATE.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (id == 0)
    {
        Log::info(fmt::format("Mixer: no audio device ({}); the game runs silent", SDL_GetError()));
        return false;
    }
    _device = id;
    // SDL opens devices paused, so callbacks begin here. _device is already set by now, so Lock
    // works from the first one.
    SDL_PauseAudioDevice(id, 0);
    Log::info(fmt::format("Mixer: {} at {} Hz, {} frames a buffer", name, got.freq, got.samples));
    return true;
}

void Mixer::close_device()
{
    if (_device == 0)
        return;
    SDL_CloseAudioDevice(_device);
    _device = 0;
}

int Mixer::add_voice()
{
    // Growing the vector can move every voice, which must not happen while the callback walks
    // through them.
    Lock lock(*this);
    _voices.emplace_back();
    return int(_voices.size()) - 1;
}

int Mixer::voice_count() const
{
    return int(_voices.size());
}

void Mixer::play(int voice, std::shared_ptr<const Sound> sound, const std::string& bus_name, float pitch,
                 float gain_db, bool loop)
{
    if (voice < 0 || voice >= int(_voices.size()))
        return;
    // Resolved before locking, because bus_index may add a bus and takes the lock itself to do so.
    const int b = bus_index(bus_name);
    Lock lock(*this);
    Voice& v = _voices[size_t(voice)];
    if (v.active)
    {
        // The sound being cut off moves to the tail at its present level and fades there while the
        // new one starts. There is one tail, so another restart within the fade replaces it.
        v.tail = std::move(v.now);
        v.tail_gain = to_linear(v.db);
        v.tail_left = TAIL_FRAMES;
    }
    v.now = Voice::Cursor{};
    v.active = false;
    v.ramp_left = 0;
    v.stop_at_end = false;
    // The old sound has already been moved aside, so a null or empty sound or a bad pitch acts as
    // a stop. !(pitch > 0) also catches NaN.
    if (!sound || sound->frames() == 0 || sound->rate() <= 0 || !(pitch > 0.0f) || !std::isfinite(pitch))
        return;
    // A sound recorded at half of RATE advances 0.5 frames per output frame at pitch 1, and 1 at
    // pitch 2.
    v.now.step = double(pitch) * sound->rate() / RATE;
    v.now.sound = std::move(sound);
    v.now.bus = b;
    v.now.loop = loop;
    v.db = std::max(gain_db, SILENT_DB);
    v.target_db = v.db;
    v.active = true;
}

void Mixer::ramp(int voice, float target_db, float seconds, bool stop_at_end)
{
    if (voice < 0 || voice >= int(_voices.size()))
        return;
    Lock lock(*this);
    Voice& v = _voices[size_t(voice)];
    if (!v.active)
        return;
    v.target_db = std::max(target_db, SILENT_DB);
    // At least one frame, so that a ramp of 0 seconds still reaches its target in the next block
    // and stop_at_end takes effect. A new ramp replaces the old one and sets out from the level
    // reached so far.
    v.ramp_left = std::max<int64_t>(1, int64_t(std::max(0.0f, seconds) * RATE));
    v.stop_at_end = stop_at_end;
}

void Mixer::stop(int voice)
{
    ramp(voice, SILENT_DB, STOP_S, true);
}

bool Mixer::playing(int voice) const
{
    Lock lock(*this);
    return voice >= 0 && voice < int(_voices.size()) && _voices[size_t(voice)].active;
}

float Mixer::gain_db(int voice) const
{
    Lock lock(*this);
    return voice >= 0 && voice < int(_voices.size()) && _voices[size_t(voice)].active
               ? _voices[size_t(voice)].db
               : SILENT_DB;
}

void Mixer::release_all()
{
    // Cuts at once, tails included, and lets go of the sounds. The slots themselves remain, so
    // voice numbers held by callers stay valid.
    Lock lock(*this);
    for (Voice& v : _voices)
        v = Voice{};
}

int Mixer::find_bus(const std::string& name) const
{
    for (size_t i = 0; i < _buses.size(); ++i)
        if (_buses[i].name == name)
            return int(i);
    return -1;
}

int Mixer::bus_index(const std::string& name)
{
    // Setting or playing on an unknown name creates that bus, so callers can use the index
    // unchecked; the getters use find_bus and create nothing.
    add_bus(name);
    return find_bus(name);
}

void Mixer::add_bus(const std::string& name, float volume_db)
{
    if (has_bus(name))
        return;
    Lock lock(*this);
    Bus b;
    b.name = name;
    b.volume_db = std::clamp(volume_db, SILENT_DB, 24.0f);
    // Starts on its target, so a new bus doesn't glide in from another level.
    b.gain = to_linear(b.volume_db);
    _buses.push_back(std::move(b));
}

void Mixer::set_volume_db(const std::string& name, float db)
{
    const int b = bus_index(name);
    Lock lock(*this);
    // std::clamp passes NaN through, and it would then stick in the bus gain. Every non-finite
    // value means silence, even plus infinity.
    _buses[size_t(b)].volume_db = std::isfinite(db) ? std::clamp(db, SILENT_DB, 24.0f) : SILENT_DB;
}

float Mixer::volume_db(const std::string& name) const
{
    const int b = find_bus(name);
    return b >= 0 ? _buses[size_t(b)].volume_db : SILENT_DB;
}

void Mixer::set_mute(const std::string& name, bool mute)
{
    const int b = bus_index(name);
    Lock lock(*this);
    _buses[size_t(b)].mute = mute;
}

bool Mixer::muted(const std::string& name) const
{
    const int b = find_bus(name);
    return b >= 0 && _buses[size_t(b)].mute;
}

std::vector<std::string> Mixer::bus_names() const
{
    std::vector<std::string> names;
    for (const Bus& b : _buses)
        names.push_back(b.name);
    return names;
}

bool Mixer::set_compressor(const std::string& name, const Compressor& c)
{
    bool keys_ok = !c.keys.empty();
    for (const std::string& key : c.keys)
        keys_ok = keys_ok && key != name && key != MASTER;
    // Conditions written as !(x > limit) refuse NaN as well, which x <= limit would let through.
    if (!(c.ratio > 1.0f) || !std::isfinite(c.ratio) || !std::isfinite(c.threshold_db) ||
        !(c.attack_ms > 0.0f) || !(c.release_ms > 0.0f) || name == MASTER || !keys_ok)
    {
        Log::error(
            fmt::format("Mixer: compressor on \"{}\" refused (the ratio must be above 1, the times above 0, "
                        "and the keys other buses than it and Master)",
                        name));
        return false;
    }
    std::vector<int> keys;
    // Key buses that don't exist yet are created, so a compressor can be set up before anything
    // plays on them. This comes before the reference to the bus is taken, since adding one may
    // move them all.
    for (const std::string& key : c.keys)
        keys.push_back(bus_index(key));
    const int b = bus_index(name);
    Lock lock(*this);
    Bus& bus = _buses[size_t(b)];
    bus.has_compressor = true;
    bus.comp = c;
    // The envelope and current reduction are kept, so changed settings glide on from the present
    // level instead of jumping.
    bus.keys = std::move(keys);
    return true;
}

std::optional<Mixer::Compressor> Mixer::compressor(const std::string& name) const
{
    const int b = find_bus(name);
    if (b < 0 || !_buses[size_t(b)].has_compressor)
        return std::nullopt;
    return _buses[size_t(b)].comp;
}

float Mixer::reduction_db(const std::string& name) const
{
    const int b = find_bus(name);
    // The audio thread writes this value while rendering, hence the lock for a mere read.
    Lock lock(*this);
    return b >= 0 ? _buses[size_t(b)].reduction_db : 0.0f;
}

float Mixer::last_peak(const std::string& name) const
{
    const int b = find_bus(name);
    Lock lock(*this);
    return b >= 0 ? _buses[size_t(b)].peak : 0.0f;
}

void Mixer::render(float* out, int frames)
{
    for (Bus& b : _buses)
        b.peak = 0.0f;
    while (frames > 0)
    {
        // 150 frames are rendered as 64, 64 and 22.
        const int n = std::min(frames, BLOCK);
        render_block(out, n);
        out += size_t(n) * 2;
        frames -= n;
    }
}

void Mixer::mix_voice(Voice& v, int frames)
{
    if (v.tail_left > 0)
    {
        float* dst = _buses[size_t(v.tail.bus)].buf.data();
        // The gain falls in a straight line with the frames left: full at 144, half at 72. A sound
        // that ends sooner ends the tail with it.
        for (int i = 0; i < frames && v.tail_left > 0; ++i, --v.tail_left)
            if (!v.tail.read(dst + i * 2, v.tail_gain * float(v.tail_left) / float(TAIL_FRAMES)))
                v.tail_left = 0;
        if (v.tail_left == 0)
            v.tail = Voice::Cursor{};
    }
    if (!v.active)
        return;
    // The gain moves in dB from block to block and in a straight line inside one, which keeps a
    // fade smooth without a pow() per sample.
    const float g0 = to_linear(v.db);
    if (v.ramp_left > 0)
    {
        const int64_t k = std::min<int64_t>(frames, v.ramp_left);
        // Moving by k / ramp_left of the remaining gap gives equal dB steps per frame. From 0 to
        // -20 dB over 128 frames, the first block of 64 ends at -10 and the second at -20.
        v.db += (v.target_db - v.db) * float(double(k) / double(v.ramp_left));
        v.ramp_left -= k;
    }
    const float g1 = to_linear(v.db);
    float* dst = _buses[size_t(v.now.bus)].buf.data();
    // Using i + 1 makes the last frame land on g1, the level the next block starts from, so there
    // is no step between blocks.
    for (int i = 0; i < frames; ++i)
        if (!v.now.read(dst + i * 2, g0 + (g1 - g0) * float(i + 1) / float(frames)))
        {
            v.active = false;
            break;
        }
    // Tested after the block is mixed, so the last stretch of the fade is still heard. A ramp that
    // ends inside a block is stretched to the end of that block.
    if (v.active && v.stop_at_end && v.ramp_left == 0)
        v.active = false;
    if (!v.active)
        v.now = Voice::Cursor{};
}

// Lowers one bus while its key buses are loud. For each frame it follows the key level, derives
// the wanted reduction in dB and glides towards it.
void Mixer::compress(Bus& bus, int frames)
{
    const Compressor& c = bus.comp;
    const float attack = coefficient(c.attack_ms / 1000.0f);
    // Three time constants: 95 % of the way back within the release time.
    const float release = coefficient(c.release_ms / 3000.0f);
    const float fall = 1.0f - coefficient(KEY_FALL_S);
    // At ratio 4 the slope is 0.75, so keys 12 dB above the threshold call for 9 dB of reduction.
    const float slope = 1.0f - 1.0f / c.ratio;
    for (int i = 0; i < frames; ++i)
    {
        float key = 0.0f;
        for (int k : bus.keys)
        {
            const float* kb = _buses[size_t(k)].buf.data() + i * 2;
            // Each key counts with its louder channel, and several keys add up.
            key += std::max(std::fabs(kb[0]), std::fabs(kb[1]));
        }
        // A rise is followed at once, then held, and only then decays. The tiny floor ends the
        // decay at exact zero.
        if (key >= bus.key_env)
        {
            bus.key_env = key;
            bus.key_hold = KEY_HOLD_FRAMES;
        }
        else if (bus.key_hold > 0)
            --bus.key_hold;
        else
            bus.key_env = bus.key_env > 1e-7f ? bus.key_env * fall : 0.0f;
        const float target = std::max(0.0f, to_db(bus.key_env) - c.threshold_db) * slope;
        // Attack applies while the reduction grows, release while it shrinks.
        bus.reduction_db += (target - bus.reduction_db) * (target > bus.reduction_db ? attack : release);
        // The glide alone would only creep towards 0; ending it here lets a quiet key skip the
        // gain calculation below.
        if (target == 0.0f && bus.reduction_db < 1e-4f)
            bus.reduction_db = 0.0f;
        if (bus.reduction_db > 1e-4f)
        {
            const float g = to_linear(-bus.reduction_db);
            bus.buf[size_t(i) * 2] *= g;
            bus.buf[size_t(i) * 2 + 1] *= g;
        }
    }
}

void Mixer::render_block(float* out, int frames)
{
    // Voices add to the buffers, so the last block must be cleared before they are mixed.
    for (Bus& b : _buses)
        std::fill(b.buf.begin(), b.buf.begin() + frames * 2, 0.0f);
    for (Voice& v : _voices)
        mix_voice(v, frames);

    const float glide = coefficient(BUS_GLIDE_S);
    // Begins at 1 because Master's volume is applied later, to the finished sum.
    for (size_t b = 1; b < _buses.size(); ++b)
    {
        Bus& bus = _buses[b];
        const float target = bus.mute ? 0.0f : to_linear(bus.volume_db);
        // Only a gain of exactly 1 leaves samples unchanged. The snap to the target below is what
        // lets a glide get there.
        if (bus.gain == target && target == 1.0f)
            continue;
        for (int i = 0; i < frames; ++i)
        {
            bus.gain += (target - bus.gain) * glide;
            bus.buf[size_t(i) * 2] *= bus.gain;
            bus.buf[size_t(i) * 2 + 1] *= bus.gain;
        }
        if (std::fabs(bus.gain - target) < 1e-6f)
            bus.gain = target;
    }
    // Keys are read after the volumes, before any compression.
    for (size_t b = 1; b < _buses.size(); ++b)
        if (_buses[b].has_compressor)
            compress(_buses[b], frames);

    Bus& master = _buses[0];
    const float ceiling = to_linear(CEILING_DB);
    const float recover = coefficient(LIMITER_RECOVER_S);
    const float master_target = master.mute ? 0.0f : to_linear(master.volume_db);
    for (int i = 0; i < frames; ++i)
    {
        // Voices played directly on Master are already in its buffer, so the sum starts from them.
        float l = master.buf[size_t(i) * 2];
        float r = master.buf[size_t(i) * 2 + 1];
        for (size_t b = 1; b < _buses.size(); ++b)
        {
            Bus& bus = _buses[b];
            const float bl = bus.buf[size_t(i) * 2];
            const float br = bus.buf[size_t(i) * 2 + 1];
            bus.peak = std::max(bus.peak, std::max(std::fabs(bl), std::fabs(br)));
            l += bl;
            r += br;
        }
        master.gain += (master_target - master.gain) * glide;
        l *= master.gain;
        r *= master.gain;
        // A peak limiter that reacts on the sample itself: the output can never pass the ceiling.
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // Recovery comes first and the check second, so a loud sample is held down by the gain it
        // sets itself. With a ceiling of 0.5, a peak of 2 sets the gain to 0.25 and comes out at
        // 0.5.
        _limiter_gain += (1.0f - _limiter_gain) * recover;
        if (peak * _limiter_gain > ceiling)
            _limiter_gain = ceiling / peak;
        l *= _limiter_gain;
        r *= _limiter_gain;
        // Measured after the limiter, so Master's peak is that of the output itself.
        master.peak = std::max(master.peak, std::max(std::fabs(l), std::fabs(r)));
        out[i * 2] = l;
        out[i * 2 + 1] = r;
    }
    // Glides and decays end exactly on their target: values creeping towards 0 would turn
    // denormal and make a muted or silent mixer slow.
    if (std::fabs(master.gain - master_target) < 1e-6f)
        master.gain = master_target;
}
