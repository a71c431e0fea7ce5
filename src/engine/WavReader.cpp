/*
 * Converts between WAV bytes and float samples held in a Sound. load reads a file and hands its
 * bytes to decode, which walks the chunks in order, remembers the format and returns as soon as it
 * has converted the first data chunk. A failure gives null with the reason in error. encode16 goes
 * the other way, writing a fixed header and then 16-bit samples.
 */
#include "engine/WavReader.hpp"

#include "content/FileCaps.hpp"
#include "content/TextFile.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// Builds the value lowest byte first, whatever the host's order. The uint8_t casts stop a negative
// char from spreading its sign over the higher bits. The caller must ensure that four bytes exist
// from at.
uint32_t u32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t u16(const std::string& b, size_t at)
{
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

void put32(std::string& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(char((v >> (8 * i)) & 0xff));
}

void put16(std::string& b, uint16_t v)
{
    b.push_back(char(v & 0xff));
    b.push_back(char(v >> 8));
}

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xfffe;
} // namespace

std::shared_ptr<const Sound> WavReader::decode(const std::string& b, std::string& error)
{
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool have_fmt = false;
    size_t at = 12;
    // A chunk header takes eight bytes; a shorter tail ends the walk.
    while (at + 8 <= b.size())
    {
        const std::string id = b.substr(at, 4);
        const uint64_t size = u32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas
        // the chunk's own size is unchecked until here.
        if (size > b.size() - body)
        {
            error = fmt::format("chunk \"{}\" runs past the end of the file", id);
            return nullptr;
        }
        if (id == "fmt ")
        {
            if (size < 16)
            {
                error = "format chunk too short";
                return nullptr;
            }
            format = u16(b, body);
            channels = u16(b, body + 2);
            rate = u32(b, body + 4);
            bits = u16(b, body + 14);
            // The extensible layout keeps the real format code at offset 24, so 26 bytes are
            // needed. A shorter chunk keeps 0xfffe and is refused when the data chunk comes.
            if (format == FORMAT_EXTENSIBLE && size >= 26)
                format = u16(b, body + 24);
            have_fmt = true;
        }
        else if (id == "data")
        {
            if (!have_fmt)
            {
                error = "data before the format chunk";
                return nullptr;
            }
            if (channels < 1 || channels > 2)
            {
                error = fmt::format("{} channels (only mono and stereo are read)", channels);
                return nullptr;
            }
            if (rate < 8000 || rate > 192000)
            {
                error = fmt::format("sample rate {} Hz out of range", rate);
                return nullptr;
            }
            const bool pcm = format == FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool flt = format == FORMAT_FLOAT && bits == 32;
            if (!pcm && !flt)
            {
                error = fmt::format("sample format {} with {} bits is not read", format, bits);
                return nullptr;
            }
            const size_t width = bits / 8;
            // Rounds down to whole frames: 11 bytes of 16-bit stereo hold 5 samples, which make 2
            // frames, so 4 samples are read.
            const size_t count = size_t(size) / width / channels * channels;
            std::vector<float> out(count);
            const char* p = b.data() + body;
            for (size_t i = 0; i < count; ++i, p += width)
            {
                float v = 0.0f;
                if (flt)
                {
                    std::memcpy(&v, p, 4);
                    // NaN would pass through the clamp unchanged, so it becomes silence here, as
                    // do infinities.
                    if (!std::isfinite(v))
                        v = 0.0f;
                    v = std::clamp(v, -1.0f, 1.0f);
                }
                else if (bits == 8)
                    v = (float(uint8_t(p[0])) - 128.0f) / 128.0f;
                else if (bits == 16)
                    v = float(int16_t(uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8))) / 32768.0f;
                else if (bits == 24)
                {
                    // Loads the 24 bits at the top of the word so that the shift back down copies
                    // the sign: bytes ff ff ff give 0xffffff00, then -1.
                    const int32_t s = int32_t(uint32_t(uint8_t(p[0])) << 8 | uint32_t(uint8_t(p[1])) << 16 |
                                              uint32_t(uint8_t(p[2])) << 24) >>
                                      8;
                    v = float(s) / 8388608.0f;
                }
                else
                    v = float(double(int32_t(u32(b, size_t(p - b.data())))) / 2147483648.0);
                out[i] = v;
            }
            return std::make_shared<const Sound>(channels, int(rate), std::move(out));
        }
        // Chunks are padded to an even length, so a 5-byte body advances at by 8 + 5 + 1 = 14.
        at = body + size_t(size) + (size & 1);
    }
    error = have_fmt ? "no data chunk" : "no format chunk";
    return nullptr;
}

std::shared_ptr<const Sound> WavReader::load(const std::string& path, std::string& error)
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

std::string WavReader::encode16(const Sound& sound)
{
    const auto& s = sound.samples();
    const uint32_t data = uint32_t(s.size() * 2);
    std::string b = "RIFF";
    // The 36 counts what follows this field before the samples: 4 for WAVE, 24 for the format
    // chunk and 8 for the data header.
    put32(b, 36 + data);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, FORMAT_PCM);
    put16(b, uint16_t(sound.channels()));
    put32(b, uint32_t(sound.rate()));
    put32(b, uint32_t(sound.rate() * sound.channels() * 2));
    put16(b, uint16_t(sound.channels() * 2));
    put16(b, 16);
    b += "data";
    put32(b, data);
    b.reserve(b.size() + data);
    for (float v : s)
    {
        // Scaling by 32767 keeps 1.0 within int16_t. As decode divides by 32768, 1.0 comes back as
        // about 0.99997.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(b, uint16_t(int16_t(q)));
    }
    return b;
}
