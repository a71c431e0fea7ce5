/*
 * Paints the bar room as full-size layers plus a strip of door frames, with places from the model
 * and colours from the theme. Room points go through the model's camera to picture coordinates,
 * and PixelCanvas fills the shapes between them. Only shell compares distances; elsewhere far
 * things must be drawn before near ones. room gives the opaque backdrop with the far-side stools,
 * and counter gives one lane with its near-side stools on a transparent ground.
 */
#include "RoomPainter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
using Ink = PixelCanvas::Ink;

// Small fixed hash for the generator's scattered details (bottles, stars), so every run paints
// the same pixels.
uint32_t hash3(int a, int b, int c)
{
    // Unsigned arithmetic wraps by definition, so overflow here is harmless and repeatable. The
    // shift folds high bits into the low ones that the callers' % reads, and the order of the
    // arguments matters.
    uint32_t h = 2166136261u;
    for (int v : {a, b, c})
    {
        h ^= static_cast<uint32_t>(v);
        h *= 16777619u;
        h ^= h >> 13;
    }
    return h;
}
} // namespace

RoomPainter::RoomPainter(const RoomModel& model, const RoomTheme& theme) : _model(model), _theme(theme) {}

// Drops the in_front flag: a point behind the eye comes back as 0, 0 and would drag a shape to the
// picture's corner, so callers must pass points ahead of the camera.
PixelCanvas::P RoomPainter::at(V3 p) const
{
    RoomCamera::Screen s = _model.camera().project(p);
    return {s.x, s.y};
}

// The corners must go round the outline in order; swapping two gives a crossed shape that fills as
// two triangles.
std::vector<PixelCanvas::P> RoomPainter::quad(V3 a, V3 b, V3 c, V3 d) const
{
    return {at(a), at(b), at(c), at(d)};
}

