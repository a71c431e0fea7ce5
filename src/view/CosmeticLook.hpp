#pragma once

#include "content/GameContent.hpp"
#include "content/Json.hpp"
#include "engine/AssetCache.hpp"
#include "engine/FrameSet.hpp"
#include "engine/Picture.hpp"
#include "view/LookMaterial.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

// Turns the cosmetics a player wears (bar trim, counter top, Vela's outfit) into looks for the room
// walls, the counters and the bartender. A look is applied by painting a recoloured copy of the
// picture once and keeping it in the asset cache (within its bound); a level start only swaps pictures.
class CosmeticLook
{
public:
    static constexpr double TRIM_STRENGTH = 0.22;
    static constexpr double TOP_BAND = 0.32;
    static constexpr double TOP_STRENGTH = 0.6;

    // Keys "wall", "counter" and "vela"; an empty entry means the plain picture.
    using Look = std::map<std::string, std::optional<LookMaterial>>;

    // `equipped`: cosmetic kind -> id, as the profile keeps it. The same in every bar.
    static Look for_bar(const GameContent& content, const Json& equipped);
    // From a map of colour-name swaps in stored order: the first two that change a colour.
    static std::optional<LookMaterial> hue_swap(const Json& pairs);

    // The picture with the look painted in (the same picture without a look); made once per
    // picture and look.
    static std::shared_ptr<Picture> recolored(AssetCache& assets, const std::shared_ptr<Picture>& picture,
                                              const std::optional<LookMaterial>& look);
    // A copy of the frame set whose atlases carry the look.
    static std::shared_ptr<const FrameSet> recolored(AssetCache& assets,
                                                     const std::shared_ptr<const FrameSet>& frames,
                                                     const std::optional<LookMaterial>& look);

    static void paint(std::vector<uint8_t>& rgba, int width, int height, const LookMaterial& look);

    // The drawables a look goes on, as slots holding the pictures the level shows.
    struct Targets
    {
        std::vector<std::shared_ptr<Picture>*> walls;
        std::vector<std::shared_ptr<Picture>*> counters;
        std::shared_ptr<const FrameSet>* vela = nullptr;
    };
    // Puts the look of `equipped` on the targets; a kind with nothing worn goes back to the plain
    // picture, so a look from an earlier level never lingers.
    static void apply(AssetCache& assets, const GameContent& content, const Json& equipped,
                      const Targets& targets);
};
