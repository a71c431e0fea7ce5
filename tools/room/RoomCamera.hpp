#pragma once

// A pinhole camera over the bar room, in metres: X across the counters, Y up, Z from the
// bartender's end toward the door. The room art and the geometry file are both projected through
// it, which is what keeps guests on their stools and drinks on the counter tops.
class RoomCamera
{
public:
    struct V3
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };
    struct Screen
    {
        double x = 0.0;
        double y = 0.0;
        double px_per_m = 0.0; // picture pixels per metre at that depth
        bool in_front = false;
    };

    RoomCamera(V3 eye, V3 target, double focal_px, double centre_x, double centre_y);

    Screen project(V3 p) const;
    // Where the ray through a picture pixel meets the plane `axis` (0 x, 1 y, 2 z) = value; false
    // when it runs parallel or the plane lies behind the eye.
    bool hit_plane(double px, double py, int axis, double value, V3& at, double& distance) const;

private:
    V3 _eye;
    V3 _fwd;
    V3 _right;
    V3 _up;
    double _focal;
    double _cx;
    double _cy;
};
