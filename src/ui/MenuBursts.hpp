#pragma once

#include "content/Json.hpp"
#include "engine/ParticleEmitter.hpp"
#include "engine/Vec2.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DrawList;
class FxSettings;

// One-off particle bursts over the interface: a button press, a card picked, a purchase, a new best,
// a city reached, an achievement. They stand over every screen and outlive the one that fired them,
// so a pick that leaves the reward screen still sparkles on the next; they run on frame time, like
// the interface's tweens, so they play over a paused level too. Made as the level's bursts are and
// asking the same settings: none under reduced flashing, fewer where the platform wants fewer.
class MenuBursts
{
public:
    // Over every layer of the interface, under the toasts.
    static constexpr int LAYER = 900;

    MenuBursts(const Json& fx, const FxSettings& settings) : _fx(fx), _settings(settings) {}

    // Fires the effect at a point in the interface's logical pixels; false when nothing shows (an
    // effect the effects file lacks, or none wanted now).
    bool burst(const std::string& effect, Vec2 at);
    void update(double frame_s);
    void draw(DrawList& list) const;

    const std::vector<std::unique_ptr<ParticleEmitter>>& live() const { return _live; }

private:
    const Json& _fx;
    const FxSettings& _settings;
    std::vector<std::unique_ptr<ParticleEmitter>> _live;
    // Every burst flies its own way, the same way every time the game is played the same.
    uint64_t _fired = 0;
};
