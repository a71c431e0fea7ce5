/*
 * Poses one figure frame by frame and packs the results into a single frame set. look() fixes
 * colours and size, the local pose lambda fills in arms, face and lift, and facing_counter() turns
 * each pose into a mirrored picture. Each block in write() ends in one add() call, so the order of
 * the blocks is the order of the atlas rows. Nothing reaches the disk before the last line of
 * write().
 */
#include "BartenderSprites.hpp"

#include "FrameSetWriter.hpp"
#include "PersonPainter.hpp"

// The width and height set here also become the cell size of the atlas in write(), so changing
// them resizes each frame's rectangle.
PersonLook BartenderSprites::look()
{
    PersonLook l;
    l.width = 26;
    l.height = 44;
    l.build = 1.0;
    l.legs = 1.02;
    l.skin = Ramp::of("coral_1", "coral_2", "coral_3");
    l.hair = Ramp::of("indigo_2", "indigo_3", "violet");
    l.hair_style = PersonLook::Hair::PONYTAIL;
    l.top = PersonLook::Top::VEST;
    l.top_ramp = Ramp::of("turquoise_0", "turquoise_1", "turquoise_2");
    l.accent = Ramp::of("neutral_3", "neutral_4", "neutral_4");
    l.bottom = Ramp::of("ink", "indigo_1", "indigo_2");
    l.shoes = Ramp::of("ink", "coral_0", "coral_1");
    l.apron = true;
    return l;
}

namespace
{
// Mirroring comes last, so the lean and arm directions in the poses below describe the unflipped
// picture.
Bitmap facing_counter(const PersonLook& look, const Pose& pose)
{
    return PersonPainter::paint(look, pose).flipped_x();
}
} // namespace

bool BartenderSprites::write(const std::string& root)
{
    using A = Pose::Arms;
    using F = Pose::Face;
    const PersonLook look = BartenderSprites::look();
    auto pose = [](A arms, F face, double lift = 0.0)
    {
        Pose p;
        p.arms = arms;
        p.face = face;
        p.arm_lift = lift;
        return p;
    };
    FrameSetWriter w(look.width, look.height);
    {
        // b and c are copied from a before anything changes, so the blink frame does not inherit
        // the bob.
        Pose a = pose(A::DOWN, F::NEUTRAL), b = a, c = a;
        b.bob = 0.5;
        c.face = F::BLINK;
        // At 3 frames per second the durations give 1 s, 0.67 s, a short blink of 0.2 s and 0.67
        // s.
        w.add("idle",
              {facing_counter(look, a), facing_counter(look, b), facing_counter(look, c),
               facing_counter(look, b)},
              3.0, true, {3.0, 2.0, 0.6, 2.0});
    }
    {
        std::vector<Bitmap> frames;
        for (int step = 0; step < 4; ++step)
        {
            Pose p = pose(A::SWING, F::NEUTRAL);
            p.step = step;
            frames.push_back(facing_counter(look, p));
        }
        // Without durations each frame counts as 1.0, so four steps at 12 frames per second make a
        // cycle of a third of a second.
        w.add("move", frames, 12.0, true);
    }
    {
        Pose a = pose(A::FORWARD, F::NEUTRAL, 0.0), b = pose(A::FORWARD, F::HAPPY, 1.0),
             c = pose(A::DOWN, F::HAPPY);
        a.glass = true;
        a.lean = -0.5;
        b.lean = 1.5;
        w.add("serve", {facing_counter(look, a), facing_counter(look, b), facing_counter(look, c)}, 12.0,
              false, {1.0, 1.5, 1.0});
    }
    {
        Pose a = pose(A::FORWARD, F::NEUTRAL, 1.0), b = pose(A::FORWARD, F::CONTENT, 0.3);
        a.lean = 1.0;
        b.glass = true;
        w.add("catch", {facing_counter(look, a), facing_counter(look, b)}, 10.0, false);
    }
    {
        Pose a = pose(A::RECOIL, F::HURT), b = a;
        a.lean = -1.5;
        b.lean = -0.8;
        b.bob = 0.5;
        w.add("hurt", {facing_counter(look, a), facing_counter(look, b)}, 8.0, false);
    }
    {
        std::vector<Bitmap> frames;
        // The last two lifts are equal, so the raised tray is painted twice; the second copy has
        // duration 3.0 and holds the pose for 0.3 s.
        for (double lift : {0.0, 0.5, 1.0, 1.0})
        {
            Pose p = pose(A::TRAY, lift >= 1.0 ? F::HAPPY : F::NEUTRAL, lift);
            p.glass = true;
            frames.push_back(facing_counter(look, p));
        }
        w.add("house", frames, 10.0, false, {1.0, 1.0, 1.0, 3.0});
    }
    {
        Pose a = pose(A::UP, F::HAPPY), b = a;
        b.bob = -1.0;
        w.add("happy", {facing_counter(look, a), facing_counter(look, b)}, 6.0, true);
    }
    return w.write(root, "assets/art/generated/frames/vela");
}
