/*
 * Turns Ogg Vorbis bytes into a `Sound` of interleaved floats held entirely in memory. `load`
 * reads the file under a size cap and hands the bytes to `decode`, which checks the format and
 * length before it decodes in chunks. Both return null on failure and put the reason in `error`,
 * which they leave untouched on success.
 */
#include "engine/OggReader.hpp"

#include "content/FileCaps.hpp"
#include "content/TextFile.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Debian ships stb_vorbis.c as a header; including it compiles the decoder here, once.
#include <stb_vorbis.h>

namespace
{
// Two minutes of stereo at 48 kHz is already far longer than any cue of ours.
constexpr unsigned MAX_FRAMES = 48000u * 60u * 5u;
} // namespace

std::shared_ptr<const Sound> OggReader::decode(const std::string& bytes, std::string& error)
{
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           int(bytes.size()), &code, nullptr);
    if (v == nullptr)
    {
        error = fmt::format("not an Ogg Vorbis file (stb_vorbis error {})", code);
        return nullptr;
    }
    // The info is a copy, so its channel count and rate are still usable after the decoder is
    // closed. From here on each way out must close the decoder.
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate < 8000 || info.sample_rate > 192000)
    {
        error = fmt::format("{} channels at {} Hz (only mono and stereo, 8 to 192 kHz, are read)",
                            info.channels, info.sample_rate);
        stb_vorbis_close(v);
        return nullptr;
    }
    // This counts frames, not floats: one second of 48 kHz stereo is 48000 here but 96000 entries
    // in `samples`.
    const unsigned length = stb_vorbis_stream_length_in_samples(v);
    if (length > MAX_FRAMES)
    {
        error = fmt::format("{} frames is longer than a cue may be", length);
        stb_vorbis_close(v);
        return nullptr;
    }
    std::vector<float> samples;
    samples.reserve(size_t(length) * size_t(info.channels));
    std::vector<float> chunk(4096 * size_t(info.channels));
    // The stated length only sizes the reserve; this bound also ends a stream that delivers more
    // than it stated.
    while (samples.size() < size_t(MAX_FRAMES) * size_t(info.channels))
    {
        // The call takes the buffer's size in floats but returns frames per channel, so a stereo
        // chunk of 8192 floats yields at most 4096 frames. That is why the loop below multiplies
        // by the channels.
        const int got =
            stb_vorbis_get_samples_float_interleaved(v, info.channels, chunk.data(), int(chunk.size()));
        if (got <= 0)
            break;
        for (int i = 0; i < got * info.channels; ++i)
        {
            // The finite test has to come before the clamp, because `std::clamp` would let a NaN
            // through. Infinities become silence too.
            const float s = chunk[size_t(i)];
            samples.push_back(std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f);
        }
    }
    stb_vorbis_close(v);
    if (samples.empty())
    {
        error = "no audio in the file";
        return nullptr;
    }
    return std::make_shared<const Sound>(info.channels, int(info.sample_rate), std::move(samples));
}

std::shared_ptr<const Sound> OggReader::load(const std::string& path, std::string& error)
{
    std::string bytes;
    const int code = TextFile::read_file(path, bytes, FileCaps::ASSET_BYTES);
    if (code != 0)
    {
        error = TextFile::why(code, FileCaps::ASSET_BYTES);
        return nullptr;
    }
    return decode(bytes, error);
}
