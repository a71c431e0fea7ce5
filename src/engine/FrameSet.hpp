#pragma once

#include "engine/Picture.hpp"
#include "engine/Rect.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Named animations of one figure or item, each a list of frames cut from pictures. Stored as
// `<name>.json` beside its atlas picture:
//   {"atlas": "vela.png", "fps": 8,
//    "animations": {"idle": {"fps": 6, "loop": true, "frames": [{"rect": [x, y, w, h], "duration": 1}]}}}
// Frame rectangles are in display pixels of the atlas; a frame's duration is relative (1 = one
// frame at the animation's fps).
class FrameSet
{
public:
    struct Frame
    {
        std::shared_ptr<Picture> picture;
        Rect src;
        double duration = 1.0;
    };
    struct Animation
    {
        std::vector<Frame> frames;
        double fps = 8.0;
        bool loop = true;
    };

    std::map<std::string, Animation> animations;

    // `path` is the set's name without extension, e.g. ".../frames/vela". Null and a log line when the
    // description or its atlas cannot be read; bad frames are skipped with a log line.
    static std::shared_ptr<FrameSet> load(const std::string& path);
    // A set with one animation of one frame: the whole picture.
    static std::shared_ptr<FrameSet> single(std::shared_ptr<Picture> picture, const std::string& animation);

    const Animation* find(const std::string& name) const;
};
