#pragma once

#include "engine/Sound.hpp"

#include <memory>
#include <string>

// Our own small RIFF/WAVE reader: PCM 8/16/24/32 bit and 32-bit float, mono or stereo. Only a
// regular file is read, never more than the asset cap; anything else is refused with a reason.
class WavReader
{
public:
    static std::shared_ptr<const Sound> decode(const std::string& bytes, std::string& error);
    static std::shared_ptr<const Sound> load(const std::string& path, std::string& error);
    // A 16-bit PCM file of `sound` (the sound generator writes these).
    static std::string encode16(const Sound& sound);
};
