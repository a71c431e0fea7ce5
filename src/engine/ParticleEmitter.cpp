/*
 * Simulates a burst of particles and draws them as fading squares. `restart` places them all at
 * one point with random velocities, `advance` moves them by the time given, and `draw` derives
 * their colour from the burst's shared age. Once the age reaches the lifetime, `advance` and
 * `draw` do nothing, though the particles stay listed until the next `restart`.
 */
#include "engine/ParticleEmitter.hpp"

#include "engine/DrawList.hpp"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double PI = 3.14159265358979323846;
}

ParticleEmitter::ParticleEmitter(Config config, uint64_t seed) : _config(std::move(config)), _rng(seed)
{
    // At least one, since `restart` casts the count to an unsigned size and a negative one would
    // turn huge.
    _config.count = std::max(1, _config.count);
    // A burst without colours still shows: white, rather than a division by an empty list.
    if (_config.colors.empty())
        _config.colors.push_back({1, 1, 1, 1});
    if (_config.speed_max < _config.speed_min)
        std::swap(_config.speed_min, _config.speed_max);
    // Starting at full age keeps a new emitter idle until `restart` is called.
    _age_s = _config.lifetime_s;
}

void ParticleEmitter::restart(Vec2 at)
{
    _origin = at;
    _age_s = 0.0;
    _particles.assign(size_t(_config.count), Particle{});
    const double base = std::atan2(_config.dir.y, _config.dir.x);
    // Dividing by 360 instead of 180 gives half the spread in radians: 30 degrees become about
    // 0.262, or 15 degrees to either side.
    const double half = _config.spread_deg * PI / 360.0;
    const bool tinted = _config.colors.size() > 2;
    for (Particle& p : _particles)
    {
        // Angle, speed and then tint are drawn from the one generator, so changing this order
        // changes the bursts a seed gives. The generator is not reseeded here, so successive
        // restarts continue its sequence.
        const double angle = base + _rng.symmetric(half);
        const double speed = _config.speed_min + (_config.speed_max - _config.speed_min) * _rng.next_real();
        p.pos = at;
        p.vel = {std::cos(angle) * speed, std::sin(angle) * speed};
        if (tinted)
            p.tint = _config.colors[size_t(_rng.range_int(0, int64_t(_config.colors.size()) - 1))];
    }
}

void ParticleEmitter::advance(double dt)
{
    if (!running() || dt <= 0.0)
        return;
    _age_s += dt;
    for (Particle& p : _particles)
    {
        // Velocity is updated before position: from rest, a pull of 100 over a step of 0.1 gives
        // speed 10 and a move of 1. The path therefore depends slightly on the step size.
        p.vel = p.vel + _config.gravity * dt;
        p.pos = p.pos + p.vel * dt;
    }
}

Color ParticleEmitter::color_at(const Particle& p, double t) const
{
    const Color& a = _config.colors.front();
    const Color& b = _config.colors.back();
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    // Alpha runs from 1 to 0 whatever alpha the configured colours carry.
    Color c{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(1.0, 0.0)};
    if (_config.colors.size() > 2)
    {
        // The particle's own colour tints the ramp, so a confetti burst keeps its variety.
        c.r = (c.r + p.tint.r) / 2.0;
        c.g = (c.g + p.tint.g) / 2.0;
        c.b = (c.b + p.tint.b) / 2.0;
    }
    return c;
}

void ParticleEmitter::draw(DrawList& list, int layer) const
{
    if (!running())
        return;
    const double t = _config.lifetime_s > 0.0 ? std::clamp(_age_s / _config.lifetime_s, 0.0, 1.0) : 1.0;
    const double s = std::max(1.0, _config.size);
    // Flooring the corner puts each square on whole coordinates, and the size is at least 1 so
    // tiny particles still show.
    for (const Particle& p : _particles)
        list.rect(layer, {std::floor(p.pos.x - s / 2.0), std::floor(p.pos.y - s / 2.0), s, s}, color_at(p, t),
                  true);
}

std::vector<Vec2> ParticleEmitter::positions() const
{
    std::vector<Vec2> out;
    for (const Particle& p : _particles)
        out.push_back(p.pos);
    return out;
}
