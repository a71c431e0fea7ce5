#pragma once

#include "content/Color.hpp"
#include "engine/AssetCache.hpp"
#include "engine/FrameSet.hpp"
#include "engine/Picture.hpp"
#include "engine/Vec2.hpp"

#include <memory>
#include <string>

// Measures guest pictures so a figure sits on its stool, cuts at its hips and carries its bubble
// over its head whatever its type's size and shape; and paints the small round pictures of the
// bubble. Measurements read the first frame of an animation ("walk" when the set lacks it) and
// are kept per frame set in the asset cache. Results are display pixels of the frame.
class GuestArt
{
public:
    static constexpr double OPAQUE_ALPHA = 0.5;

    static const FrameSet::Frame* first_frame(const FrameSet& frames, const std::string& anim);

    static double figure_height(AssetCache& assets, const std::shared_ptr<const FrameSet>& frames,
                                const std::string& anim);
    static double head_x(AssetCache& assets, const std::shared_ptr<const FrameSet>& frames,
                         const std::string& anim);
    static Vec2 seat_point(AssetCache& assets, const std::shared_ptr<const FrameSet>& frames,
                           const std::string& anim);

    // 6 x 6 display pixels with a dark rim.
    static std::shared_ptr<Picture> dot(Color fill);
    // A ring of `size_px` display pixels whose band is `band`.
    static std::shared_ptr<Picture> ring(int size_px, Color band);

private:
    struct Measures
    {
        double figure_h = 0.0;
        double head_x = 0.0;
        Vec2 seat;
    };
    static Measures measure(AssetCache& assets, const std::shared_ptr<const FrameSet>& frames,
                            const std::string& anim);
    static Measures compute(const FrameSet::Frame* frame);
};
