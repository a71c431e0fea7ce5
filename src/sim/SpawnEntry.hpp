#pragma once

#include <string>

class GameContent;

// One planned arrival: one guest, or one pair of guests. Made by the plan builder and by level
// events; the spawn runner turns each into guests when the plan clock reaches its time.
struct SpawnEntry
{
    double time = 0.0;
    int lane = 0;
    std::string type;
    std::string order;
    bool injected = false;
    std::string pack_id;
    double pair_gap_px = -1.0;
    std::string badge;
    bool marked = false;
    int wave = -1;
    int double_order = -1;
    bool wait_clear = false;
    std::string intro;

    // 2 for a fan pair or a pair guest type, else 1.
    int guests(const GameContent& content) const;
};
