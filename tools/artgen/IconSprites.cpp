/*
 * Draws the small pictures of cards, card sets, relics, starter packs, talents, cosmetics,
 * achievements, node kinds and events from pictograms kept as text, and writes them below a root
 * folder. write_all walks the game content. The id picks the pictogram for all but cosmetics,
 * whose kind does: motif_for looks up the words of the id in a ranked table and motif_named
 * fetches the Motif. icon sets it on a plate shaped by kind, while nodes and events get the motif
 * alone on an empty square. The tables are built on first use and do not change afterwards.
 */
#include "IconSprites.hpp"

#include "PictureWriter.hpp"
#include "Ramp.hpp"
#include "Sculpt.hpp"

#include "content/JsonRead.hpp"
#include "run/AssetTable.hpp"

#include <algorithm>
#include <map>
#include <vector>

namespace
{
// For colours fixed in this code; names that come from the data go to Palette::color directly.
Color pal(const char* name)
{
    return Palette::color(name);
}

// A pictogram in rows of text: 'l', 'm', 'd' the lit, body and shadow tones of its ramp, 'w' the
// highlight white, 'k' ink, 'a' and 'b' the body and shadow of a second material.
struct Motif
{
    // Each character is one cell. Rows may differ in length, as draw_motif takes the longest for
    // the width. A character outside the seven listed, such as '.', is left unpainted.
    std::vector<std::string> rows;
    Ramp ramp;
    // Motifs with one material can leave this out. The house does have 'a' cells and relies on
    // this default for its amber door.
    Ramp alt = Ramp::of("amber_0", "amber_1", "amber_2");
};

// A function-local static, so the ramps are made on the first call and not at program start. The
// table has to hold star, the fallback of motif_named, and also frame, counter and shirt, which
// cosmetic asks for by name and no keyword leads to.
const std::map<std::string, Motif>& motifs()
{
    static const std::map<std::string, Motif> table = {
        {"mug",
         {{"............", "..wwwwwww...", ".wwwwwwwww..", ".lmmmmmmmd..", ".lmmmmmmmddd", ".lmlmmmmmd.d",
           ".lmlmmmmmd.d", ".lmlmmmmmd.d", ".lmmmmmmmddd", ".lmmmmmmmd..", ".ddddddddd..", "............"},
          Ramp::of("amber_0", "amber_1", "amber_2")}},
        {"glass",
         {{"............", ".l........d.", ".lw......md.", ".lw......md.", ".lmmmmmmmmd.", ".lmllmmmmmd.",
           "..lmmmmmmd..", "..lmmmmmmd..", "..lmmmmmmd..", "..dddddddd..", "............", "............"},
          Ramp::of("turquoise_0", "turquoise_1", "turquoise_3")}},
        {"bottle",
         {{"....dd......", "....mm......", "....lm......", "...lmmd.....", "..lmmmmd.w..", "..lwmmmd..w.",
           "..lwmmmd.w..", "..lmmmmd....", "..lmmmmd..w.", "..lmmmmd....", "..dddddd....", "............"},
          Ramp::of("indigo_3", "cyan", "turquoise_3")}},
        {"drop",
         {{".....m......", ".....mm.....", "....lmmd....", "....lmmd....", "...lwmmmd...", "...lwmmmd...",
           "..lwmmmmmd..", "..lmmmmmmd..", "..lmmmmmmd..", "...dmmmmd...", "....dddd....", "............"},
          Ramp::of("indigo_3", "violet", "neutral_4")}},
        {"hand",
         {{"....m.m.....", "..m.m.m.m...", "..m.m.m.m...", "..m.m.m.m...", "..mmmmmmm.m.", "..lmmmmmmmm.",
           "..lmmmmmmm..", "..lmmmmmmd..", "...lmmmmd...", "...lmmmmd...", "....dddd....", "............"},
          Ramp::of("coral_1", "coral_3", "amber_3")}},
        {"tray",
         {{"............", "....l.d.....", "....lwd.....", "....lmd.....", "....lmd.....", "....ddd.....",
           ".wwwwwwwwww.", "laaaaaaaaaab", ".bbbbbbbbbb.", "............"},
          Ramp::of("turquoise_0", "turquoise_1", "turquoise_3"),
          Ramp::of("neutral_1", "neutral_3", "neutral_4")}},
        {"bell",
         {{".....dd.....", "....lmmd....", "...lmmmmd...", "...lwmmmd...", "...lwmmmd...", "..lwmmmmmd..",
           "..lmmmmmmd..", ".lmmmmmmmmd.", ".dddddddddd.", ".....dd....."},
          Ramp::of("amber_0", "amber_2", "amber_3")}},
        {"door",
         {{"..dddddddd..", "..dllmmmmd..", "..dlmmmmmd..", "..dlmmmmmd..", "..dlmmmmmd..", "..dlmmmwmd..",
           "..dlmmmwmd..", "..dlmmmmmd..", "..dlmmmmmd..", "..dlmmmmmd..", "..dddddddd.."},
          Ramp::of("coral_0", "coral_1", "coral_2")}},
        {"chain",
         {{".lmmmd......", "lm...md.....", "lm..lmmmmd..", "lm..lm..md..", ".dmmmd..md..", "....dm..md..",
           "....ddmmmd.."},
          Ramp::of("neutral_2", "neutral_3", "neutral_4")}},
        {"coin",
         {{"...lmmmmd...", "..lwmmmmmd..", ".lwmmddmmmd.", ".lmmdmmmmmd.", ".lmmmddmmmd.", ".lmmmmmdmmd.",
           ".lmmmddmmmd.", "..lmmmmmmd..", "...dddddd..."},
          Ramp::of("amber_0", "amber_2", "amber_3")}},
        {"heart",
         {{"..lm...lm...", ".lwmm.lmmd..", ".lwmmmmmmd..", ".lmmmmmmmd..", "..lmmmmmd...", "...lmmmd....",
           "....lmd.....", ".....d......"},
          Ramp::of("coral_0", "coral_1", "coral_3")}},
        {"star",
         {{".....m......", ".....mm.....", "....lmmd....", "lllllmmmmmdd", ".lmmmmmmmdd.", "..lmmmmmdd..",
           "...lmmmmd...", "..lmmddmmd..", "..lmd..dmd..", ".lmd....dd.."},
          Ramp::of("amber_1", "amber_2", "amber_3")}},
        {"wind",
         {{".lmmmmmmd...", "........md..", ".lmmmmmmmmd.", "............", "..lmmmmmmmd.", ".........md.",
           "..lmmmmmmd.."},
          Ramp::of("neutral_2", "neutral_3", "neutral_4")}},
        {"clock",
         {{"...lmmmmd...", "..lwwwwwwd..", ".lwwwkwwwwd.", ".lwwwkwwwwd.", ".lwwwkkkwwd.", ".lwwwwwwwwd.",
           ".lwwwwwwwwd.", "..lwwwwwwd..", "...dddddd..."},
          Ramp::of("turquoise_0", "turquoise_1", "turquoise_2")}},
        {"shield",
         {{".lmmmmmmmmd.", ".lwmmmmmmmd.", ".lwmmaammmd.", ".lmmmaammmd.", ".lmmmmmmmmd.", "..lmmmmmmd..",
           "..lmmmmmmd..", "...lmmmmd...", "....lmmd....", ".....dd....."},
          Ramp::of("indigo_2", "indigo_3", "violet"),
          Ramp::of("amber_1", "amber_2", "amber_3")}},
        {"eye",
         {{"...lmmmmd...", ".lmwwwwwwmd.", "lmwwkkkkwwmd", "lmwkkwkkkwmd", "lmwwkkkkwwmd", ".lmwwwwwwmd.",
           "...dmmmmd..."},
          Ramp::of("turquoise_0", "turquoise_1", "turquoise_2")}},
        {"ticket",
         {{"lmmmmmmmmmmd", "lwwwwwwwwwwd", "lwkkkkkkkwwd", "mwwwwwwwwww.", "lwkkkkkwwwwd", "lwwwwwwwwwwd",
           "dddddddddddd"},
          Ramp::of("coral_0", "coral_1", "coral_2")}},
        {"flame",
         {{".....l......", "....lm......", "....lmd.....", "...lmmmd.l..", "..lmmammdm..", "..lmaaammd..",
           ".lmmaaaammd.", ".lmmaaaammd.", "..lmmaammd..", "...ddddddd.."},
          Ramp::of("coral_0", "coral_1", "coral_2"),
          Ramp::of("amber_1", "amber_2", "amber_3")}},
        {"snow",
         {{".....l......", "..l..l..l...", "...l.l.l....", "....lll.....", "lllllwlllll.", "....lll.....",
           "...l.l.l....", "..l..l..l...", ".....l......"},
          Ramp::of("turquoise_1", "turquoise_2", "turquoise_3")}},
        {"lantern",
         {{"....lmmd....", "...lwwmmd...", "..lwwmmmmd..", "..lwmmmmmd..", "..lmmmmmmd..", "...lmmmmd...",
           "....lmmd....", "....bbbb....", "....kkkk....", "....bbbb...."},
          Ramp::of("amber_1", "amber_2", "amber_3"),
          Ramp::of("neutral_1", "neutral_2", "neutral_3")}},
        {"anchor",
         {{".....lm.....", "....l..m....", ".....lm.....", "..lmmmmmmd..", ".....lm.....", ".....lm.....",
           "l....lm....d", "lm...lm...md", ".lm..lm..md.", "..lmmmmmmd.."},
          Ramp::of("turquoise_0", "turquoise_1", "turquoise_3")}},
        {"arrow",
         {{".......l....", ".......lm...", "lmmmmmmmmm..", "lwwwwwwwmmmd", "lmmmmmmmmmd.", ".......dd...",
           ".......d...."},
          Ramp::of("coral_0", "coral_2", "coral_3")}},
        {"trophy",
         {{"lmmmmmmmmmmd", "lwlmmmmmmdmd", "l.lwmmmmmd.d", ".llwmmmmmdd.", "...lmmmmd...", "....lmmd....",
           ".....md.....", "....lmmd....", "...lmmmmd...", "...dddddd..."},
          Ramp::of("amber_0", "amber_2", "amber_3")}},
        {"crate",
         {{"dddddddddddd", "lmmmmmmmmmmd", "lwmmmmmmmmmd", "dddddddddddd", "lmmmmmaammmd", "lmmmmmaammmd",
           "lmmmmmmmmmmd", "lmmmmmmmmmmd", "dddddddddddd"},
          Ramp::of("amber_0", "amber_1", "amber_2"),
          Ramp::of("coral_0", "coral_1", "coral_2")}},
        {"cup",
         {{"...l..l.....", "..l..l......", "...l..l.....", "............", "lwwwwwwwd...", "lmmmmmmmdmd.",
           "lmmmmmmmd.d.", "lmmmmmmmdmd.", ".lmmmmmd....", "dddddddddd.."},
          Ramp::of("coral_0", "coral_1", "coral_3")}},
        {"x2",
         {{"lm..md.lmmd.", ".lmmd.lm..md", "..lm.....md.", ".lmmd...md..", "lm..md.lmmmd"},
          Ramp::of("amber_1", "amber_2", "amber_3")}},
        {"house",
         {{".....dd.....", "....lmmd....", "...lmmmmd...", "..lmmmmmmd..", ".lmmmmmmmmd.", "dddddddddddd",
           ".lwwwwwwwwd.", ".lwkkwwkkwd.", ".lwkkwwwwwd.", ".lwwwwaawwd.", ".lwwwwaawwd.", ".dddddddddd."},
          Ramp::of("coral_0", "coral_1", "coral_2")}},
        {"shirt",
         {{"...lm..md...", ".llmmwwmmdd.", "lmmmmwwmmmmd", "lmmmmmmmmmmd", "dd.lmmmmd.dd", "...lmmmmd...",
           "...lmmmmd...", "...lmmmmd...", "...dddddd..."},
          Ramp::of("coral_0", "coral_1", "coral_2")}},
        {"frame",
         {{"llllllllllll", "lmmmmmmmmmmd", "lm........md", "lm.aaaaaa.md", "lm.abbbba.md", "lm.aaaaaa.md",
           "lm........md", "lmmmmmmmmmmd", "dddddddddddd"},
          Ramp::of("amber_0", "amber_1", "amber_2"),
          Ramp::of("neutral_2", "neutral_3", "neutral_4")}},
        {"counter",
         {{"............", "llllllllllll", "mmmmmmmmmmmm", "dddddddddddd", ".aaaaaaaaaa.", ".aabaaaabaa.",
           ".aabaaaabaa.", ".aaaaaaaaaa.", ".bbbbbbbbbb."},
          Ramp::of("amber_0", "amber_1", "amber_2"),
          Ramp::of("indigo_1", "indigo_2", "indigo_3")}},
    };
    return table;
}

// Words of an id to pictograms, most telling first: the first group holding any word of the id wins.
const std::vector<std::pair<std::string, std::vector<std::string>>>& keywords()
{
    // A vector and not a map, because the order is the ranking. Words are compared whole and in
    // lower case, so each form needs its own entry, as with tip and tips. The first string of a
    // group has to be a key of motifs(), or the star is drawn in its place.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"x2", {"double", "twin", "twins"}},
        {"wind", {"wind", "gust", "weather", "radio", "breaker"}},
        {"lantern", {"lantern", "neon", "sign", "power", "saver", "light", "blackout"}},
        {"anchor", {"anchor", "harbor"}},
        {"bell", {"bell", "call", "departure", "sound", "soundcheck"}},
        {"chain", {"chain", "reaction", "combo"}},
        {"snow", {"frost", "chill", "chiller", "cold", "ice"}},
        {"flame", {"fire", "hard", "hot"}},
        {"coin", {"tip", "tips", "coin", "jar", "ledger", "pockets", "credit", "deep"}},
        {"heart", {"aid", "life", "lives", "heal", "breath", "calm", "nerves", "kit"}},
        {"eye", {"eye", "look", "second", "opinion", "keen", "scout", "watch"}},
        {"ticket", {"ticket", "card", "board", "order", "menu", "ferry", "rations", "emergency"}},
        {"shield", {"iron", "bouncers", "control", "soft", "landing", "rope", "velvet", "no", "spills"}},
        {"clock", {"long", "rush", "hour", "last", "time"}},
        {"star",
         {"star", "joker", "good", "word", "cork", "special", "lucky", "moonshot", "bonus", "event", "ace"}},
        {"trophy",
         {"cup", "clear", "final", "finale", "tour", "all", "record", "perfect", "six", "first", "nebula"}},
        {"arrow",
         {"ricochet", "return", "sender", "shove", "push", "punch", "slide", "split", "wave", "gravity"}},
        {"hand", {"hands", "quick", "catch", "grip", "steady", "sure", "juggler", "artist"}},
        {"tray", {"tray", "rails", "wide", "strong"}},
        {"door", {"door", "nod", "rope"}},
        {"bottle", {"fizz", "bubbles", "froth", "foam", "nozzle", "giant", "full"}},
        {"drop", {"tonic", "splash"}},
        {"glass", {"glass", "glasses", "glassware", "polished", "spare", "apron"}},
        {"crate", {"pack", "packs", "basics", "pro", "supply", "stop", "start", "crew"}},
        {"cup", {"break", "room"}},
        {"house", {"house"}},
        {"mug",
         {"ale", "mugs", "heavy", "tap", "pour", "regular", "regulars", "shift", "crowd", "roar", "use",
          "service", "bars", "fresh", "one", "wider"}},
    };
    return table;
}

