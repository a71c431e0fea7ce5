#pragma once

#include "PixelCanvas.hpp"
#include "RoomModel.hpp"
#include "RoomTheme.hpp"
#include "content/Json.hpp"

#include <vector>

// Paints one bar's room from the model: the room itself (walls, floor, shelves, the stools behind
// the counters, the lamps), one picture per counter with the stools in front of it, the foreground, and the
// door's frames. Pictures are 640 x 360, the playfield's size, drawn at display size.
class RoomPainter
{
public:
    static constexpr int W = 640;
    static constexpr int H = 360;
    static constexpr int DOOR_FRAMES = 4;
    static constexpr double LAMP_Z_M = 13.4;
    static constexpr double LAMP_H_M = 3.1;

    RoomPainter(const RoomModel& model, const RoomTheme& theme);

    PixelCanvas room() const;
    PixelCanvas counter(int lane) const;
    PixelCanvas front() const;
    // The door frames side by side, and the description that goes with them (w, h, frames, x, y).
    PixelCanvas door(Json& description) const;

private:
    using V3 = RoomCamera::V3;
    PixelCanvas::P at(V3 p) const;
    std::vector<PixelCanvas::P> quad(V3 a, V3 b, V3 c, V3 d) const;
    void shell(PixelCanvas& c) const;
    void back_wall_fittings(PixelCanvas& c) const;
    void windows(PixelCanvas& c) const;
    void stool(PixelCanvas& c, int lane, int side, int stool) const;
    void counter_body(PixelCanvas& c, int lane) const;
    void taps(PixelCanvas& c, int lane) const;
    void walkway(PixelCanvas& c) const;
    void lamps(PixelCanvas& c) const;

    const RoomModel& _model;
    RoomTheme _theme;
};
