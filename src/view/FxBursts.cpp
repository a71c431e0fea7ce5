/*
 * Fires pooled particle bursts and a playfield shake in answer to simulation events, with looks
 * and offsets read from the content's effects data. An event picks an effect name and a point;
 * burst builds that effect's emitters on first use and afterwards restarts them in turn. The shake
 * is a single timer, from which the offset is worked out on request. Each sync moves both on, and
 * bind drops them for a new level.
 */
#include "view/FxBursts.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Palette.hpp"
#include "sim/Fnv1a.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "view/FxSettings.hpp"
#include "view/LaneStage.hpp"
#include "view/Layout.hpp"

#include <algorithm>
#include <cmath>

namespace
{
// Takes exactly two numbers or the whole fallback; a half-valid pair is never mixed with it.
Vec2 pair(const Json& v, Vec2 fallback)
{
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return fallback;
    return {v[0].get<double>(), v[1].get<double>()};
}
} // namespace

std::unique_ptr<ParticleEmitter> FxBursts::make(const Json& effect, int max_particles, double particle_scale,
                                                uint64_t seed)
{
    if (!effect.is_object())
        return nullptr;
    ParticleEmitter::Config c;
    // The cap comes before the scale: 100 particles asked with a cap of 64 and a scale of 0.5 give
    // 32. A scale of 0 still leaves one.
    const double amount =
        std::min<double>(JsonRead::opt_number(effect, "amount", 1.0), std::max(1, max_particles));
    c.count = std::max(1, int(std::lround(amount * std::max(0.0, particle_scale))));
    c.lifetime_s = std::max(0.0, JsonRead::opt_number(effect, "lifetime", 0.5));
    c.dir = pair(JsonRead::opt_array(effect, "dir"), {0.0, -1.0});
    c.spread_deg = JsonRead::opt_number(effect, "spread", 30.0);
    // Here the pair is a range, not a direction: the slowest speed first, then the fastest.
    const Vec2 speed = pair(JsonRead::opt_array(effect, "speed"), {20.0, 40.0});
    c.speed_min = speed.x;
    c.speed_max = speed.y;
    c.gravity = pair(JsonRead::opt_array(effect, "gravity"), {});
    c.size = JsonRead::opt_number(effect, "size", 1.0);
    for (const std::string& name : JsonRead::opt_strings(effect, "colors"))
        c.colors.push_back(Palette::color(name));
    return std::make_unique<ParticleEmitter>(std::move(c), seed);
}

void FxBursts::bind(const GameContent& content, const LevelSim& sim)
{
    _content = &content;
    // Anything but an object becomes an empty one, so later lookups always start from an object.
    _fx = content.fx.is_object() ? content.fx : Json::object();
    _milestones = content.chain_milestones();
    // Built from the run's seed and the node, so the same level of the same run gets the same
    // emitter seeds.
    _seed_key = sim.setup.run_seed + ":cosmetic:fx:" + sim.setup.node_id;
    _geo = sim.play.geo;
    // Emitters carry the old level's seed and effect settings, so they are rebuilt on demand, not
    // reused.
    _pools.clear();
    _shake_t = -1.0;
}

Vec2 FxBursts::anchor(const std::string& name) const
{
    return pair(JsonRead::opt_array(JsonRead::opt_object(_fx, "anchors"), name), {});
}

void FxBursts::burst(const std::string& effect, Vec2 at)
{
    // Callers put names together, such as "chain_10", without checking them; an empty record ends
    // here, before a pool is made.
    const Json& record = JsonRead::opt_object(JsonRead::opt_object(_fx, "effects"), effect);
    if (record.empty())
        return;
    Pool& pool = _pools[effect];
    if (pool.emitters.empty())
    {
        // A pool of 0 in the data still fires: one emitter, reused.
        const int size = std::max(1, JsonRead::opt_int(_fx, "pool_per_effect", 3));
        const int max_particles = JsonRead::opt_int(_fx, "max_particles", 64);
        // The index is part of the seed, so emitters of one effect differ from each other. The
        // particle scale is read now and stays with the pool until the next bind.
        for (int i = 0; i < size; ++i)
            if (auto e = make(record, max_particles, _settings.particle_scale,
                              Fnv1a::hash(_seed_key + ":" + effect + ":" + std::to_string(i))))
                pool.emitters.push_back(std::move(e));
        // A record that is not an object yields no emitters; leaving here keeps the index and the
        // modulo below valid.
        if (pool.emitters.empty())
            return;
    }
    // Takes turns: with three emitters, the fourth burst restarts the first, whether or not it has
    // finished.
    pool.emitters[pool.next]->restart(at);
    pool.next = (pool.next + 1) % pool.emitters.size();
}

