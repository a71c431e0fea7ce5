#pragma once

#include <string>

// An empty glass (or a tip coin) sliding back toward the bartender.
struct GlassState
{
    int id = 0;
    int lane = 0;
    double x = 0.0;
    double age = 0.0;
    std::string drink;
    bool coin = false;
    bool rolled = false;
};