void RoomPainter::shell(PixelCanvas& c) const
{
    // Each pixel looks for the nearest room surface along its ray: floor, left wall, back wall. The
    // eye stands above and outside the room (a cut-away view), so ceiling and right wall are left out.
    const RoomCamera& cam = _model.camera();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            double best = 1e9;
            int surface = -1;
            V3 hit;
            struct Plane
            {
                int axis;
                double value;
            };
            // The index serves as the surface number below: 0 floor, 1 left wall, 2 back wall.
            const Plane planes[] = {{1, 0.0}, {0, RoomModel::ROOM_LEFT_M}, {2, RoomModel::BACK_WALL_Z_M}};
            for (int i = 0; i < 3; ++i)
            {
                V3 p;
                double d = 0.0;
                if (!cam.hit_plane(x + 0.5, y + 0.5, planes[i].axis, planes[i].value, p, d) || d >= best)
                    continue;
                // A hit computed on a wall can land a rounding error outside it, such as x =
                // -7.0000000001 on the left wall; without the slack, specks of ceiling colour
                // could show. The test sets no near limit on z, so floor and left wall run on
                // toward the viewer.
                const double eps = 1e-6;
                bool inside = p.x >= RoomModel::ROOM_LEFT_M - eps && p.x <= RoomModel::ROOM_RIGHT_M + eps &&
                              p.y >= -eps && p.y <= RoomModel::CEILING_M + eps &&
                              p.z <= RoomModel::BACK_WALL_Z_M + eps;
                if (!inside)
                    continue;
                best = d;
                surface = i;
                hit = p;
            }
            // Light falls off toward the back of the room.
            double fade = std::clamp((hit.z - 2.0) / 16.0, 0.0, 0.8);
            // Stays the ink when no surface was hit; hit is then still the origin and fade is 0.
            // On the surfaces fade grows with depth, from 0.5 at z = 10 to about 0.78 at the back
            // wall.
            Ink ink = PixelCanvas::solid(_theme.ceiling);
            if (surface == 0)
            {
                bool alt = false;
                bool seam = false;
                if (_theme.floor == RoomTheme::Floor::PLANKS)
                {
                    double plank = hit.x / 0.5;
                    double row = std::floor(plank);
                    // Staggers the end joints from row to row: row 1 shifts by 1.7 m, row 2 by 3.4
                    // mod 3 = 0.4 m.
                    double shift = std::fmod(std::abs(row) * 1.7, 3.0);
                    alt = static_cast<int>(row) % 2 == 0;
                    // Seams are 3 cm along a board's edge and 5 cm at its end. Adding 30, a
                    // multiple of the 3 m board length, keeps fmod's argument positive for z down
                    // to -30 without moving the joints.
                    seam = plank - row < 0.06 || std::fmod(hit.z + shift + 30.0, 3.0) < 0.05;
                }
                else
                {
                    // floor rather than a plain cast keeps the tiles beside zero at full width: x
                    // = -0.5 belongs to tile -1, where truncation would give 0.
                    int cx = static_cast<int>(std::floor(hit.x / 1.2));
                    int cz = static_cast<int>(std::floor(hit.z / 1.2));
                    alt = ((cx + cz) & 1) != 0;
                }
                // At the back the amount slightly passes 1 (0.25 + 0.78), which mix clamps to pure
                // floor_b.
                ink = alt ? PixelCanvas::mix(_theme.floor_a, _theme.floor_b, 0.25 + fade)
                          : PixelCanvas::mix(_theme.floor_b, _theme.ceiling, fade * 0.8);
                if (seam)
                    ink = PixelCanvas::solid(_theme.floor_b);
            }
            else if (surface > 0)
            {
                // The back wall runs along x and the left wall along z, so one pattern serves
                // both. The 40 added below keeps fmod's argument positive.
                double along = surface == 2 ? hit.x : hit.z;
                if (hit.y < 1.0)
                    ink = PixelCanvas::mix(_theme.wainscot, _theme.wall_dark,
                                           std::fmod(along + 40.0, 1.2) < 0.08 ? 1.0 : fade * 0.6);
                else if (hit.y < 1.12)
                    ink = PixelCanvas::solid(_theme.trim);
                else
                {
                    // Soft vertical bands on the wall paper, darker toward the ceiling.
                    double band = std::fmod(along + 40.0, 0.9) < 0.45 ? 0.15 : 0.3;
                    ink = PixelCanvas::mix(_theme.wall, _theme.wall_dark,
                                           band + (hit.y - 1.1) / 5.0 + fade * 0.5);
                }
            }
            c.plot(x, y, ink);
        }
}

