/*
 * Draws a round emblem of moon, stars and canal waves, and writes it out together with the
 * wordmark and the key art, which their own classes paint. The emblem is layered from back to
 * front on one bitmap, so the order of the drawing calls decides what covers what. All three
 * pictures go through one PictureWriter, whose count is the result.
 */
#include "LogoSprites.hpp"

#include "Bitmap.hpp"
#include "KeyArt.hpp"
#include "PictureWriter.hpp"
#include "Wordmark.hpp"

#include "content/Palette.hpp"
#include "run/AssetTable.hpp"

#include <cmath>

namespace
{
Color pal(const char* name)
{
    return Palette::color(name);
}

Bitmap emblem()
{
    const int n = LogoSprites::SIZE;
    const double c = n / 2.0;
    Bitmap b(n, n);
    // The lantern's brass ring, a night sky inside it.
    b.ellipse(c, c, c - 1, c - 1, pal("amber_1"));
    b.ellipse(c, c, c - 5, c - 5, pal("amber_2"));
    b.ellipse(c, c, c - 7, c - 7, pal("indigo_1"));
    b.ellipse(c, c + 8, c - 14, c - 20, pal("indigo_2"));

    // A crescent: a full moon with a disc of sky cut out of its upper right.
    Bitmap moon(n, n);
    // Cut on its own bitmap, because clearing these pixels in b would also remove the sky behind
    // them.
    moon.ellipse(c - 6, c - 10, 21, 21, pal("amber_3"));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            double dx = x + 0.5 - (c + 4), dy = y + 0.5 - (c - 17);
            if (dx * dx + dy * dy <= 19.0 * 19.0 && moon.opaque(x, y))
                moon.set(x, y, Color{0, 0, 0, 0});
        }
    b.blit(moon, 0, 0);

    // A few stars, each a small cross.
    const int stars[][2] = {{70, 26}, {80, 44}, {30, 30}, {64, 50}, {86, 32}};
    // Star positions are fixed pixels, unlike the shapes placed from c, so they do not follow a
    // change of SIZE.
    for (const auto& s : stars)
    {
        b.set(s[0], s[1], pal("neutral_4"));
        b.set(s[0] - 1, s[1], pal("neutral_3"));
        b.set(s[0] + 1, s[1], pal("neutral_3"));
        b.set(s[0], s[1] - 1, pal("neutral_3"));
        b.set(s[0], s[1] + 1, pal("neutral_3"));
    }

    // The canal: three waves below the moon, kept inside the ring.
    const char* waves[] = {"turquoise_2", "turquoise_1", "turquoise_0"};
    for (int row = 0; row < 3; ++row)
    {
        int y0 = static_cast<int>(c) + 18 + row * 8;
        for (int x = 0; x < n; ++x)
        {
            int y = y0 + static_cast<int>(std::lround(2.0 * std::sin((x + row * 5) * 0.35)));
            double dx = x + 0.5 - c, dy = y + 0.5 - c;
            // The limit lies two pixels inside the sky disc of radius c - 7, so the untested pixel
            // at y + 1 stays off the brass too.
            if (dx * dx + dy * dy < (c - 9) * (c - 9))
            {
                b.set(x, y, pal(waves[row]));
                b.set(x, y + 1, pal(waves[row]));
            }
        }
    }
    b.outline(pal("ink"));
    return b;
}
} // namespace

int LogoSprites::write_all(const std::string& root)
{
    PictureWriter write(root);
    write(AssetTable::logo(AssetTable::PRODUCER_LOGO), emblem());
    write(AssetTable::logo(AssetTable::WORDMARK), Wordmark::paint());
    write(AssetTable::logo(AssetTable::KEYART), KeyArt::paint());
    return write.count;
}
