#pragma once

#include "engine/Font.hpp"
#include "engine/FrameSet.hpp"
#include "engine/Picture.hpp"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Every picture, frame set and font the game draws, held by one owner: the program makes it after
// the window and drops it before the window goes, so no texture outlives its renderer and nothing
// depends on the order statics die in. Pictures come back at ART_SCALE texels per display pixel:
// pixel art is enlarged without smoothing, HD pictures (listed in hd.json) keep their texels and
// cover a third. Loads are kept until `flush`, failures included, so pooled views may ask again
// every time they are set up. Main thread only, like all drawing.
class AssetCache
{
public:
    static constexpr int ART_SCALE = 3;
    static constexpr const char* HD_LIST = "assets/art/generated/hd.json";
    // What recoloured copies (cosmetic looks) may hold before the least recently used go.
    static constexpr size_t DEFAULT_RECOLOURED_BYTES = size_t(48) << 20;

    using Paint = std::function<void(std::vector<uint8_t>& rgba, int width, int height)>;

    AssetCache() = default;
    ~AssetCache() = default;
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    // `path` as the game names it ("assets/art/generated/ui/tip.png"), under the resource root; an
    // absolute path is taken as it is, a path with ".." is refused. Null when it cannot be loaded.
    std::shared_ptr<Picture> picture(const std::string& path);
    // A frame set named without extension; a prepared copy, the loaded set is left alone.
    std::shared_ptr<const FrameSet> frames(const std::string& path);
    // The shipped DejaVu, regular or bold; the same object for the cache's whole life (a flush
    // only drops its glyphs), so holders may keep the pointer. Null when the file is missing.
    Font* font(bool bold = true);

    // A picture painted in code (pips, rings, panels of one size), made once per key.
    std::shared_ptr<Picture> made(const std::string& key,
                                  const std::function<std::shared_ptr<Picture>()>& make);
    // A copy of `source` with `paint` applied, made once per source and look; copies count against
    // the recoloured bound. The source itself when it is null.
    std::shared_ptr<Picture> recoloured(const std::shared_ptr<Picture>& source, const std::string& look,
                                        const Paint& paint);
    // The same for a frame set: every frame's picture recoloured.
    std::shared_ptr<const FrameSet> recoloured(const std::shared_ptr<const FrameSet>& source,
                                               const std::string& look, const Paint& paint);
    // The picture a recoloured copy was made from (the picture itself when it is no copy).
    std::shared_ptr<Picture> plain(const std::shared_ptr<Picture>& picture) const;
    std::shared_ptr<const FrameSet> plain(const std::shared_ptr<const FrameSet>& frames) const;

    // A fact worked out once from a frame set (a figure's measures), kept until the next flush.
    // `set` must not be null.
    template <class T>
    const T& derived(const std::shared_ptr<const FrameSet>& set, const std::string& key,
                     const std::function<T(const FrameSet&)>& compute)
    {
        Derived& slot = _derived[std::make_pair(set.get(), key)];
        // A key asked for with another type is worked out again rather than thrown over.
        if (!std::any_cast<T>(&slot.value))
            slot = Derived{set, compute(*set)};
        return *std::any_cast<T>(&slot.value);
    }

    // Drops everything loaded, made and recoloured, and every font's glyphs: after a lost renderer,
    // a language that needs other glyphs, or memory pressure. Holders keep what they hold; the next
    // ask loads again. The HD list is read again too.
    void flush();
    void set_recoloured_limit(size_t bytes);
    size_t recoloured_bytes() const { return _recoloured_bytes; }
    size_t recoloured_count() const { return _recoloured.size(); }

    bool is_hd(const std::string& path);
    // Replaces the list read from hd.json (tools and tests that bring their own).
    void use_hd_list(std::set<std::string> paths);

    // The two preparations, on their own for pictures painted in code.
    static std::shared_ptr<Picture> sharpen(const Picture& picture);
    static std::shared_ptr<Picture> shrink(const Picture& picture);
    // The file a path names, or "" when it leaves the asset folder.
    static std::string file_of(const std::string& path);

private:
    struct Copy
    {
        std::shared_ptr<Picture> source;
        std::shared_ptr<const FrameSet> source_set;
        std::shared_ptr<Picture> picture;
        std::shared_ptr<const FrameSet> set;
        size_t bytes = 0;
        uint64_t used = 0;
    };
    struct Origin
    {
        std::weak_ptr<const void> copy;
        std::shared_ptr<const void> source;
    };
    struct Derived
    {
        std::shared_ptr<const FrameSet> set;
        std::any value;
    };

    static std::string asset_name(const std::string& file);
    Copy* find_copy(const void* source, const std::string& look);
    void keep_copy(const void* source, const std::string& look, Copy copy, const void* made,
                   std::shared_ptr<const void> made_owner, std::shared_ptr<const void> source_owner);
    void trim();

    // Failures are kept too (as null), so a missing file is reported once.
    std::map<std::string, std::shared_ptr<Picture>> _pictures;
    std::map<std::string, std::shared_ptr<const FrameSet>> _sets;
    std::map<std::string, std::shared_ptr<Picture>> _made;
    std::map<std::pair<const void*, std::string>, Copy> _recoloured;
    // Copy -> source, for as long as the copy lives anywhere, so a look can be taken off again
    // even after its copy left the bounded cache.
    std::map<const void*, Origin> _origins;
    std::map<std::pair<const FrameSet*, std::string>, Derived> _derived;
    std::optional<std::set<std::string>> _hd;
    std::unique_ptr<Font> _fonts[2];
    bool _font_tried[2] = {false, false};
    size_t _recoloured_limit = DEFAULT_RECOLOURED_BYTES;
    size_t _recoloured_bytes = 0;
    uint64_t _clock = 0;
};
