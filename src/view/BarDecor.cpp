/*
 * Hangs the bunting picture at the playfield's top left when the level lists the cup event;
 * binding a level runs the setup again, which first drops the earlier pieces.
 */
#include "view/BarDecor.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/LevelSim.hpp"

void BarDecor::setup(const Defs::LevelDef& level)
{
    _pieces.clear();
    for (const Json& event : level.events)
        if (JsonRead::opt_string(event, "id") == ContentIds::Events::NEBULA_CUP)
        {
            if (auto bunting = _assets.picture(BUNTING))
                _pieces.push_back({bunting, {0.0, _top_y}});
            // A second cup event adds no second bunting.
            break;
        }
}

void BarDecor::bind(const GameContent&, const LevelSim& sim)
{
    setup(sim.setup.level);
}

void BarDecor::draw(DrawList& list) const
{
    for (const Piece& piece : _pieces)
        list.picture_at(LAYER, *piece.picture, piece.at);
}