// Cuts an id at its underscores into lower-case words: Tap__Room gives tap and room. Only the
// letters A to Z are lowered, and other characters stay in the word, so tap-room is a single word
// that matches no keyword.
std::vector<std::string> words(const std::string& id)
{
    std::vector<std::string> out;
    std::string word;
    // The added underscore closes the last word, which would otherwise not be pushed.
    for (char c : id + "_")
    {
        if (c == '_')
        {
            // Leading or doubled underscores leave an empty word, which is dropped here.
            if (!word.empty())
                out.push_back(word);
            word.clear();
        }
        else
            word += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

// The pictogram enlarged `scale` times, with an ink ring, cropped to what it paints.
Bitmap draw_motif(const Motif& m, int scale)
{
    // The size follows the rows, blank margins included. The mug's 12 by 12 cells at scale 2 make
    // 26 by 26 pixels, and its empty first and last rows count when it is centred.
    int w = 0;
    for (const std::string& row : m.rows)
        w = std::max(w, int(row.size()));
    const int h = int(m.rows.size());
    // The extra 2 leaves one free pixel on each side, where the ring goes.
    Bitmap b(w * scale + 2, h * scale + 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < int(m.rows[y].size()); ++x)
        {
            Color c;
            switch (m.rows[y][x])
            {
            case 'l':
                c = m.ramp.light;
                break;
            case 'm':
                c = m.ramp.mid;
                break;
            case 'd':
                c = m.ramp.dark;
                break;
            case 'w':
                c = pal("neutral_4");
                break;
            case 'k':
                c = pal("ink");
                break;
            case 'a':
                c = m.alt.mid;
                break;
            case 'b':
                c = m.alt.dark;
                break;
            default:
                // This continue acts on the inner for loop, not on the switch, so an unlisted
                // character skips the rect below and its cell stays empty.
                continue;
            }
            // The 1 steps over the margin: at scale 2 the cell in column 3 fills pixels 7 and 8.
            b.rect(1 + x * scale, 1 + y * scale, scale, scale, c);
        }
    // Comes last because the ring follows what has been painted; earlier there would be no shape
    // to follow.
    b.outline(pal("ink"));
    return b;
}

// Whole-number halves put an odd pixel to the right and below: 11 pixels of motif in 32 leave 21,
// 10 before it and 11 after.
void centre(Bitmap& onto, const Bitmap& motif)
{
    onto.blit(motif, (onto.width() - motif.width()) / 2, (onto.height() - motif.height()) / 2);
}

// Returns a copy, so tinted and cosmetic can change colours without touching the shared table. An
// empty or unknown name gives the star; at() would throw if the star itself were removed from
// motifs().
Motif motif_named(const std::string& name)
{
    auto it = motifs().find(name.empty() ? "star" : name);
    return it == motifs().end() ? motifs().at("star") : it->second;
}

// A pictogram that is no drink itself takes the colour of the drink its id names ("ale_shove" is an
// amber arrow, "tonic_push" a violet one), so cards that share a pictogram still tell apart.
Motif tinted(Motif m, const std::string& id)
{
    // These ramps equal the ones motifs() gives the mug, the bottle and the drop, so a drink's own
    // pictogram comes through unchanged and needs no test. Change both places together.
    static const std::map<std::string, Ramp> drinks = {
        {"ale", Ramp::of("amber_0", "amber_1", "amber_2")},
        {"fizz", Ramp::of("indigo_3", "cyan", "turquoise_3")},
        {"tonic", Ramp::of("indigo_3", "violet", "neutral_4")},
    };
    // The first drink word in the id wins. Only the main ramp is replaced; the second material and
    // the fixed white and ink cells stay.
    for (const std::string& w : words(id))
        if (auto it = drinks.find(w); it != drinks.end())
        {
            m.ramp = it->second;
            break;
        }
    return m;
}

// Used for the trim of a card and for the icon of the set itself, so the two match on sight. A set
// not listed here gets neutral grey.
Ramp set_ramp(const std::string& set)
{
    static const std::map<std::string, Ramp> ramps = {
        {"tap_room", Ramp::of("amber_0", "amber_1", "amber_2")},
        {"glassware", Ramp::of("turquoise_0", "turquoise_1", "turquoise_2")},
        {"house", Ramp::of("coral_0", "coral_1", "coral_2")},
        {"door", Ramp::of("indigo_3", "violet", "neutral_4")},
        {"fizz", Ramp::of("indigo_3", "cyan", "turquoise_3")},
    };
    auto it = ramps.find(set);
    return it == ramps.end() ? Ramp::of("neutral_1", "neutral_2", "neutral_3") : it->second;
}

// Names are compared exactly, so any value but these two, a misspelt one included, shows the
// neutral gem.
Color rarity_color(const std::string& rarity)
{
    if (rarity == "very_rare")
        return pal("magenta");
    if (rarity == "rare")
        return pal("cyan");
    return pal("neutral_3");
}

// A dark plate in the shape of its kind, so kinds stay apart at a glance whatever their pictogram.
Bitmap plate(const std::string& kind, const Ramp& trim)
{
    // The coordinates below are written for a 32 by 32 grid with its centre at 16, 16 and do not
    // scale with ICON. Later parts cover earlier ones, so each branch works from back to front.
    const int n = IconSprites::ICON;
    Sculpt s(n, n);
    const Ramp body = Ramp::of("ink", "indigo_1", "indigo_2");
    if (kind == "card")
    {
        s.part(body);
        s.rect(6, 2, 20, 28);
        // One pixel wider on each side than the rectangle before it and one shorter at top and
        // bottom, so together they make a plate with its corner pixels cut off, over columns 5 to
        // 26 and rows 2 to 29.
        s.rect(5, 3, 22, 26);
        s.part(trim);
        // The bands fill rows 2 to 4 and 27 to 29 and keep to columns 6 to 25, so the cut corners
        // stay cut.
        s.rect(6, 2, 20, 3);
        s.rect(6, 27, 20, 3);
    }
    else if (kind == "relic")
    {
        s.part(Ramp::of("amber_0", "amber_1", "amber_2"));
        s.ellipse(16, 16, 15.5, 15.5);
        s.part(body);
        // Covers all but the outer 3 pixels of the amber disc, 15.5 less 12.5, which remain as the
        // rim.
        s.ellipse(16, 16, 12.5, 12.5);
    }
    else if (kind == "pack")
    {
        s.part(Ramp::of("coral_0", "coral_1", "coral_2"));
        s.rect(2, 6, 28, 24);
        s.part(Ramp::of("coral_1", "coral_2", "coral_3"));
        // The lid spans columns 1 to 30 over a box of 2 to 29, so it hangs over by a pixel on each
        // side.
        s.rect(1, 3, 30, 5);
        s.part(body);
        s.rect(5, 10, 22, 17);
    }
    else if (kind == "talent")
    {
        s.part(Ramp::of("indigo_2", "indigo_3", "violet"));
        s.polygon({{16, 0.5}, {31.5, 16}, {16, 31.5}, {0.5, 16}});
        s.part(body);
        s.polygon({{16, 4}, {28, 16}, {16, 28}, {4, 16}});
    }
    else if (kind == "achievement")
    {
        s.part(Ramp::of("coral_0", "coral_1", "coral_2"));
        // The ribbons come first so that the disc covers their upper ends. The disc ends at 14 +
        // 13.5 = 27.5 and the ribbons at 31, so their notched tips hang out below.
        s.polygon({{8, 18}, {14, 18}, {12, 31}, {9, 28}, {6, 31}});
        s.polygon({{18, 18}, {24, 18}, {26, 31}, {23, 28}, {20, 31}});
        // A silver ring: most pictograms are gold and must not melt into it.
        s.part(Ramp::of("neutral_2", "neutral_3", "neutral_4"));
        s.ellipse(16, 14, 13.5, 13.5);
        s.part(body);
        s.ellipse(16, 14, 10.5, 10.5);
    }
    else if (kind == "set")
    {
        s.part(trim);
        s.polygon({{9, 1}, {23, 1}, {31, 16}, {23, 31}, {9, 31}, {1, 16}});
        s.part(body);
        s.polygon({{10.5, 4}, {21.5, 4}, {28, 16}, {21.5, 28}, {10.5, 28}, {4, 16}});
    }
    else
    {
        // Kinds without a branch of their own land here; cosmetic is the one this code sends.
        s.part(Ramp::of("neutral_1", "neutral_2", "neutral_3"));
        s.rect(3, 2, 26, 28);
        s.rect(2, 3, 28, 26);
        s.part(body);
        s.rect(5, 5, 22, 22);
    }
    return s.render(true);
}

// Only the card and set plates use the trim; the others have fixed colours, so their callers leave
// it out.
Bitmap icon(const std::string& kind, const Motif& m,
            const Ramp& trim = Ramp::of("neutral_1", "neutral_2", "neutral_3"))
{
    Bitmap b = plate(kind, trim);
    // The heart's 8 rows become 18 pixels at scale 2, so it starts at row 16 - 9 = 7 on other
    // plates and at 14 - 9 = 5 on a medal.
    Bitmap motif = draw_motif(m, 2);
    // The medal's disc sits above its ribbons.
    b.blit(motif, (b.width() - motif.width()) / 2, (kind == "achievement" ? 14 : 16) - motif.height() / 2);
    return b;
}

// Any kind other than bar_trim and counter_top is drawn as an outfit.
Bitmap cosmetic(const Json& record)
{
    const std::string kind = JsonRead::opt_string(record, "kind");
    Motif m;
    if (kind == "bar_trim")
    {
        m = motif_named("frame");
        const std::string trim = JsonRead::opt_string(JsonRead::opt_object(record, "palette"), "trim");
        // One colour from the data serves for two tones and neutral_4 adds the highlight. The name
        // is used as it stands, so the record has to supply one the palette knows.
        m.ramp = Ramp{Palette::color(trim), Palette::color(trim), pal("neutral_4")};
    }
    else if (kind == "counter_top")
    {
        m = motif_named("counter");
        const std::string top = JsonRead::opt_string(JsonRead::opt_object(record, "recolor"), "top");
        // Only the main ramp changes, so the front below the counter top keeps the motif's indigo.
        m.ramp = Ramp{Palette::color(top), Palette::color(top), pal("neutral_4")};
    }
    else
    {
        // The outfit in the colours it swaps Vela's coral for.
        m = motif_named("shirt");
        const Json& swaps = JsonRead::opt_object(record, "recolor");
        // A tone the record does not swap keeps its own coral, so an outfit that names only
        // coral_1 still gets a full ramp.
        auto to = [&](const char* from, const char* fallback)
        {
            std::string c = JsonRead::opt_string(swaps, from);
            return Palette::color(c.empty() ? fallback : c);
        };
        m.ramp = Ramp{to("coral_0", "coral_0"), to("coral_1", "coral_1"), to("coral_2", "coral_2")};
    }
    return icon("cosmetic", m);
}

// A list with entries decides both sequence and membership: a record missing from it gets no
// picture. With an empty list all records are taken, in the order of their container.
std::vector<std::string> ids_of(const GameContent::Records& records, const std::vector<std::string>& order)
{
    if (!order.empty())
        return order;
    std::vector<std::string> ids;
    for (const auto& [id, record] : records)
        ids.push_back(id);
    return ids;
}
} // namespace

// Groups form the outer loop, so their rank decides and not the place of a word in the id. In
// tap_room, tap belongs to mug and room to cup; cup stands higher in the table, so it wins.
std::string IconSprites::motif_for(const std::string& id)
{
    const std::vector<std::string> ws = words(id);
    for (const auto& [motif, group] : keywords())
        for (const std::string& w : ws)
            if (std::find(group.begin(), group.end(), w) != group.end())
                return motif;
    // An id without a listed word ends here, and motif_named then gives it the star.
    return "";
}

Bitmap IconSprites::card(const std::string& id, const std::string& set, const std::string& rarity)
{
    // The bot's picture is returned as it is, so neither set nor rarity shows on this card.
    if (id == "helper_bot")
        return helper_bot();
    // The id is used twice: in fizz_wave, wave picks the arrow and fizz then colours it. The set
    // affects only the trim bands.
    Bitmap b = icon("card", tinted(motif_named(motif_for(id)), id), set_ramp(set));
    // The rarity gem in the top corner.
    const Color gem = rarity_color(rarity);
    // Drawn after the pictogram, since a motif 12 cells wide spans pixels 3 to 28 and could cover
    // it. The gem fills columns 22 to 24 and rows 6 to 8, just below the upper trim band.
    b.rect(22, 6, 3, 3, gem);
    b.set(22, 6, pal("neutral_4"));
    return b;
}

Bitmap IconSprites::helper_bot()
{
    // The little bot that works a counter beside Vela: stands on the counter at her scale, so its
    // picture is the figure itself, no plate (the shelf shows it as it works).
    Sculpt s(ICON, ICON);
    s.part(Ramp::of("neutral_1", "neutral_2", "neutral_3"));
    // Both ends are the same point, which makes a disc of radius 3.2. Its top, at 24.8, is hidden
    // by the body, which reaches down to row 25 and so has to come later.
    s.capsule(16, 28, 16, 28, 3.2); // wheel
    s.part(Ramp::of("turquoise_0", "turquoise_1", "turquoise_2"));
    s.rect(10, 15, 12, 11); // body
    s.rect(9, 16, 14, 9);
    s.part(Ramp::of("neutral_2", "neutral_3", "neutral_4"));
    s.ellipse(16, 10, 7.5, 6.0); // head
    s.part(Ramp::of("amber_0", "amber_2", "amber_3"));
    s.capsule(16, 1.5, 16, 4, 1.0); // antenna
    s.ellipse(16, 1.8, 1.6, 1.6);
    s.part(Ramp::of("turquoise_0", "turquoise_1", "turquoise_2"));
    // The arm ends at row 14, right under the tray in rows 12 and 13, and the mug in rows 8 to 11
    // stands on that. Move one and the others have to follow.
    s.capsule(9, 18, 4, 14, 1.4); // arm up to the tray
    s.capsule(23, 18, 27, 22, 1.4);
    s.part(Ramp::of("neutral_1", "neutral_3", "neutral_4"));
    s.rect(0, 12, 9, 2); // the tray
    s.part(Ramp::of("amber_0", "amber_1", "amber_2"));
    s.rect(2, 8, 4, 4); // a mug on it
    // The visor and its eyes, a panel light on the chest.
    for (int x = 11; x <= 21; ++x)
        for (int y = 8; y <= 11; ++y)
            s.detail(x, y, pal("ink"));
    // The eyes come after the visor loop, which inks the same pixels. They mirror each other about
    // column 16: 13 and 14 on one side, 18 and 19 on the other.
    s.detail(13, 9, pal("cyan"));
    s.detail(14, 9, pal("cyan"));
    s.detail(18, 9, pal("cyan"));
    s.detail(19, 9, pal("cyan"));
    s.detail_line(14, 20, 18, 20, pal("amber_2"));
    s.detail(16, 22, pal("coral_2"));
    // Row 8 is the top of the mug, so this pale line becomes its foam.
    s.detail_line(3, 8, 4, 8, pal("neutral_4"));
    return s.render(true);
}

// The prefixes keep files apart when two kinds share an id: a set and a relic both called door
// give set_door and relic_door. The pictogram is looked up with the bare id, because a prefix
// would join the search: pack is itself a keyword, for the crate.
int IconSprites::write_all(const GameContent& c, const std::string& root)
{
    PictureWriter write(root);
    for (const std::string& id : ids_of(c.upgrades, c.upgrade_ids))
    {
        // Of the id lists, only cards and cosmetics need their record; for the others the id is
        // enough.
        const Json& card_record = GameContent::record(c.upgrades, id);
        write(AssetTable::icon("upg_" + id), card(id, JsonRead::opt_string(card_record, "set"),
                                                  JsonRead::opt_string(card_record, "rarity")));
    }
    for (const std::string& id : c.card_sets)
        write(AssetTable::icon("set_" + id), icon("set", motif_named(motif_for(id)), set_ramp(id)));
    for (const std::string& id : ids_of(c.relics, c.relic_ids))
        write(AssetTable::icon("relic_" + id), icon("relic", motif_named(motif_for(id))));
    for (const std::string& id : ids_of(c.starter_packs, c.starter_pack_ids))
        write(AssetTable::icon("pack_" + id), icon("pack", motif_named(motif_for(id))));
    for (const std::string& id : ids_of(c.talents, c.talent_ids))
        write(AssetTable::icon("talent_" + id), icon("talent", motif_named(motif_for(id))));
    for (const std::string& id : ids_of(c.cosmetics, c.cosmetic_ids))
        write(AssetTable::icon("cos_" + id), cosmetic(GameContent::record(c.cosmetics, id)));
    for (const std::string& id : ids_of(c.achievements, c.achievement_ids))
        write(AssetTable::icon("ach_" + id), icon("achievement", motif_named(motif_for(id))));
    for (const std::string& kind : AssetTable::node_kinds())
    {
        // Nodes have no plate, only the double-size motif in the middle of the square.
        Bitmap b(NODE, NODE);
        centre(b, draw_motif(motif_named(motif_for(kind)), 2));
        write(AssetTable::ui("node_" + kind), b);
    }
    for (const auto& [id, event] : c.events)
    {
        const std::string stem = JsonRead::opt_string(event, "icon");
        // The icon field names the file, while the id picks the pictogram. An event without an
        // icon is passed over, and so is a value with a slash or a dot, such as art/storm.png,
        // which is a path or file name and not a plain stem.
        if (stem.empty() || stem.find_first_of("/.") != std::string::npos)
            continue;
        Bitmap b(EVENT, EVENT);
        // At scale 1 a motif 12 cells wide takes 14 pixels, against 26 for the nodes.
        centre(b, draw_motif(motif_named(motif_for(id)), 1));
        write(AssetTable::ui(stem), b);
    }
    return write.count;
}
