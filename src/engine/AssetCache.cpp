/*
 * Turns asset paths into prepared pictures and frame sets and keeps the results in maps. A request
 * goes through `file_of` to the loader, then through `shrink` or `sharpen` as `is_hd` decides, and
 * is stored under the path it was asked by. Frame sets send their atlases back through `picture`,
 * so both share one prepared copy. Recoloured copies take another route: `find_copy`, then
 * painting, then `keep_copy`, with a clock and a byte count that `trim` works from. `_origins`
 * stands apart from that bounded map and serves `plain`.
 */
#include "engine/AssetCache.hpp"

#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"

#include <algorithm>
#include <cmath>

// The ".." test comes before the absolute path test, so it holds for both kinds. It looks for the
// two characters anywhere, which also refuses a name such as "a..b.png". An empty path gives an
// empty result too.
std::string AssetCache::file_of(const std::string& path)
{
    if (path.empty() || path.find("..") != std::string::npos)
        return {};
    if (path.front() == '/')
        return path;
    return ResourceRoot::path() + "/" + path;
}

// Undoes `file_of` for a file under the root and returns other files unchanged. `rfind` with
// position 0 can match only at the start, so a root that appears further along the path does not
// count.
std::string AssetCache::asset_name(const std::string& file)
{
    const std::string root = ResourceRoot::path() + "/";
    return file.rfind(root, 0) == 0 ? file.substr(root.size()) : file;
}

// The lookup is an exact string match, so a path has to be spelled as the list spells it. The list
// is read on the first question.
bool AssetCache::is_hd(const std::string& path)
{
    if (!_hd)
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
                Log::warn(fmt::format("AssetCache: {} is not a JSON array of picture paths", HD_LIST));
            }
        }
        // Stored even when the file was missing or malformed. The empty set then answers later
        // questions without reading the file again, until `flush` resets it.
        _hd = std::move(members);
    }
    return _hd->count(path) > 0;
}

// Pictures already in the cache keep the preparation they got, so the list has to be set before
// they are first asked for. `flush` discards it, and the next question reads the file instead.
void AssetCache::use_hd_list(std::set<std::string> paths)
{
    _hd = std::move(paths);
}

// Repeats each texel as a block of ART_SCALE by ART_SCALE and keeps the old size as display size:
// a 2 x 1 picture becomes 6 x 3 texels still shown as 2 x 1. Null when the picture is empty or
// holds fewer bytes than its size needs.
std::shared_ptr<Picture> AssetCache::sharpen(const Picture& picture)
{
    const int w = picture.width(), h = picture.height();
    const std::vector<uint8_t>& src = picture.rgba();
    if (w == 0 || h == 0 || src.size() < size_t(w) * size_t(h) * 4)
        return nullptr;
    std::vector<uint8_t> out(size_t(w) * ART_SCALE * size_t(h) * ART_SCALE * 4);
    const size_t out_w = size_t(w) * ART_SCALE;
    for (size_t y = 0; y < size_t(h) * ART_SCALE; ++y)
        for (size_t x = 0; x < out_w; ++x)
        {
            // Integer division picks the source texel: output columns 3, 4 and 5 all read source
            // column 1.
            const uint8_t* p = &src[((y / ART_SCALE) * size_t(w) + x / ART_SCALE) * 4];
            std::copy(p, p + 4, &out[(y * out_w + x) * 4]);
        }
    auto result = std::make_shared<Picture>(w * ART_SCALE, h * ART_SCALE, std::move(out));
    result->set_display_size(w, h);
    result->set_source(picture.source());
    return result;
}

std::shared_ptr<Picture> AssetCache::shrink(const Picture& picture)
{
    const int w = picture.width(), h = picture.height();
    if (w == 0 || h == 0)
        return nullptr;
    // The renderer has no mipmaps; the texels stay and the picture covers a third of its size.
    auto result = std::make_shared<Picture>(w, h, picture.rgba());
    // A 100 x 50 picture is shown as 33 x 17. The lower bound of 1 keeps a one-texel side from
    // rounding to nothing.
    result->set_display_size(std::max(1.0, std::round(w / double(ART_SCALE))),
                             std::max(1.0, std::round(h / double(ART_SCALE))));
    result->set_source(picture.source());
    return result;
}

