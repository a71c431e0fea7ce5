#pragma once

#include "content/Defs.hpp"

#include <string>

// One guest on the counter. A plain record the rules change in place; the type points into the
// catalogue, which stays put for the life of the level.
struct GuestState
{
    int id = 0;
    const Defs::GuestDef* def = nullptr;
    int lane = 0;
    double x = 0.0;
    std::string order;
    double base_speed = 0.0;
    int segments = 0;
    int max_segments = 2;
    double sip_timer_s = 0.0;
    double slow_timer_s = 0.0;
    double slow_factor = 1.0;
    bool satisfied = false;
    bool exiting = false;
    bool gone = false;
    int held_glasses = 0;
    int sipped = 0;
    std::string last_drink;
    bool perfect = true;
    bool warned = false;
    double age = 0.0;
    int pair_id = -1;
    bool marked = false;
    std::string badge;
    int wave = -1;
    int double_order = -1;
    double reveal_timer_s = 0.0;

    bool targetable() const { return !satisfied && !gone; }
    bool is_walking() const { return !satisfied && !gone && sip_timer_s <= 0.0; }
    double speed_factor() const { return slow_timer_s > 0.0 ? slow_factor : 1.0; }
};
