#pragma once

#include "content/Color.hpp"
#include "engine/FrameAnim.hpp"
#include "engine/Vec2.hpp"

#include <memory>

class DrawList;

// One drink, glass or coin on a counter. It keeps its lane positions at the last two ticks, so a
// drawn frame can place it between them; it is drawn from its frame set when the art has one, else
// as a plain glass in the drink's colour.
class ItemView
{
public:
    enum class Kind
    {
        DRINK,
        GLASS,
        COIN
    };

    void reset(int id, int lane, Kind kind, double x, Color liquid, std::shared_ptr<const FrameSet> frames);
    void set_catchable(bool catchable);
    // Bottom centre on the counter point, at the counter's scale there.
    void draw(DrawList& list, int layer, Vec2 point, double scale) const;

    int entity_id = -1;
    int lane = 0;
    Kind kind = Kind::DRINK;
    double prev_x = 0.0;
    double cur_x = 0.0;
    bool catchable = false;
    double self_scale = 1.0;
    Color tint{1, 1, 1, 1};
    Color liquid{1, 1, 1, 1};
    FrameAnim anim;
};
