/*
 * Names the event types as compile-time strings and lists them a second time in an array that can
 * be looped over. SimEvent keeps its type as a std::string_view, so it relies on the static
 * storage of these literals and can be copied without owning the name. Types are compared by their
 * characters, and the same characters are written out as the event's "type", so each spelling must
 * stay unique and changing one changes the log. A new type needs both its own constant and an
 * entry in ALL, which is written by hand.
 */
#pragma once

// Every kind of thing a level can report. Readers compare an event's type with these names and
// never with literals of their own, so a renamed type breaks the build instead of a screen.
struct SimEvents
{
    static constexpr const char* VELA_MOVED = "vela_moved";
    static constexpr const char* SERVE = "serve";
    static constexpr const char* SERVE_BUFFERED = "serve_buffered";
    static constexpr const char* SERVE_DROPPED = "serve_dropped";
    static constexpr const char* GUEST_TELEGRAPH = "guest_telegraph";
    // Sent once per guest, not once per arrival: a pair gives two events with different "id"
    // values and the same "pair" value, while a single guest carries -1 there.
    static constexpr const char* GUEST_SPAWNED = "guest_spawned";
    // SimRules sends this behind the guest's warned flag, so crossing the warning distance does
    // not repeat it every tick.
    static constexpr const char* GUEST_WARNING = "guest_warning";
    static constexpr const char* DRINK_HIT = "drink_hit";
    static constexpr const char* DRINK_POPPED = "drink_popped";
    // Sent by SimRules::satisfy after the points, chain and tips have been added, while the guest
    // still stands in the lane.
    static constexpr const char* GUEST_SATISFIED = "guest_satisfied";
    // Marks a guest that walked out past the removal edge. A guest who storms out or is removed by
    // the watchdog leaves without it.
    static constexpr const char* GUEST_EXITED = "guest_exited";
    // Carries "cost_life", which is false while the invulnerability timer runs, so counting these
    // events does not count lost lives.
    static constexpr const char* GUEST_STORMED_OUT = "guest_stormed_out";
    static constexpr const char* SPILL = "spill";
    static constexpr const char* GLASS_LAUNCHED = "glass_launched";
    static constexpr const char* GLASS_CAUGHT = "glass_caught";
    static constexpr const char* GLASS_MISSED = "glass_missed";
    static constexpr const char* CATCH_EMPTY = "catch_empty";
    static constexpr const char* LIFE_LOST = "life_lost";
    static constexpr const char* BOSS_ARRIVED = "boss_arrived";
    static constexpr const char* BOSS_ACTED = "boss_acted";
    static constexpr const char* ORDER_CHANGED = "order_changed";
    static constexpr const char* GUEST_LANE_CHANGED = "guest_lane_changed";
    static constexpr const char* GLASS_ROLLED = "glass_rolled";
    static constexpr const char* CHAIN_CHANGED = "chain_changed";
    static constexpr const char* SCORE_CHANGED = "score_changed";
    static constexpr const char* TIPS_CHANGED = "tips_changed";
    static constexpr const char* LEVEL_CLEARED = "level_cleared";
    static constexpr const char* LEVEL_FAILED = "level_failed";
    static constexpr const char* TARGET_MISSED = "target_missed";
    static constexpr const char* WATCHDOG = "watchdog";
    static constexpr const char* INTRODUCED = "introduced";
    static constexpr const char* EVENT_WARNING = "event_warning";
    static constexpr const char* EVENT_START = "event_start";
    static constexpr const char* EVENT_END = "event_end";
    static constexpr const char* SOUNDCHECK = "soundcheck";
    static constexpr const char* TEAM_WAVE_WARNING = "team_wave_warning";
    static constexpr const char* TEAM_WAVE_SERVED = "team_wave_served";
    static constexpr const char* DOUBLE_ORDER = "double_order";
    static constexpr const char* HOUSE_CHARGE = "house_charge";
    static constexpr const char* HOUSE_READY = "house_ready";
    static constexpr const char* HOUSE_NOT_READY = "house_not_ready";
    static constexpr const char* HOUSE_USED = "house_used";
    static constexpr const char* HOUSE_ENDED = "house_ended";
    static constexpr const char* UPGRADE_TRIGGERED = "upgrade_triggered";
    static constexpr const char* ORDER_PREVIEW = "order_preview";

    // Every type above, in catalogue order; lets tests and tools walk the whole catalogue.
    static constexpr const char* ALL[] = {
        VELA_MOVED,
        SERVE,
        SERVE_BUFFERED,
        SERVE_DROPPED,
        GUEST_TELEGRAPH,
        GUEST_SPAWNED,
        GUEST_WARNING,
        DRINK_HIT,
        DRINK_POPPED,
        GUEST_SATISFIED,
        GUEST_EXITED,
        GUEST_STORMED_OUT,
        SPILL,
        GLASS_LAUNCHED,
        GLASS_CAUGHT,
        GLASS_MISSED,
        CATCH_EMPTY,
        LIFE_LOST,
        BOSS_ARRIVED,
        BOSS_ACTED,
        ORDER_CHANGED,
        GUEST_LANE_CHANGED,
        GLASS_ROLLED,
        CHAIN_CHANGED,
        SCORE_CHANGED,
        TIPS_CHANGED,
        LEVEL_CLEARED,
        LEVEL_FAILED,
        TARGET_MISSED,
        WATCHDOG,
        INTRODUCED,
        EVENT_WARNING,
        EVENT_START,
        EVENT_END,
        SOUNDCHECK,
        TEAM_WAVE_WARNING,
        TEAM_WAVE_SERVED,
        DOUBLE_ORDER,
        HOUSE_CHARGE,
        HOUSE_READY,
        HOUSE_NOT_READY,
        HOUSE_USED,
        HOUSE_ENDED,
        UPGRADE_TRIGGERED,
        ORDER_PREVIEW,
    };
};
