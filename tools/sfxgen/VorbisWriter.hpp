#pragma once

#include <string>
#include <vector>

// Ogg Vorbis encoding with Debian's libvorbisenc, for the music (the game only decodes, with
// stb_vorbis). The stream's serial number is fixed, so the same samples give the same file.
class VorbisWriter
{
public:
    // Stereo float samples at `rate`; empty on failure.
    static std::string encode(const std::vector<float>& left, const std::vector<float>& right, int rate,
                              float quality);
};
