#pragma once

#include "sim/DrinkState.hpp"
#include "sim/GlassState.hpp"
#include "sim/GuestState.hpp"

#include <vector>

// One counter lane and everything on it, in order of arrival.
struct LaneState
{
    int index = 0;
    std::vector<GuestState> guests;
    std::vector<DrinkState> drinks;
    std::vector<GlassState> glasses;

    // Glasses that count against the lane's limit; tip coins do not.
    int glass_count() const
    {
        int n = 0;
        for (const GlassState& g : glasses)
            n += g.coin ? 0 : 1;
        return n;
    }
};
