#pragma once

#include "content/Defs.hpp"

#include <vector>

// One drink sliding along a lane toward the door (or back, once bounced).
struct DrinkState
{
    int id = 0;
    const Defs::DrinkDef* def = nullptr;
    int lane = 0;
    double x = 0.0;
    double speed = 0.0;
    double base_speed = 0.0;
    bool passing = false;
    int passes_left = 0;
    bool bounced = false;
    bool split = false;
    bool bonus = false;
    std::vector<int> hit_ids;
    double age = 0.0;

    bool has_hit(int guest_id) const
    {
        for (int id : hit_ids)
            if (id == guest_id)
                return true;
        return false;
    }
};
