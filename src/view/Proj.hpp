#pragma once

#include "content/Json.hpp"
#include "content/PlayTuning.hpp"
#include "engine/Vec2.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Maps the simulation's flat lanes (a lane index and a position along it) onto the room picture,
// where each counter runs diagonally into the room. The geometry file is made by the room generator
// together with the room art, so the projection and the pictures cannot drift apart. Bad geometry is
// refused when it is read: after that no lookup can divide by zero or run past a list.
class Proj
{
public:
    static constexpr int LANES = PlayTuning::MAX_LANES;
    static constexpr int STOOLS = 5;
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;
    static constexpr double REF_PX_PER_M = 40.0;

    struct Spot
    {
        Vec2 p;
        double px_per_m = REF_PX_PER_M;
    };
    struct Lane
    {
        std::vector<Spot> top; // bartender's end to door's end, evenly spaced from x0 to x1
        double x0 = 0.0;
        double x1 = PlayTuning::Geometry{}.counter_end_x;
        std::array<std::array<Spot, STOOLS>, 2> stools;
        int outer = RIGHT;
        Spot vela;
    };

    // `danger_x` and `entry_x` are the tuning's `geometry` values. A refused file gives nothing and
    // one line per fault in `errors`, each naming the file and the place.
    static std::optional<Proj> load(const std::string& path, double danger_x, double entry_x,
                                    std::vector<std::string>& errors);
    static std::optional<Proj> parse(const Json& doc, const std::string& name, double danger_x,
                                     double entry_x, std::vector<std::string>& errors);
    // assets/art/generated/room/default/geometry.json
    static std::string default_path();

    Vec2 top(int lane, double x) const;
    double top_scale(int lane, double x) const;
    int stool_of(double x) const;
    Vec2 seat(int lane, int side, int stool) const;
    double seat_scale(int lane, int side, int stool) const;
    int outer_side(int lane) const;
    Vec2 vela(int lane) const;
    double vela_scale(int lane) const;
    Vec2 door() const { return _door; }
    // A flat height y within a lane, measured from the counter line, moved down by the local scale.
    Vec2 point(int lane, double x, double y) const;
    double scale(int lane) const { return top_scale(lane, 300.0); }
    // The lane under a picture point (touch), or -1.
    int lane_at(Vec2 point) const;

    const Lane& lane(int index) const;

private:
    Proj() = default;
    // Index and blend factor of x along a lane's top points.
    void along(const Lane& lane, double x, size_t& i, double& f) const;

    std::array<Lane, LANES> _lanes;
    Vec2 _door;
    double _danger_x = PlayTuning::Geometry{}.danger_x;
    double _entry_x = PlayTuning::Geometry{}.guest_entry_x;
};
