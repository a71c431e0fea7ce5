#pragma once

#include "tools/BalanceRow.hpp"

#include <cstdint>
#include <string>
#include <vector>

// The clear rates of a balance run drawn as a bar chart along the route, so a designer sees the
// difficulty curve at a glance. Drawn by hand into an RGBA buffer and written as PNG: no window needed.
class ClearRatePlot
{
public:
    struct Image
    {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba; // row by row, 4 bytes per pixel

        std::uint32_t pixel(int x, int y) const; // 0xRRGGBBAA, 0 outside the image
    };

    static constexpr int WIDTH = 960;
    static constexpr int HEIGHT = 420;
    // Plot area inside the picture; bars stand on PLOT_BOTTOM and 100 % reaches PLOT_TOP.
    static constexpr int PLOT_LEFT = 56;
    static constexpr int PLOT_RIGHT = WIDTH - 24;
    static constexpr int PLOT_TOP = 48;
    static constexpr int PLOT_BOTTOM = HEIGHT - 84;

    static Image render(const std::vector<BalanceRow>& rows, const std::string& title);
    // False (and a message in `error`) when the file cannot be written.
    static bool write(const std::string& path, const std::vector<BalanceRow>& rows, const std::string& title,
                      std::string& error);

    // Column of row i of n: the bar's left and right x.
    static std::pair<int, int> column(size_t i, size_t n);
    // Name of the palette colour a city's bars are drawn in.
    static const char* city_color(const std::string& city);
};
