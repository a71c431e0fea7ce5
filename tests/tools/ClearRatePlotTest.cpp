/*
 * Checks the clear rate plot by reading single pixels of the rendered image, and its writer by way
 * of a real file. The helpers build rows with only a level, city and rate, and turn colours and
 * rates into the pixel values and heights the plot should show.
 */
#include "tools/ClearRatePlot.hpp"
#include "content/Palette.hpp"
#include "content/TextFile.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

namespace
{
std::uint32_t rgba(const char* name)
{
    Color c = Palette::color(name);
    // Packs red into the highest byte and full opacity into the lowest, to compare with the
    // image's pixels.
    return (std::uint32_t(c.r8()) << 24) | (std::uint32_t(c.g8()) << 16) | (std::uint32_t(c.b8()) << 8) |
           255u;
}

BalanceRow row(const char* level, const char* city, double rate)
{
    BalanceRow r;
    r.level = level;
    r.city = city;
    r.clear_rate = rate;
    return r;
}

// y of a clear rate on the plot's scale.
int y_of(double rate)
{
    // y grows downwards, so a rate of 0 lies on PLOT_BOTTOM, 1 on PLOT_TOP and 0.5 halfway
    // between.
    return ClearRatePlot::PLOT_BOTTOM -
           static_cast<int>(rate * (ClearRatePlot::PLOT_BOTTOM - ClearRatePlot::PLOT_TOP));
}
} // namespace

TEST(ClearRatePlot, BarsStandAsHighAsTheirClearRateInTheirCityColour)
{
    std::vector<BalanceRow> rows = {row("canal_1", "canal", 1.0), row("neon_1", "neon", 0.5),
                                    row("dome_4", "dome", 0.1)};
    ClearRatePlot::Image img = ClearRatePlot::render(rows, "test");
    ASSERT_EQ(img.rgba.size(), size_t(img.width) * img.height * 4);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        auto [left, right] = ClearRatePlot::column(i, rows.size());
        int x = left + 2; // off the centre, where the curve and the value label run
        std::uint32_t city = rgba(ClearRatePlot::city_color(rows[i].city));
        // Three pixels below the computed top is inside the bar, clear of rounding at its edge.
        EXPECT_EQ(img.pixel(x, y_of(rows[i].clear_rate) + 3), city) << rows[i].level << " top of bar";
        EXPECT_EQ(img.pixel(x, ClearRatePlot::PLOT_BOTTOM - 2), city) << rows[i].level << " foot of bar";
        // Only the bars at 0.5 and 0.1 are probed above their tops; the full one reaches the top
        // of the plot.
        if (rows[i].clear_rate < 0.9)
        {
            EXPECT_NE(img.pixel(x, y_of(rows[i].clear_rate) - 16), city) << rows[i].level << " above the bar";
        }
        EXPECT_LT(right, ClearRatePlot::column(i + 1, rows.size()).first) << "bars keep a gap";
    }
}

TEST(ClearRatePlot, WritesAPngAndReportsAFolderThatIsNotThere)
{
    TempDir dir;
    std::string error;
    std::string path = dir.path() + "/curve.png";
    ASSERT_TRUE(ClearRatePlot::write(path, {row("canal_1", "canal", 0.9)}, "t", error)) << error;
    auto bytes = TextFile::read(path);
    ASSERT_TRUE(bytes.has_value());
    // The length is given explicitly, and these eight bytes are the signature that opens every PNG
    // file.
    EXPECT_EQ(bytes->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    EXPECT_FALSE(ClearRatePlot::write(dir.path() + "/missing/curve.png", {}, "t", error));
    EXPECT_NE(error.find("missing/curve.png"), std::string::npos) << error;
}
