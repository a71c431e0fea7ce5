/*
 * Paints the interface pictures and the guests' badges and saves them under the resource root. The
 * painters in the unnamed namespace only build and return bitmaps: shapes that need light and
 * shadow go through Sculpt, flat glyphs straight onto a Bitmap. write_all() calls them, hands
 * single pictures to a PictureWriter that counts the saved ones, and gathers all badges in one
 * frame set written at the end. Order matters there: the place of a drink or a team in its list
 * decides its colours, and fan badge names must be known before teams are added.
 */
#include "UiSprites.hpp"

#include "FrameSetWriter.hpp"
#include "ItemSprites.hpp"
#include "PictureWriter.hpp"
#include "Sculpt.hpp"

#include "content/JsonRead.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace
{
// Both prefixes are relative to the resource root and end in a slash, because file names are
// appended to them directly.
const std::string UI = "assets/art/generated/ui/";
const std::string ICONS = "assets/art/generated/icons/";

Color pal(const char* name)
{
    return Palette::color(name);
}

// Tiny glyphs drawn from rows of text: '#' paints, anything else is empty.
void stamp(Bitmap& b, int x, int y, const std::vector<std::string>& rows, Color c)
{
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i)
            if (rows[j][i] == '#')
                b.set(x + int(i), y + int(j), c);
}

// Goes through detail(), so the glyph keeps its exact colour and shows only where a part lies
// beneath it.
void stamp_on(Sculpt& s, int x, int y, const std::vector<std::string>& rows, Color c)
{
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i)
            if (rows[j][i] == '#')
                s.detail(x + int(i), y + int(j), c);
}

Bitmap coin()
{
    Sculpt s(10, 10);
    s.part(Ramp::of("amber_0", "amber_1", "amber_2"));
    s.ellipse(5.0, 5.0, 4.5, 4.5);
    // The inner disc is a part of its own, so render() gives it a separate lit and shaded edge
    // inside the rim.
    s.part(Ramp::of("amber_1", "amber_2", "amber_3"));
    s.ellipse(5.0, 5.0, 3.0, 3.0);
    // The glint sits at the upper left and the dark pixels at the lower right, in line with the
    // light render() uses.
    s.detail(4, 3, pal("amber_3"));
    s.detail(5, 3, pal("amber_3"));
    s.detail(3, 4, pal("amber_3"));
    s.detail(5, 6, pal("amber_1"));
    s.detail(6, 5, pal("amber_1"));
    s.detail(6, 6, pal("amber_0"));
    return s.render(true);
}

Bitmap bubble()
{
    // The round body is centred at (10, 9); the tail points down to the guest's head.
    Sculpt s(20, 21);
    // Body and tail share one part and overlap, so no shadow line is drawn where they join. Mid
    // and light are the same tone, which leaves only the shadow visible.
    s.part(Ramp::of("neutral_3", "neutral_4", "neutral_4"));
    s.ellipse(10.0, 9.0, 9.2, 8.4);
    s.polygon({{7.0, 14.5}, {12.5, 14.5}, {8.5, 20.5}});
    return s.render(true);
}

// icon_hc() starts from the same call, so both versions of a drink share one silhouette; change
// the arguments in both places.
Bitmap icon(const std::string& drink)
{
    return ItemSprites::paint_drink(drink, 16, 16, 0.0, false, 0);
}