void RoomPainter::back_wall_fittings(PixelCanvas& c) const
{
    const double z = RoomModel::BACK_WALL_Z_M - 0.01;
    // The doorway: dark frame, warm light beyond (the door's leaf is its own animated picture).
    double dx0 = RoomModel::DOOR_X_M - RoomModel::DOOR_W_M / 2.0;
    double dx1 = RoomModel::DOOR_X_M + RoomModel::DOOR_W_M / 2.0;
    // The frame is a full rectangle 15 cm larger at the sides and top; the bright opening painted
    // over it leaves just that border.
    c.fill_polygon(quad({dx0 - 0.15, 0, z}, {dx1 + 0.15, 0, z}, {dx1 + 0.15, RoomModel::DOOR_H_M + 0.15, z},
                        {dx0 - 0.15, RoomModel::DOOR_H_M + 0.15, z}),
                   PixelCanvas::solid(_theme.trim));
    c.fill_polygon(
        quad({dx0, 0, z}, {dx1, 0, z}, {dx1, RoomModel::DOOR_H_M, z}, {dx0, RoomModel::DOOR_H_M, z}),
        PixelCanvas::mix("amber_3", "amber_2", 0.5));

    // Shelves of bottles on both sides of the door.
    for (int shelf = 0; shelf < 2; ++shelf)
    {
        double y = 1.7 + shelf * 0.75;
        for (int part = 0; part < 2; ++part)
        {
            double x0 = part == 0 ? RoomModel::ROOM_LEFT_M + 0.6 : dx1 + 0.6;
            double x1 = part == 0 ? dx0 - 0.6 : RoomModel::ROOM_RIGHT_M - 0.6;
            // Whole bottles only, one per 0.32 m: the left part is 3.45 m long and takes 10, the
            // right is 7.65 m and takes 23.
            int count = static_cast<int>((x1 - x0) / 0.32);
            for (int i = 0; i < count; ++i)
            {
                uint32_t h = hash3(shelf, part, i);
                static const char* glass[] = {"turquoise_1", "coral_1", "amber_1", "green", "violet", "cyan"};
                const char* colour = glass[h % 6];
                double bx = x0 + 0.16 + i * 0.32;
                // Takes other hash bits than the colour, so the two vary apart. Heights are 0.34,
                // 0.42 or 0.50 m; the tallest on the lower shelf ends at 2.2 m, below the upper
                // board's underside at 2.39 m.
                double bh = 0.34 + (h >> 8) % 3 * 0.08;
                c.fill_polygon(quad({bx - 0.07, y, z}, {bx + 0.07, y, z}, {bx + 0.07, y + bh * 0.7, z},
                                    {bx - 0.07, y + bh * 0.7, z}),
                               PixelCanvas::solid(colour));
                c.line(at({bx, y + bh * 0.7, z}), at({bx, y + bh, z}), PixelCanvas::solid(colour), 1.0);
                c.plot(static_cast<int>(at({bx - 0.03, y + bh * 0.5, z}).x),
                       static_cast<int>(at({bx - 0.03, y + bh * 0.5, z}).y), PixelCanvas::solid("neutral_4"));
            }
            c.fill_polygon(quad({x0, y - 0.06, z}, {x1, y - 0.06, z}, {x1, y, z}, {x0, y, z}),
                           PixelCanvas::solid(_theme.trim));
        }
    }

    // A neon cocktail glass over the door.
    double ny = RoomModel::DOOR_H_M + 0.6;
    double nx = RoomModel::DOOR_X_M;
    Ink neon = PixelCanvas::solid(_theme.neon);
    // Rim at 3.9 m, sides meeting at 3.4 m, then the stem down to a foot at 3.1 m.
    c.line(at({nx - 0.5, ny + 0.8, z}), at({nx + 0.5, ny + 0.8, z}), neon, 1.5);
    c.line(at({nx - 0.5, ny + 0.8, z}), at({nx, ny + 0.3, z}), neon, 1.5);
    c.line(at({nx + 0.5, ny + 0.8, z}), at({nx, ny + 0.3, z}), neon, 1.5);
    c.line(at({nx, ny + 0.3, z}), at({nx, ny, z}), neon, 1.5);
    c.line(at({nx - 0.25, ny, z}), at({nx + 0.25, ny, z}), neon, 1.5);
    c.fill_ellipse(at({nx + 0.3, ny + 0.95, z}), 2.0, 2.0, PixelCanvas::solid(_theme.neon_2));
}

