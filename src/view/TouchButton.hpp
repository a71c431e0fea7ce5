#pragma once

#include "content/Color.hpp"
#include "content/Json.hpp"
#include "engine/Rect.hpp"
#include "engine/Vec2.hpp"

#include <memory>
#include <string>

class DrawList;
class Font;
class Picture;

// One on-screen button of the touch controls, drawn from shapes at any size (never a stretched
// picture), with a pressed look and, for the house move, a ring that fills with its charge.
class TouchButton
{
public:
    enum class Shape
    {
        ROUND,
        SQUARE,
        OCTAGON
    };

    static constexpr double DEPTH = 5.0;

    void draw(DrawList& list, int layer, Font* font) const;
    bool contains(Vec2 p) const;

    std::shared_ptr<Picture> icon;
    Rect icon_src;
    Shape shape = Shape::ROUND;
    Json command = Json::object();
    std::string caption;
    bool down = false;
    // -1: no ring; else 0 to 1.
    double charge = -1.0;
    std::string tint = "clay";
    std::string glyph;
    bool visible = true;
    Rect rect;
};