// High contrast: a flat bright silhouette of the glass on an ink tile with a white rim, and dots
// for its tray position, so colour is never the only clue.
Bitmap icon_hc(const std::string& drink, int position)
{
    // Chosen by position modulo 6, so the seventh drink is amber_2 again.
    static const char* BRIGHT[] = {"amber_2", "cyan", "green", "coral_2", "violet", "neutral_4"};
    Bitmap b(16, 16);
    b.rect(1, 1, 14, 14, pal("ink"));
    // Running from 1 to 14 leaves the four corner pixels empty, which rounds the tile.
    for (int i = 1; i < 15; ++i)
    {
        b.set(i, 0, pal("neutral_4"));
        b.set(i, 15, pal("neutral_4"));
        b.set(0, i, pal("neutral_4"));
        b.set(15, i, pal("neutral_4"));
    }
    Bitmap glass = ItemSprites::paint_drink(drink, 16, 16, 0.0, false, 0);
    // Glass walls turn white, everything in them one bright colour, outlines stay ink.
    Color c = pal(BRIGHT[size_t(position) % 6]);
    // Stopping at 2 and 13 keeps one ink pixel between the glass and the white rim.
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x)
        {
            // Empty and ink pixels are skipped; the tile beneath is already ink, so the outlines
            // appear by themselves.
            if (!glass.opaque(x, y) || glass.get(x, y) == pal("ink"))
                continue;
            Color g = glass.get(x, y);
            // Walls are recognised by palette tone alone, so anything else in the glass painted in
            // these three neutrals turns white too. A new wall tone in the drink painter has to be
            // added here.
            bool wall = g == pal("neutral_2") || g == pal("neutral_3") || g == pal("neutral_4");
            b.set(x, y, wall ? pal("neutral_4") : c);
        }
    // Position 0 gets one dot and position 3 gets four, at x = 2, 4, 6 and 8; later positions stay
    // at four. They are set last so the glass cannot cover them.
    for (int k = 0; k <= position && k < 4; ++k)
        b.set(2 + 2 * k, 2, pal("neutral_4"));
    return b;
}

Bitmap icon_unknown()
{
    Bitmap b(16, 16);
    const std::vector<std::string> mark = {" ##### ", "### ###", "##   ##", "    ###", "   ### ",
                                           "  ###  ", "  ##   ", "       ", "  ##   ", "  ##   "};
    stamp(b, 4, 2, mark, pal("indigo_2"));
    // The highlight lands only on pixels the mark has already painted, so it changes their tone
    // but not the shape. It has to follow the first stamp.
    stamp(b, 4, 2, {" ##    ", "#      "}, pal("indigo_3"));
    b.outline(pal("ink"));
    return b;
}

Bitmap life(bool full)
{
    Sculpt s(12, 11);
    // Full and empty use the same shapes, so swapping the pictures never shifts the heart. The
    // empty ramp repeats indigo_1, leaving a flat body with just a lit edge.
    s.part(full ? Ramp::of("coral_0", "coral_1", "coral_2") : Ramp::of("indigo_1", "indigo_1", "indigo_2"));
    s.ellipse(3.5, 3.8, 3.0, 3.0);
    s.ellipse(8.5, 3.8, 3.0, 3.0);
    // The triangle overlaps both discs within the same part, so the three shapes shade as one.
    s.polygon({{0.6, 4.5}, {11.4, 4.5}, {6.0, 10.5}});
    if (full)
    {
        s.detail(2, 2, pal("coral_3"));
        s.detail(3, 2, pal("neutral_4"));
        s.detail(2, 3, pal("coral_3"));
    }
    return s.render(true);
}

Bitmap twin_link()
{
    Bitmap b(12, 7);
    Color ring = pal("amber_2"), lit = pal("amber_3");
    for (int k = 0; k < 2; ++k)
    {
        // The rings start at x = 1 and x = 6 and are five wide, so they touch at columns 5 and 6.
        // One free pixel remains on each side of the pair for the ink outline.
        int x0 = 1 + k * 5;
        for (int i = 0; i < 5; ++i)
        {
            b.set(x0 + i, 1, i < 2 ? lit : ring);
            b.set(x0 + i, 5, pal("amber_1"));
        }
        b.set(x0, 2, lit);
        b.set(x0, 3, ring);
        b.set(x0, 4, ring);
        b.set(x0 + 4, 2, ring);
        b.set(x0 + 4, 3, ring);
        b.set(x0 + 4, 4, pal("amber_1"));
    }
    b.outline(pal("ink"));
    return b;
}