// Decorates the left wall, 1 cm inside it, with the one kind the theme picks; NONE leaves the wall
// as shell painted it. It must run after shell.
void RoomPainter::windows(PixelCanvas& c) const
{
    const double x = RoomModel::ROOM_LEFT_M + 0.01;
    switch (_theme.windows)
    {
    case RoomTheme::Windows::NONE:
        break;
    case RoomTheme::Windows::PORTHOLES:
        for (int i = 0; i < 4; ++i)
        {
            double z = 1.5 + i * 3.2;
            RoomCamera::Screen s = _model.camera().project({x, 2.2, z});
            double r = 0.45 * s.px_per_m;
            // The wall is seen at a slant, so a round opening is drawn about half as wide as it is
            // high.
            c.fill_ellipse({s.x, s.y}, r * 0.55, r, PixelCanvas::solid(_theme.trim));
            c.fill_ellipse({s.x, s.y}, r * 0.45, r * 0.82, PixelCanvas::mix("turquoise_1", "cyan", 0.4));
            c.fill_ellipse({s.x + r * 0.1, s.y + r * 0.35}, r * 0.38, r * 0.3,
                           PixelCanvas::solid("turquoise_0"));
        }
        break;
    case RoomTheme::Windows::STARS:
        for (int i = 0; i < 3; ++i)
        {
            double z0 = 1.0 + i * 4.3;
            double z1 = z0 + 3.0;
            c.fill_polygon(quad({x, 1.5, z0}, {x, 1.5, z1}, {x, 3.6, z1}, {x, 3.6, z0}),
                           PixelCanvas::solid(_theme.trim));
            c.fill_polygon(
                quad({x, 1.6, z0 + 0.1}, {x, 1.6, z1 - 0.1}, {x, 3.5, z1 - 0.1}, {x, 3.5, z0 + 0.1}),
                PixelCanvas::mix("ink", "indigo_1", 0.3));
            for (int s = 0; s < 14; ++s)
            {
                uint32_t h = hash3(i, s, 7);
                // Different hash bits set the place along the wall and the height. Stars stay 0.2
                // m inside the ends and between 1.7 and 3.4 m high, clear of the frame.
                double sz = z0 + 0.2 + (h % 1000) / 1000.0 * (z1 - z0 - 0.4);
                double sy = 1.7 + ((h >> 10) % 1000) / 1000.0 * 1.7;
                PixelCanvas::P p = at({x, sy, sz});
                c.plot(static_cast<int>(p.x), static_cast<int>(p.y),
                       PixelCanvas::solid(s % 4 == 0 ? "amber_3" : "neutral_4"));
            }
        }
        break;
    case RoomTheme::Windows::PENNANTS:
        for (int i = 0; i < 9; ++i)
        {
            double z0 = 0.5 + i * 1.5;
            const char* colour = i % 2 == 0 ? "magenta" : "cyan";
            c.fill_polygon({at({x, 3.4, z0}), at({x, 3.4, z0 + 1.1}), at({x, 2.5, z0 + 0.55})},
                           PixelCanvas::solid(colour));
        }
        c.line(at({x, 3.42, 0.3}), at({x, 3.42, 14.0}), PixelCanvas::solid(_theme.trim), 1.0);
        break;
    case RoomTheme::Windows::CURTAINS:
        for (int i = 0; i < 26; ++i)
        {
            double z0 = i * 0.55;
            // Strips 0.3 m wide every 0.55 m leave wall showing between them. The last ends at
            // 14.05 m, short of the back wall, and they start at 1.12 m, where shell's trim stops.
            c.fill_polygon(quad({x, 1.12, z0}, {x, 1.12, z0 + 0.3}, {x, 4.3, z0 + 0.3}, {x, 4.3, z0}),
                           PixelCanvas::mix("coral_1", "coral_0", 0.35 + (z0 / 30.0)));
        }
        break;
    }
}

// Foot and seat are projected separately, since perspective moves and scales them differently;
// sizes in metres are multiplied by the seat's px_per_m. Parts are drawn from the floor up, so the
// seat covers the top of the post.
void RoomPainter::stool(PixelCanvas& c, int lane, int side, int stool_index) const
{
    double sx = _model.stool_x_m(lane, side);
    double sz = _model.stool_z_m(stool_index);
    RoomCamera::Screen floor = _model.camera().project({sx, 0.0, sz});
    RoomCamera::Screen seat = _model.camera().project({sx, RoomModel::STOOL_H_M, sz});
    double r = RoomModel::STOOL_R_M * seat.px_per_m;
    double width = std::max(1.0, 0.07 * seat.px_per_m);
    c.fill_ellipse({floor.x, floor.y}, r * 0.8, r * 0.3, PixelCanvas::mix(_theme.floor_b, "ink", 0.5));
    c.line({floor.x, floor.y}, {seat.x, seat.y}, PixelCanvas::solid(_theme.stool_post), width);
    c.line({floor.x - r * 0.5, floor.y - 0.3 * seat.px_per_m},
           {floor.x + r * 0.5, floor.y - 0.3 * seat.px_per_m}, PixelCanvas::solid(_theme.stool_post), 1.0);
    // This dark copy sits slightly lower than the cushion; the rim the cushion leaves uncovered
    // reads as its thickness.
    c.fill_ellipse({seat.x, seat.y + r * 0.22}, r, r * 0.42, PixelCanvas::solid(_theme.counter_dark));
    c.fill_ellipse({seat.x, seat.y}, r, r * 0.42, PixelCanvas::solid(_theme.stool_seat));
}