void FxBursts::on_event(const SimEvent& e)
{
    using E = SimEvents;
    const Vec2 vela = _stage.vela.point();
    if (e.is(E::DRINK_HIT))
    {
        // Without a view for the guest, the burst goes to Vela's own point, with no anchor added.
        const GuestView* g = _stage.guest(e.get_int("guest", -1));
        const Vec2 at = g ? g->position() + anchor("guest") : vela;
        burst(e.get_bool("match") ? "correct" : "wrong", at);
        // Whatever drink slows its guest ripples, so a new slowing drink needs no code.
        const Defs::DrinkDef* drink = _content ? _content->drink(std::string(e.get_text("drink"))) : nullptr;
        // Comes on top of the hit's own burst, and for a wrong drink too.
        if (drink && drink->slows())
            burst("slow_ripple", at);
    }
    else if (e.is(E::CHAIN_CHANGED))
    {
        // Only a rise that lands exactly on a milestone counts, so a chain falling to that number
        // stays quiet.
        const int chain = e.get_int("chain", 0);
        if (e.get_text("reason") == "up" &&
            std::find(_milestones.begin(), _milestones.end(), chain) != _milestones.end())
            burst("chain_" + std::to_string(chain), vela + anchor("vela_chain"));
    }
    else if (e.is(E::HOUSE_USED))
        burst("house_" + std::string(e.get_text("move")), vela + anchor("vela_house"));
    else if (e.is(E::TEAM_WAVE_SERVED))
        burst("confetti", {Layout::PLAYFIELD_W / 2.0, Layout::LANE_TOP});
    else if (e.is(E::LIFE_LOST))
    {
        // A life lost without a lane has no place for a burst, but still shakes the playfield.
        const int lane = e.get_int("lane", -1);
        if (lane >= 0)
            burst("life_lost", _stage.point(lane, _geo.danger_x,
                                            JsonRead::opt_number(JsonRead::opt_object(_fx, "anchors"),
                                                                 "life_lost_y", 0.0)));
        shake();
    }
    else if (e.is(E::LEVEL_CLEARED))
        burst("level_clear", {Layout::PLAYFIELD_W / 2.0, Layout::PLAYFIELD_H / 2.0});
}

void FxBursts::shake()
{
    const Json& cfg = JsonRead::opt_object(_fx, "shake");
    // Taken once per shake, so a setting changed midway applies from the next one.
    _shake_unit = _settings.shake_unit(cfg);
    // Off, or nothing to move through: no shake at all (and no division by an empty pattern).
    if (_shake_unit <= 0.0 || JsonRead::opt_array(cfg, "pattern").empty() ||
        JsonRead::opt_number(cfg, "duration_s", 0.0) <= 0.0)
        return;
    // A new shake starts again from rest: the offset is its own, so there is no drift to undo.
    _shake_t = 0.0;
}

// Moves in straight lines from rest through the pattern's points and back to rest. Two points over
// 0.3 s make three steps of 0.1 s: at 0.15 s the offset is halfway between the first point and the
// second, and the last step returns to zero.
Vec2 FxBursts::shake_offset() const
{
    if (_shake_t < 0.0)
        return {};
    const Json& cfg = JsonRead::opt_object(_fx, "shake");
    const Json& pattern = JsonRead::opt_array(cfg, "pattern");
    const double duration = JsonRead::opt_number(cfg, "duration_s", 0.0);
    if (pattern.empty() || duration <= 0.0)
        return {};
    // The pattern's points, then rest: whatever its last offset, the playfield ends where it began.
    const size_t n = pattern.size() + 1;
    const double step = duration / double(n);
    // Capped so that a time at or rounded up to the end stays in the last step.
    const size_t i = std::min(n - 1, size_t(_shake_t / step));
    const double f = std::clamp((_shake_t - double(i) * step) / step, 0.0, 1.0);
    // Index 0 and any index past the pattern mean rest, which gives the path both its ends.
    auto point = [&](size_t k) { return k == 0 || k > pattern.size() ? Vec2{} : pair(pattern[k - 1], {}); };
    return Vec2::lerp(point(i), point(i + 1), f) * _shake_unit;
}

void FxBursts::advance(double dt)
{
    for (auto& [id, pool] : _pools)
        for (auto& emitter : pool.emitters)
            emitter->advance(dt);
    if (_shake_t >= 0.0)
    {
        _shake_t += dt;
        const Json& cfg = JsonRead::opt_object(_fx, "shake");
        // Back to -1, the mark for no shake, so the offset is zero again.
        if (_shake_t >= JsonRead::opt_number(cfg, "duration_s", 0.0))
            _shake_t = -1.0;
    }
}

void FxBursts::sync(const LevelSim& sim)
{
    advance(sim.dt);
}

// The map is sorted by name, so effects overlap in the same order each time.
void FxBursts::draw(DrawList& list) const
{
    for (const auto& [id, pool] : _pools)
        for (const auto& emitter : pool.emitters)
            emitter->draw(list, LAYER);
}

// Null until the effect's first burst; the pointer holds only until the next bind, which clears
// the pools.
const std::vector<std::unique_ptr<ParticleEmitter>>* FxBursts::pool(const std::string& effect) const
{
    auto it = _pools.find(effect);
    return it == _pools.end() ? nullptr : &it->second.emitters;
}
