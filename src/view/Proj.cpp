/*
 * Reads the room geometry from JSON and then answers lookups that turn a lane and a flat position
 * into picture points and scales. Loading gathers faults as text and hands out a Proj only if it
 * added none, and the lookups lean on that: they divide by spans and index lists without checking
 * again. Lane, side and stool indices are clamped instead of refused. Positions along a counter go
 * through one interpolation step, on which the point, the scale and the touch test are all built.
 */
#include "view/Proj.hpp"

#include "content/JsonRead.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"
#include "view/Layout.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace
{
bool read_point(const Json& value, Vec2& out)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    // The output is written before the finite test, so a caller must not use it after a false
    // result.
    out = {value[0].get<double>(), value[1].get<double>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// A spot needs its picture point; a scale that is missing, zero or negative would make figures
// vanish or flip, so it is refused rather than guessed.
bool read_spot(const Json& obj, Proj::Spot& out, const std::string& where, std::vector<std::string>& errors)
{
    if (!obj.is_object() || !read_point(JsonRead::get(obj, "p"), out.p))
    {
        errors.push_back(fmt::format("{}: \"p\" must be a list of two numbers", where));
        return false;
    }
    const Json& scale = JsonRead::get(obj, "px_per_m");
    // The negated comparison refuses NaN as well as zero and negative numbers; the last test
    // refuses infinity.
    if (!scale.is_number() || !(scale.get<double>() > 0.0) || !std::isfinite(scale.get<double>()))
    {
        errors.push_back(fmt::format("{}: \"px_per_m\" must be a number above 0", where));
        return false;
    }
    out.px_per_m = scale.get<double>();
    return true;
}

int clamp_lane(int lane)
{
    // An index outside the range falls to the nearest lane, so -1 reads lane 0.
    return std::clamp(lane, 0, Proj::LANES - 1);
}
} // namespace

std::string Proj::default_path()
{
    return ResourceRoot::assets_dir() + "/art/generated/room/default/geometry.json";
}

std::optional<Proj> Proj::load(const std::string& path, double danger_x, double entry_x,
                               std::vector<std::string>& errors)
{
    auto text = TextFile::read(path);
    if (!text)
    {
        errors.push_back(fmt::format("{}: room geometry missing (nothing can be placed without it)", path));
        return std::nullopt;
    }
    Json doc = JsonRead::parse(*text);
    if (doc.is_discarded())
    {
        errors.push_back(fmt::format("{}: not valid JSON", path));
        return std::nullopt;
    }
    return parse(doc, path, danger_x, entry_x, errors);
}

std::optional<Proj> Proj::parse(const Json& doc, const std::string& name, double danger_x, double entry_x,
                                std::vector<std::string>& errors)
{
    // The list may already hold faults from elsewhere; only those added from here on count against
    // this geometry.
    size_t errors_before = errors.size();
    Proj proj;
    proj._danger_x = danger_x;
    proj._entry_x = entry_x;
    // This span is the divisor in stool_of, so it must not be zero. Written as a negation, the
    // test also refuses NaN.
    if (!(entry_x > danger_x))
        errors.push_back(fmt::format("{}: the door position ({}) must lie beyond the danger line ({})", name,
                                     entry_x, danger_x));

    const Json& lanes = JsonRead::get(doc, "lanes");
    // Parsing stops here because the loop below indexes the first LANES entries. Later faults are
    // collected instead, so one run reports them together. Extra lanes are ignored.
    if (!lanes.is_array() || lanes.size() < LANES)
    {
        errors.push_back(fmt::format("{}: \"lanes\" must list at least {} lanes", name, LANES));
        return std::nullopt;
    }
    for (int li = 0; li < LANES; ++li)
    {
        const Json& lane_obj = lanes[li];
        Lane& lane = proj._lanes[li];
        std::string where = fmt::format("{}: lanes[{}]", name, li);

        const Json& top = JsonRead::get(lane_obj, "top");
        if (!top.is_array() || top.size() < 2)
            errors.push_back(fmt::format("{}.top needs at least two points", where));
        else
        {
            for (size_t i = 0; i < top.size(); ++i)
            {
                Spot spot;
                // A refused point is left out, which shortens the list, but its error already
                // ensures that this Proj is never returned.
                if (read_spot(top[i], spot, fmt::format("{}.top[{}]", where, i), errors))
                    lane.top.push_back(spot);
            }
            const Json& x0 = JsonRead::get(top.front(), "x");
            const Json& x1 = JsonRead::get(top.back(), "x");
            // Only the two ends need an x, since the points between are taken as evenly spaced.
            // Equal ends are refused because along divides by their difference; x may run either
            // way.
            if (!x0.is_number() || !x1.is_number())
                errors.push_back(fmt::format("{}.top: the first and last points need an \"x\"", where));
            else if (x0.get<double>() == x1.get<double>())
                errors.push_back(
                    fmt::format("{}.top: the first and last points share x = {}", where, x0.get<double>()));
            else
            {
                lane.x0 = x0.get<double>();
                lane.x1 = x1.get<double>();
            }
        }

        const Json& stools = JsonRead::get(lane_obj, "stools");
        const char* side_names[2] = {"left", "right"};
        for (int side = 0; side < 2; ++side)
        {
            const Json& list = JsonRead::get(stools, side_names[side]);
            if (!list.is_array() || list.size() < STOOLS)
            {
                errors.push_back(
                    fmt::format("{}.stools.{} needs {} stools", where, side_names[side], STOOLS));
                continue;
            }
            for (int s = 0; s < STOOLS; ++s)
                read_spot(list[s], lane.stools[side][s],
                          fmt::format("{}.stools.{}[{}]", where, side_names[side], s), errors);
        }

        std::string outer = JsonRead::opt_string(lane_obj, "outer");
        if (outer == "left")
            lane.outer = LEFT;
        else if (outer == "right")
            lane.outer = RIGHT;
        else
            errors.push_back(fmt::format("{}.outer must be \"left\" or \"right\"", where));

        read_spot(JsonRead::get(lane_obj, "vela"), lane.vela, where + ".vela", errors);
    }
    if (!read_point(JsonRead::get(JsonRead::get(doc, "door"), "p"), proj._door))
        errors.push_back(fmt::format("{}: door.p must be a list of two numbers", name));

    // A half-filled Proj must not get out: the lookups would find short lists or default spots in
    // it.
    if (errors.size() != errors_before)
        return std::nullopt;
    return proj;
}

const Proj::Lane& Proj::lane(int index) const
{
    return _lanes[clamp_lane(index)];
}

void Proj::along(const Lane& lane, double x, size_t& i, double& f) const
{
    size_t n = lane.top.size();
    // Turns x into a position counted in points, held to the ends of the counter. With five points
    // from 0 to 640, x = 400 gives 0.625 * 4 = 2.5, so i is 2 and f is 0.5.
    double t = std::clamp((x - lane.x0) / (lane.x1 - lane.x0), 0.0, 1.0) * static_cast<double>(n - 1);
    // At the far end t equals n - 1; capping i at n - 2 gives f = 1 there and keeps i + 1 inside
    // the list. It needs the two points that parse demands.
    i = std::min(static_cast<size_t>(t), n - 2);
    f = t - static_cast<double>(i);
}

Vec2 Proj::top(int lane_index, double x) const
{
    const Lane& l = lane(lane_index);
    size_t i = 0;
    double f = 0.0;
    along(l, x, i, f);
    return Vec2::lerp(l.top[i].p, l.top[i + 1].p, f);
}

double Proj::top_scale(int lane_index, double x) const
{
    const Lane& l = lane(lane_index);
    size_t i = 0;
    double f = 0.0;
    along(l, x, i, f);
    // The blend is relative to the reference scale: 30 and 20 pixels per metre at f = 0.5 give 25
    // / 40 = 0.625.
    return (l.top[i].px_per_m + (l.top[i + 1].px_per_m - l.top[i].px_per_m) * f) / REF_PX_PER_M;
}

int Proj::stool_of(double x) const
{
    // Splits the stretch from danger line to door into equal parts, with stool 0 at the danger
    // line. From 100 to 600, x = 350 gives 2.5 and so stool 2.
    double stool = std::floor((x - _danger_x) / (_entry_x - _danger_x) * STOOLS);
    if (!(stool >= 0.0))
        return 0;
    // The limit is applied before the cast, because converting a double too large for int is
    // undefined. At the door itself the result would be 5, which becomes 4.
    return static_cast<int>(std::min(stool, static_cast<double>(STOOLS - 1)));
}

Vec2 Proj::seat(int lane_index, int side, int stool) const
{
    return lane(lane_index).stools[std::clamp(side, 0, 1)][std::clamp(stool, 0, STOOLS - 1)].p;
}

double Proj::seat_scale(int lane_index, int side, int stool) const
{
    return lane(lane_index).stools[std::clamp(side, 0, 1)][std::clamp(stool, 0, STOOLS - 1)].px_per_m /
           REF_PX_PER_M;
}

int Proj::outer_side(int lane_index) const
{
    return lane(lane_index).outer;
}

Vec2 Proj::vela(int lane_index) const
{
    return lane(lane_index).vela.p;
}

double Proj::vela_scale(int lane_index) const
{
    return lane(lane_index).vela.px_per_m / REF_PX_PER_M;
}

Vec2 Proj::point(int lane_index, double x, double y) const
{
    Vec2 p = top(lane_index, x);
    // Heights are offsets from the counter line: 20 below it at a scale of 0.5 moves the point
    // down by 10.
    return {p.x, p.y + (y - Layout::COUNTER_Y) * top_scale(lane_index, x)};
}

int Proj::lane_at(Vec2 point) const
{
    int best = -1;
    double best_d = 0.0;
    for (int lane_index = 0; lane_index < LANES; ++lane_index)
    {
        Vec2 near = top(lane_index, 0.0);
        Vec2 far = top(lane_index, Layout::PLAYFIELD_W);
        // Treats the counter as a straight line and finds how far along it the touch's height
        // lies; a level line has no such fraction, so its near end is used. From (100, 300) to
        // (300, 100), a touch at (230, 200) gives t = 0.5 and a sideways distance of 30.
        double t = far.y == near.y ? 0.0 : std::clamp((point.y - near.y) / (far.y - near.y), 0.0, 1.0);
        double d = std::abs(point.x - Vec2::lerp(near, far, t).x);
        if (best < 0 || d < best_d)
        {
            best = lane_index;
            best_d = d;
        }
    }
    // The reach is measured from the first two lanes at their near ends: 100 apart, a touch up to
    // 60 from the closest lane counts. Touches more than 30 above the far end of lane 0 give -1,
    // which keeps the upper part of the picture from selecting a lane.
    double spacing = std::abs(top(1, 0.0).x - top(0, 0.0).x);
    if (best_d <= 0.6 * spacing && point.y >= top(0, Layout::PLAYFIELD_W).y - 30.0)
        return best;
    return -1;
}
