#pragma once

#include "engine/Picture.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A TrueType font rasterised on demand: each glyph is drawn once per pixel size and kept, so text
// that is redrawn every frame costs a few texture copies. Glyph pictures are white; the canvas tints.
class Font
{
public:
    struct Glyph
    {
        std::shared_ptr<Picture> picture; // null for blank glyphs such as the space
        int x_off = 0;                    // from the pen position to the picture's left edge
        int y_off = 0;                    // from the baseline to the picture's top edge
        double advance = 0.0;
    };

    struct Metrics
    {
        double ascent = 0.0;
        double descent = 0.0; // negative: below the baseline
        double line_h = 0.0;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads the font through the file seam; null and a log line when it cannot be used.
    static std::unique_ptr<Font> load(const std::string& path);
    // Fonts the game ships (DejaVu), copied into the build next to the programs.
    static std::string shipped_path(const std::string& file_name);
    static std::string default_path() { return shipped_path("DejaVuSans-Bold.ttf"); }

    const Glyph& glyph(uint32_t codepoint, int size_px);
    double kerning(uint32_t left, uint32_t right, int size_px) const;
    Metrics metrics(int size_px) const;
    // Kept per size: layout measures the same texts every frame, and each pair of letters is a
    // kerning lookup in the font file.
    double measure(const std::string& utf8, int size_px);
    size_t cached_glyphs() const { return _glyphs.size(); }
    // Forgets every drawn glyph (a new language, a lost renderer); they are drawn again on demand.
    void drop_glyphs() { _glyphs.clear(); }

    // Splits UTF-8 into code points; a broken sequence becomes U+FFFD instead of being skipped silently.
    static std::vector<uint32_t> decode_utf8(const std::string& utf8);

private:
    Font() = default;
    double scale_for(int size_px) const;

    std::string _bytes;
    struct Info;
    std::unique_ptr<Info> _info;
    std::map<std::pair<int, uint32_t>, Glyph> _glyphs;
    // Widths by pixel size and text, all forgotten when they pass the bound (typed text, counters).
    static constexpr size_t MAX_WIDTHS = 4096;
    std::unordered_map<int, std::unordered_map<std::string, double>> _widths;
    size_t _width_count = 0;
};
