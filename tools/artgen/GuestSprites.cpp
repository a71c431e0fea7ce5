/*
 * Turns guest records into animated pixel figures. write_all walks the guest data and asks
 * look_for for a PersonLook, the proportions, garments and colour ramps of one guest. write_set
 * then paints that look in a series of poses through PersonPainter and gathers the bitmaps in a
 * FrameSetWriter, which writes them out. A look starts from shared defaults, changed by
 * hand-picked values for a known id or by seeded picks for another. No state is kept here between
 * guests, so each look depends on that guest's own record.
 */
#include "GuestSprites.hpp"

#include "FrameSetWriter.hpp"
#include "PersonPainter.hpp"

#include "content/Log.hpp"
#include "sim/Fnv1a.hpp"
#include "sim/Pcg32.hpp"

#include <algorithm>
#include <cmath>

namespace
{
using Look = PersonLook;

// The skin ramps are shared by the drawn looks and by the pool in from_id, so a change here shows
// on both.
const Ramp SKIN_LIGHT = Ramp::of("coral_2", "coral_3", "neutral_4");
const Ramp SKIN_WARM = Ramp::of("coral_1", "coral_2", "coral_3");
const Ramp SKIN_DEEP = Ramp::of("coral_0", "amber_0", "amber_1");

// Both look_for and from_id start here, so a field they leave alone still has a value: the
// commuter keeps these trousers and shoes. Fields not set here, such as build and legs, keep what
// PersonLook gives them.
Look base(const Defs::GuestDef& def)
{
    Look l;
    // The data's size is the figure's footprint; painted larger so a guest stands well over a stool
    // and keeps its face when the stage shrinks it toward the door.
    l.width = int(std::lround((def.size.first > 8 ? def.size.first : 24) * GuestSprites::FIGURE_SCALE));
    // A height of 16 or less counts as not given and becomes 40, which scales to 64 pixels. For
    // the width the limit is 8 and the default 24, and 38.4 rounds to 38.
    l.height = int(std::lround((def.size.second > 16 ? def.size.second : 40) * GuestSprites::FIGURE_SCALE));
    l.skin = SKIN_LIGHT;
    l.hair = Ramp::of("amber_0", "amber_1", "amber_2");
    l.hat_ramp = Ramp::of("indigo_1", "indigo_2", "indigo_3");
    l.top_ramp = Ramp::of("indigo_1", "indigo_2", "indigo_3");
    l.accent = Ramp::of("coral_0", "coral_1", "coral_2");
    l.bottom = Ramp::of("ink", "indigo_1", "indigo_2");
    l.shoes = Ramp::of("ink", "neutral_1", "neutral_2");
    l.prop_ramp = Ramp::of("amber_0", "amber_1", "amber_2");
    return l;
}

// A look for a type the generator has no drawing for: picked from its id, so it never changes.
Look from_id(const Defs::GuestDef& def)
{
    // Starting from base keeps the size of the record. The draws below do not touch trousers,
    // shoes or prop colours.
    Look l = base(def);
    // The seed hashes a fixed text plus the id, so an id gets the same draws on each run. Changing
    // the text would reshuffle the guests drawn this way.
    Pcg32 rng(Fnv1a::hash("artgen:guest:" + def.id));
    const Ramp skins[] = {SKIN_LIGHT, SKIN_WARM, SKIN_DEEP};
    // Top, accent and hat each draw from this list on their own, so two of them may share a
    // colour.
    const Ramp clothes[] = {
        Ramp::of("turquoise_0", "turquoise_1", "turquoise_2"), Ramp::of("coral_0", "coral_1", "coral_2"),
        Ramp::of("amber_0", "amber_1", "amber_2"), Ramp::of("indigo_2", "indigo_3", "violet"),
        Ramp::of("neutral_1", "neutral_2", "neutral_3")};
    const Ramp hairs[] = {Ramp::of("ink", "indigo_1", "indigo_2"), Ramp::of("amber_0", "amber_1", "amber_2"),
                          Ramp::of("coral_0", "coral_1", "coral_2"),
                          Ramp::of("neutral_2", "neutral_3", "neutral_4")};
    const Look::Hair hair_styles[] = {Look::Hair::SHORT, Look::Hair::BUN,   Look::Hair::PONYTAIL,
                                      Look::Hair::BOB,   Look::Hair::SPIKY, Look::Hair::BALD};
    // NONE fills two of the five places, so bare heads come up more often than any one hat.
    const Look::Hat hats[] = {Look::Hat::NONE, Look::Hat::NONE, Look::Hat::CAP, Look::Hat::BEANIE,
                              Look::Hat::BERET};
    const Look::Top tops[] = {Look::Top::SHIRT, Look::Top::HOODIE, Look::Top::STRIPES, Look::Top::COAT};
    // The draws come from one stream in a fixed order: adding, removing or moving one shifts the
    // numbers the later ones get and changes existing figures. Each upper bound is the last index
    // of its array, 2 for the three skins, so a longer array needs its bound raised too.
    l.skin = skins[rng.range_int(0, 2)];
    l.top_ramp = clothes[rng.range_int(0, 4)];
    l.accent = clothes[rng.range_int(0, 4)];
    l.hair = hairs[rng.range_int(0, 3)];
    l.hair_style = hair_styles[rng.range_int(0, 5)];
    l.hat = hats[rng.range_int(0, 4)];
    l.hat_ramp = clothes[rng.range_int(0, 4)];
    l.top = tops[rng.range_int(0, 3)];
    // A draw of 0.5 gives 0.85 + 0.2 = 1.05, and a boss with the same draw gets 1.30.
    l.build = 0.85 + 0.4 * rng.next_real();
    if (def.is_boss())
        l.build += 0.25;
    return l;
}
} // namespace

