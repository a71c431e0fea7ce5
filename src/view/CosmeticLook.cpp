/*
 * Looks up the equipped cosmetics, turns them into materials of named colours and numbers, and
 * paints those into copies of the pictures. The names are the contract between the two halves:
 * for_bar() and hue_swap() write "tint", "band", "band_color", "from_0" and "to_0", and paint()
 * acts only on the names it finds. apply() runs the whole path for a level, and the asset cache
 * keeps each painted copy under the key that material_key() builds.
 */
#include "view/CosmeticLook.hpp"

#include "content/JsonRead.hpp"
#include "content/Palette.hpp"

#include <fmt/format.h>

#include <cmath>

namespace
{
// The cosmetic record equipped for `kind`, or null when none is worn or the id is unknown.
const Json* worn(const GameContent& content, const Json& equipped, const std::string& kind)
{
    std::string id = JsonRead::opt_string(equipped, kind);
    if (id.empty())
        return nullptr;
    auto it = content.cosmetics.find(id);
    if (it == content.cosmetics.end() || !it->second.is_object())
        return nullptr;
    return &it->second;
}

// Spells out every colour and number of the material, so two looks share a painted copy only when
// they agree to four decimals. Anything new that paint() reads from a material has to enter this
// key too.
std::string material_key(const LookMaterial& look)
{
    std::string key;
    for (const auto& [name, c] : look.colors)
        key += fmt::format("{}={:.4f},{:.4f},{:.4f},{:.4f};", name, c.r, c.g, c.b, c.a);
    for (const auto& [name, v] : look.numbers)
        key += fmt::format("{}={:.4f};", name, v);
    return key;
}

// Moves a channel towards the target by the given share: 200 towards 1.0 at strength 0.6 gives 200
// + 55 * 0.6 = 233. With target and strength between 0 and 1 the result stays within a byte.
uint8_t mix(uint8_t from, double to, double strength)
{
    return static_cast<uint8_t>(std::lround(from + (to * 255.0 - from) * strength));
}

// The colour's alpha is the strength of the blend; the pixel's own alpha is left alone, so the
// outline of the picture does not change.
void blend(uint8_t* p, const Color& c)
{
    p[0] = mix(p[0], c.r, c.a);
    p[1] = mix(p[1], c.g, c.a);
    p[2] = mix(p[2], c.b, c.a);
}
} // namespace

// All three keys are present from the start, so a kind with nothing worn reads as an empty entry,
// which means the plain picture.
CosmeticLook::Look CosmeticLook::for_bar(const GameContent& content, const Json& equipped)
{
    Look look{{"wall", std::nullopt}, {"counter", std::nullopt}, {"vela", std::nullopt}};
    if (const Json* trim = worn(content, equipped, "bar_trim"))
    {
        LookMaterial m;
        m.colors["tint"] =
            Palette::color(JsonRead::opt_string(JsonRead::opt_object(*trim, "palette"), "trim"))
                .with_alpha(TRIM_STRENGTH);
        look["wall"] = m;
    }
    if (const Json* top = worn(content, equipped, "counter_top"))
    {
        LookMaterial m;
        m.numbers["band"] = TOP_BAND;
        m.colors["band_color"] =
            Palette::color(JsonRead::opt_string(JsonRead::opt_object(*top, "recolor"), "top"))
                .with_alpha(TOP_STRENGTH);
        look["counter"] = m;
    }
    if (const Json* outfit = worn(content, equipped, "vela_outfit"))
        look["vela"] = hue_swap(JsonRead::opt_object(*outfit, "recolor"));
    return look;
}

// Pairs that are not text or that map a colour to itself are passed over without using up one of
// the two places. The names are numbered by accepted pairs, so paint() finds them at 0 and 1
// without a gap.
std::optional<LookMaterial> CosmeticLook::hue_swap(const Json& pairs)
{
    LookMaterial m;
    int used = 0;
    for (auto it = pairs.begin(); it != pairs.end() && used < 2; ++it)
    {
        if (!it.value().is_string() || it.value().get<std::string>() == it.key())
            continue;
        m.colors[fmt::format("from_{}", used)] = Palette::color(it.key());
        m.colors[fmt::format("to_{}", used)] = Palette::color(it.value().get<std::string>());
        ++used;
    }
    if (used == 0)
        return std::nullopt;
    return m;
}

