#pragma once

#include "content/Color.hpp"
#include "engine/Vec2.hpp"
#include "sim/Pcg32.hpp"

#include <cstdint>
#include <vector>

class DrawList;

// A one-shot burst of square particles: all of them leave at once from one point, fly along a
// direction with some spread, fall under a constant pull and fade from the first colour to the
// last. It draws its spread and speeds from its own generator, so a burst replayed from the same
// seed flies the same way, and it is advanced on the time it is given (simulation ticks in a level),
// so it stands still with the game.
class ParticleEmitter
{
public:
    struct Config
    {
        int count = 1;
        double lifetime_s = 0.5;
        Vec2 dir{0.0, -1.0};
        double spread_deg = 30.0;
        double speed_min = 20.0;
        double speed_max = 40.0;
        Vec2 gravity;
        double size = 1.0;
        // At least one; with more than two every particle also starts tinted by one of them.
        std::vector<Color> colors;
    };

    explicit ParticleEmitter(Config config, uint64_t seed = 0);

    // Releases every particle again from `at`; a running burst is cut short.
    void restart(Vec2 at);
    void advance(double dt);
    void draw(DrawList& list, int layer) const;

    bool running() const { return _age_s < _config.lifetime_s && !_particles.empty(); }
    size_t particle_count() const { return _particles.size(); }
    const Config& config() const { return _config; }
    Vec2 origin() const { return _origin; }
    // Where the particles stand now, for tests.
    std::vector<Vec2> positions() const;

private:
    struct Particle
    {
        Vec2 pos;
        Vec2 vel;
        Color tint{1, 1, 1, 1};
    };

    Color color_at(const Particle& p, double t) const;

    Config _config;
    Pcg32 _rng;
    Vec2 _origin;
    double _age_s = 0.0;
    std::vector<Particle> _particles;
};