Bitmap ribbon_x2()
{
    Sculpt s(17, 9);
    s.part(Ramp::of("coral_0", "coral_1", "coral_2"));
    // The third and sixth points cut a notch into each end. Row 4 is sampled at y = 4.5, exactly
    // through both notch points; each counts once, so pixels 2 to 14 are filled.
    s.polygon({{0.0, 1.0}, {17.0, 1.0}, {14.5, 4.5}, {17.0, 8.0}, {0.0, 8.0}, {2.5, 4.5}});
    stamp_on(s, 5, 2, {"    ###", "# #   #", " #  ###", "# # #  ", "    ###"}, pal("neutral_4"));
    return s.render(true);
}

// `disc` names the badge's ground: fan badges sit on ink, the plain mark of other marked guests
// (cup waves) on coral, so the two never read alike.
Bitmap badge(bool star, bool coral = false)
{
    Sculpt s(10, 10);
    s.part(coral ? Ramp::of("coral_0", "coral_1", "coral_2") : Ramp::of("ink", "indigo_1", "indigo_2"));
    s.ellipse(5.0, 5.0, 4.6, 4.6);
    // Only `star` picks the glyph and its colour; `coral` changes nothing but the ground.
    if (star)
        stamp_on(s, 2, 2, {"  #  ", "  #  ", "#####", " ### ", " # # "}, pal("amber_2"));
    else
        stamp_on(s, 3, 1, {"  ##", " ## ", "####", " ## ", "##  ", "#   "}, pal("cyan"));
    return s.render(true);
}

// A cup team's badge: the team's ground colour and glyph, so the two teams of a cup night never
// read alike (nor like the fans' ink or the marked guests' coral).
Bitmap team_badge(int index)
{
    static const char* const GROUNDS[][3] = {{"turquoise_0", "turquoise_1", "turquoise_2"},
                                             {"indigo_2", "indigo_3", "violet"},
                                             {"amber_0", "amber_1", "amber_2"},
                                             {"neutral_1", "neutral_2", "neutral_3"}};
    // The ground repeats every four teams and the glyph every two, so neighbours in the list
    // differ in both: team 0 is a planet on turquoise, team 1 a comet on violet, and team 4 looks
    // like team 0. The index must not be negative.
    const auto& g = GROUNDS[index % 4];
    Sculpt s(10, 10);
    s.part(Ramp::of(g[0], g[1], g[2]));
    s.ellipse(5.0, 5.0, 4.6, 4.6);
    // Choosing by parity also keeps the amber comet off the amber ground (2) and the pale planet
    // off the neutral one (3).
    if (index % 2 == 0) // a ringed planet
        stamp_on(s, 1, 2, {"   ##   ", "  ####  ", "########", "  ####  ", "   ##   "}, pal("neutral_4"));
    else // a comet and its tail
        stamp_on(s, 1, 1,
                 {"      ##", "     ###", "    ### ", "#  ###  ", " ####   ", "  ##    ", "        "},
                 pal("amber_2"));
    return s.render(true);
}

