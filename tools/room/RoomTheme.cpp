#include "RoomTheme.hpp"

RoomTheme RoomTheme::for_bar(const std::string& bar_id)
{
    RoomTheme t;
    if (bar_id == "ferry_bar")
    {
        // A ferry's saloon: teal panelling, deck planks, portholes over the water.
        t.wall = "turquoise_0";
        t.wall_dark = "indigo_2";
        t.wainscot = "amber_0";
        t.trim = "amber_2";
        t.floor_a = "amber_0";
        t.floor_b = "coral_0";
        t.floor = Floor::PLANKS;
        t.windows = Windows::PORTHOLES;
        t.neon = "turquoise_2";
        t.neon_2 = "amber_2";
    }
    else if (bar_id == "crossing_bar")
    {
        // A station bar at a busy crossing: cool tiles and a polished, slick counter.
        t.wall = "indigo_3";
        t.wall_dark = "indigo_2";
        t.wainscot = "neutral_2";
        t.trim = "neutral_3";
        t.floor_a = "neutral_2";
        t.floor_b = "neutral_1";
        t.counter_top = "neutral_3";
        t.counter_hi = "turquoise_3";
        t.counter_side = "indigo_2";
        t.counter_dark = "indigo_1";
        t.stool_seat = "cyan";
        t.neon = "cyan";
        t.neon_2 = "coral_2";
    }
    else if (bar_id == "backstage_bar")
    {
        // Behind a stage: red curtains and a black floor.
        t.wall = "coral_0";
        t.wall_dark = "ink";
        t.wainscot = "indigo_1";
        t.trim = "amber_1";
        t.floor_a = "indigo_1";
        t.floor_b = "ink";
        t.windows = Windows::CURTAINS;
        t.stool_seat = "amber_1";
        t.neon = "amber_2";
        t.neon_2 = "magenta";
    }
    else if (bar_id == "arena_bar")
    {
        // The stadium's bar: team pennants and a green floor.
        t.wall = "indigo_2";
        t.wall_dark = "indigo_1";
        t.wainscot = "turquoise_0";
        t.trim = "green";
        t.floor_a = "turquoise_0";
        t.floor_b = "indigo_2";
        t.windows = Windows::PENNANTS;
        t.stool_seat = "green";
        t.neon = "green";
        t.neon_2 = "amber_2";
    }
    else if (bar_id == "orbit_bar")
    {
        // A station in orbit: dark hull, violet light, stars through the windows.
        t.wall = "indigo_1";
        t.wall_dark = "ink";
        t.wainscot = "indigo_3";
        t.trim = "violet";
        t.floor_a = "indigo_3";
        t.floor_b = "indigo_2";
        t.counter_top = "neutral_3";
        t.counter_hi = "neutral_4";
        t.counter_side = "indigo_3";
        t.counter_dark = "indigo_2";
        t.stool_seat = "violet";
        t.windows = Windows::STARS;
        t.neon = "violet";
        t.neon_2 = "cyan";
    }
    else if (bar_id == "observatory_bar")
    {
        // Under the dome: deep blue, brass and a wide view of the sky.
        t.wall = "indigo_2";
        t.wall_dark = "ink";
        t.wainscot = "amber_0";
        t.trim = "amber_2";
        t.floor_a = "indigo_1";
        t.floor_b = "neutral_1";
        t.windows = Windows::STARS;
        t.stool_seat = "amber_1";
        t.neon = "amber_3";
        t.neon_2 = "turquoise_2";
    }
    return t;
}
