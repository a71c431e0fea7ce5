#pragma once

#include "content/Json.hpp"

#include <functional>
#include <string>
#include <vector>

class InputMap;
class LevelSim;

// Turns the player's input during a level into commands, once per fixed update and before the
// level steps, so each command is stamped with the tick it will apply in. It also repeats a held
// direction and drains what the touch controls queued. It never touches the level's state itself.
class InputRouter
{
public:
    using Query = std::function<bool(const std::string& action)>;
    using Count = std::function<int(const std::string& action)>;

    // `timing` is the tuning's section of that name; `input`, when given, answers the queries.
    explicit InputRouter(const Json& timing, const InputMap* input = nullptr);

    // Issues this update's commands to the level; true when the player asked to pause.
    bool poll(LevelSim& sim, double dt);
    // While a bot plays the level: only the pause is read (pressed, or tapped on touch); the
    // bot's commands are the level's only ones.
    bool poll_pause_only();
    // After a pause: the next poll swallows input, so keys held through it are not new presses.
    void reset();

    // Held now, and pressed since the last fixed update. A headless driver may replace them.
    Query is_pressed;
    Query is_just_pressed;
    // Presses since the last fixed update, each one however short. When empty, a just-pressed
    // action counts as one press.
    Count press_count;
    // Touch commands, each an object with one key: "move" (lane), "serve" (drink index from 0),
    // "catch", "house" or "pause".
    std::vector<Json> touch_queue;

    double repeat_delay_s() const { return _repeat_delay_s; }
    double repeat_s() const { return _repeat_s; }

private:
    int direction_now() const;
    int presses(const std::string& action) const;
    bool drain_touch(LevelSim& sim);

    double _repeat_delay_s;
    double _repeat_s;
    int _held = 0;
    double _hold_timer_s = 0.0;
    bool _suppress = false;
};