// An id without a branch of its own gets the star at the end, so a new house move still has an
// icon.
Bitmap house_icon(const std::string& id)
{
    Sculpt s(12, 12);
    if (id == "anchor_tray")
    {
        s.part(Ramp::of("turquoise_0", "turquoise_1", "turquoise_3"));
        s.ellipse(6.0, 2.5, 1.8, 1.8);
        s.rect(5, 3, 2, 7);
        s.rect(3, 4, 6, 1);
        s.capsule(1.5, 7.0, 6.0, 10.5, 0.9);
        s.capsule(10.5, 7.0, 6.0, 10.5, 0.9);
        // Opens the ring by clearing pixels (5, 2) and (6, 2). It must come after the disc, which
        // would otherwise fill the hole again.
        s.erase_ellipse(6.0, 2.5, 0.6, 0.6);
    }
    else if (id == "double_tap")
    {
        s.part(Ramp::of("coral_0", "coral_1", "coral_2"));
        s.rect(1, 3, 4, 8);
        s.part(Ramp::of("amber_1", "amber_2", "amber_3"));
        s.rect(7, 3, 4, 8);
        // One part serves both caps, since they do not touch; being separate from the bodies, they
        // get a shadow line at the neck.
        s.part(Ramp::of("neutral_3", "neutral_4", "neutral_4"));
        s.rect(1, 1, 4, 2);
        s.rect(7, 1, 4, 2);
    }
    else if (id == "crossing_bell")
    {
        s.part(Ramp::of("amber_0", "amber_2", "amber_3"));
        s.polygon({{3.0, 3.5}, {9.0, 3.5}, {10.5, 9.0}, {1.5, 9.0}});
        s.ellipse(6.0, 3.5, 3.0, 2.5);
        s.rect(1, 8, 10, 2);
        s.rect(5, 0, 2, 2);
        // Painted after the bell, so the clapper takes pixels (5, 9) and (6, 9) from the bell's
        // rim.
        s.part(Ramp::of("amber_0", "amber_1", "amber_2"));
        s.ellipse(6.0, 10.5, 1.3, 1.2);
    }
    else
    {
        s.part(Ramp::of("indigo_2", "violet", "neutral_4"));
        s.polygon({{6.0, 0.5},
                   {7.6, 4.4},
                   {11.5, 4.6},
                   {8.4, 7.2},
                   {9.5, 11.2},
                   {6.0, 9.0},
                   {2.5, 11.2},
                   {3.6, 7.2},
                   {0.5, 4.6},
                   {4.4, 4.4}});
    }
    return s.render(true);
}

// A rounded translucent panel for nine-slice drawing (corners of 4 pixels), lit at the top edge.
Bitmap hud_chip()
{
    Bitmap b(12, 12);
    Color body = pal("ink").with_alpha(0.78), rim = pal("indigo_3").with_alpha(0.9),
          edge = pal("ink").with_alpha(0.95);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
        {
            // Distance from a pixel to the central block of columns and rows 4 to 7, zero inside
            // it. Columns 4 to 7 come out identical, so a nine-slice can stretch them without a
            // visible pattern.
            double dx = std::max(0.0, std::max(3.5 - x, x - 7.5)),
                   dy = std::max(0.0, std::max(3.5 - y, y - 7.5));
            double d = std::sqrt(dx * dx + dy * dy);
            // Cuts the corners: (0, 0) is 4.95 away and stays empty, while (0, 3) is 3.54 away and
            // belongs to the edge.
            if (d > 3.6)
                continue;
            // On a straight side the outermost pixel has d = 3.5 and becomes edge, the next has
            // 2.5. That second pixel is rim along the top and down the sides to row 5; from row 6
            // on it is body, so the light fades halfway down.
            b.set(x, y, d > 2.8 ? edge : (y <= 1 || (d > 1.9 && y < 6) ? rim : body));
        }
    return b;
}

// The event banner: a paper ribbon with folded tails at both ends, stretched as a nine-slice
// (26 pixels of tail each side, 8 of edge top and bottom).
Bitmap banner()
{
    const int W = 96, H = 36;
    Sculpt s(W, H);
    // Parts go from back to front: tails, then the darker folds, then the ribbon, which hides the
    // inner ends of the tails. The right side mirrors the left by using W - x.
    s.part(Ramp::of("coral_0", "coral_1", "coral_2"));
    s.polygon({{1.0, 10.0}, {22.0, 10.0}, {22.0, 32.0}, {1.0, 32.0}, {8.0, 21.0}});
    s.polygon({{W - 22.0, 10.0}, {W - 1.0, 10.0}, {W - 8.0, 21.0}, {W - 1.0, 32.0}, {W - 22.0, 32.0}});
    s.part(Ramp::of("coral_0", "coral_0", "coral_1"));
    // The folds reach in to x = 26, which is where the tail slice ends; moving them further would
    // put them in the stretched middle.
    s.polygon({{16.0, 28.0}, {26.0, 28.0}, {26.0, 34.0}});
    s.polygon({{W - 16.0, 28.0}, {W - 26.0, 28.0}, {W - 26.0, 34.0}});
    s.part(Ramp::of("amber_2", "amber_3", "neutral_4"));
    // Covers columns 14 to 81 and rows 3 to 28.
    s.rect(14, 3, W - 28, 26);
    Bitmap b = s.render(true);
    // A stitched line inside the ribbon's edge.
    for (int x = 16; x < W - 16; x += 2)
    {
        b.set(x, 5, pal("amber_2"));
        b.set(x, 26, pal("amber_2"));
    }
    return b;
}

