#pragma once

#include "engine/FrameSet.hpp"
#include "engine/Picture.hpp"

#include <memory>
#include <set>
#include <string>

// Every picture the game draws comes through here, brought to one texel density: three texels per
// display pixel. Pixel art is stored at display size and enlarged without smoothing; HD pictures
// (listed in hd.json) are stored three times larger and shown at a third. Loads are cached for the
// whole process, failures included, so pooled views may ask again every time they are set up.
class Art
{
public:
    static constexpr int ART_SCALE = 3;
    static constexpr const char* HD_LIST = "assets/art/generated/hd.json";

    // `path` as the game names it ("assets/art/generated/ui/tip.png"), under the resource root;
    // an absolute path is taken as it is. Null when the picture cannot be loaded.
    static std::shared_ptr<Picture> tex(const std::string& path);
    // A frame set named without extension; a prepared copy, the loaded set is left alone.
    static std::shared_ptr<const FrameSet> frames(const std::string& path);
    static bool is_hd(const std::string& path);

    // The two preparations, on their own for pictures painted in code.
    static std::shared_ptr<Picture> sharpen(const Picture& picture);
    static std::shared_ptr<Picture> shrink(const Picture& picture);

    // Replaces the list read from hd.json (tools and tests that bring their own).
    static void use_hd_list(std::set<std::string> paths);

private:
    static std::string file_of(const std::string& path);
    static std::string asset_name(const std::string& file);
};
