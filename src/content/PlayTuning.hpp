#pragma once

class GameContent;

// The geometry and timing of a level, read from the tuning once and shared by the simulation and
// the view, so that a fallback for a missing key is written here and nowhere else. The data check
// requires every key, so the fallbacks only matter to hand-made test catalogues.
struct PlayTuning
{
    // The most counters the room pictures and their projection are drawn for.
    static constexpr int MAX_LANES = 4;

    // Positions along a counter, in playfield pixels from the bartender's end.
    struct Geometry
    {
        int lanes = 4;
        int vela_start_lane = 0;
        double drink_spawn_x = 48.0;
        double guest_entry_x = 616.0;
        double danger_x = 64.0;
        double remove_max_x = 660.0;
        double counter_end_x = 640.0;
        double catch_min_x = 24.0;
        double catch_max_x = 96.0;
        double glass_miss_x = 20.0;
    };

    struct Timing
    {
        double lane_step_s = 0.12;
        double lane_settle_s = 0.04;
        double serve_buffer_s = 0.25;
        double serve_cooldown_s = 0.22;
        double invuln_s = 1.5;
        double freeze_s = 1.2;
        double sip_s = 1.6;
        double watchdog_s = 90.0;
        double warning_s = 1.5;
        double lane_tween_s = 0.1;
    };

    int tick_rate = 60;
    Geometry geo;
    Timing timing;

    static PlayTuning read(const GameContent& content);
};