// Team flags on a sagging string across the top of the room, for the cup nights.
Bitmap bunting()
{
    const int W = 640, H = 30;
    Bitmap b(W, H);
    const int SPAN = 80;
    const Ramp teams[] = {
        Ramp::of("turquoise_0", "cyan", "turquoise_3"), Ramp::of("coral_0", "coral_2", "coral_3"),
        Ramp::of("amber_0", "amber_2", "amber_3"), Ramp::of("indigo_2", "violet", "neutral_4")};
    // Height of the string at x, a parabola repeated for each span: 3 at the ends, where t = 0,
    // and 12 in the middle, where t = 0.5.
    auto sag = [&](double x)
    {
        double t = std::fmod(x, double(SPAN)) / SPAN;
        return 3.0 + 9.0 * 4.0 * t * (1.0 - t);
    };
    int flag = 0;
    for (int x0 = 6; x0 < W - 6; x0 += 13, ++flag)
    {
        // Leaves out flags that would start too close to a tie. `flag` still advances, so the
        // colours keep their rhythm across the gap: x0 = 162 is 2 past a tie and is skipped as
        // flag 12, and the next one is flag 13.
        if (x0 % SPAN < 4 || x0 % SPAN > SPAN - 8)
            continue;
        const Ramp& r = teams[flag % 4];
        // One height is taken near the flag's middle and used for the whole flag, so it hangs
        // straight even where the string slopes.
        double top = sag(x0 + 4.5);
        Sculpt s(12, 16);
        s.part(r);
        s.polygon({{0.5, 0.5}, {10.5, 0.5}, {5.5, 13.5}});
        // No outline yet; flags, string and ties are outlined together at the end, so no ink line
        // separates them.
        Bitmap f = s.render(false);
        // A small star on every other flag.
        if (flag % 2 == 0)
        {
            f.set_on(5, 3, r.light);
            f.set_on(4, 4, r.light);
            f.set_on(5, 4, r.light);
            f.set_on(6, 4, r.light);
            f.set_on(5, 5, r.light);
        }
        // A flag starts at row 13 at the lowest and is 13 rows high, so it ends by row 25 and fits
        // the 30-row picture.
        b.blit(f, x0, int(std::round(top)) + 1);
    }
    // Drawn over the flags, so the string runs unbroken across their top edges.
    for (int x = 0; x < W; ++x)
    {
        int y = int(std::round(sag(x)));
        b.set(x, y, pal("neutral_3"));
        b.set(x, y + 1, pal("neutral_1"));
    }
    for (int x = 0; x < W; x += SPAN)
    {
        // The string is at height 3 here and two pixels thick; the tie spans rows 1 to 4 and
        // covers it.
        b.rect(x - 1, 1, 3, 4, pal("amber_1"));
        b.set(x - 1, 1, pal("amber_3"));
    }
    b.outline(pal("ink"));
    return b;
}
// Interface glyphs: cream strokes with a dark rim, readable at 12 pixels over any token.
Bitmap glyph(const std::vector<std::string>& rows)
{
    // Stamping at (1, 1) leaves a one-pixel border for the outline, so rows may be at most 10
    // characters long and 10 in number.
    Bitmap b(12, 12);
    stamp(b, 1, 1, rows, pal("neutral_4"));
    b.outline(pal("ink"));
    return b;
}
} // namespace