// The eye is above and to the right of each counter, so the left side and far end are not drawn.
// The top overhangs the body by 7 cm a side (0.45 against 0.38) and is 8 cm thick.
void RoomPainter::counter_body(PixelCanvas& c, int lane) const
{
    double x = _model.lane_x_m(lane);
    double h = RoomModel::COUNTER_H_M;
    double len = RoomModel::COUNTER_LEN_M;
    double bw = RoomModel::COUNTER_HALF_W_M;
    double tw = RoomModel::TOP_HALF_W_M;
    // Shadow on the floor, the side facing the player, the near end, then the top.
    c.fill_polygon(quad({x - bw, 0, 0}, {x + bw + 0.35, 0, 0}, {x + bw + 0.35, 0, len}, {x - bw, 0, len}),
                   PixelCanvas::mix(_theme.floor_b, "ink", 0.6));
    c.fill_polygon(quad({x + bw, 0, 0}, {x + bw, 0, len}, {x + bw, h, len}, {x + bw, h, 0}),
                   PixelCanvas::mix(_theme.counter_side, _theme.counter_dark, 0.3));
    // Upright lines at 1.0, 2.5 and so on to 11.5 m, eight in all.
    for (double z = 1.0; z < len; z += 1.5)
        c.line(at({x + bw, 0.08, z}), at({x + bw, h - 0.12, z}), PixelCanvas::solid(_theme.counter_dark),
               1.0);
    c.line(at({x + bw + 0.12, 0.22, 0}), at({x + bw + 0.12, 0.22, len}), PixelCanvas::solid(_theme.trim),
           1.0);
    c.fill_polygon(quad({x - bw, 0, 0}, {x + bw, 0, 0}, {x + bw, h, 0}, {x - bw, h, 0}),
                   PixelCanvas::solid(_theme.counter_dark));
    // The top's outline, 8 cm lower: once the top is painted over it, a dark strip remains at the
    // near end as the slab's front edge.
    c.fill_polygon(
        quad({x - tw, h - 0.08, 0}, {x + tw, h - 0.08, 0}, {x + tw, h - 0.08, len}, {x - tw, h - 0.08, len}),
        PixelCanvas::solid(_theme.counter_dark));
    c.fill_polygon(quad({x + tw, h - 0.08, 0}, {x + tw, h - 0.08, len}, {x + tw, h, len}, {x + tw, h, 0}),
                   PixelCanvas::solid(_theme.counter_side));
    c.fill_polygon(quad({x - tw, h, 0}, {x + tw, h, 0}, {x + tw, h, len}, {x - tw, h, len}),
                   PixelCanvas::mix(_theme.counter_top, _theme.counter_side, 0.2));
    // The polished track the drinks slide along.
    c.line(at({x, h, 0.1}), at({x, h, len - 0.1}), PixelCanvas::solid(_theme.counter_hi), 1.0);
    // Comes last because the tower stands on the finished top.
    taps(c, lane);
}

void RoomPainter::taps(PixelCanvas& c, int lane) const
{
    // A tap tower at the bartender's end, beside the track, with one handle per drink colour.
    double x = _model.lane_x_m(lane) - 0.3;
    double h = RoomModel::COUNTER_H_M;
    double z = 0.25;
    RoomCamera::Screen foot = _model.camera().project({x, h, z});
    RoomCamera::Screen top = _model.camera().project({x, h + 0.45, z});
    // The minimum sizes here and below keep the tower and knobs visible where perspective makes
    // them very small.
    double w = std::max(2.0, 0.07 * foot.px_per_m);
    c.line({foot.x, foot.y}, {top.x, top.y}, PixelCanvas::solid(_theme.trim), w);
    c.line({top.x - 0.18 * top.px_per_m, top.y}, {top.x + 0.18 * top.px_per_m, top.y},
           PixelCanvas::solid(_theme.trim), std::max(1.0, w * 0.7));
    const char* handles[] = {"amber_2", "turquoise_2", "coral_2"};
    for (int i = 0; i < 3; ++i)
    {
        // Handles sit at -0.14, 0 and 0.14 m from the tower, within the crossbar's reach of 0.18
        // m.
        double hx = top.x + (i - 1) * 0.14 * top.px_per_m;
        c.line({hx, top.y}, {hx, top.y - 0.16 * top.px_per_m}, PixelCanvas::solid("ink"), 1.0);
        c.fill_ellipse({hx, top.y - 0.17 * top.px_per_m}, std::max(1.0, 0.04 * top.px_per_m),
                       std::max(1.0, 0.05 * top.px_per_m), PixelCanvas::solid(handles[i]));
    }
}