// Ids are matched whole, so a renamed guest drops to the last branch and gets a look picked from
// its new id. The named branches set what differs from base; the size still comes from the record.
PersonLook GuestSprites::look_for(const Defs::GuestDef& def)
{
    Look l = base(def);
    const std::string& id = def.id;
    if (id == "commuter")
    {
        l.top = Look::Top::SUIT;
        l.hair_style = Look::Hair::SLICK;
        l.hair = Ramp::of("ink", "amber_0", "amber_1");
        l.prop = Look::Prop::BRIEFCASE;
        l.accent = Ramp::of("coral_0", "coral_1", "coral_2");
    }
    else if (id == "tourist")
    {
        l.build = 1.25;
        l.skin = SKIN_WARM;
        l.hat = Look::Hat::SUNHAT;
        l.hat_ramp = Ramp::of("amber_1", "amber_2", "amber_3");
        l.accent = Ramp::of("coral_0", "coral_1", "coral_2");
        l.top = Look::Top::STRIPES;
        l.top_ramp = Ramp::of("turquoise_0", "turquoise_1", "turquoise_2");
        l.accent = Ramp::of("amber_2", "amber_3", "neutral_4");
        l.bottom = Ramp::of("amber_0", "amber_1", "amber_2");
        l.prop = Look::Prop::CAMERA;
    }
    else if (id == "courier")
    {
        l.build = 0.85;
        l.legs = 1.08;
        l.skin = SKIN_DEEP;
        l.hair = Ramp::of("ink", "indigo_1", "indigo_2");
        l.hat = Look::Hat::CAP;
        l.hat_ramp = Ramp::of("turquoise_0", "turquoise_1", "turquoise_2");
        l.top = Look::Top::HOODIE;
        l.top_ramp = Ramp::of("amber_1", "amber_2", "amber_3");
        l.bottom = Ramp::of("ink", "neutral_1", "neutral_2");
        l.shoes = Ramp::of("turquoise_0", "turquoise_1", "turquoise_3");
        l.prop = Look::Prop::BAG;
        l.prop_ramp = Ramp::of("ink", "neutral_1", "neutral_2");
    }
    else if (id == "night_owl")
    {
        l.build = 0.9;
        l.legs = 1.1;
        l.hair_style = Look::Hair::SPIKY;
        l.hair = Ramp::of("turquoise_1", "turquoise_2", "turquoise_3");
        l.eyes = Look::Eyes::SUNGLASSES;
        l.top = Look::Top::COAT;
        l.top_ramp = Ramp::of("indigo_2", "indigo_3", "violet");
        l.accent = Ramp::of("indigo_1", "indigo_2", "indigo_3");
        l.bottom = Ramp::of("ink", "indigo_1", "indigo_2");
    }
    else if (id == "giant")
    {
        // The largest build among the drawn looks; the harbor master comes next with 1.45.
        l.build = 1.7;
        l.head = 0.92;
        l.legs = 0.95;
        l.skin = SKIN_WARM;
        l.hair_style = Look::Hair::BALD;
        l.beard = true;
        l.hair = Ramp::of("coral_0", "amber_0", "amber_1");
        l.top = Look::Top::VEST;
        l.top_ramp = Ramp::of("amber_0", "amber_1", "amber_2");
        // A vest over bare arms.
        l.accent = SKIN_WARM;
        l.bottom = Ramp::of("indigo_1", "indigo_2", "indigo_3");
        l.shoes = Ramp::of("ink", "amber_0", "amber_1");
    }
    else if (id == "twins")
    {
        l.head = 1.12;
        l.legs = 0.9;
        l.hair_style = Look::Hair::PIGTAILS;
        l.hair = Ramp::of("amber_1", "amber_2", "amber_3");
        l.top = Look::Top::STRIPES;
        l.top_ramp = Ramp::of("neutral_3", "neutral_4", "neutral_4");
        l.accent = Ramp::of("coral_0", "coral_1", "coral_2");
        l.bottom = Ramp::of("indigo_2", "indigo_3", "violet");
        l.shoes = Ramp::of("coral_0", "coral_1", "coral_2");
    }
    else if (id == "harbor_master")
    {
        l.build = 1.45;
        l.skin = SKIN_LIGHT;
        l.hat = Look::Hat::CAPTAIN;
        l.hat_ramp = Ramp::of("neutral_3", "neutral_4", "neutral_4");
        l.beard = true;
        l.hair = Ramp::of("neutral_2", "neutral_3", "neutral_4");
        l.top = Look::Top::COAT;
        l.top_ramp = Ramp::of("ink", "indigo_1", "indigo_2");
        l.accent = Ramp::of("amber_1", "amber_2", "amber_3");
        l.bottom = Ramp::of("ink", "indigo_1", "indigo_2");
        l.prop = Look::Prop::PIPE;
    }
    else if (id == "stage_diva")
    {
        l.skin = SKIN_DEEP;
        l.hair_style = Look::Hair::BIG;
        l.hair = Ramp::of("coral_1", "magenta", "coral_3");
        l.top = Look::Top::DRESS;
        l.top_ramp = Ramp::of("amber_1", "amber_2", "amber_3");
        l.accent = Ramp::of("amber_2", "amber_3", "neutral_4");
        // The bottom repeats the skin ramp, so the legs under the dress look bare. Change it
        // together with the skin.
        l.bottom = SKIN_DEEP;
        l.shoes = Ramp::of("coral_0", "magenta", "coral_3");
        l.prop = Look::Prop::MIC;
    }
    else if (id == "star_critic")
    {
        l.build = 0.95;
        l.legs = 1.05;
        l.hair = Ramp::of("neutral_2", "neutral_3", "neutral_4");
        l.hat = Look::Hat::TOPHAT;
        l.hat_ramp = Ramp::of("ink", "indigo_1", "indigo_2");
        l.accent = Ramp::of("coral_0", "coral_1", "coral_2");
        l.eyes = Look::Eyes::MONOCLE;
        l.top = Look::Top::COAT;
        l.top_ramp = Ramp::of("neutral_1", "neutral_2", "neutral_3");
        l.bottom = Ramp::of("ink", "neutral_1", "neutral_2");
        l.prop = Look::Prop::SCARF;
    }
    else
    {
        // from_id makes its own start from base, so this replaces the look begun above as a whole.
        l = from_id(def);
    }
    return l;
}

