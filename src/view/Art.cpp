/*
 * Loads pictures and frame sets, brings them to one density and keeps the results in a cache for
 * the whole process. A picture's path is resolved to a file, loaded, and then shrunk or sharpened
 * depending on the HD list. A frame set is copied, and its frames get the prepared picture of
 * their atlas through the same picture cache. The cache and the list are plain statics without a
 * lock, so callers must not use them from several threads at once.
 */
#include "view/Art.hpp"

#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"

#include <cmath>
#include <map>
#include <optional>

namespace
{
struct Entry
{
    std::shared_ptr<Picture> picture;
    std::shared_ptr<const FrameSet> frames;
};

std::map<std::string, Entry>& cache()
{
    static std::map<std::string, Entry> entries;
    return entries;
}

// No value means the list has not been read yet; an empty set means it has, and names no HD
// picture.
std::optional<std::set<std::string>>& hd_list()
{
    static std::optional<std::set<std::string>> list;
    return list;
}
} // namespace

std::string Art::file_of(const std::string& path)
{
    // An empty result means refused. The test finds ".." anywhere, so a name like "a..b.png" is
    // turned away too.
    if (path.empty() || path.find("..") != std::string::npos)
        return {};
    if (path.front() == '/')
        return path;
    return ResourceRoot::path() + "/" + path;
}

std::string Art::asset_name(const std::string& file)
{
    // The slash at the end keeps a sibling folder that merely starts with the same name from
    // matching. A file outside the root comes back unchanged.
    const std::string root = ResourceRoot::path() + "/";
    return file.rfind(root, 0) == 0 ? file.substr(root.size()) : file;
}

bool Art::is_hd(const std::string& path)
{
    if (!hd_list())
    {
        std::set<std::string> members;
        if (auto text = TextFile::read(file_of(HD_LIST)))
        {
            Json doc = JsonRead::parse(*text);
            if (doc.is_array())
            {
                for (const Json& item : doc)
                    if (item.is_string())
                        members.insert(item.get<std::string>());
            }
            else
            {
                Log::warn(fmt::format("Art: {} is not a JSON array of picture paths", HD_LIST));
            }
        }
        // Stored even when the file was missing or malformed, so reading is tried once and later
        // calls treat pictures as pixel art.
        hd_list() = std::move(members);
    }
    return hd_list()->count(path) > 0;
}

void Art::use_hd_list(std::set<std::string> paths)
{
    // Pictures already cached keep the preparation they got under the earlier list, so set the
    // list before the first load.
    hd_list() = std::move(paths);
}

std::shared_ptr<Picture> Art::sharpen(const Picture& picture)
{
    const int w = picture.width(), h = picture.height();
    const std::vector<uint8_t>& src = picture.rgba();
    // The loop below reads four bytes per texel, so a shorter buffer has to be turned away here.
    if (w == 0 || h == 0 || src.size() < size_t(w) * size_t(h) * 4)
        return nullptr;
    std::vector<uint8_t> out(size_t(w) * ART_SCALE * size_t(h) * ART_SCALE * 4);
    const size_t out_w = size_t(w) * ART_SCALE;
    for (size_t y = 0; y < size_t(h) * ART_SCALE; ++y)
        for (size_t x = 0; x < out_w; ++x)
        {
            // Integer division repeats each texel as a 3 by 3 block: output columns 3, 4 and 5
            // read source column 1. A 2 by 1 picture becomes 6 by 3 and still displays as 2 by 1.
            const uint8_t* p = &src[((y / ART_SCALE) * size_t(w) + x / ART_SCALE) * 4];
            uint8_t* q = &out[(y * out_w + x) * 4];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            q[3] = p[3];
        }
    auto result = std::make_shared<Picture>(w * ART_SCALE, h * ART_SCALE, std::move(out));
    result->set_display_size(w, h);
    result->set_source(picture.source());
    return result;
}

std::shared_ptr<Picture> Art::shrink(const Picture& picture)
{
    const int w = picture.width(), h = picture.height();
    if (w == 0 || h == 0)
        return nullptr;
    // The renderer has no mipmaps; the texels stay and the picture covers a third of its size.
    auto result = std::make_shared<Picture>(w, h, picture.rgba());
    // A width of 100 displays as 33. The floor of 1 keeps a 1 px picture, which would round to 0,
    // visible.
    result->set_display_size(std::max(1.0, std::round(w / double(ART_SCALE))),
                             std::max(1.0, std::round(h / double(ART_SCALE))));
    result->set_source(picture.source());
    return result;
}

std::shared_ptr<Picture> Art::tex(const std::string& path)
{
    auto it = cache().find(path);
    // A stored null is returned as well, which is how a failed load avoids another try.
    if (it != cache().end())
        return it->second.picture;
    std::shared_ptr<Picture> loaded;
    std::string file = file_of(path);
    if (file.empty())
        Log::warn(fmt::format("Art: picture path {} leaves the asset folder", path));
    else
        loaded = Picture::load(file);
    std::shared_ptr<Picture> prepared;
    if (loaded)
    {
        prepared = is_hd(path) ? shrink(*loaded) : sharpen(*loaded);
        // Pixels that cannot be read leave the picture as it was loaded.
        if (!prepared)
            prepared = loaded;
    }
    cache()[path].picture = prepared;
    return prepared;
}

std::shared_ptr<const FrameSet> Art::frames(const std::string& path)
{
    auto it = cache().find(path);
    if (it != cache().end())
        return it->second.frames;
    std::string file = file_of(path);
    std::shared_ptr<FrameSet> loaded = file.empty() ? nullptr : FrameSet::load(file);
    std::shared_ptr<FrameSet> copy;
    if (loaded)
    {
        copy = std::make_shared<FrameSet>(*loaded);
        for (auto& [name, anim] : copy->animations)
            for (FrameSet::Frame& frame : anim.frames)
            {
                if (!frame.picture || frame.picture->source().empty())
                    continue;
                // The HD list and the cache go by names relative to the root, so the atlas file is
                // turned back into one first.
                const std::string atlas = asset_name(frame.picture->source());
                auto prepared = tex(atlas);
                if (!prepared || prepared == frame.picture)
                    continue;
                // Regions are given in the stored pixels of the atlas file.
                if (is_hd(atlas))
                    frame.src = {frame.src.x / ART_SCALE, frame.src.y / ART_SCALE, frame.src.w / ART_SCALE,
                                 frame.src.h / ART_SCALE};
                // By now an HD region with x 96 and w 48 reads x 32 and w 16, matching the shrunk
                // picture's display size. Pixel art regions stay, because sharpening keeps the
                // display size equal to the stored one.
                frame.picture = prepared;
            }
    }
    cache()[path].frames = copy;
    return copy;
}
