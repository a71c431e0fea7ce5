/*
 * Builds named animations from a JSON description and its atlas, or from a single picture. Loading
 * stops with null when the description or atlas fails, but a bad frame only drops itself. Frames
 * share ownership of the picture they are cut from, and players look animations up through find.
 */
#include "engine/FrameSet.hpp"

#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/TextFile.hpp"

#include <cmath>

namespace
{
std::string folder_of(const std::string& path)
{
    // The slash is kept, so "frames/vela" gives "frames/" and the atlas name can be appended as it
    // is.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Any ".." is refused, even inside a name such as "a..b.png"; a subfolder such as "sub/a.png"
// passes.
bool safe_relative(const std::string& name)
{
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos;
}
} // namespace

std::shared_ptr<FrameSet> FrameSet::load(const std::string& path)
{
    auto text = TextFile::read(path + ".json");
    if (!text)
    {
        Log::warn(fmt::format("FrameSet: cannot read {}.json", path));
        return nullptr;
    }
    Json doc = JsonRead::parse(*text);
    if (!doc.is_object())
    {
        Log::warn(fmt::format("FrameSet: {}.json is not a JSON object", path));
        return nullptr;
    }
    std::string atlas_name = JsonRead::opt_string(doc, "atlas");
    if (!safe_relative(atlas_name))
    {
        Log::warn(fmt::format("FrameSet: {}.json: \"atlas\" must name a picture beside it", path));
        return nullptr;
    }
    auto atlas = Picture::load(folder_of(path) + atlas_name);
    if (!atlas)
        return nullptr;

    auto set = std::make_shared<FrameSet>();
    double set_fps = JsonRead::opt_number(doc, "fps", 8.0);
    const Json& anims = JsonRead::opt_object(doc, "animations");
    for (auto it = anims.begin(); it != anims.end(); ++it)
    {
        Animation anim;
        anim.fps = JsonRead::opt_number(it.value(), "fps", set_fps);
        // The negated test also catches NaN. FrameAnim::advance divides by fps, so it has to be
        // positive; a bad set-wide fps inherited as the default ends here too.
        if (!(anim.fps > 0.0) || !std::isfinite(anim.fps))
            anim.fps = 8.0;
        anim.loop = JsonRead::opt_bool(it.value(), "loop", true);
        const Json& frames = JsonRead::opt_array(it.value(), "frames");
        for (size_t i = 0; i < frames.size(); ++i)
        {
            const Json& rect = JsonRead::opt_array(frames[i], "rect");
            Frame frame{atlas, {}, JsonRead::opt_number(frames[i], "duration", 1.0)};
            if (rect.size() == 4)
                frame.src = {JsonRead::as_number(rect[0]), JsonRead::as_number(rect[1]),
                             JsonRead::as_number(rect[2]), JsonRead::as_number(rect[3])};
            // The edges may touch: in a 256x64 atlas [192, 0, 64, 64] ends at 256 and passes,
            // while [200, 0, 64, 64] ends at 264 and is skipped.
            Rect whole = atlas->bounds();
            bool inside = !frame.src.empty() && frame.src.x >= 0 && frame.src.y >= 0 &&
                          frame.src.x + frame.src.w <= whole.w && frame.src.y + frame.src.h <= whole.h;
            if (!inside || !(frame.duration > 0.0) || !std::isfinite(frame.duration))
            {
                Log::warn(fmt::format(
                    "FrameSet: {}.json: {} frame {} skipped (rect outside the atlas or bad duration)", path,
                    it.key(), i));
                continue;
            }
            anim.frames.push_back(frame);
        }
        // An animation without a usable frame is left out, so find returns null for it and players
        // never index an empty list from a loaded set.
        if (!anim.frames.empty())
            set->animations[it.key()] = std::move(anim);
    }
    return set;
}

std::shared_ptr<FrameSet> FrameSet::single(std::shared_ptr<Picture> picture, const std::string& animation)
{
    auto set = std::make_shared<FrameSet>();
    if (picture)
    {
        // The bounds are read before the picture is moved into the frame.
        Rect whole = picture->bounds();
        set->animations[animation].frames.push_back({std::move(picture), whole, 1.0});
    }
    return set;
}

const FrameSet::Animation* FrameSet::find(const std::string& name) const
{
    auto it = animations.find(name);
    // The pointer stays valid while the set lives and the entry is not erased; adding other
    // animations to the map does not move it.
    return it == animations.end() ? nullptr : &it->second;
}
