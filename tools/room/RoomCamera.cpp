/*
 * Turns room points into picture pixels, and picture pixels back into rays that meet a plane. The
 * constructor builds three perpendicular unit axes once; project and hit_plane share them, the
 * focal length and the centre, so each undoes the other.
 */
#include "RoomCamera.hpp"

#include <cmath>

namespace
{
using V3 = RoomCamera::V3;
V3 sub(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 cross(V3 a, V3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
V3 unit(V3 a)
{
    double l = std::sqrt(dot(a, a));
    return {a.x / l, a.y / l, a.z / l};
}
double axis_of(V3 v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
} // namespace

RoomCamera::RoomCamera(V3 eye, V3 target, double focal_px, double centre_x, double centre_y)
    : _eye(eye), _focal(focal_px), _cx(centre_x), _cy(centre_y)
{
    _fwd = unit(sub(target, eye));
    // World up crossed with the view gives a level right axis. A view straight up or down would
    // leave a zero vector, which unit cannot scale.
    _right = unit(cross({0.0, 1.0, 0.0}, _fwd));
    _up = cross(_fwd, _right);
}

RoomCamera::Screen RoomCamera::project(V3 p) const
{
    V3 d = sub(p, _eye);
    double depth = dot(d, _fwd);
    // A point level with or behind the eye gives the default Screen, with in_front false.
    if (depth <= 1e-6)
        return {};
    return {_cx + _focal * dot(d, _right) / depth, _cy - _focal * dot(d, _up) / depth, _focal / depth, true};
}

bool RoomCamera::hit_plane(double px, double py, int axis, double value, V3& at, double& distance) const
{
    double sx = (px - _cx) / _focal;
    double sy = -(py - _cy) / _focal;
    // Unit length makes t below a distance in metres, so hits on different planes can be compared.
    V3 dir = unit({_fwd.x + _right.x * sx + _up.x * sy, _fwd.y + _right.y * sx + _up.y * sy,
                   _fwd.z + _right.z * sx + _up.z * sy});
    double d = axis_of(dir, axis);
    if (std::abs(d) < 1e-9)
        return false;
    double t = (value - axis_of(_eye, axis)) / d;
    if (t <= 0.0)
        return false;
    at = {_eye.x + dir.x * t, _eye.y + dir.y * t, _eye.z + dir.z * t};
    distance = t;
    return true;
}
