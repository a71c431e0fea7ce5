/*
 * Finds where a guest's figure begins, where its head is and where it sits by scanning the alpha
 * of one frame, and paints small round pictures from the distance to their centre. The three
 * public measures share one cached result per frame set and animation. The scan works in atlas
 * texels and converts to display pixels at the end; whatever it cannot find keeps a fallback taken
 * from the frame's rectangle.
 */
#include "view/GuestArt.hpp"

#include <algorithm>
#include <cmath>

namespace
{
// The pixels of one frame's region in atlas texels.
struct Region
{
    const Picture* atlas = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    double ratio = 1.0; // texels per display pixel

    // Takes texels relative to the region. Rounding can push the region past the atlas edge, and
    // such texels count as clear. The threshold is 127, so an alpha of 128 or more is opaque.
    bool opaque(int rx, int ry) const
    {
        int ax = x + rx, ay = y + ry;
        if (rx < 0 || ry < 0 || rx >= w || ry >= h || ax >= atlas->width() || ay >= atlas->height())
            return false;
        return atlas->rgba()[(size_t(ay) * atlas->width() + ax) * 4 + 3] >
               uint8_t(GuestArt::OPAQUE_ALPHA * 255);
    }
};

std::shared_ptr<Picture> painted(int texels_w, int texels_h, std::vector<uint8_t> rgba, double display_w,
                                 double display_h)
{
    auto pic = std::make_shared<Picture>(texels_w, texels_h, std::move(rgba));
    pic->set_display_size(display_w, display_h);
    return pic;
}

// `at` is the index of the pixel's red byte. The colour's own alpha is ignored in favour of
// `alpha`, where 0.5 becomes 128.
void put(std::vector<uint8_t>& rgba, size_t at, Color c, double alpha)
{
    rgba[at] = c.r8();
    rgba[at + 1] = c.g8();
    rgba[at + 2] = c.b8();
    rgba[at + 3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
}
} // namespace

const FrameSet::Frame* GuestArt::first_frame(const FrameSet& frames, const std::string& anim)
{
    const FrameSet::Animation* a = frames.find(anim);
    // An animation that exists but is empty falls back to "walk" too. The returned pointer belongs
    // to the frame set.
    if (!a || a->frames.empty())
        a = frames.find("walk");
    if (!a || a->frames.empty())
        return nullptr;
    return &a->frames.front();
}

GuestArt::Measures GuestArt::compute(const FrameSet::Frame* frame)
{
    Measures m;
    if (!frame)
        return m;
    // Set before the checks, so an early return still gives a usable figure: as tall as the frame
    // and seated at its bottom centre.
    m.figure_h = frame->src.h;
    m.seat = {frame->src.w / 2.0, frame->src.h};
    const Picture* atlas = frame->picture.get();
    if (!atlas || atlas->rgba().empty() || frame->src.empty() || atlas->display_h() <= 0.0)
        return m;
    Region r;
    r.atlas = atlas;
    // An atlas 3072 texels high and shown as 1024 has a ratio of 3, so a frame at x 64 starts at
    // texel 192.
    r.ratio = atlas->height() / atlas->display_h();
    r.x = int(std::lround(frame->src.x * r.ratio));
    r.y = int(std::lround(frame->src.y * r.ratio));
    r.w = int(std::lround(frame->src.w * r.ratio));
    r.h = int(std::lround(frame->src.h * r.ratio));

    // Figure height: the first row with an opaque pixel is the top of the figure.
    int top = -1;
    for (int y = 0; y < r.h && top < 0; ++y)
        for (int x = 0; x < r.w; x += 2)
            if (r.opaque(x, y))
            {
                top = y;
                break;
            }
    if (top >= 0)
    {
        // Counted down to the frame's bottom: 300 rows with the top at 60 and a ratio of 3 give 80
        // display pixels.
        m.figure_h = (r.h - top) / r.ratio;
        // Head offset: the mean column of the top 15 % of the figure.
        double sum = 0.0;
        int count = 0;
        for (int y = top; y < r.h; ++y)
        {
            for (int x = 0; x < r.w; x += 2)
                if (r.opaque(x, y))
                {
                    sum += x;
                    ++count;
                }
            // The band depends on the region's height and the row is summed before the test: 300
            // rows read from the top row to 46 below it.
            if (y - top > r.h * 0.15)
                break;
        }
        // Signed from the frame's middle: a mean column of 165 in 300 at ratio 3 is 5 pixels to
        // the right.
        if (count > 0)
            m.head_x = (sum / count - r.w / 2.0) / r.ratio;
    }

    // Seat point: the lowest row of the figure's back, and the middle of the body just above it.
    int x0 = r.w, x1 = -1;
    for (int y = 0; y < r.h; y += 2)
        for (int x = 0; x < r.w; x += 2)
            if (r.opaque(x, y))
            {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
    if (x1 <= x0)
        return m;
    // The back is the right 38 % of the body's width: from 40 to 240 it begins at column 164.
    const int back = x0 + int(std::lround((x1 - x0) * 0.62));
    int seat_row = -1;
    // The outer loop does not stop at a hit, so the last opaque row, the lowest, remains.
    for (int y = 0; y < r.h; ++y)
        for (int x = back; x <= x1; x += 2)
            if (r.opaque(x, y))
            {
                seat_row = y;
                break;
            }
    if (seat_row <= 0)
        return m;
    // With 300 rows the band is 7, so a seat at row 200 averages rows 186 to 193, clear of the
    // ragged lower edge.
    const int band = std::max(2, r.h / 40);
    double sum = 0.0;
    int count = 0;
    for (int y = std::max(0, seat_row - 2 * band); y <= seat_row - band; ++y)
        for (int x = x0; x <= x1; x += 2)
            if (r.opaque(x, y))
            {
                sum += x;
                ++count;
            }
    double sx = count > 0 ? sum / count : (x0 + x1) / 2.0;
    const double to_display = frame->src.w / r.w;
    m.seat = {sx * to_display, seat_row * to_display};
    return m;
}

GuestArt::Measures GuestArt::measure(AssetCache& assets, const std::shared_ptr<const FrameSet>& frames,
                                     const std::string& anim)
{
    if (!frames)
        return {};
    return assets.derived<Measures>(frames, "guest_measures:" + anim,
                                    [&anim](const FrameSet& set) { return compute(first_frame(set, anim)); });
}

double GuestArt::figure_height(AssetCache& assets, const std::shared_ptr<const FrameSet>& frames,
                               const std::string& anim)
{
    return measure(assets, frames, anim).figure_h;
}

double GuestArt::head_x(AssetCache& assets, const std::shared_ptr<const FrameSet>& frames,
                        const std::string& anim)
{
    return measure(assets, frames, anim).head_x;
}

Vec2 GuestArt::seat_point(AssetCache& assets, const std::shared_ptr<const FrameSet>& frames,
                          const std::string& anim)
{
    return measure(assets, frames, anim).seat;
}

std::shared_ptr<Picture> GuestArt::dot(Color fill)
{
    const int n = 6 * AssetCache::ART_SCALE;
    const Color outline{0.18, 0.1, 0.06, 1.0};
    const double c = (n - 1) / 2.0;
    std::vector<uint8_t> rgba(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            double d = std::hypot(x - c, y - c);
            // Alpha above 1 is clamped, so only the last texel fades: at distance 8.4 it is 0.6.
            // Both radii are texel counts and must be retuned if ART_SCALE changes.
            put(rgba, (size_t(y) * n + x) * 4, d < 6.5 ? fill : outline, 9.0 - d);
        }
    return painted(n, n, std::move(rgba), 6, 6);
}

std::shared_ptr<Picture> GuestArt::ring(int size_px, Color band)
{
    const int n = std::max(1, size_px) * AssetCache::ART_SCALE;
    const Color edge{0.3, 0.17, 0.05, 1.0};
    const double c = (n - 1) / 2.0, outer = n / 2.0, inner = outer - 7.8;
    std::vector<uint8_t> rgba(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            double d = std::hypot(x - c, y - c);
            // Each factor fades one edge over a single texel, and between the edges both are 1.
            // With n at 60 the ring runs from 22.2 to 30, and a distance of 22.7 gives 0.5.
            double alpha = std::clamp(outer - d, 0.0, 1.0) * std::clamp(d - inner, 0.0, 1.0);
            bool rim = std::abs(d - outer) < 1.5 || std::abs(d - inner) < 1.5;
            put(rgba, (size_t(y) * n + x) * 4, rim ? edge : band, alpha);
        }
    return painted(n, n, std::move(rgba), size_px, size_px);
}
