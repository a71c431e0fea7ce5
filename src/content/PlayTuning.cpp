/*
 * Builds a `PlayTuning` by asking the game content for each key and passing the field's own
 * initial value as the fallback. The defaults therefore stay in the struct, and a key the content
 * does not supply leaves its field at that default. A new field needs both its default there and a
 * line here; without the line it would keep the default whatever the data says.
 */
#include "content/PlayTuning.hpp"

#include "content/GameContent.hpp"

PlayTuning PlayTuning::read(const GameContent& c)
{
    PlayTuning t;
    // The argument is evaluated before the assignment, so the fallback is still the 60 from the
    // struct.
    t.tick_rate = c.t_int("", "tick_rate", t.tick_rate);

    // A reference, not a copy: writes through `g` land in the `t` that is returned.
    Geometry& g = t.geo;
    g.lanes = c.t_int("geometry", "lanes", g.lanes);
    g.vela_start_lane = c.t_int("geometry", "vela_start_lane", g.vela_start_lane);
    g.drink_spawn_x = c.t_num("geometry", "drink_spawn_x", g.drink_spawn_x);
    g.guest_entry_x = c.t_num("geometry", "guest_entry_x", g.guest_entry_x);
    g.danger_x = c.t_num("geometry", "danger_x", g.danger_x);
    g.remove_max_x = c.t_num("geometry", "remove_max_x", g.remove_max_x);
    g.counter_end_x = c.t_num("geometry", "counter_end_x", g.counter_end_x);
    g.catch_min_x = c.t_num("geometry", "catch_min_x", g.catch_min_x);
    g.catch_max_x = c.t_num("geometry", "catch_max_x", g.catch_max_x);
    g.glass_miss_x = c.t_num("geometry", "glass_miss_x", g.glass_miss_x);

    Timing& s = t.timing;
    s.lane_step_s = c.t_num("timing", "lane_step_s", s.lane_step_s);
    s.lane_settle_s = c.t_num("timing", "lane_settle_s", s.lane_settle_s);
    s.serve_buffer_s = c.t_num("timing", "serve_buffer_s", s.serve_buffer_s);
    s.serve_cooldown_s = c.t_num("timing", "serve_cooldown_s", s.serve_cooldown_s);
    s.invuln_s = c.t_num("timing", "invuln_s", s.invuln_s);
    s.freeze_s = c.t_num("timing", "freeze_s", s.freeze_s);
    s.sip_s = c.t_num("timing", "sip_s", s.sip_s);
    s.watchdog_s = c.t_num("timing", "watchdog_s", s.watchdog_s);
    s.warning_s = c.t_num("timing", "warning_s", s.warning_s);
    s.lane_tween_s = c.t_opt("timing", "lane_tween_s", s.lane_tween_s);
    return t;
}
