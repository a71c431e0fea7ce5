/*
 * Keeps a list of live particle emitters: burst() makes and starts one, update() advances them and
 * drops those no longer running, and draw() puts the rest on one layer.
 */
#include "ui/MenuBursts.hpp"

#include "content/JsonRead.hpp"
#include "sim/Fnv1a.hpp"
#include "view/FxBursts.hpp"
#include "view/FxSettings.hpp"

#include <algorithm>

bool MenuBursts::burst(const std::string& effect, Vec2 at)
{
    const double scale = _settings.one_shot_scale();
    const Json& record = JsonRead::opt_object(JsonRead::opt_object(_fx, "effects"), effect);
    if (scale <= 0.0 || record.empty())
        return false;
    // The counter is part of the hashed text, so repeats of one effect hash different strings,
    // ending in ":0", then ":1".
    auto emitter = FxBursts::make(record, JsonRead::opt_int(_fx, "max_particles", 64), scale,
                                  Fnv1a::hash("menu:" + effect + ":" + std::to_string(_fired++)));
    if (!emitter)
        return false;
    emitter->restart(at);
    _live.push_back(std::move(emitter));
    return true;
}

void MenuBursts::update(double frame_s)
{
    for (auto& emitter : _live)
        emitter->advance(frame_s);
    std::erase_if(_live, [](const auto& emitter) { return !emitter->running(); });
}

void MenuBursts::draw(DrawList& list) const
{
    for (const auto& emitter : _live)
        emitter->draw(list, LAYER);
}
