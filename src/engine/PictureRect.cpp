/*
 * Shows one picture inside a control's rectangle. The picture is given directly or looked up by
 * path when the control enters the interface. Drawing shifts the rectangle by the paint offset,
 * turns the mode into a source and a target rectangle, and queues both with the tint.
 */
#include "engine/PictureRect.hpp"

#include "engine/DrawList.hpp"
#include "engine/Picture.hpp"
#include "engine/PictureSource.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>

PictureRect::PictureRect(std::shared_ptr<Picture> pic, Mode m) : picture(std::move(pic)), mode(m)
{
    mouse_filter = MouseFilter::IGNORE;
}

std::unique_ptr<PictureRect> PictureRect::from_path(std::string p, Mode m)
{
    auto rect = std::make_unique<PictureRect>(nullptr, m);
    rect->path = std::move(p);
    return rect;
}

void PictureRect::entered()
{
    if (!picture && !path.empty() && root() && root()->pictures())
        picture = root()->pictures()->picture(path);
}

Vec2 PictureRect::minimum_size()
{
    if (mode == Mode::CENTER && picture)
        return {picture->display_w(), picture->display_h()};
    return {};
}

void PictureRect::place(const Picture& pic, Mode mode, Rect r, Rect& src, Rect& dst)
{
    // At least 1, because both sizes are divisors below.
    double pw = std::max(1.0, pic.display_w());
    double ph = std::max(1.0, pic.display_h());
    src = {0, 0, pw, ph};
    dst = r;
    switch (mode)
    {
    case Mode::STRETCH:
        break;
    case Mode::FIT:
    {
        // The smaller ratio keeps the whole picture inside: 200x100 in a 100x100 rectangle gives k
        // = 0.5, so 100x50 placed 25 down.
        double k = std::min(r.w / pw, r.h / ph);
        dst = {r.x + (r.w - pw * k) / 2, r.y + (r.h - ph * k) / 2, pw * k, ph * k};
        break;
    }
    case Mode::COVER:
    {
        // The part of the picture with the rectangle's aspect, centred.
        double k = std::max(r.w / pw, r.h / ph);
        // The same picture here gives k = 1, so the source is its middle 100x100, starting at x =
        // 50.
        double sw = r.w / k;
        double sh = r.h / k;
        src = {(pw - sw) / 2, (ph - sh) / 2, sw, sh};
        break;
    }
    case Mode::CENTER:
        dst = {r.x + (r.w - pw) / 2, r.y + (r.h - ph) / 2, pw, ph};
        break;
    }
}

void PictureRect::draw(Paint& paint)
{
    if (!picture)
        return;
    Rect r{rect().x + paint.offset.x, rect().y + paint.offset.y, rect().w, rect().h};
    if (r.empty())
        return;
    Rect src;
    Rect dst;
    place(*picture, mode, r, src, dst);
    paint.out.picture(paint.layer, *picture, src, dst, tint.with_alpha(tint.a * paint.opacity));
}
