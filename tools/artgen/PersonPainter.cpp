/*
 * Draws a person as a small sprite from a look and a pose. The pose and the body's proportions are
 * first turned into a skeleton of joint positions, and the painting functions then read only that
 * skeleton, the look and the pose to lay shapes onto one shared canvas, far side first and near
 * side last. Selecting a part's colours applies to the shapes that follow it, so each group of
 * shapes must select its own. The canvas is then rendered to a bitmap, and steam and splashes are
 * added on top of the result. The figure faces left throughout.
 */
#include "PersonPainter.hpp"

#include "Sculpt.hpp"

#include <algorithm>
#include <cmath>

namespace
{
using Look = PersonLook;

Color pal(const char* name)
{
    return Palette::color(name);
}

// Moves the ramp one step down: dark serves for both lower shades, the old mid becomes the light,
// and the old light is dropped. Used to set far limbs and recessed parts back from the near ones.
Ramp darker(const Ramp& r)
{
    return {r.dark, r.dark, r.mid};
}

struct P
{
    double x, y;
};

// Room to reserve above the skull, in body units, so that tall headgear shrinks the figure instead
// of running off the canvas. A hat decides alone; the hair style counts only when there is no hat.
double hat_units(const Look& look)
{
    switch (look.hat)
    {
    case Look::Hat::TOPHAT:
        return 8.0;
    case Look::Hat::CAPTAIN:
        return 3.5;
    case Look::Hat::SUNHAT:
    case Look::Hat::BEANIE:
        return 2.5;
    case Look::Hat::CAP:
    case Look::Hat::BERET:
        return 1.5;
    case Look::Hat::NONE:
        break;
    }
    switch (look.hair_style)
    {
    case Look::Hair::BIG:
        return 4.0;
    case Look::Hair::BUN:
    case Look::Hair::SPIKY:
        return 2.5;
    default:
        return 0.5;
    }
}

// The skeleton of one frame, in canvas pixels.
struct Rig
{
    // Length of one body unit in pixels. Nearly all body measures are multiples of it, so one
    // figure description works at any canvas size.
    double u;
    double cx;
    double foot_y;
    P hip, shoulder, head;
    double hr, vr;
    double leg_r, arm_r;
    // In these arrays index 0 is the far limb and index 1 the near one.
    P knee[2], foot[2];
    P elbow[2], hand[2];
};

// Works from the ground up: the hip is placed from the feet, the shoulder from the hip, the head
// from the shoulder and the arms from the shoulder, so a shift low in the chain carries through to
// what is worked out after it.
Rig build_rig(const Look& look, const Pose& pose)
{
    Rig r{};
    double headu = 9.6 * look.head;
    double legu = 15.0 * look.legs;
    // The canvas height less a 3 pixel margin is shared out over legs, torso, neck, head and
    // headgear. A default look 40 pixels high gives 37 / 38.6, about 0.96 pixels per unit; with a
    // top hat it is 37 / 46.1, about 0.80.
    r.u = (look.height - 3.0) / (legu + 12.5 + 1.0 + headu + hat_units(look));
    const double u = r.u;
    r.cx = look.width / 2.0;
    // The bob enters here, and since the hip is measured from foot_y it moves the whole figure,
    // not just the feet.
    r.foot_y = look.height - 1.5 + pose.bob;
    r.hr = 4.6 * u * look.head;
    r.vr = 4.8 * u * look.head;
    // Limbs thicken with the square root of build while the torso grows in proportion: a build of
    // 1.44 makes the limbs 1.2 times as thick. The minimums keep them visible on small sprites.
    r.leg_r = std::max(1.4, 1.9 * u * std::sqrt(look.build));
    r.arm_r = std::max(1.1, 1.35 * u * std::sqrt(look.build));
    double stand_hip = r.foot_y - legu * u;
    double lean = pose.lean;
    if (pose.body == Pose::Body::SIT)
    {
        // Sitting lowers the hip by 4 units. With legs of normal length the hip is then 11 units
        // above foot_y and the feet, 7.5 below the hip, hang 3.5 units clear of it.
        r.hip = {r.cx + 1.5 * u, stand_hip + 4.0 * u};
        // Thighs forward along the seat, shins hanging down: the figure faces left.
        for (int i = 0; i < 2; ++i)
        {
            double spread = i == 0 ? 0.8 : 0.0;
            r.knee[i] = {r.hip.x - 6.5 * u - spread, r.hip.y + 0.6 * u};
            r.foot[i] = {r.knee[i].x - 0.3 * u + spread * 1.5, r.hip.y + 7.5 * u};
        }
    }
    else
    {
        r.hip = {r.cx + 0.5, stand_hip};
        // Walk cycle: 0 near foot ahead, 1 passing, 2 far foot ahead, 3 passing.
        static const double STRIDE[4] = {1.0, 0.0, -1.0, 0.0};
        static const double LIFT[4] = {0.0, 1.0, 0.0, 1.0};
        // Step 0 is both a walking frame and the value of a standing figure, so the swinging arms
        // tell them apart. Without them, step 0 plants the feet 0.8 units either side of the hip.
        bool walking = pose.arms == Pose::Arms::SWING || pose.step != 0;
        for (int i = 0; i < 2; ++i)
        {
            double s =
                walking ? STRIDE[pose.step & 3] * (i == 1 ? 1.0 : -1.0) * 3.2 * u : (i == 1 ? -0.8 : 0.8) * u;
            // At most one foot is raised per frame, by 1.6 units: the near one at step 1 and the
            // far one at step 3. LIFT is 0 on the even steps.
            double lift = walking && i == (pose.step == 1 ? 1 : 0) ? LIFT[pose.step & 3] * 1.6 * u : 0.0;
            r.foot[i] = {r.hip.x + s, r.foot_y - 1.0 * u - lift};
            // The knee is pushed left, the way the figure faces, by 0.3 units on a planted leg and
            // 1.2 on a raised one, so the raised leg bends visibly.
            r.knee[i] = {r.hip.x + s * 0.45 - (lift > 0 ? 1.2 * u : 0.3 * u),
                         (r.hip.y + r.foot[i].y) / 2.0 - lift * 0.4};
        }
        // The body rises half a unit as the legs pass and sinks half a unit at full stride. This
        // comes after the feet and knees are placed, so they stay put, and before the shoulder, so
        // the upper body follows.
        if (walking)
            r.hip.y += (pose.step & 1) ? -0.5 * u : 0.5 * u;
    }
    // Lean is in pixels and positive values tip the figure left. The head adds 0.3 of it to the
    // shoulder's share: a lean of 2 moves the shoulder by 2 pixels and the head by 2.6.
    r.shoulder = {r.hip.x - 0.5 - lean, r.hip.y - 12.5 * u};
    r.head = {r.shoulder.x - 0.6 * u - lean * 0.3, r.shoulder.y - 0.8 * u - r.vr + 0.5};
    // Root of both arms, a little below the shoulder point. paint_arm repeats the 1.4 unit offset,
    // and the two must agree or the upper arm starts away from where its elbow was measured.
    const double sx = r.shoulder.x, sy = r.shoulder.y + 1.4 * u;
    const bool sit = pose.body == Pose::Body::SIT;
    for (int i = 0; i < 2; ++i)
    {
        double side = i == 1 ? 1.0 : -1.0; // near arm is 1
        P e{}, h{};
        switch (pose.arms)
        {
        case Pose::Arms::DOWN:
            if (sit)
            {
                e = {sx - 1.5 * u, sy + 5.0 * u};
                h = {sx - 6.0 * u - (i == 0 ? 0.8 * u : 0.0), sy + 6.5 * u};
            }
            else
            {
                e = {sx + 0.6 * u * side, sy + 5.0 * u};
                h = {sx + 0.2 * u * side, sy + 10.0 * u};
            }
            break;
        case Pose::Arms::SWING:
        {
            // The signs are opposite to STRIDE, so each arm swings against the leg on its own
            // side: at step 0 the near foot goes right and the near hand left.
            static const double SWING[4] = {-1.0, 0.0, 1.0, 0.0};
            double s = SWING[pose.step & 3] * side * 2.6 * u;
            e = {sx + s * 0.4, sy + 5.0 * u};
            h = {sx + s, sy + 9.5 * u};
            break;
        }
        case Pose::Arms::SIP:
        {
            // Only the near arm follows arm_lift; the far arm keeps t at 0 and stays at rest. At
            // 0.75 the near hand is three quarters of the way from its rest to the mouth and the
            // elbow has risen 1.125 units.
            double t = i == 1 ? std::clamp(pose.arm_lift, 0.0, 1.0) : 0.0;
            P rest = sit ? P{sx - 6.0 * u, sy + 6.5 * u} : P{sx, sy + 10.0 * u};
            P mouth{r.head.x - r.hr - 0.6 * u, r.head.y + 2.2 * u};
            h = {rest.x + (mouth.x - rest.x) * t, rest.y + (mouth.y - rest.y) * t};
            e = {sx + 0.5 * u, sy + 5.0 * u - 1.5 * u * t};
            // A seated figure rests its far hand forward on the thighs, so the elbow moves forward
            // too, to the same place as in the seated DOWN pose.
            if (i == 0 && sit)
                e = {sx - 1.5 * u, sy + 5.0 * u};
            break;
        }
        case Pose::Arms::UP:
            e = {sx - 2.2 * u + side * 0.8 * u, sy - 3.8 * u};
            h = {sx - 4.6 * u + side * 1.6 * u, sy - 8.4 * u};
            break;
        case Pose::Arms::FISTS:
            if (i == 1)
            {
                e = {sx - 3.6 * u, sy + 0.5 * u};
                h = {sx - 6.4 * u, sy - 3.6 * u};
            }
            else
            {
                e = {sx - 2.0 * u, sy + 4.5 * u};
                h = {sx - 5.0 * u, sy + 3.5 * u};
            }
            break;
        case Pose::Arms::FORWARD:
            // The far arm is set slightly lower so that it shows beneath the near one. Here
            // arm_lift lengthens the reach instead of raising the hand.
            e = {sx - 4.0 * u, sy + 3.2 * u + (i == 0 ? 0.8 * u : 0.0)};
            h = {sx - 8.2 * u - pose.arm_lift * 1.5 * u, sy + 3.0 * u + (i == 0 ? 1.0 * u : 0.0)};
            break;
        case Pose::Arms::RECOIL:
            e = {sx + 3.0 * u, sy + 3.0 * u + side * 0.6 * u};
            h = {sx + 5.5 * u, sy + 0.5 * u + side * 1.2 * u};
            break;
        case Pose::Arms::TRAY:
            if (i == 1)
            {
                // Held out in front of the face, never across it: the elbow stays below the chin.
                e = {sx - 4.5 * u, sy + 1.5 * u};
                h = {sx - 8.5 * u, sy - 4.5 * u - pose.arm_lift * 1.2 * u};
            }
            else
            {
                e = {sx + 1.0 * u, sy + 5.0 * u};
                h = {sx - 1.0 * u, sy + 9.0 * u};
            }
            break;
        }
        r.elbow[i] = e;
        r.hand[i] = h;
    }
    return r;
}

void paint_leg(Sculpt& s, const Rig& r, int i, const Look& look, bool far)
{
    s.part(far ? darker(look.bottom) : look.bottom);
    s.capsule(r.hip.x, r.hip.y, r.knee[i].x, r.knee[i].y, r.leg_r);
    s.capsule(r.knee[i].x, r.knee[i].y, r.foot[i].x, r.foot[i].y, r.leg_r * 0.9);
    s.part(far ? darker(look.shoes) : look.shoes);
    // The minimum radii keep a shoe readable when the unit is small; its centre lies left of the
    // ankle so that the toe points forward.
    double sw = std::max(1.6, 2.0 * r.u), sh = std::max(1.2, 1.2 * r.u);
    s.ellipse(r.foot[i].x - 0.9 * r.u, r.foot[i].y + 0.2 * r.u, sw, sh);
}

void paint_arm(Sculpt& s, const Rig& r, int i, const Look& look, bool far)
{
    // Under a vest or dress the sleeves take the accent colour, which for a vest is also the
    // colour of the shirt front in paint_torso. Other tops have sleeves of their own cloth.
    Ramp sleeve = look.top == Look::Top::VEST || look.top == Look::Top::DRESS ? look.accent : look.top_ramp;
    s.part(far ? darker(sleeve) : sleeve);
    P sh{r.shoulder.x, r.shoulder.y + 1.4 * r.u};
    s.capsule(sh.x, sh.y, r.elbow[i].x, r.elbow[i].y, r.arm_r);
    s.capsule(r.elbow[i].x, r.elbow[i].y, r.hand[i].x, r.hand[i].y, r.arm_r * 0.92);
    s.part(far ? darker(look.skin) : look.skin);
    s.ellipse(r.hand[i].x, r.hand[i].y, std::max(1.2, 1.25 * r.u), std::max(1.2, 1.25 * r.u));
}

void paint_torso(Sculpt& s, const Rig& r, const Look& look, const Pose& pose)
{
    const double u = r.u;
    double sw = 4.2 * u * look.build, ww = 3.7 * u * look.build;
    const bool sit = pose.body == Pose::Body::SIT;
    P sh = r.shoulder, hp = r.hip;
    // Seated, the hips and seat: a rounded lump the stool can find.
    s.part(look.bottom);
    if (sit)
        s.ellipse(hp.x + 0.8 * u, hp.y - 0.2 * u, 3.4 * u * std::sqrt(look.build), 2.4 * u);
    else
        s.ellipse(hp.x, hp.y, ww, 2.2 * u);

    // The hem ends one unit below the hip unless a standing figure wears a coat or dress, which
    // reach 7 and 8.5 units down legs that are normally 15 long. The patterns further down use the
    // same hem as their lower limit.
    double hem = hp.y + 1.0 * u;
    double hem_w = ww;
    if (!sit && look.top == Look::Top::COAT)
    {
        hem = hp.y + 7.0 * u;
        hem_w = ww + 1.2 * u;
    }
    else if (!sit && look.top == Look::Top::DRESS)
    {
        hem = hp.y + 8.5 * u;
        hem_w = ww + 2.6 * u;
    }
    else if (sit && (look.top == Look::Top::DRESS || look.top == Look::Top::COAT))
    {
        // A skirt or coat laid over the thighs, kept above the seat line at the back.
        s.part(look.top_ramp);
        // Seated, the long garment follows the near thigh to the knee as a separate shape, while
        // the torso keeps its short hem; a long one would hang straight down through the seat.
        s.polygon({{hp.x + 2.5 * u, hp.y - 2.5 * u},
                   {r.knee[1].x + 0.5 * u, r.knee[1].y - 2.0 * u},
                   {r.knee[1].x - 0.5 * u, r.knee[1].y + 1.5 * u},
                   {hp.x + 1.0 * u, hp.y + 0.8 * u}});
    }
    // Selected again because the hips above left the trouser colours active.
    s.part(look.top_ramp);
    if (look.build > 1.3)
    {
        // Big frames get a barrel chest and a belly rather than a box.
        double taper = 0.8;
        // taper draws the shoulder points in, to 0.56 of sw in front and 0.8 behind, against 0.85
        // and 1.0 for other builds. The two ellipses then round the outline out again.
        s.polygon({{sh.x - sw * 0.7 * taper, sh.y},
                   {sh.x + sw * taper, sh.y + 0.2 * u},
                   {hp.x + hem_w * 0.9, hem},
                   {hp.x - hem_w * 0.9 - 0.6 * u, hem}});
        s.ellipse(sh.x + 0.2 * u, sh.y + 1.6 * u, sw * 0.85, 2.4 * u);
        s.ellipse((sh.x + hp.x) / 2.0 - 1.0 * u, (sh.y + hp.y) / 2.0 + 1.5 * u, ww * 1.02,
                  (hp.y - sh.y) * 0.42);
    }
    else
    {
        s.polygon({{sh.x - sw * 0.85, sh.y},
                   {sh.x + sw, sh.y + 0.2 * u},
                   {hp.x + hem_w, hem},
                   {hp.x - hem_w - 0.6 * u, hem}});
        s.ellipse(sh.x + 0.2 * u, sh.y + 1.2 * u, sw * 0.95, 1.8 * u);
    }

    if (look.top == Look::Top::HOODIE)
    {
        // The hood lies behind the neck. paint_head runs later and covers the part of it that
        // overlaps the head.
        s.ellipse(r.head.x + r.hr * 0.9, sh.y - 0.4 * u, 2.6 * u, 2.2 * u);
    }
    int top_y = int(std::floor(sh.y)), bot_y = int(std::floor(hem));
    switch (look.top)
    {
    case Look::Top::SUIT:
    {
        // Shirt front and tie under the lapels.
        s.part(Ramp::of("neutral_3", "neutral_4", "neutral_4"));
        s.polygon({{sh.x - sw * 0.75, sh.y + 0.2 * u},
                   {sh.x - sw * 0.05, sh.y + 0.2 * u},
                   {sh.x - sw * 0.45, sh.y + 5.5 * u}});
        s.part(look.accent);
        s.capsule(sh.x - sw * 0.42, sh.y + 0.8 * u, sh.x - sw * 0.48, sh.y + 5.5 * u, std::max(0.6, 0.6 * u));
        break;
    }
    case Look::Top::STRIPES:
        for (int y = top_y + 2; y < bot_y; y += 3)
            for (int x = int(sh.x - sw - 3); x <= int(sh.x + sw + 3); ++x)
                s.detail(x, y, look.accent.mid);
        break;
    case Look::Top::VEST:
    {
        // Shirt under an open vest and an apron from the waist down.
        s.part(look.accent);
        s.polygon({{sh.x - sw * 0.8, sh.y + 0.2 * u},
                   {sh.x - sw * 0.0, sh.y + 0.2 * u},
                   {sh.x - sw * 0.5, sh.y + 6.0 * u}});
        // The apron flag counts only here: with another top, or on a seated figure, it changes
        // nothing. The apron has fixed neutral colours, not those of the look.
        if (!sit && look.apron)
        {
            s.part(Ramp::of("neutral_2", "neutral_3", "neutral_4"));
            s.polygon({{hp.x - ww - 0.8 * u, hp.y - 1.5 * u},
                       {hp.x + ww * 0.6, hp.y - 1.5 * u},
                       {hp.x + ww * 0.4, hp.y + 7.5 * u},
                       {hp.x - ww - 1.8 * u, hp.y + 7.5 * u}});
        }
        break;
    }
    case Look::Top::COAT:
    {
        int x = int(std::floor(sh.x - sw * 0.4));
        for (int y = top_y + 3; y < bot_y - 1; y += 3)
            s.detail(x, y, look.accent.mid);
        break;
    }
    case Look::Top::DRESS:
        // Dots four pixels apart on every second row. As y moves in twos, y & 2 alternates between
        // 0 and 2 and staggers the rows: row 20 has no shift, row 22 is shifted by 2.
        for (int y = top_y + 2; y < bot_y; y += 2)
            for (int x = int(sh.x - sw - 3) + (y & 2); x <= int(sh.x + sw + 4); x += 4)
                s.detail(x, y, look.accent.light);
        break;
    default:
        break;
    }
    // Belt line.
    if (look.top == Look::Top::SHIRT || look.top == Look::Top::STRIPES || look.top == Look::Top::HOODIE)
        for (int x = int(hp.x - ww - 1); x <= int(hp.x + ww + 1); ++x)
            s.detail(x, int(std::floor(hp.y - 1.2 * u)), look.bottom.dark);
}

// Layers run from back to front: neck, hair behind the head, skull, hair on top, face, beard, hat,
// then single-pixel features. Skin is laid over the hair to carve out the face, so moving a hair
// step after it would bury the face.
void paint_head(Sculpt& s, const Rig& r, const Look& look, const Pose& pose)
{
    const double u = r.u;
    const P h = r.head;
    const double hr = r.hr, vr = r.vr;
    // Neck.
    s.part(darker(look.skin));
    s.capsule(r.shoulder.x - 0.3 * u, r.shoulder.y + 0.5 * u, h.x + 0.3 * u, h.y + vr * 0.6,
              std::max(1.2, 1.3 * u));

    auto big_hair = [&]
    {
        s.part(look.hair);
        s.ellipse(h.x + 2.0 * u, h.y - 1.4 * u, hr * 1.5, vr * 1.4);
    };
    // The styles with a mass of hair behind the head paint it before the skull, which then covers
    // its front. Pigtails add their second tail further down, after the skull.
    if (look.hair_style == Look::Hair::BIG)
        big_hair();
    if (look.hair_style == Look::Hair::PONYTAIL)
    {
        s.part(darker(look.hair));
        s.capsule(h.x + hr * 0.9, h.y - vr * 0.4, h.x + hr * 1.6, h.y + vr * 0.9, std::max(1.2, 1.4 * u));
    }
    if (look.hair_style == Look::Hair::PIGTAILS)
    {
        s.part(darker(look.hair));
        s.ellipse(h.x + hr * 1.05, h.y + vr * 0.2, 1.8 * u, 2.2 * u);
    }
    if (look.hair_style == Look::Hair::BOB)
    {
        s.part(look.hair);
        s.ellipse(h.x + 0.8 * u, h.y + 0.2 * u, hr * 1.12, vr * 1.02);
    }

    s.part(look.skin);
    s.ellipse(h.x, h.y, hr, vr);
    s.pixel(int(std::floor(h.x - hr - 0.2)), int(std::floor(h.y + 0.6 * u))); // nose
    // Ear, a shade darker, near the back of the head.
    s.part(darker(look.skin));
    s.ellipse(h.x + hr * 0.35, h.y + 0.5 * u, std::max(0.9, 0.9 * u), std::max(1.0, 1.2 * u));

    // Hair over the top and back, face left bare.
    switch (look.hair_style)
    {
    case Look::Hair::BALD:
    case Look::Hair::BIG:
        break;
    case Look::Hair::SPIKY:
        s.part(look.hair);
        // Four spikes with bases from 0.8 of the head radius in front of the centre to 1.0 behind
        // it. The case then falls through so that the ordinary cap of hair covers their feet and
        // joins them up.
        for (int k = 0; k < 4; ++k)
        {
            double bx = h.x - hr * 0.8 + k * hr * 0.6;
            s.polygon({{bx - 1.6 * u, h.y - vr * 0.5},
                       {bx + 1.4 * u, h.y - vr * 0.5},
                       {bx + 0.6 * u, h.y - vr - 2.6 * u}});
        }
        [[fallthrough]];
    default:
    {
        s.part(look.hair);
        // Slick hair lies flatter: its top edge is 1.07 head radii above the centre, against 1.17
        // for the other styles.
        double top = look.hair_style == Look::Hair::SLICK ? 0.72 : 0.82;
        s.ellipse(h.x + 0.7 * u, h.y - vr * 0.35, hr * 1.04, vr * top);
        // A bob already has its hair at the back from the mass painted before the skull.
        if (look.hair_style != Look::Hair::BOB)
            s.ellipse(h.x + hr * 0.55, h.y + vr * 0.05, hr * 0.5, vr * 0.6);
        if (look.hair_style == Look::Hair::BUN)
            s.ellipse(h.x + hr * 0.5, h.y - vr - 1.0 * u, 2.2 * u, 2.0 * u);
        if (look.hair_style == Look::Hair::PIGTAILS)
            s.ellipse(h.x - hr * 0.1, h.y + vr * 0.8, 1.6 * u, 2.0 * u);
        // Face: skin again over the front and lower part of the head.
        s.part(look.skin);
        // The patch is smaller than the head and shifted forward and down, which leaves hair
        // showing along the top and back.
        s.ellipse(h.x - 0.9 * u, h.y + 0.9 * u, hr * 0.74, vr * 0.68);
        break;
    }
    }
    if (look.hair_style == Look::Hair::BIG)
    {
        // Big hair skips the cap above and has one mass behind the head, so its face patch can be
        // nearly as large as the skull.
        s.part(look.skin);
        s.ellipse(h.x - 0.4 * u, h.y + 0.5 * u, hr * 0.95, vr * 0.9);
    }
    if (look.beard)
    {
        // Painted after the face patches, which would otherwise cover it. It uses the hair ramp,
        // so a bald look with a beard still needs one.
        s.part(look.hair);
        s.ellipse(h.x - 0.3 * u, h.y + vr * 0.72, hr * 0.8, vr * 0.42);
        s.capsule(h.x + hr * 0.35, h.y + 0.6 * u, h.x + hr * 0.3, h.y + vr * 0.6, std::max(0.8, 0.8 * u));
    }

    // Hats.
    switch (look.hat)
    {
    case Look::Hat::NONE:
        break;
    case Look::Hat::CAP:
        s.part(look.hat_ramp);
        s.ellipse(h.x + 0.4 * u, h.y - vr * 0.45, hr * 1.02, vr * 0.62);
        s.part(darker(look.hat_ramp));
        // The peak starts 2.2 units in front of the face and ends at the middle of the head.
        // Rounding could make it vanish on a small sprite, hence the minimum of one row.
        s.rect(int(std::floor(h.x - hr - 2.2 * u)), int(std::floor(h.y - vr * 0.45)),
               int(std::ceil(hr + 2.2 * u)), std::max(1, int(std::round(1.0 * u))));
        break;
    case Look::Hat::SUNHAT:
        s.part(look.hat_ramp);
        s.ellipse(h.x + 0.3 * u, h.y - vr * 0.95, hr * 0.85, vr * 0.55);
        s.ellipse(h.x, h.y - vr * 0.55, hr * 2.0, std::max(1.1, 1.2 * u));
        for (int x = int(h.x - hr * 0.8); x <= int(h.x + hr * 1.1); ++x)
            s.detail(x, int(std::floor(h.y - vr * 0.85)), look.accent.mid);
        break;
    case Look::Hat::CAPTAIN:
        s.part(look.hat_ramp);
        // The crown widens upwards, from about 2.05 head radii across at the band to 2.65 at the
        // top.
        s.polygon({{h.x - hr * 0.95, h.y - vr * 0.5},
                   {h.x + hr * 1.1, h.y - vr * 0.45},
                   {h.x + hr * 1.45, h.y - vr - 1.4 * u},
                   {h.x - hr * 1.2, h.y - vr - 1.1 * u}});
        s.part(Ramp::of("ink", "indigo_1", "indigo_2"));
        s.rect(int(std::floor(h.x - hr - 2.4 * u)), int(std::floor(h.y - vr * 0.55)),
               int(std::ceil(hr * 1.6 + 2.4 * u)), std::max(1, int(std::round(1.1 * u))));
        s.detail(int(std::floor(h.x - hr * 0.5)), int(std::floor(h.y - vr - 0.9 * u)), pal("amber_2"));
        s.detail(int(std::floor(h.x - hr * 0.5)) + 1, int(std::floor(h.y - vr - 0.9 * u)), pal("amber_3"));
        break;
    case Look::Hat::TOPHAT:
        s.part(look.hat_ramp);
        // The cylinder rises 7 units above the skull, within the 8 that hat_units reserves, and
        // ends at the height of the brim, half a head radius above the centre. Make it taller and
        // the reserve must grow as well.
        s.rect(int(std::floor(h.x - hr * 0.8)), int(std::floor(h.y - vr - 7.0 * u)), int(std::ceil(hr * 1.9)),
               int(std::ceil(7.0 * u + vr * 0.5)));
        s.ellipse(h.x + 0.2 * u, h.y - vr * 0.5, hr * 1.55, std::max(1.0, 1.0 * u));
        for (int x = int(h.x - hr * 0.8); x <= int(h.x + hr * 1.1); ++x)
            s.detail(x, int(std::floor(h.y - vr - 1.0 * u)), look.accent.mid);
        break;
    case Look::Hat::BERET:
        s.part(look.hat_ramp);
        s.ellipse(h.x + 1.0 * u, h.y - vr * 0.75, hr * 1.15, std::max(1.4, 1.8 * u));
        s.pixel(int(std::floor(h.x + 1.0 * u)), int(std::floor(h.y - vr * 0.75 - 2.2 * u)));
        break;
    case Look::Hat::BEANIE:
        s.part(look.hat_ramp);
        s.ellipse(h.x + 0.4 * u, h.y - vr * 0.55, hr * 1.05, vr * 0.78);
        s.part(darker(look.hat_ramp));
        // The turned-up edge goes over the lower part of the cap, and the bobble keeps the same
        // darker shade because no other part is selected in between.
        s.rect(int(std::floor(h.x - hr - 0.2)), int(std::floor(h.y - vr * 0.45)), int(std::ceil(hr * 2.1)),
               std::max(1, int(std::round(1.3 * u))));
        s.ellipse(h.x + 0.8 * u, h.y - vr * 1.25, 1.3 * u, 1.3 * u);
        break;
    }

    // Face details, facing left: the near eye sits toward the nose.
    const Color ink = pal("ink");
    // Features are placed on whole pixels relative to these anchors. A default look standing
    // without a lean has its head centre at x 11.42, which puts the eyes in columns 8 and 11.
    int ex1 = int(std::floor(h.x - hr * 0.55)), ex2 = int(std::floor(h.x + hr * 0.05));
    int ey = int(std::floor(h.y - 0.1 * u));
    int my = int(std::floor(h.y + 2.3 * u));
    int mx = int(std::floor(h.x - hr * 0.5));
    switch (pose.face)
    {
    case Pose::Face::NEUTRAL:
    case Pose::Face::ANGRY:
        s.detail(ex1, ey, ink);
        s.detail(ex2, ey, ink);
        // Larger figures get eyes two pixels tall. With default proportions that starts at a
        // height of 44, where the unit is 41 / 38.6, about 1.06.
        if (r.u > 1.05)
        {
            s.detail(ex1, ey + 1, ink);
            s.detail(ex2, ey + 1, ink);
        }
        break;
    case Pose::Face::BLINK:
    case Pose::Face::CONTENT:
    case Pose::Face::HAPPY:
        s.detail(ex1 - 1, ey, ink);
        s.detail(ex1, ey, ink);
        s.detail(ex2, ey, ink);
        s.detail(ex2 + 1, ey, ink);
        // A blink stays a flat line; the extra pixels above bend it into the arched eyes of a
        // smile. CONTENT and HAPPY are drawn alike, here and at the mouth.
        if (pose.face != Pose::Face::BLINK)
        {
            s.detail(ex1 - 1, ey + 1, look.skin.mid);
            s.detail(ex1, ey - 1, ink);
            s.detail(ex2, ey - 1, ink);
        }
        break;
    case Pose::Face::HURT:
        s.detail(ex1 - 1, ey - 1, ink);
        s.detail(ex1, ey, ink);
        s.detail(ex1 - 1, ey + 1, ink);
        s.detail(ex2 + 1, ey - 1, ink);
        s.detail(ex2, ey, ink);
        s.detail(ex2 + 1, ey + 1, ink);
        break;
    }
    if (pose.face == Pose::Face::ANGRY)
    {
        // The brows drop towards each other: the outer ends are two rows above the eyes and the
        // inner ends one.
        s.detail(ex1 - 1, ey - 2, ink);
        s.detail(ex1, ey - 1, ink);
        s.detail(ex2 + 1, ey - 2, ink);
        s.detail(ex2, ey - 1, ink);
        s.detail(mx, my, ink);
        s.detail(mx + 1, my, ink);
        s.detail(ex1 + 1, ey + 2, pal("coral_1"));
    }
    else if (pose.face == Pose::Face::HAPPY || pose.face == Pose::Face::CONTENT)
    {
        s.detail(mx - 1, my - 1, pal("coral_0"));
        s.detail(mx, my, pal("coral_0"));
        s.detail(mx + 1, my, pal("coral_0"));
        s.detail(mx + 2, my - 1, pal("coral_0"));
        s.detail(ex2 + 1, ey + 2, pal("coral_2"));
    }
    else if (pose.face == Pose::Face::HURT)
    {
        s.detail(mx, my, pal("coral_0"));
        s.detail(mx + 1, my, pal("coral_0"));
        s.detail(mx, my + 1, pal("coral_0"));
        s.detail(mx + 1, my + 1, pal("coral_0"));
    }
    else
    {
        s.detail(mx, my, look.skin.dark);
        s.detail(mx + 1, my, look.skin.dark);
    }

    switch (look.eyes)
    {
    case Look::Eyes::PLAIN:
        break;
    case Look::Eyes::SUNGLASSES:
        // The glasses come after the eyes and overwrite them, whatever the expression. A full bar
        // joins the lenses, the row below gives them depth, and the two violet glints must come
        // last to show.
        for (int x = ex1 - 1; x <= ex2 + 1; ++x)
            s.detail(x, ey, ink);
        s.detail(ex1 - 1, ey + 1, ink);
        s.detail(ex1, ey + 1, ink);
        s.detail(ex2, ey + 1, ink);
        s.detail(ex2 + 1, ey + 1, ink);
        s.detail(ex1, ey, pal("violet"));
        s.detail(ex2 + 1, ey, pal("violet"));
        break;
    case Look::Eyes::MONOCLE:
        // Only the front eye gets the ring, and the two lowest pixels are the start of its cord.
        s.detail(ex1 - 1, ey - 1, pal("amber_2"));
        s.detail(ex1 + 1, ey - 1, pal("amber_2"));
        s.detail(ex1 - 1, ey + 1, pal("amber_2"));
        s.detail(ex1 + 1, ey + 1, pal("amber_2"));
        s.detail(ex1, ey - 1, pal("amber_3"));
        s.detail(ex1, ey + 2, pal("amber_1"));
        s.detail(ex1 + 1, ey + 3, pal("amber_1"));
        break;
    case Look::Eyes::GLASSES:
        s.detail(ex1 - 1, ey - 1, pal("neutral_4"));
        s.detail(ex1 + 1, ey - 1, pal("neutral_4"));
        s.detail(ex2 - 1, ey - 1, pal("neutral_4"));
        s.detail(ex2 + 1, ey - 1, pal("neutral_4"));
        s.detail(ex1 + 1, ey, pal("neutral_3"));
        break;
    }
}

// Some props depend on the pose and are simply left out when the hands are busy elsewhere. The
// caller decides when this runs, since the layer differs from prop to prop.
void paint_prop(Sculpt& s, const Rig& r, const Look& look, const Pose& pose)
{
    const double u = r.u;
    const bool sit = pose.body == Pose::Body::SIT;
    const P hand = r.hand[1];
    switch (look.prop)
    {
    case Look::Prop::NONE:
        break;
    case Look::Prop::BRIEFCASE:
        if (!sit && (pose.arms == Pose::Arms::DOWN || pose.arms == Pose::Arms::SWING))
        {
            // The case hangs from the far hand, unlike the other hand-held props, which use the
            // near one.
            P fh = r.hand[0];
            s.part(look.prop_ramp);
            s.rect(int(std::floor(fh.x - 3.2 * u)), int(std::floor(fh.y + 0.8 * u)), int(std::ceil(6.4 * u)),
                   int(std::ceil(4.4 * u)));
            s.detail(int(std::floor(fh.x)), int(std::floor(fh.y + 2.4 * u)), pal("amber_2"));
        }
        break;
    case Look::Prop::CAMERA:
    {
        P c{r.shoulder.x - 2.6 * u, r.shoulder.y + 5.0 * u};
        s.part(Ramp::of("ink", "neutral_1", "neutral_2"));
        s.rect(int(std::floor(c.x - 1.8 * u)), int(std::floor(c.y - 1.2 * u)), int(std::ceil(3.6 * u)),
               int(std::ceil(2.6 * u)));
        s.detail(int(std::floor(c.x - 0.6 * u)), int(std::floor(c.y)), pal("cyan"));
        s.detail(int(std::floor(c.x + 1.0 * u)), int(std::floor(c.y - 1.2 * u)), pal("neutral_4"));
        s.detail_line(int(r.shoulder.x + 1.5 * u), int(r.shoulder.y), int(c.x), int(c.y - 1.2 * u),
                      pal("neutral_1"));
        break;
    }
    case Look::Prop::BAG:
    {
        // Seated, the bag sits 1.5 units higher above the hip than it does on a standing figure.
        double top = r.hip.y - (sit ? 6.0 : 4.5) * u;
        s.part(look.prop_ramp);
        s.rect(int(std::floor(r.hip.x + 1.5 * u)), int(std::floor(top)), int(std::ceil(5.0 * u)),
               int(std::ceil(4.2 * u)));
        s.detail_line(int(r.shoulder.x - 2.5 * u), int(r.shoulder.y + 0.5 * u), int(r.hip.x + 2.0 * u),
                      int(top), look.prop_ramp.dark);
        s.detail(int(std::floor(r.hip.x + 3.5 * u)), int(std::floor(top + 1.5 * u)), pal("amber_2"));
        break;
    }
    case Look::Prop::MIC:
    {
        // When the arms are down or swinging, paint has already moved this hand up to the mouth,
        // so the microphone follows without a case of its own.
        P m = hand;
        s.part(Ramp::of("neutral_1", "neutral_2", "neutral_3"));
        s.capsule(m.x, m.y, m.x - 0.4 * u, m.y - 2.2 * u, std::max(0.7, 0.6 * u));
        s.part(Ramp::of("neutral_2", "neutral_3", "neutral_4"));
        s.ellipse(m.x - 0.5 * u, m.y - 2.8 * u, std::max(1.1, 1.1 * u), std::max(1.1, 1.1 * u));
        break;
    }
    case Look::Prop::NOTEPAD:
        if (pose.arms == Pose::Arms::DOWN || pose.arms == Pose::Arms::SWING ||
            pose.arms == Pose::Arms::FORWARD)
        {
            P n = hand;
            s.part(Ramp::of("neutral_3", "neutral_4", "neutral_4"));
            s.rect(int(std::floor(n.x - 2.0 * u)), int(std::floor(n.y - 3.5 * u)), int(std::ceil(2.8 * u)),
                   int(std::ceil(3.6 * u)));
            for (int k = 0; k < 2; ++k)
                s.detail_line(int(n.x - 1.6 * u), int(n.y - 2.6 * u) + 2 * k, int(n.x),
                              int(n.y - 2.6 * u) + 2 * k, pal("neutral_2"));
        }
        break;
    case Look::Prop::PIPE:
    {
        // The pipe is anchored to the head, not to a hand, so it stays in the mouth in every pose.
        // The bowl stands at the far end of the stem and rises two rows above it.
        int px = int(std::floor(r.head.x - r.hr * 0.6)), py = int(std::floor(r.head.y + 2.4 * u));
        s.part(look.prop_ramp);
        s.rect(px - int(std::ceil(2.2 * u)), py, int(std::ceil(2.2 * u)), 1);
        s.rect(px - int(std::ceil(2.6 * u)), py - 2, 2, 3);
        break;
    }
    case Look::Prop::SCARF:
        s.part(look.accent);
        s.ellipse(r.shoulder.x + 0.2 * u, r.shoulder.y + 0.6 * u, 3.4 * u, 1.5 * u);
        s.capsule(r.shoulder.x + 2.4 * u, r.shoulder.y + 0.8 * u, r.shoulder.x + 4.6 * u - pose.lean,
                  r.shoulder.y + 5.5 * u, std::max(0.9, 0.9 * u));
        for (int y = int(r.shoulder.y + 2); y < int(r.shoulder.y + 6 * u); y += 2)
            s.detail(int(r.shoulder.x + 3.6 * u), y, look.accent.light);
        break;
    }
}

// A glass in the sipping hand.
void paint_glass_in_hand(Sculpt& s, const Rig& r)
{
    const P h = r.hand[1];
    const double u = r.u;
    s.part(Ramp::of("turquoise_1", "turquoise_3", "neutral_4"));
    // The glass is never smaller than 2 by 3 pixels: at a unit of 0.5 the height would round up to
    // only 2.
    s.rect(int(std::floor(h.x - 1.6 * u)), int(std::floor(h.y - 2.8 * u)),
           std::max(2, int(std::ceil(2.2 * u))), std::max(3, int(std::ceil(3.6 * u))));
    s.detail(int(std::floor(h.x - 1.6 * u)), int(std::floor(h.y - 1.0 * u)), pal("amber_2"));
}

// Works on the finished bitmap, so these shapes take plain colours and do not pass through
// Sculpt's rendering.
void paint_effects(Bitmap& c, const Rig& r, const Pose& pose)
{
    const double u = r.u;
    if (pose.steam)
    {
        Color puff = pal("neutral_4"), shade = pal("neutral_3");
        for (int k = 0; k < 2; ++k)
        {
            // The second puff is 1.8 units higher and further back than the first. The head
            // position already contains the bob, so adding it again makes the steam move twice as
            // far as the body.
            double x = r.head.x + r.hr * (0.4 + 0.9 * k),
                   y = r.head.y - r.vr - 1.5 * u - k * 1.8 * u + pose.bob;
            c.ellipse(x, y, 1.4 * u, 1.2 * u, shade);
            c.ellipse(x - 0.3, y - 0.3, 1.0 * u, 0.9 * u, puff);
        }
    }
    if (pose.splash)
    {
        Color drop = pal("turquoise_2"), hi = pal("turquoise_3");
        const double ox = r.head.x - r.hr - 1.0 * u, oy = r.head.y;
        const double pts[5][2] = {{-1.5, -3.0}, {-2.5, 0.5}, {-0.5, 3.5}, {1.0, -4.5}, {-3.0, -1.5}};
        // The offsets are in body units from a point just in front of the face, and each drop gets
        // a lighter pixel directly above it.
        for (const auto& p : pts)
        {
            int x = int(std::floor(ox + p[0] * u)), y = int(std::floor(oy + p[1] * u));
            c.set(x, y, drop);
            c.set(x, y - 1, hi);
        }
    }
}
} // namespace

