/*
 * Plays a door from a strip of frames laid side by side, frame 0 closed and the last one open.
 * load() checks the strip against its description, someone_passes() starts a hold time, and
 * animate() moves the shown frame towards open while the hold lasts and back to closed afterwards.
 * Without a picture, animate() and draw() do nothing.
 */
#include "view/DoorView.hpp"

#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/TextFile.hpp"
#include "engine/AssetCache.hpp"
#include "engine/DrawList.hpp"

#include <algorithm>

bool DoorView::load(AssetCache& assets, const std::string& room_dir)
{
    // The old door goes first, so each failing return below leaves the room without one.
    clear();
    std::string json_path = room_dir + "/door.json";
    if (!TextFile::exists(json_path))
        return false;
    Json doc = JsonRead::parse(TextFile::read(json_path).value_or(""));
    int w = JsonRead::opt_int(doc, "w");
    int h = JsonRead::opt_int(doc, "h");
    int frames = JsonRead::opt_int(doc, "frames");
    auto picture = assets.picture(room_dir + "/door.png");
    // The strip must hold all frames in one row: 5 frames of width 32 need a picture at least 160
    // wide.
    if (w <= 0 || h <= 0 || frames <= 0 || !picture || picture->display_w() < w * frames ||
        picture->display_h() < h)
    {
        Log::warn(
            fmt::format("DoorView: {} does not describe its door picture; the room has no door", json_path));
        return false;
    }
    _picture = picture;
    _w = w;
    _h = h;
    _frames = frames;
    _x = JsonRead::opt_number(doc, "x");
    _y = JsonRead::opt_number(doc, "y");
    return true;
}

void DoorView::clear()
{
    _picture.reset();
    _frame = 0;
    _hold_s = 0.0;
    _step_left_s = 0.0;
}

void DoorView::animate(double frame_s)
{
    if (!_picture)
        return;
    _hold_s = std::max(0.0, _hold_s - frame_s);
    _step_left_s -= frame_s;
    if (_step_left_s > 0.0)
        return;
    // The target is chosen anew at each step, so someone passing while the door closes makes it
    // open again from the frame it has reached.
    int target = _hold_s > 0.0 ? _frames - 1 : 0;
    if (_frame != target)
    {
        // At most one frame per call, however long the call's time is, so a slow frame never makes
        // the door skip a picture.
        _frame += _frame < target ? 1 : -1;
        _step_left_s = STEP_S;
    }
}

void DoorView::draw(DrawList& list, int layer) const
{
    if (!_picture)
        return;
    list.picture(layer, *_picture,
                 {static_cast<double>(_frame * _w), 0.0, static_cast<double>(_w), static_cast<double>(_h)},
                 {_x, _y, static_cast<double>(_w), static_cast<double>(_h)});
}