// Returns how many saves succeeded, not how many were tried; one failure does not stop the rest.
int UiSprites::write_all(const GameContent& content, const std::string& root)
{
    PictureWriter write(root);
    write(UI + "tip.png", coin());
    write(UI + "order_bubble.png", bubble());
    // Follows the order of drink_ids and picks both colour and dots of the high-contrast icon, so
    // reordering the drinks changes those pictures.
    int position = 0;
    for (const std::string& id : content.drink_ids)
    {
        write(UI + "icon_" + id + ".png", icon(id));
        write(UI + "icon_" + id + "_hc.png", icon_hc(id, position++));
    }
    write(UI + "icon_unknown.png", icon_unknown());
    write(UI + "life_full.png", life(true));
    write(UI + "life_empty.png", life(false));
    write(UI + "twin_link.png", twin_link());
    write(UI + "ribbon_x2.png", ribbon_x2());
    write(UI + "hud_chip.png", hud_chip());
    write(UI + "event_banner.png", banner());
    write(UI + "nebula_cup_bunting.png", bunting());
    write(UI + "check.png", glyph({"         #", "        ##", "       ## ", "#     ##  ", "##   ##   ",
                                   " ## ##    ", "  ###     ", "   #      "}));
    write(UI + "lock.png", glyph({"   ####   ", "  ##  ##  ", "  #    #  ", "  #    #  ", " ######## ",
                                  " ###  ### ", " ###  ### ", " ######## ", " ######## "}));
    // The main menu's tiles: collection, settings, quit (the repertoire tile wears the lock).
    write(UI + "star.png", glyph({"    ##    ", "    ##    ", "   ####   ", "##########", " ######## ",
                                  "  ######  ", "  ######  ", " ###  ### ", " ##    ## "}));
    write(UI + "gear.png", glyph({"    ##    ", " ## ## ## ", " ######## ", " ######## ", "####  ####",
                                  "####  ####", " ######## ", " ######## ", " ## ## ## ", "    ##    "}));
    write(UI + "power.png", glyph({"    ##    ", " ## ## ## ", "##  ##  ##", "##  ##  ##", "##      ##",
                                   "##      ##", "###    ###", " ######## ", "  ######  "}));
    for (const auto& [id, move] : content.house_moves)
        write(ICONS + "house_" + id + "_hud.png", house_icon(id));

    // Fan badges, one animation per badge a bar can hand out.
    FrameSetWriter badges(10, 10);
    // A set, so a badge that several bars hand out is added once.
    std::set<std::string> names;
    for (const auto& [bar_id, bar] : content.bars)
        if (bar.contains("badges") && bar["badges"].is_array())
            for (const Json& name : bar["badges"])
                if (name.is_string())
                    names.insert(name.get<std::string>());
    // A name containing "bolt" gets the bolt; any other name gets the star.
    for (const std::string& name : names)
        badges.add(name, {badge(name.find("bolt") == std::string::npos)}, 1.0, false);
    badges.add("marked", {badge(true, true)}, 1.0, false);
    // Cup teams, from the events file and any level that brings its own.
    std::vector<std::string> teams;
    // Teams stay in a vector in the order first met, because the index chooses their look. Repeats
    // keep their first index, and a name already used by a fan badge is left out so that it is not
    // added twice.
    auto add_teams = [&](const Json& event)
    {
        for (const std::string& team : JsonRead::opt_strings(event, "teams"))
            if (std::find(teams.begin(), teams.end(), team) == teams.end() && !names.count(team))
                teams.push_back(team);
    };
    // Shared events come before the levels, so a team that only a level brings cannot shift the
    // look of the event teams.
    for (const auto& [id, event] : content.events)
        add_teams(event);
    for (const auto& [id, level] : content.levels)
        for (const Json& event : level.events)
            add_teams(event);
    for (size_t i = 0; i < teams.size(); ++i)
        badges.add(teams[i], {team_badge(int(i))}, 1.0, false);
    // The frame set does its own saving, so its success is added to the count by hand, as one
    // however many badges it holds.
    if (badges.write(root, "assets/art/generated/frames/badge"))
        ++write.count;
    return write.count;
}
