#pragma once

#include "engine/Sound.hpp"

#include <memory>
#include <string>

// Ogg Vorbis files (the music) decoded whole with stb_vorbis, which needs no library and builds
// for the browser as it is. Mono or stereo only; anything else is refused with a reason.
class OggReader
{
public:
    static std::shared_ptr<const Sound> decode(const std::string& bytes, std::string& error);
    static std::shared_ptr<const Sound> load(const std::string& path, std::string& error);
};
