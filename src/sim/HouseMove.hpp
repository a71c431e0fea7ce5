#pragma once

#include "content/ContentIds.hpp"
#include "content/Json.hpp"

#include <map>
#include <string>

class LevelSim;

// The city's special action for one level: charged by good play, fired on command, active for a
// while. Three moves change the rules while active (doubled serves, an anchored lane, held
// arrivals); the others ask nothing of the rules. The charge left over is carried to the next level.
class HouseMove
{
public:
    static constexpr const char* DOUBLE_TAP = ContentIds::HouseMoves::DOUBLE_TAP;
    static constexpr const char* ANCHOR_TRAY = ContentIds::HouseMoves::ANCHOR_TRAY;
    static constexpr const char* CROSSING_BELL = ContentIds::HouseMoves::CROSSING_BELL;

    // `move_id` "" (or a move the catalogue lacks) gives a level without a move.
    HouseMove(LevelSim& sim, const std::string& move_id, double start_charge);

    bool is_ready() const;
    bool is_active() const { return active_timer_s > 0.0; }
    bool lists(const std::string& source) const { return _sources.count(source) > 0; }
    void add(const std::string& source, double amount_scale = 1.0);
    void add_raw(double amount);
    bool try_use();
    void tick(double dt);

    bool anchors_lane(int lane_index) const;
    bool freezes_arrivals() const;
    bool consume_double_serve();

    std::string id;
    Json def = Json::object();
    double charge = 0.0;
    double required = 1.0;
    double active_timer_s = 0.0;
    int lane = -1;
    int armed_serves = 0;
    int uses = 0;

private:
    void fill(double amount);

    LevelSim& _sim;
    std::map<std::string, double> _sources;
    double _gain_scale = 1.0;
};
