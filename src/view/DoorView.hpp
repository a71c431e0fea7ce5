#pragma once

#include "engine/Picture.hpp"

#include <memory>
#include <string>

class AssetCache;
class DrawList;

// The room's door: it swings open when someone passes and closes again a little later, one frame
// at a time. A room without a door description simply has none.
class DoorView
{
public:
    static constexpr double HOLD_S = 0.9;
    static constexpr double STEP_S = 0.07;

    // Reads "door.png" and "door.json" from the room directory; false (and no door) without them.
    bool load(AssetCache& assets, const std::string& room_dir);
    void clear();
    void someone_passes() { _hold_s = HOLD_S; }
    void animate(double frame_s);
    void draw(DrawList& list, int layer) const;

    bool present() const { return _picture != nullptr; }
    int frame() const { return _frame; }

private:
    std::shared_ptr<Picture> _picture;
    int _w = 0;
    int _h = 0;
    int _frames = 0;
    double _x = 0.0;
    double _y = 0.0;
    int _frame = 0;
    double _hold_s = 0.0;
    double _step_left_s = 0.0;
};
