/*
 * Places counters, stools and the door in metres and projects them through one fixed camera. A
 * lane position becomes a depth, then a 3D point, then picture coordinates; geometry follows that
 * path for each lane and returns JSON. The painter calls the same placing methods, which keeps
 * picture and data in step.
 */
#include "RoomModel.hpp"

#include <cmath>

namespace
{
double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

Json spot(const RoomCamera& cam, RoomCamera::V3 at)
{
    RoomCamera::Screen s = cam.project(at);
    return Json{{"p", Json::array({round2(s.x), round2(s.y)})}, {"px_per_m", round2(s.px_per_m)}};
}
} // namespace

// The eye stands behind and to the right of the bartender's end, so the counters run up and to the
// right into the room and their right-hand sides face the player.
RoomModel::RoomModel(double danger_x, double entry_x)
    : _camera({8.5, 7.2, -8.5}, {-1.2, 0.0, 6.0}, 560.0, 330.0, 148.0), _danger_x(danger_x), _entry_x(entry_x)
{
}

double RoomModel::lane_x_m(int lane) const
{
    // Centres the four lanes on x = 0: lanes 0 to 3 stand at -4.05, -1.35, 1.35 and 4.05.
    return (lane - 1.5) * LANE_SPACING_M;
}

double RoomModel::depth_m(double lane_x) const
{
    return lane_x / LANE_X_PX * COUNTER_LEN_M;
}

double RoomModel::stool_x_m(int lane, int side) const
{
    return lane_x_m(lane) + (side == 0 ? -STOOL_OFFSET_M : STOOL_OFFSET_M);
}

double RoomModel::stool_z_m(int stool) const
{
    // Splits the stretch between the two limits into five equal parts and puts each stool
    // mid-part: with limits of 100 and 600, stool 0 lies at 150, which is 2.8125 m deep.
    double x = _danger_x + (stool + 0.5) * (_entry_x - _danger_x) / STOOLS;
    return depth_m(x);
}

Json RoomModel::geometry() const
{
    Json lanes = Json::array();
    for (int lane = 0; lane < LANES; ++lane)
    {
        Json top = Json::array();
        for (int i = 0; i < TOP_POINTS; ++i)
        {
            // Nine points 80 apart, both ends included. Perspective spaces them unevenly in the
            // picture, so each keeps its lane position beside the projected point.
            double x = LANE_X_PX * i / (TOP_POINTS - 1);
            Json point = spot(_camera, {lane_x_m(lane), COUNTER_H_M, depth_m(x)});
            point["x"] = x;
            top.push_back(point);
        }
        Json stools = Json::object();
        const char* names[2] = {"left", "right"};
        for (int side = 0; side < 2; ++side)
        {
            Json list = Json::array();
            for (int s = 0; s < STOOLS; ++s)
                list.push_back(spot(_camera, {stool_x_m(lane, side), 0.0, stool_z_m(s)}));
            stools[names[side]] = list;
        }
        lanes.push_back(Json{{"top", top},
                             {"stools", stools},
                             {"outer", "left"},
                             {"vela", spot(_camera, {lane_x_m(lane), 0.0, VELA_Z_M})}});
    }
    return Json{{"lanes", lanes}, {"door", spot(_camera, {DOOR_X_M, 0.0, BACK_WALL_Z_M - 0.2})}};
}
