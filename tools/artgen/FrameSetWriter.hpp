#pragma once

#include "Bitmap.hpp"

#include <string>
#include <vector>

// Packs the frames of one figure into an atlas (one row per animation) and writes the atlas
// picture with its description: `<name>.png` and `<name>.json` side by side.
class FrameSetWriter
{
public:
    FrameSetWriter(int frame_w, int frame_h);

    // `speed` is frames per second at a relative duration of 1.
    void add(const std::string& animation, const std::vector<Bitmap>& frames, double speed, bool loop,
             const std::vector<double>& durations = {});
    // `asset_path` is the frame set's name in the asset tree, without extension
    // ("assets/art/generated/frames/vela"); files go under `root`.
    bool write(const std::string& root, const std::string& asset_path) const;

private:
    struct Anim
    {
        std::string name;
        std::vector<Bitmap> frames;
        std::vector<double> durations;
        double speed;
        bool loop;
    };
    int _fw;
    int _fh;
    std::vector<Anim> _anims;
};