// All 27 frames, in nine animations, are painted from the same look, so they differ only by their
// Pose.
bool GuestSprites::write_set(const PersonLook& look, const std::string& root, const std::string& asset_path)
{
    using A = Pose::Arms;
    using F = Pose::Face;
    // Sets body, arms and face; step, lean, bob, lift, steam and splash keep the defaults of Pose
    // until a caller changes them.
    auto pose = [](Pose::Body body, A arms, F face)
    {
        Pose p;
        p.body = body;
        p.arms = arms;
        p.face = face;
        return p;
    };
    const auto STAND = Pose::Body::STAND, SIT = Pose::Body::SIT;
    // One cycle of four steps serves walk, hop, storm and leave, which differ only in face, lean
    // and fists.
    auto walk = [&](F face, double lean, bool fists)
    {
        std::vector<Bitmap> out;
        for (int step = 0; step < 4; ++step)
        {
            Pose p = pose(STAND, fists ? A::FISTS : A::SWING, face);
            p.step = step;
            p.lean = lean;
            // With fists, steps 1 and 3 steam and bob by -1.0 while 0 and 2 do neither, which
            // gives a stamping gait. Without fists there is no steam and bob is left alone.
            p.steam = fists && (step & 1);
            if (fists)
                p.bob = (step & 1) ? -1.0 : 0.0;
            out.push_back(PersonPainter::paint(look, p));
        }
        return out;
    };
    FrameSetWriter w(look.width, look.height);
    // "sit" comes first: its first frame is what the figure is measured on.
    {
        Pose a = pose(SIT, A::DOWN, F::NEUTRAL);
        Pose b = a;
        b.face = F::BLINK;
        // The list at the end has one number per frame: 5 for the open eyes, 1 for the blink. The
        // second pose is a copy with another face, so nothing else moves.
        w.add("sit", {PersonPainter::paint(look, a), PersonPainter::paint(look, b)}, 2.0, true, {5.0, 1.0});
    }
    w.add("walk", walk(F::NEUTRAL, 0.0, false), 8.0, true);
    w.add("hop", walk(F::NEUTRAL, 0.5, false), 14.0, true);
    {
        std::vector<Bitmap> frames;
        // The arm passes 0.45 and then stays at 1.0, and the face turns content only once it is
        // fully up. The last two frames share one pose and differ only in the 2.0 and 1.0 given to
        // the writer.
        for (double lift : {0.45, 1.0, 1.0})
        {
            Pose p = pose(SIT, A::SIP, lift >= 1.0 ? F::CONTENT : F::NEUTRAL);
            p.arm_lift = lift;
            frames.push_back(PersonPainter::paint(look, p));
        }
        w.add("sip", frames, 4.0, true, {1.0, 2.0, 1.0});
    }
    {
        Pose a = pose(SIT, A::RECOIL, F::HURT);
        a.lean = -1.5;
        a.splash = true;
        // The second frame eases off: the lean drops from -1.5 to -0.8 and the splash goes, while
        // the recoiling arms and the hurt face stay.
        Pose b = a;
        b.lean = -0.8;
        b.splash = false;
        // The only animation added with false: a hit is a single event, not a cycle like the
        // others.
        w.add("hit", {PersonPainter::paint(look, a), PersonPainter::paint(look, b)}, 10.0, false);
    }
    {
        Pose a = pose(SIT, A::FISTS, F::ANGRY);
        a.steam = true;
        // Steam and bob take turns here, while in the storming walk they fall on the same steps.
        Pose b = a;
        b.bob = -1.0;
        b.steam = false;
        w.add("warning", {PersonPainter::paint(look, a), PersonPainter::paint(look, b)}, 6.0, true);
    }
    {
        Pose a = pose(SIT, A::UP, F::HAPPY);
        Pose b = a;
        b.bob = -1.0;
        w.add("happy", {PersonPainter::paint(look, a), PersonPainter::paint(look, b)}, 6.0, true);
    }
    // The only walk with fists, and so the only one that steams; its lean is also the strongest of
    // the four.
    w.add("storm", walk(F::ANGRY, 1.5, true), 12.0, true);
    w.add("leave", walk(F::CONTENT, 0.0, false), 8.0, true);
    return w.write(root, asset_path);
}

int GuestSprites::write_all(const GameContent& content, const std::string& root)
{
    // A bad name or a failed write is logged and the loop goes on, so a result below the number of
    // guests means the log has something to tell.
    int written = 0;
    for (const auto& [id, def] : content.guests)
    {
        // The name becomes the end of the output path, so only lower-case letters, digits and
        // underscores pass. night_owl is accepted; an empty name, Night_Owl or owl.v2 is skipped
        // before a path is made.
        if (def.sprite.empty() ||
            def.sprite.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
        {
            Log::error("artgen: guest " + id +
                       " has a frame set name that is not a plain name: " + def.sprite);
            continue;
        }
        if (write_set(look_for(def), root, "assets/art/generated/frames/" + def.sprite))
            ++written;
        else
            Log::error("artgen: could not write the frames of guest " + id);
    }
    return written;
}