// Builds the skeleton once, adjusts it for a microphone, then calls the painters in layer order.
// That order is what creates depth: a part called later covers those called before it.
Bitmap PersonPainter::paint(const PersonLook& look, const Pose& pose)
{
    Rig r = build_rig(look, pose);
    Sculpt s(look.width, look.height);
    const bool sipping = pose.arms == Pose::Arms::SIP;
    const bool mic_up =
        look.prop == Look::Prop::MIC && (pose.arms == Pose::Arms::DOWN || pose.arms == Pose::Arms::SWING);
    if (mic_up)
    {
        // The raised arm is borrowed from a second skeleton posed as a sip at three quarters of
        // the lift. Only the near elbow and hand are copied, so the far arm goes on hanging or
        // swinging; the hand is then moved slightly forward and down to bring the microphone below
        // the mouth.
        Pose p = pose;
        p.arms = Pose::Arms::SIP;
        p.arm_lift = 0.75;
        Rig held = build_rig(look, p);
        r.elbow[1] = held.elbow[1];
        r.hand[1] = {held.hand[1].x - 0.5 * r.u, held.hand[1].y + 1.0 * r.u};
    }
    if (look.prop == Look::Prop::BAG && pose.body == Pose::Body::STAND)
    {
        // The strap bag hangs behind the far arm.
        paint_prop(s, r, look, pose);
    }
    // The far arm goes down before both legs and the torso, so the body hides whatever of it lies
    // behind.
    paint_arm(s, r, 0, look, true);
    paint_leg(s, r, 0, look, true);
    paint_leg(s, r, 1, look, false);
    paint_torso(s, r, look, pose);
    if (look.prop == Look::Prop::BAG && pose.body == Pose::Body::SIT)
        paint_prop(s, r, look, pose);
    // With the arms up, the near arm would cross the face if it were painted in its usual place
    // after the head.
    const bool arm_behind_head = pose.arms == Pose::Arms::UP;
    if (arm_behind_head)
        paint_arm(s, r, 1, look, false);
    paint_head(s, r, look, pose);
    if (look.prop == Look::Prop::SCARF || look.prop == Look::Prop::CAMERA)
        paint_prop(s, r, look, pose);
    // A sip shows the glass only once the hand has left its rest by more than a fifth of the way,
    // while pose.glass shows it with any arm position. Apart from raised arms, the near arm
    // follows and puts the hand over the glass.
    if (pose.glass || (sipping && pose.arm_lift > 0.2))
        paint_glass_in_hand(s, r);
    if (!arm_behind_head)
        paint_arm(s, r, 1, look, false);
    // What is left is held in a hand or in the mouth and goes on top of everything. The three
    // props excluded here already had their turn in earlier layers.
    if (look.prop != Look::Prop::BAG && look.prop != Look::Prop::SCARF && look.prop != Look::Prop::CAMERA)
        paint_prop(s, r, look, pose);
    Bitmap out = s.render(true);
    paint_effects(out, r, pose);
    return out;
}
