#include "view/InputRouter.hpp"

#include "content/JsonRead.hpp"
#include "engine/InputMap.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimRules.hpp"

#include <fmt/format.h>

InputRouter::InputRouter(const Json& timing, const InputMap* input)
    : _repeat_delay_s(JsonRead::opt_number(timing, "hold_repeat_delay_s", 0.3)),
      _repeat_s(JsonRead::opt_number(timing, "hold_repeat_s", 0.12))
{
    if (input)
    {
        is_pressed = [input](const std::string& action) { return input->is_pressed(action); };
        is_just_pressed = [input](const std::string& action) { return input->is_just_pressed(action); };
        press_count = [input](const std::string& action) { return input->press_count(action); };
    }
    else
    {
        is_pressed = [](const std::string&) { return false; };
        is_just_pressed = [](const std::string&) { return false; };
    }
}

int InputRouter::direction_now() const
{
    return (is_pressed("move_down") ? 1 : 0) - (is_pressed("move_up") ? 1 : 0);
}

int InputRouter::presses(const std::string& action) const
{
    if (press_count)
        return press_count(action);
    return is_just_pressed(action) ? 1 : 0;
}

bool InputRouter::poll(LevelSim& sim, double dt)
{
    if (_suppress)
    {
        _suppress = false;
        touch_queue.clear();
        _held = direction_now();
        _hold_timer_s = _repeat_delay_s;
        return false;
    }

    const bool down = is_pressed("move_down");
    const bool up = is_pressed("move_up");
    const int direction = (down ? 1 : 0) - (up ? 1 : 0);
    // Every press moves a lane, even a tap let go before this update saw it held. A fresh press
    // counts from where she is heading, so quick taps add up to a longer walk.
    const int taps = presses("move_down") - presses("move_up");
    if (taps != 0)
    {
        sim.move_to(sim.heading() + taps);
        _hold_timer_s = _repeat_delay_s;
        // The key pressed last leads while it is held, so letting go of the other one is no new step.
        _held = taps > 0 ? (down ? 1 : 0) : (up ? -1 : 0);
    }
    else if (direction != 0 && direction != _held)
    {
        sim.move_to(sim.heading() + direction);
        _hold_timer_s = _repeat_delay_s;
        _held = direction;
    }
    else if (direction != 0)
    {
        // A repeat counts from the lane she is in, so holding never runs more than a lane ahead.
        _hold_timer_s = SimRules::tick_down(_hold_timer_s, dt);
        if (_hold_timer_s <= 0.0)
        {
            sim.move_to(sim.vela_lane + direction);
            _hold_timer_s = _repeat_s;
        }
    }
    else if (!(down && up))
        _held = 0;

    const std::vector<std::string>& drinks = sim.content.drink_ids;
    for (size_t i = 0; i < drinks.size(); ++i)
        if (is_just_pressed(fmt::format("serve_{}", i + 1)))
        {
            sim.serve(drinks[i]);
            break;
        }
    if (is_just_pressed("catch_glass"))
        sim.catch_glass();
    if (is_just_pressed("house_move"))
        sim.use_house_move();

    bool pause = drain_touch(sim);
    return is_just_pressed("pause") || pause;
}

bool InputRouter::drain_touch(LevelSim& sim)
{
    std::vector<Json> queue;
    queue.swap(touch_queue);
    for (const Json& cmd : queue)
    {
        if (JsonRead::has(cmd, "pause"))
            return true; // the rest of the queue is dropped with the pause
        if (JsonRead::has(cmd, "move"))
        {
            int tapped = JsonRead::opt_int(cmd, "move", sim.heading());
            int from = sim.heading();
            if (tapped != from)
                sim.move_to(from + (tapped > from ? 1 : -1));
        }
        else if (JsonRead::has(cmd, "serve"))
        {
            int index = JsonRead::opt_int(cmd, "serve", -1);
            if (index >= 0 && index < static_cast<int>(sim.content.drink_ids.size()))
                sim.serve(sim.content.drink_ids[index]);
        }
        else if (JsonRead::has(cmd, "catch"))
            sim.catch_glass();
        else if (JsonRead::has(cmd, "house"))
            sim.use_house_move();
    }
    return false;
}

bool InputRouter::poll_pause_only()
{
    bool tapped = false;
    for (const Json& cmd : touch_queue)
        tapped = tapped || JsonRead::has(cmd, "pause");
    touch_queue.clear();
    if (_suppress)
    {
        _suppress = false;
        return false;
    }
    return is_just_pressed("pause") || tapped;
}

void InputRouter::reset()
{
    _suppress = true;
    _held = 0;
    _hold_timer_s = 0.0;
}
