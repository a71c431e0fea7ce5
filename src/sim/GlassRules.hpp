#pragma once

#include <string>
#include <utility>

class GameContent;
class SimRules;
struct GlassState;

// Empty glasses and tip coins sliding back to the bartender: their speed per lane, the catch
// window, catching by command or automatically, and glasses that fall off the near end.
class GlassRules
{
public:
    explicit GlassRules(SimRules& rules);

    void launch(int lane, double from_x, bool coin = false, const std::string& drink = "");
    double speed(int lane) const;
    std::pair<double, double> window(int lane) const;
    void update();
    bool catch_glass(bool automatic);

    // Whether the content makes every catch automatic (the catch control is then hidden).
    static bool auto_catch_always(const GameContent& content);

    bool always_auto = false;

private:
    void fall(GlassState glass, int from_lane);

    SimRules& _rules;
    double _base_speed = 150.0;
    double _anchor_speed = 1.0;
    double _anchor_catch_max_x = 0.0;
    double _gust_boost = 1.0;
    double _window_scale = 1.0;
    double _glass_score_mult = 1.0;
    double _bonus_points = 0.0;
};
