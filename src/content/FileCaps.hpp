#pragma once

#include <cstddef>

// The most a file of each kind may hold before it is refused unread. No real file of ours comes
// near these (a long profile is tens of KB); they exist so a planted or damaged file can never
// make a load allocate without end or take seconds.
class FileCaps
{
public:
    // profile.json, run.json and their side files.
    static constexpr size_t SAVE_BYTES = 4u << 20;
    // A replay file of `vela-sim play --record`.
    static constexpr size_t REPLAY_BYTES = 4u << 20;
    // One JSON file of a data folder (data/, a mod, the fixtures).
    static constexpr size_t DATA_BYTES = 4u << 20;
    // Pictures, fonts and sounds.
    static constexpr size_t ASSET_BYTES = 32u << 20;
    // The user's gamecontrollerdb.txt: bytes, and mapping lines for this platform handed to SDL
    // (adding a mapping is linear in the mappings already known, so a huge file costs quadratic
    // time: 2,000 lines take about 60 ms, 5,000 about 240 ms).
    static constexpr size_t PAD_MAPPING_BYTES = 1u << 20;
    static constexpr size_t PAD_MAPPING_LINES = 2000;
};