void CosmeticLook::paint(std::vector<uint8_t>& rgba, int width, int height, const LookMaterial& look)
{
    const size_t count = size_t(width) * size_t(height);
    // A buffer too short for four bytes per pixel is left unpainted, since the loops below index
    // it without further checks.
    if (rgba.size() < count * 4)
        return;
    // Colour swaps first: they match the outfit's exact palette colours before anything blends.
    for (int i = 0; i < 2; ++i)
    {
        auto from = look.colors.find(fmt::format("from_{}", i));
        auto to = look.colors.find(fmt::format("to_{}", i));
        if (from == look.colors.end() || to == look.colors.end())
            continue;
        const Color f = from->second, t = to->second;
        for (size_t k = 0; k < count; ++k)
        {
            uint8_t* p = &rgba[k * 4];
            if (p[3] > 0 && p[0] == f.r8() && p[1] == f.g8() && p[2] == f.b8())
                blend(p, t);
        }
    }
    // The tint skips fully transparent pixels, as the other steps do, so nothing appears outside
    // the drawn shape.
    auto tint = look.colors.find("tint");
    if (tint != look.colors.end())
        for (size_t k = 0; k < count; ++k)
            if (rgba[k * 4 + 3] > 0)
                blend(&rgba[k * 4], tint->second);
    auto band = look.numbers.find("band");
    auto band_color = look.colors.find("band_color");
    if (band != look.numbers.end() && band_color != look.colors.end())
    {
        // The band covers the top share of the drawn part: the counter's top surface.
        int top = 0;
        // Finds the first row with a visible pixel, so empty space above the drawing does not eat
        // into the band. In a fully transparent picture top reaches height and the band gets no
        // rows.
        while (top < height)
        {
            bool any = false;
            for (int x = 0; x < width && !any; ++x)
                any = rgba[(size_t(top) * width + x) * 4 + 3] > 0;
            if (any)
                break;
            ++top;
        }
        // With height 50 and the first drawn row at 10, a band of 0.32 covers 40 * 0.32 = 12.8,
        // rounded to 13 rows: 10 to 22.
        int rows = int(std::lround((height - top) * std::clamp(band->second, 0.0, 1.0)));
        for (int y = top; y < top + rows && y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
                if (p[3] > 0)
                    blend(p, band_color->second);
            }
    }
}

std::shared_ptr<Picture> CosmeticLook::recolored(AssetCache& assets, const std::shared_ptr<Picture>& picture,
                                                 const std::optional<LookMaterial>& look)
{
    if (!picture || !look)
        return picture;
    // The painter takes its own copy of the material, so it does not depend on the caller's look
    // staying alive.
    const LookMaterial material = *look;
    return assets.recoloured(picture, material_key(material),
                             [material](std::vector<uint8_t>& rgba, int w, int h)
                             { paint(rgba, w, h, material); });
}

std::shared_ptr<const FrameSet> CosmeticLook::recolored(AssetCache& assets,
                                                        const std::shared_ptr<const FrameSet>& frames,
                                                        const std::optional<LookMaterial>& look)
{
    if (!frames || !look)
        return frames;
    const LookMaterial material = *look;
    return assets.recoloured(frames, material_key(material),
                             [material](std::vector<uint8_t>& rgba, int w, int h)
                             { paint(rgba, w, h, material); });
}

// Each slot is first traced back to its plain picture and only then recoloured; painting over the
// current picture would stack one look on another. Null slots are skipped.
void CosmeticLook::apply(AssetCache& assets, const GameContent& content, const Json& equipped,
                         const Targets& targets)
{
    Look look = for_bar(content, equipped);
    for (std::shared_ptr<Picture>* wall : targets.walls)
        if (wall)
            *wall = recolored(assets, assets.plain(*wall), look["wall"]);
    for (std::shared_ptr<Picture>* counter : targets.counters)
        if (counter)
            *counter = recolored(assets, assets.plain(*counter), look["counter"]);
    if (targets.vela)
        *targets.vela = recolored(assets, assets.plain(*targets.vela), look["vela"]);
}
