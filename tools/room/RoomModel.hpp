#pragma once

#include "RoomCamera.hpp"
#include "content/Json.hpp"

// The bar room in metres: where the counters, stools, bartender spots and door stand, and how a
// lane position maps to depth along a counter. The painter draws it; `geometry` writes the same
// places, projected, for the game's projection to read.
class RoomModel
{
public:
    static constexpr int LANES = 4;
    static constexpr int STOOLS = 5;
    static constexpr int TOP_POINTS = 9;
    static constexpr double LANE_X_PX = 640.0; // lane positions run 0 … 640 along a counter
    static constexpr double COUNTER_LEN_M = 12.0;
    static constexpr double LANE_SPACING_M = 2.7;
    static constexpr double COUNTER_H_M = 1.1;
    static constexpr double COUNTER_HALF_W_M = 0.38;
    static constexpr double TOP_HALF_W_M = 0.45;
    static constexpr double STOOL_OFFSET_M = 0.95;
    static constexpr double STOOL_H_M = 0.88;
    static constexpr double STOOL_R_M = 0.24;
    static constexpr double VELA_Z_M = -0.9;
    static constexpr double ROOM_LEFT_M = -7.0;
    static constexpr double ROOM_RIGHT_M = 8.0;
    static constexpr double BACK_WALL_Z_M = 14.5;
    static constexpr double CEILING_M = 4.4;
    static constexpr double DOOR_X_M = -1.6;
    static constexpr double DOOR_W_M = 1.5;
    static constexpr double DOOR_H_M = 2.5;

    RoomModel(double danger_x, double entry_x);

    const RoomCamera& camera() const { return _camera; }
    double lane_x_m(int lane) const;
    double depth_m(double lane_x) const;
    // Side 0 lies away from the camera (drawn behind the counter), side 1 toward it.
    double stool_x_m(int lane, int side) const;
    double stool_z_m(int stool) const;

    Json geometry() const;

private:
    RoomCamera _camera;
    double _danger_x;
    double _entry_x;
};