std::shared_ptr<Picture> AssetCache::picture(const std::string& path)
{
    auto it = _pictures.find(path);
    if (it != _pictures.end())
        return it->second;
    std::shared_ptr<Picture> loaded;
    std::string file = file_of(path);
    if (file.empty())
        Log::warn(fmt::format("AssetCache: picture path {} leaves the asset folder", path));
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
    // A null result is stored as well, and the lookup above tests for the key rather than the
    // pointer, so a failed path is not tried again before a flush.
    _pictures[path] = prepared;
    return prepared;
}

std::shared_ptr<const FrameSet> AssetCache::frames(const std::string& path)
{
    auto it = _sets.find(path);
    if (it != _sets.end())
        return it->second;
    std::string file = file_of(path);
    if (file.empty())
        Log::warn(fmt::format("AssetCache: frame set path {} leaves the asset folder", path));
    std::shared_ptr<FrameSet> loaded = file.empty() ? nullptr : FrameSet::load(file);
    std::shared_ptr<FrameSet> copy;
    if (loaded)
    {
        // Frames are changed below, so the work is done on a copy and the set returned by
        // `FrameSet::load` keeps its own pictures and regions.
        copy = std::make_shared<FrameSet>(*loaded);
        for (auto& [name, anim] : copy->animations)
            for (FrameSet::Frame& frame : anim.frames)
            {
                if (!frame.picture || frame.picture->source().empty())
                    continue;
                // The loader's picture carries a full file name, while `_pictures` and the HD list
                // are asked by asset name. Without this step an HD atlas would not be found in the
                // list and would be enlarged.
                const std::string atlas = asset_name(frame.picture->source());
                // A sharpened atlas keeps its stored size as display size, so its regions stay
                // valid. An HD atlas shrinks to a third, so a region 300 wide becomes 100 below.
                auto prepared = picture(atlas);
                if (!prepared || prepared == frame.picture)
                    continue;
                // Regions are given in the stored pixels of the atlas file.
                if (is_hd(atlas))
                    frame.src = {frame.src.x / ART_SCALE, frame.src.y / ART_SCALE, frame.src.w / ART_SCALE,
                                 frame.src.h / ART_SCALE};
                frame.picture = prepared;
            }
    }
    _sets[path] = copy;
    return copy;
}

Font* AssetCache::font(bool bold)
{
    const int i = bold ? 1 : 0;
    if (!_font_tried[i])
    {
        // Set before the load, so a font that failed is not looked for again on each call.
        _font_tried[i] = true;
        _fonts[i] = Font::load(bold ? Font::default_path() : Font::shipped_path("DejaVuSans.ttf"));
    }
    return _fonts[i].get();
}

// A null result from `make` leaves the slot empty and the next call tries again. `make` may ask
// for other keys, since map entries do not move, but it must not flush the cache while `slot`
// refers into it.
std::shared_ptr<Picture> AssetCache::made(const std::string& key,
                                          const std::function<std::shared_ptr<Picture>()>& make)
{
    auto& slot = _made[key];
    if (!slot)
        slot = make();
    return slot;
}

// Sources are told apart by address. That works because each entry holds its source, so the
// address cannot be reused while the entry exists. The returned pointer lasts only until the entry
// is trimmed or flushed.
AssetCache::Copy* AssetCache::find_copy(const void* source, const std::string& look)
{
    auto it = _recoloured.find({source, look});
    if (it == _recoloured.end())
        return nullptr;
    it->second.used = ++_clock;
    return &it->second;
}

// Callers have already missed in `find_copy`, so the bytes are added without subtracting an older
// entry. A copy larger than the whole limit is evicted by the `trim` at the end, yet the caller
// still holds it and its origin stays.
void AssetCache::keep_copy(const void* source, const std::string& look, Copy copy, const void* made,
                           std::shared_ptr<const void> made_owner, std::shared_ptr<const void> source_owner)
{
    copy.used = ++_clock;
    _recoloured_bytes += copy.bytes;
    _recoloured[{source, look}] = std::move(copy);
    // The copy is held weakly and the source strongly. Assigning also replaces a stale record if a
    // new copy landed on an old address.
    _origins[made] = {made_owner, std::move(source_owner)};
    trim();
}

