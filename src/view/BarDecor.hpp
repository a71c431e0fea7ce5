#pragma once

#include "content/Defs.hpp"
#include "engine/AssetCache.hpp"
#include "engine/DrawList.hpp"
#include "engine/Picture.hpp"
#include "view/GameView.hpp"
#include "view/Layout.hpp"
#include "view/ViewPart.hpp"

#include <memory>
#include <vector>

// Decoration a level's events call for, hung in front of the room and behind the counters: the
// cup bunting on nights of the cup match. One per game view, set up again for every level.
class BarDecor : public ViewPart
{
public:
    // The room's layer: a part draws after the room picture, so the decoration lands on it.
    static constexpr int LAYER = GameView::LAYER_ROOM;
    static constexpr const char* BUNTING = "assets/art/generated/ui/nebula_cup_bunting.png";

    // `top_y`: where the playfield below the HUD strip begins.
    explicit BarDecor(AssetCache& assets, double top_y = Layout::HUD_H) : _assets(assets), _top_y(top_y) {}

    void setup(const Defs::LevelDef& level);
    void bind(const GameContent&, const LevelSim& sim) override;
    void draw(DrawList& list) const override;

    size_t pieces() const { return _pieces.size(); }

private:
    struct Piece
    {
        std::shared_ptr<Picture> picture;
        Vec2 at;
    };
    AssetCache& _assets;
    double _top_y;
    std::vector<Piece> _pieces;
};
