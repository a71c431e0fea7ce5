#pragma once

#include "content/Json.hpp"
#include "content/PlayTuning.hpp"
#include "engine/ParticleEmitter.hpp"
#include "engine/Vec2.hpp"
#include "view/ViewPart.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

class FxSettings;
class LaneStage;

// Particle bursts on the level's events (a hit, a chain milestone, a house move, a team wave, a lost
// life, a cleared level) and the playfield's shake when a life is lost. Bursts come from the effects
// file, a few pooled emitters per effect; everything advances on simulation ticks, so it freezes with
// the pause and plays the same for the same seed. It only draws: the simulation never hears of it.
class FxBursts : public ViewPart
{
public:
    static constexpr int LAYER = 40;

    FxBursts(const LaneStage& stage, const FxSettings& settings) : _stage(stage), _settings(settings) {}

    // A configured emitter for an effect record; null for a record that is not an object.
    static std::unique_ptr<ParticleEmitter> make(const Json& effect, int max_particles, double particle_scale,
                                                 uint64_t seed);

    void bind(const GameContent& content, const LevelSim& sim) override;
    void on_event(const SimEvent& e) override;
    void sync(const LevelSim& sim) override;
    // The outro's ticks run it on, so what the last tick started plays out.
    void outro(const LevelSim& sim) override { sync(sim); }
    void draw(DrawList& list) const override;

    void burst(const std::string& effect, Vec2 at);
    void shake();
    // Where the shake has the playfield now (zero at rest); the level's screen adds it to the frame.
    Vec2 shake_offset() const;
    bool shaking() const { return _shake_t >= 0.0; }
    // Advances bursts and the shake (also what `sync` does each tick).
    void advance(double dt);

    // For tests: the emitters made for an effect, in pool order.
    const std::vector<std::unique_ptr<ParticleEmitter>>* pool(const std::string& effect) const;

private:
    struct Pool
    {
        std::vector<std::unique_ptr<ParticleEmitter>> emitters;
        size_t next = 0;
    };

    Vec2 anchor(const std::string& name) const;

    const LaneStage& _stage;
    const FxSettings& _settings;
    const GameContent* _content = nullptr;
    Json _fx = Json::object();
    std::vector<int> _milestones;
    std::string _seed_key;
    PlayTuning::Geometry _geo;
    std::map<std::string, Pool> _pools;
    double _shake_t = -1.0;
    double _shake_unit = 0.0;
};
