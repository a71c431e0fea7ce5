#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

class LevelSim;

// Plays the spawn plan on the level's plan clock, which stands still while arrivals are held (the
// crossing bell, an intro pack waiting for a clear counter). Announces arrivals ahead of time and
// hands each due entry to the guest rules.
class SpawnRunner
{
public:
    explicit SpawnRunner(LevelSim& sim);

    void rebuild_telegraphs();
    void advance(double dt);
    void spawn_due();
    bool done() const;
    bool waiting_for_clear() const;

    int plan_ticks = 0;
    double plan_time = 0.0;
    int next_spawn = 0;

private:
    LevelSim& _sim;
    // (time of the telegraph, index of the plan entry)
    std::vector<std::pair<double, int>> _telegraphs;
    int _next_telegraph = 0;
    std::vector<int> _previews;
    int _next_preview = 0;
    std::set<std::string> _introduced;
    double _preview_s = 0.0;
};