void RoomPainter::walkway(PixelCanvas& c) const
{
    // The boards she walks along between the counters' ends, worn into a runner.
    double x0 = _model.lane_x_m(0) - 1.0;
    // The runner reaches 1 m past the outer lanes, from -5.05 to 5.05 m. In depth it spans -1.5 to
    // -0.35 m, so it stops short of the counters, which begin at 0.
    double x1 = _model.lane_x_m(RoomModel::LANES - 1) + 1.0;
    double z0 = RoomModel::VELA_Z_M - 0.6;
    double z1 = RoomModel::VELA_Z_M + 0.55;
    c.fill_polygon(quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}),
                   PixelCanvas::solid(_theme.wall_dark));
    c.fill_polygon(quad({x0 + 0.1, 0, z0 + 0.1}, {x1 - 0.1, 0, z0 + 0.1}, {x1 - 0.1, 0, z1 - 0.1},
                        {x0 + 0.1, 0, z1 - 0.1}),
                   PixelCanvas::mix(_theme.wainscot, _theme.wall_dark, 0.35));
    for (double x = x0 + 0.6; x < x1 - 0.3; x += 0.6)
        c.line(at({x, 0, z0 + 0.1}), at({x, 0, z1 - 0.1}), PixelCanvas::solid(_theme.wall_dark), 1.0);
}

PixelCanvas RoomPainter::room() const
{
    PixelCanvas c(W, H);
    // Must come first: it plots every pixel and would wipe out anything already drawn.
    shell(c);
    back_wall_fittings(c);
    windows(c);
    lamps(c);
    walkway(c);
    // Stools on the far side of each counter are part of the room; the counter covers them.
    for (int lane = 0; lane < RoomModel::LANES; ++lane)
        for (int s = RoomModel::STOOLS - 1; s >= 0; --s)
            stool(c, lane, 0, s);
    return c;
}

PixelCanvas RoomPainter::counter(int lane) const
{
    PixelCanvas c(W, H);
    counter_body(c, lane);
    // These stools stand in front of the counter's visible side, so they follow the body. With
    // _entry_x above _danger_x, higher numbers lie deeper in the room, and counting down lets
    // nearer stools overlap farther ones.
    for (int s = RoomModel::STOOLS - 1; s >= 0; --s)
        stool(c, lane, 1, s);
    return c;
}

PixelCanvas RoomPainter::front() const
{
    // Nothing of the room stands between the player and the guests: the lamps hang at the back.
    return PixelCanvas(W, H);
}

void RoomPainter::lamps(PixelCanvas& c) const
{
    // Lamps hang above each counter's door end, behind every guest and high enough that no guest
    // walking in and no order bubble reaches them on screen.
    const double z = LAMP_Z_M;
    for (int lane = 0; lane < RoomModel::LANES; ++lane)
    {
        double x = _model.lane_x_m(lane);
        RoomCamera::Screen top = _model.camera().project({x, RoomModel::CEILING_M, z});
        RoomCamera::Screen lamp = _model.camera().project({x, LAMP_H_M, z});
        // If the ceiling point projects above the picture, the cord starts at the top edge
        // instead.
        c.line({top.x, std::max(0.0, top.y)}, {lamp.x, lamp.y}, PixelCanvas::solid("ink"), 1.0);
        double r = 0.3 * lamp.px_per_m;
        // The shade widens from 0.35 r to r over a height of 0.8 r, and the bright ellipse fills
        // its open bottom.
        c.fill_polygon({{lamp.x - r * 0.35, lamp.y},
                        {lamp.x + r * 0.35, lamp.y},
                        {lamp.x + r, lamp.y + r * 0.8},
                        {lamp.x - r, lamp.y + r * 0.8}},
                       PixelCanvas::solid(_theme.trim));
        c.fill_ellipse({lamp.x, lamp.y + r * 0.8}, r * 0.9, r * 0.22, PixelCanvas::solid("amber_3"));
    }
}

