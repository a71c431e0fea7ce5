#pragma once

#include "content/Color.hpp"
#include "engine/Control.hpp"

#include <functional>
#include <vector>

// The route map's map area and the path drawn on it: it takes the free space of the body, hands
// its size to the screen to place the tokens (its children), and draws the lines between
// neighbouring slots under them, antialiased. It lets the pointer through to the tokens.
class RoutePathLayer : public Control
{
public:
    struct Segment
    {
        Vec2 a;
        Vec2 b;
        bool walked = false; // both ends chosen: solid gold; otherwise dashed
    };

    static constexpr double WALKED_W = 3.0;
    static constexpr double AHEAD_W = 2.0;
    static constexpr double DASH = 5.0;
    static constexpr Color AHEAD{1.0, 0.95, 0.86, 0.85};

    RoutePathLayer();

    void layout() override;
    void draw(Paint& paint) override;

    // Called with the area's size whenever it is laid out: places the children and refills
    // `segments` (points relative to the area's top left).
    std::function<void(double w, double h)> place;
    std::vector<Segment> segments;
    Color walked_color{0.96, 0.75, 0.23, 1};
    // Lines stop this far short of both ends, so they never show through a dimmed token.
    double end_inset = 0.0;

    // A line as triangles with a soft edge one window pixel wide (`feather`, in interface
    // pixels), for a mesh: solid core, edges fading out.
    static void stroke(std::vector<Vec2>& points, std::vector<Color>& colors, Vec2 a, Vec2 b, double width,
                       Color color, double feather);

private:
    Rect _placed_for;
    std::vector<Vec2> _points;
    std::vector<Color> _colors;
};
