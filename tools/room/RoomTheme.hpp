#pragma once

#include <string>

// The colours and the few fittings that tell one bar's room from another, all as palette names.
// The room's shape never changes with the theme: one geometry file serves every bar.
struct RoomTheme
{
    enum class Floor
    {
        TILES,
        PLANKS
    };
    enum class Windows
    {
        NONE,
        PORTHOLES,
        STARS,
        PENNANTS,
        CURTAINS
    };

    std::string wall = "indigo_2";
    std::string wall_dark = "indigo_1";
    std::string wainscot = "neutral_1";
    std::string trim = "amber_1";
    std::string floor_a = "neutral_1";
    std::string floor_b = "indigo_1";
    std::string ceiling = "ink";
    std::string counter_top = "amber_1";
    std::string counter_hi = "amber_2";
    std::string counter_side = "amber_0";
    std::string counter_dark = "coral_0";
    std::string stool_seat = "coral_1";
    std::string stool_post = "neutral_2";
    std::string neon = "magenta";
    std::string neon_2 = "cyan";
    Floor floor = Floor::TILES;
    Windows windows = Windows::NONE;

    // The theme of a bar id; an id without its own theme gets the default room's.
    static RoomTheme for_bar(const std::string& bar_id);
};