// Projects the leaf twice per frame: first to find one box that holds all angles, then to paint
// the frames side by side. The shared box keeps the hinge at the same spot in each frame, so a
// single x and y in the description place the whole strip over the room picture.
PixelCanvas RoomPainter::door(Json& description) const
{
    const double z = RoomModel::BACK_WALL_Z_M - 0.02;
    double dx0 = RoomModel::DOOR_X_M - RoomModel::DOOR_W_M / 2.0;
    double dx1 = RoomModel::DOOR_X_M + RoomModel::DOOR_W_M / 2.0;
    double dh = RoomModel::DOOR_H_M;
    // The leaf swings into the room on its left hinge; each frame a quarter further.
    auto leaf = [&](int frame)
    {
        // Runs from 0, closed, to 1.45 radians, about 83 degrees, in the last frame. The division
        // needs at least two frames.
        double angle = frame * (1.45 / (DOOR_FRAMES - 1));
        double w = dx1 - dx0;
        // Subtracting the sine brings the free edge toward the viewer, while the hinge edge stays
        // at dx0.
        V3 far = {dx0 + std::cos(angle) * w, 0.0, z - std::sin(angle) * w};
        return std::vector<V3>{{dx0, 0, z}, far, {far.x, dh, far.z}, {dx0, dh, z}};
    };
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int f = 0; f < DOOR_FRAMES; ++f)
        for (const V3& p : leaf(f))
        {
            PixelCanvas::P s = at(p);
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
    // The spare pixel on each side keeps one frame's edge from spilling into the next.
    int left = static_cast<int>(std::floor(x0)) - 1;
    int topy = static_cast<int>(std::floor(y0)) - 1;
    int fw = static_cast<int>(std::ceil(x1)) + 1 - left;
    int fh = static_cast<int>(std::ceil(y1)) + 1 - topy;
    PixelCanvas c(fw * DOOR_FRAMES, fh);
    for (int f = 0; f < DOOR_FRAMES; ++f)
    {
        std::vector<V3> l = leaf(f);
        std::vector<PixelCanvas::P> pts;
        for (const V3& p : l)
        {
            PixelCanvas::P s = at(p);
            // Moves the point from the room picture into its frame: with left = 100 and fw = 40, x
            // = 110 in frame 2 becomes 10 + 80 = 90.
            pts.push_back({s.x - left + f * fw, s.y - topy});
        }
        c.fill_polygon(pts, PixelCanvas::mix(_theme.counter_side, _theme.counter_dark, 0.25 + 0.15 * f));
        // A round window in the leaf.
        PixelCanvas::P mid = {(pts[0].x + pts[1].x) / 2.0, pts[0].y + (pts[3].y - pts[0].y) * 0.68};
        // The points run hinge foot, free foot, free top, hinge top, so this follows the leaf's
        // width on screen. Wide open, the free edge lies left of the hinge, hence the abs; the
        // minimum radii keep the window visible when the leaf is nearly edge-on.
        double rw = std::abs(pts[1].x - pts[0].x) * 0.18;
        c.fill_ellipse(mid, std::max(1.0, rw), std::max(1.5, rw * 1.3), PixelCanvas::solid("amber_2"));
    }
    description = Json{{"w", fw}, {"h", fh}, {"frames", DOOR_FRAMES}, {"x", left}, {"y", topy}};
    return c;
}
