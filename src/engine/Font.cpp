/*
 * Loads a TrueType file with stb_truetype and turns it into glyph pictures and text measurements
 * in pixels. Glyphs are rasterised on first use and kept by size and codepoint. measure() decodes
 * the string, adds up advances and kerning, and keeps the width by size and text, so asking again
 * for the same string is only a lookup.
 */
#include "engine/Font.hpp"

#include "content/Log.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>

struct Font::Info
{
    stbtt_fontinfo font{};
};

Font::~Font() = default;

std::string Font::shipped_path(const std::string& file_name)
{
    return ResourceRoot::fonts_dir() + "/" + file_name;
}

std::unique_ptr<Font> Font::load(const std::string& path)
{
    auto bytes = TextFile::read(path, FileCaps::ASSET_BYTES);
    if (!bytes || bytes->empty())
    {
        Log::warn(fmt::format("Font: cannot read {}", path));
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->_bytes = std::move(*bytes);
    font->_info = std::make_unique<Info>();
    // stb_truetype keeps this pointer instead of copying the data, so it is taken after the move,
    // from the font's own buffer, and that buffer must stay unchanged.
    const auto* data = reinterpret_cast<const unsigned char*>(font->_bytes.data());
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->_info->font, data, offset))
    {
        Log::warn(fmt::format("Font: {} is not a TrueType font", path));
        return nullptr;
    }
    return font;
}

double Font::scale_for(int size_px) const
{
    return stbtt_ScaleForPixelHeight(&_info->font, static_cast<float>(std::max(size_px, 1)));
}

const Font::Glyph& Font::glyph(uint32_t codepoint, int size_px)
{
    // Done before the key is made, so sizes 600 and 512 share one cached glyph.
    size_px = std::clamp(size_px, 1, 512);
    auto key = std::make_pair(size_px, codepoint);
    auto found = _glyphs.find(key);
    if (found != _glyphs.end())
        return found->second;

    Glyph g;
    float scale = static_cast<float>(scale_for(size_px));
    int index = stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codepoint));
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&_info->font, index, &advance, &bearing);
    g.advance = advance * scale;
    int w = 0;
    int h = 0;
    unsigned char* alpha =
        stbtt_GetGlyphBitmap(&_info->font, scale, scale, index, &w, &h, &g.x_off, &g.y_off);
    // A space has no bitmap: its picture stays null, but its advance is still cached and counted.
    if (alpha && w > 0 && h > 0)
    {
        // White everywhere with the coverage in alpha, so a tint can colour the text. Pixel 2,
        // counted from 0, has its alpha at byte 11.
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
        for (int i = 0; i < w * h; ++i)
            rgba[static_cast<size_t>(i) * 4 + 3] = alpha[i];
        g.picture = std::make_shared<Picture>(w, h, std::move(rgba));
    }
    stbtt_FreeBitmap(alpha, nullptr);
    return _glyphs.emplace(key, std::move(g)).first->second;
}

double Font::kerning(uint32_t left, uint32_t right, int size_px) const
{
    return stbtt_GetCodepointKernAdvance(&_info->font, static_cast<int>(left), static_cast<int>(right)) *
           scale_for(size_px);
}

Font::Metrics Font::metrics(int size_px) const
{
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&_info->font, &ascent, &descent, &gap);
    double scale = scale_for(size_px);
    // Descent is normally negative, so subtracting it adds to the line height: 1600, -400 and 100
    // at scale 0.01 give 16, -4 and 21.
    return {ascent * scale, descent * scale, (ascent - descent + gap) * scale};
}

double Font::measure(const std::string& utf8, int size_px)
{
    std::unordered_map<std::string, double>& known = _widths[size_px];
    if (auto found = known.find(utf8); found != known.end())
        return found->second;
    double width = 0.0;
    uint32_t prev = 0;
    for (uint32_t cp : decode_utf8(utf8))
    {
        if (prev)
            width += kerning(prev, cp, size_px);
        width += glyph(cp, size_px).advance;
        prev = cp;
    }
    if (++_width_count > MAX_WIDTHS)
    {
        // Emptying the whole cache also ends the reference taken above, which is why the size is
        // looked up again below. The count restarts at 1 for the width about to be stored.
        _widths.clear();
        _width_count = 1;
    }
    _widths[size_px].emplace(utf8, width);
    return width;
}

std::vector<uint32_t> Font::decode_utf8(const std::string& utf8)
{
    constexpr uint32_t REPLACEMENT = 0xFFFD;
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < utf8.size())
    {
        auto c = static_cast<unsigned char>(utf8[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= utf8.size() + (extra == 0 ? 1 : 0))
        {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three more
        // bytes. C3 A9 starts as 0x03, and adding 0x29 below makes 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k)
        {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok)
        {
            // Only the lead byte is given up, so E2 41 42 yields a replacement, then A and B.
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}
