#pragma once

#include "content/Json.hpp"
#include "sim/Pcg32.hpp"
#include "sim/SpawnEntry.hpp"

#include <limits>
#include <string>
#include <utility>
#include <vector>

class GameContent;
struct LevelSetup;

// The level's special events placed on the plan clock: warnings, starts, ends, lanes and strength,
// plus the guests the events bring and the stretches that pack guests must keep out of. Built from
// its own stream, so every plan try of a level sees the same events.
class EventSchedule
{
public:
    struct Instance
    {
        std::string id;
        Json def = Json::object();
        double warn_at = 0.0;
        double start_at = 0.0;
        double end_at = 0.0;
        std::vector<int> lanes;
        double strength = 1.0;
        bool intro = false;
        Json data = Json::object();
    };

    static constexpr double FOREVER = std::numeric_limits<double>::infinity();
    static constexpr double EPS = 0.000001;
    // More guests than this from one event is a typo in the data, not a level.
    static constexpr int MAX_EVENT_GUESTS = 200;

    static EventSchedule build(const GameContent& content, const LevelSetup& setup);

    // The definition an event id is played with: its record of the events file, or for the two level
    // rules ("soundcheck", "blackout") one made from the rule; null when there is neither.
    static Json definition(const GameContent& content, const std::string& id);

    // An intro pack of `shift` seconds goes in at `at`: every instance that has not ended by then (the
    // cup aside) and every cup wave not yet warned moves later. Windows and injected entries stay.
    void shift_from(double at, double shift);

    int _lanes = 4;
    std::vector<Instance> instances;
    std::vector<SpawnEntry> injected;
    std::vector<std::pair<double, double>> pause_windows;
    std::vector<std::string> errors;

private:
    struct Build;

    void _pick_lanes(Build& b, const Json& event, Instance& inst);
    void _departure_call(Build& b, Instance& inst);
    void _rush_hour(Build& b, const Json& event, Instance& inst);
    bool _cup(Build& b, Instance& inst);
    void _soundcheck(Build& b, Instance& inst);
    // The number of guests an event asks for, kept within 0 and MAX_EVENT_GUESTS.
    int _guest_count(Build& b, const Instance& inst, int n);
    // Appends one injected guest at `time` on `lane`; false when the level gives no type to inject.
    bool _inject(Build& b, double time, int lane, const std::string& order, SpawnEntry proto = {});
};
