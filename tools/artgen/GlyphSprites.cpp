/*
 * Turns glyph names into small pictures of keys, pad controls and a touch, and saves one PNG per
 * name. paint() sorts by name: blank and touch first, then "key_" names, and the rest goes to
 * pad_glyph(). Key pictures start from cap() and get a letter, word or symbol stamped on; pad
 * controls are built from plain shapes and outlined at the end. A name nobody can paint comes back
 * as a Bitmap of width 0, which write_all() takes as the sign to log it.
 */
#include "GlyphSprites.hpp"

#include "content/GlyphSet.hpp"
#include "content/Log.hpp"
#include "content/Palette.hpp"

#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

namespace
{
using Rows = std::vector<std::string>;

Color pal(const char* name)
{
    return Palette::color(name);
}

// Capitals, digits and the Danish letters, 5 x 7.
const std::map<std::string, Rows>& big_font()
{
    // Each string is one pixel row, read by stamp(). The last three keys are two-byte UTF-8
    // sequences, which is why the map is keyed by string and not by char. The table is built on
    // the first call and shared afterwards.
    static const std::map<std::string, Rows> FONT = {
        {"a", {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {"b", {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {"c", {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {"d", {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {"e", {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {"f", {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {"g", {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {"h", {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {"i", {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {"j", {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
        {"k", {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {"l", {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {"m", {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {"n", {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {"o", {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {"p", {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {"q", {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {"r", {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {"s", {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {"t", {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {"u", {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {"v", {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {"w", {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {"x", {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {"y", {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {"z", {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {"0", {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {"1", {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {"2", {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {"3", {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
        {"4", {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {"5", {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {"6", {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
        {"7", {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {"8", {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {"9", {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
        {"\xc3\xa6", {".####", "#.#..", "#.#..", "#####", "#.#..", "#.#..", "#.###"}},
        {"\xc3\xb8", {".###.", "#..##", "#.#.#", "#.#.#", "#.#.#", "##..#", ".###."}},
        {"\xc3\xa5", {"..#..", ".#.#.", ".###.", "#...#", "#####", "#...#", "#...#"}},
    };
    return FONT;
}

// The few words printed on caps the same in every language, 3 x 5.
const std::map<char, Rows>& small_font()
{
    // It holds just the letters that ESC, ALT, CTRL, L and R need; a new word on a cap needs its
    // letters added here first.
    static const std::map<char, Rows> FONT = {
        {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'C', {".##", "#..", "#..", "#..", ".##"}},
        {'E', {"###", "#..", "##.", "#..", "###"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
        {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'S', {".##", "#..", ".#.", "..#", "##."}},
        {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    };
    return FONT;
}

// Only '#' paints; other characters leave the pixel below as it was, so patterns can lie over a
// finished cap. x and y are the pattern's top left corner.
void stamp(Bitmap& b, int x, int y, const Rows& rows, Color c)
{
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i)
            if (rows[j][i] == '#')
                b.set(x + int(i), y + int(j), c);
}

// Centres a word on column cx. Each letter takes three columns and a gap, and the last gap is not
// counted: "ESC" is 3 * 4 - 1 = 11 wide, so around column 8 it runs from 3 to 13.
void word(Bitmap& b, int cx, int y, const std::string& text, Color c)
{
    const int w = int(text.size()) * 4 - 1;
    int x = cx - w / 2;
    for (char ch : text)
    {
        auto it = small_font().find(ch);
        if (it != small_font().end())
            stamp(b, x, y, it->second, c);
        // The step is taken for a letter missing from the font too, so it leaves a gap and the
        // rest of the word keeps its place.
        x += 4;
    }
}

// A key cap `w` wide and 12 high: a cream face lit along its top, a grey side below it for the
// key's depth, an ink rim with rounded corners. The face spans rows 1 to 8.
Bitmap cap(int w)
{
    Bitmap b(w, 12);
    b.rect(1, 1, w - 2, 8, pal("neutral_4"));
    b.rect(1, 9, w - 2, 2, pal("neutral_3"));
    // The four rim lines stop short of the corners, so the outermost corner pixels stay
    // transparent.
    b.hline(1, w - 2, 0, pal("ink"));
    b.hline(1, w - 2, 11, pal("ink"));
    b.vline(0, 1, 10, pal("ink"));
    b.vline(w - 1, 1, 10, pal("ink"));
    // Rounded corners: the rim steps in, the face's corner pixel takes the rim's colour.
    for (int x : {1, w - 2})
    {
        b.set(x, 1, pal("ink"));
        b.set(x, 10, pal("ink"));
    }
    // This has to follow the side's rectangle: it repaints row 9, the upper of the two side rows,
    // and leaves row 10 in the lighter fill as the cap's foot.
    b.hline(1, w - 2, 9, pal("neutral_2"));
    return b;
}

// The 5 x 7 letter at (3, 2) covers columns 3 to 7 and rows 2 to 8, ending on the last row of the
// face. An unknown letter would give a plain cap, but paint() checks the font before calling.
Bitmap letter_cap(const std::string& ch)
{
    Bitmap b = cap(12);
    auto it = big_font().find(ch);
    if (it != big_font().end())
        stamp(b, 3, 2, it->second, pal("indigo_1"));
    return b;
}

// Each name picks its own cap width and mark. A name that matches no case gets an unmarked cap 12
// wide; its width is not 0, so write_all() saves and counts it like the others.
Bitmap named_cap(const std::string& name)
{
    const Color ink = pal("indigo_1");
    if (name == "space")
    {
        Bitmap b = cap(24);
        // An open bracket over columns 7 to 16 leaves seven columns free on either side of the 24.
        b.hline(7, 16, 7, ink);
        b.vline(7, 5, 7, ink);
        b.vline(16, 5, 7, ink);
        return b;
    }
    if (name == "escape" || name == "alt")
    {
        Bitmap b = cap(16);
        word(b, 8, 3, name == "escape" ? "ESC" : "ALT", ink);
        return b;
    }
    if (name == "ctrl")
    {
        // "CTRL" is 15 wide and runs from column 3 to 17, which is why this cap is wider than the
        // one for three letters.
        Bitmap b = cap(20);
        word(b, 10, 3, "CTRL", ink);
        return b;
    }
    if (name == "enter")
    {
        // A return arrow: down, then back to the left.
        Bitmap b = cap(16);
        b.vline(11, 2, 6, ink);
        b.hline(4, 11, 6, ink);
        // The widest pattern row lands on row 4 + 2 = 6, the row of the shaft, so head and line
        // join with the tip at column 4.
        stamp(b, 4, 4, {"..#", ".##", "###", ".##", "..#"}, ink);
        return b;
    }
    if (name == "shift")
    {
        Bitmap b = cap(16);
        // The arrow is hollow, which sets it apart from the solid one for "up".
        stamp(b, 3, 2,
              {"....##....", "...#..#...", "..#....#..", ".###..###.", "...#..#...", "...#..#...",
               "...####..."},
              ink);
        return b;
    }
    if (name == "tab")
    {
        Bitmap b = cap(16);
        b.hline(3, 10, 5, ink);
        // The head's tip reaches column 11 on the shaft's row 5 and meets the upright bar at
        // column 12.
        stamp(b, 9, 3, {"#..", "##.", "###", "##.", "#.."}, ink);
        b.vline(12, 2, 8, ink);
        return b;
    }
    if (name == "backspace")
    {
        Bitmap b = cap(16);
        b.hline(5, 12, 5, ink);
        stamp(b, 3, 3, {"..#", ".##", "###", ".##", "..#"}, ink);
        return b;
    }
    Bitmap b = cap(12);
    // Upright arrows are 6 wide and start at column 3, lying ones are 8 wide and start at column
    // 2; both end up centred on the 12 columns.
    if (name == "up")
        stamp(b, 3, 2, {"..##..", ".####.", "######", "..##..", "..##..", "..##..", "..##.."}, ink);
    else if (name == "down")
        stamp(b, 3, 2, {"..##..", "..##..", "..##..", "..##..", "######", ".####.", "..##.."}, ink);
    else if (name == "left")
        stamp(b, 2, 2, {"..#.....", ".##.....", "########", "########", ".##.....", "..#....."}, ink);
    else if (name == "right")
        stamp(b, 2, 2, {".....#..", ".....##.", "########", "########", ".....##.", ".....#.."}, ink);
    return b;
}

// A 4 x 4 round button.
void disc(Bitmap& b, int x, int y, Color body, Color lit)
{
    stamp(b, x, y, {".##.", "####", "####", ".##."}, body);
    // The highlight must come after the body, on the upper left of the four inner pixels.
    b.set(x + 1, y + 1, lit);
}

// The four face buttons as a diamond, the one meant lit in amber and the others dim: the position
// says which button, whatever letter or shape the pad prints on it.
Bitmap face(int lit)
{
    Bitmap b(14, 14);
    // The order has to match the numbers in FACE in pad_glyph(). Each corner leaves one free pixel
    // at the picture's edge, so the outline has room all round.
    const int at[4][2] = {{5, 9}, {9, 5}, {1, 5}, {5, 1}}; // south, east, west, north
    for (int i = 0; i < 4; ++i)
    {
        const bool on = i == lit;
        disc(b, at[i][0], at[i][1], on ? pal("amber_2") : pal("neutral_2"),
             on ? pal("amber_3") : pal("neutral_3"));
    }
    b.outline(pal("ink"));
    return b;
}

Bitmap dpad(int lit)
{
    Bitmap b(14, 14);
    b.rect(5, 1, 4, 12, pal("neutral_2"));
    b.rect(1, 5, 12, 4, pal("neutral_2"));
    b.rect(6, 6, 2, 2, pal("neutral_1"));
    const int arm[4][4] = {{5, 1, 4, 4}, {5, 9, 4, 4}, {1, 5, 4, 4}, {9, 5, 4, 4}}; // up, down, left, right
    // Painted over the finished cross, so only this arm changes colour. lit indexes the table
    // unchecked and must be 0 to 3; the callers take it from DIRS, whose order the table follows.
    b.rect(arm[lit][0], arm[lit][1], arm[lit][2], arm[lit][3], pal("amber_2"));
    b.outline(pal("ink"));
    return b;
}

// A bumper (wide, low) or a trigger (narrow, tall), the side's letter on it.
Bitmap shoulder(bool right, bool trigger)
{
    // Both kinds share the height of 14 and differ in width, 12 for a trigger and 16 for a bumper.
    Bitmap b(trigger ? 12 : 16, 14);
    const Color body = pal("neutral_3");
    if (trigger)
    {
        b.rect(2, 2, 8, 11, body);
        b.hline(3, 8, 1, body);
        b.rect(2, 11, 8, 2, pal("neutral_2"));
        word(b, 6, 4, right ? "R" : "L", pal("indigo_1"));
        b.hline(4, 7, 10, pal("indigo_1"));
    }
    else
    {
        b.rect(1, 4, 14, 7, body);
        // Two shorter rows on top slope the bumper towards its outer end. Left and right are
        // mirror images in 16 columns: 1 to 12 becomes 3 to 14, and 1 to 9 becomes 6 to 14.
        b.hline(right ? 1 : 3, right ? 12 : 14, 3, body);
        b.hline(right ? 1 : 6, right ? 9 : 14, 2, body);
        b.hline(1, 14, 10, pal("neutral_2"));
        word(b, 8, 4, right ? "R" : "L", pal("indigo_1"));
    }
    b.outline(pal("ink"));
    return b;
}

// Start shows three lines, back an arrow to the left: the two small buttons at the pad's centre.
Bitmap small_button(bool start)
{
    Bitmap b(14, 10);
    b.rect(2, 1, 10, 8, pal("neutral_2"));
    // The end columns are two pixels shorter than the body, which rounds the button's sides.
    b.vline(1, 2, 7, pal("neutral_2"));
    b.vline(12, 2, 7, pal("neutral_2"));
    const Color ink = pal("neutral_4");
    if (start)
        for (int y : {3, 5, 7})
            b.hline(4, 9, y - 1, ink);
    else
        stamp(b, 4, 2, {"..#...", ".##...", "######", ".##...", "..#..."}, ink);
    b.outline(pal("ink"));
    return b;
}

// A stick seen from above with its side's letter; `dir` (0 up, 1 down, 2 left, 3 right, -1 press)
// adds an amber arrow for a push, or a ring for a press.
Bitmap stick(bool right, int dir)
{
    Bitmap b(16, 16);
    // A centre of 7.5 is the middle of pixel 7, so the disc spans columns 3 to 11 and leaves the
    // border of the picture for the arrows or the ring.
    b.ellipse(7.5, 7.5, 4.6, 4.6, pal("neutral_2"));
    b.ellipse(7.5, 7.5, 3.2, 3.2, pal("neutral_3"));
    word(b, 8, 6, right ? "R" : "L", pal("indigo_1"));
    const Color arrow = pal("amber_2");
    if (dir == 0)
        stamp(b, 5, 0, {"..##..", ".####."}, arrow);
    else if (dir == 1)
        stamp(b, 5, 14, {".####.", "..##.."}, arrow);
    else if (dir == 2)
        stamp(b, 0, 5, {"..", ".#", "##", "##", ".#", ".."}, arrow);
    else if (dir == 3)
        stamp(b, 14, 5, {"..", "#.", "##", "##", "#.", ".."}, arrow);
    else
        for (int i = 0; i < 360; i += 6)
        {
            // Steps of 6 degrees at radius 6.4 are about 0.67 pixels apart, so rounding leaves no
            // holes in the ring.
            const double a = i * 3.14159265358979 / 180.0;
            b.set(int(std::lround(7.5 + 6.4 * std::cos(a))), int(std::lround(7.5 + 6.4 * std::sin(a))),
                  arrow);
        }
    b.outline(pal("ink"));
    return b;
}

// A fingertip touching down, with the ripple of the tap.
Bitmap tap()
{
    Bitmap b(14, 14);
    for (int i = 200; i <= 340; i += 5)
    {
        // Rows count downwards, so the negative sines between 200 and 340 degrees put the arc
        // above its centre, with its top at row 1.
        const double a = i * 3.14159265358979 / 180.0;
        b.set(int(std::lround(7 + 6.0 * std::cos(a))), int(std::lround(6 + 5.0 * std::sin(a))),
              pal("amber_2"));
    }
    // The finger gets a bitmap of its own so that its outline rings the finger only; outlining
    // after the blit would put ink round the ripple as well.
    Bitmap finger(14, 14);
    finger.rect(5, 5, 4, 9, pal("neutral_4"));
    finger.hline(6, 7, 4, pal("neutral_4"));
    finger.vline(8, 6, 13, pal("neutral_3"));
    finger.rect(6, 5, 2, 2, pal("coral_3"));
    finger.outline(pal("ink"));
    b.blit(finger, 0, 0);
    return b;
}

// Maps a pad name to its painter and arguments. The numbers in FACE are positions in face(), those
// in DIRS serve both dpad() and stick(), so reordering either table means changing those painters
// too.
Bitmap pad_glyph(const std::string& stem)
{
    static const std::map<std::string, int> FACE = {{"pad_a", 0}, {"pad_b", 1}, {"pad_x", 2}, {"pad_y", 3}};
    static const std::map<std::string, int> DIRS = {{"up", 0}, {"down", 1}, {"left", 2}, {"right", 3}};
    if (auto f = FACE.find(stem); f != FACE.end())
        return face(f->second);
    // rfind with position 0 only matches at the start, so this is a prefix test; 9 is the length
    // of "pad_dpad_". An unknown direction falls through to the empty result at the end.
    if (stem.rfind("pad_dpad_", 0) == 0)
        if (auto d = DIRS.find(stem.substr(9)); d != DIRS.end())
            return dpad(d->second);
    if (stem == "pad_lb" || stem == "pad_rb")
        return shoulder(stem == "pad_rb", false);
    if (stem == "pad_lt" || stem == "pad_rt")
        return shoulder(stem == "pad_rt", true);
    if (stem == "pad_start" || stem == "pad_back")
        return small_button(stem == "pad_start");
    // -1 stands for the press of the stick and selects the ring in place of an arrow.
    if (stem == "pad_ls" || stem == "pad_rs")
        return stick(stem == "pad_rs", -1);
    for (const char* side : {"l", "r"})
    {
        // "pad_lstick_up" has the prefix "pad_lstick_" and leaves "up", which becomes stick(false,
        // 0).
        const std::string prefix = std::string("pad_") + side + "stick_";
        if (stem.rfind(prefix, 0) == 0)
            if (auto d = DIRS.find(stem.substr(prefix.size())); d != DIRS.end())
                return stick(side[0] == 'r', d->second);
    }
    // An empty Bitmap tells the caller that the name is unknown.
    return {};
}
} // namespace

Bitmap GlyphSprites::paint(const std::string& stem)
{
    if (stem == GlyphSet::BLANK)
        return cap(12);
    if (stem == GlyphSet::TOUCH)
        return tap();
    if (stem.rfind("key_", 0) == 0)
    {
        const std::string name = stem.substr(4);
        // Named keys are looked up before the font, so a name present in both is painted by
        // named_cap(). "key_a" leaves "a", which goes on to the font unless the list names it.
        for (const std::string& n : GlyphSet::named_keys())
            if (n == name)
                return named_cap(name);
        if (big_font().count(name))
            return letter_cap(name);
        return {};
    }
    return pad_glyph(stem);
}

int GlyphSprites::write_all(const std::string& root)
{
    // The stem is later appended without a separator, so the slash after the folder has to come
    // from GlyphSet::DIR.
    const std::string dir = root + "/" + GlyphSet::DIR;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int count = 0;
    for (const std::string& stem : GlyphSet::all())
    {
        Bitmap b = paint(stem);
        // One glyph that cannot be painted or saved is logged and the loop goes on. The count
        // covers written files only, so a result below the number of names in GlyphSet::all()
        // means that some failed.
        if (b.width() == 0)
            Log::error("artgen: no painting for glyph " + stem);
        else if (b.save_png(dir + stem + ".png"))
            ++count;
        else
            Log::error("artgen: could not write glyph " + stem);
    }
    return count;
}