std::shared_ptr<Picture> AssetCache::recoloured(const std::shared_ptr<Picture>& source,
                                                const std::string& look, const Paint& paint)
{
    if (!source)
        return source;
    if (Copy* found = find_copy(source.get(), look))
        return found->picture;
    // `paint` works on a duplicate of the stored texels and gets the size in texels, not display
    // pixels, so a sharpened picture reaches it three times as wide and high as it is shown.
    std::vector<uint8_t> pixels = source->rgba();
    paint(pixels, source->width(), source->height());
    auto copy = std::make_shared<Picture>(source->width(), source->height(), std::move(pixels));
    copy->set_display_size(source->display_w(), source->display_h());
    copy->set_source(source->source());
    Copy entry;
    entry.source = source;
    entry.picture = copy;
    entry.bytes = copy->rgba().size();
    keep_copy(source.get(), look, std::move(entry), copy.get(), copy, source);
    return copy;
}

std::shared_ptr<const FrameSet> AssetCache::recoloured(const std::shared_ptr<const FrameSet>& source,
                                                       const std::string& look, const Paint& paint)
{
    if (!source)
        return source;
    if (Copy* found = find_copy(source.get(), look))
        return found->set;
    auto copy = std::make_shared<FrameSet>(*source);
    // Frames often share an atlas, so each distinct picture is counted once: two frames on one 4
    // MB atlas add 4 MB, not 8.
    std::set<const Picture*> counted;
    size_t bytes = 0;
    for (auto& [name, anim] : copy->animations)
        for (FrameSet::Frame& frame : anim.frames)
        {
            frame.picture = recoloured(frame.picture, look, paint);
            if (frame.picture && counted.insert(frame.picture.get()).second)
                bytes += frame.picture->rgba().size();
        }
    Copy entry;
    entry.source_set = source;
    entry.set = copy;
    // The atlases are counted again here: a set keeps its pictures alive however they are trimmed.
    entry.bytes = bytes;
    keep_copy(source.get(), look, std::move(entry), copy.get(), copy, source);
    return copy;
}

// Goes back one step: the plain form of a copy made from another copy is that other copy. The
// expiry test matters because a dead copy's address may now belong to an unrelated picture.
std::shared_ptr<Picture> AssetCache::plain(const std::shared_ptr<Picture>& picture) const
{
    auto it = _origins.find(picture.get());
    if (!picture || it == _origins.end() || it->second.copy.expired())
        return picture;
    return std::static_pointer_cast<Picture>(std::const_pointer_cast<void>(it->second.source));
}

std::shared_ptr<const FrameSet> AssetCache::plain(const std::shared_ptr<const FrameSet>& frames) const
{
    auto it = _origins.find(frames.get());
    if (!frames || it == _origins.end() || it->second.copy.expired())
        return frames;
    return std::static_pointer_cast<const FrameSet>(it->second.source);
}

void AssetCache::set_recoloured_limit(size_t bytes)
{
    _recoloured_limit = bytes;
    trim();
}

// Evicts by the lowest `used` stamp until the total fits: with a 48 MB limit and three 20 MB
// copies, the oldest goes and 40 MB remain. Eviction drops only the cache's references, not a copy
// that is still held elsewhere.
void AssetCache::trim()
{
    while (_recoloured_bytes > _recoloured_limit && !_recoloured.empty())
    {
        auto oldest = _recoloured.begin();
        for (auto it = _recoloured.begin(); it != _recoloured.end(); ++it)
            if (it->second.used < oldest->second.used)
                oldest = it;
        // The subtraction is capped at the current total, since an unsigned count would wrap to a
        // huge value and empty the cache.
        _recoloured_bytes -= std::min(_recoloured_bytes, oldest->second.bytes);
        _recoloured.erase(oldest);
    }
    // Runs after the evictions, which may have dropped a copy's last holder. Erasing the record
    // also releases the source it kept alive.
    for (auto it = _origins.begin(); it != _origins.end();)
        it = it->second.copy.expired() ? _origins.erase(it) : std::next(it);
}

void AssetCache::flush()
{
    _pictures.clear();
    _sets.clear();
    _made.clear();
    _recoloured.clear();
    _recoloured_bytes = 0;
    _derived.clear();
    _hd.reset();
    for (auto& font : _fonts)
        if (font)
            font->drop_glyphs();
    // Origins of copies still held elsewhere stay, so a look on screen can still be taken off.
    trim();
}
