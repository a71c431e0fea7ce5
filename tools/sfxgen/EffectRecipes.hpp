#pragma once

#include "Synth.hpp"

#include <string>
#include <vector>

// How each effect of the game sounds: one recipe per fixed id, families for the ids made from the
// catalogue (serve_<drink>, house_charged_<move>, house_activate_<move>, chain_milestone_<n>,
// arrivals, level events), and for an id no recipe knows a short cue made from its name, so an id
// the data adds later has a sound from the first run. The bar's palette of sounds: glass and
// bells for service, warm square blips for the menus, brass and horns for alarms.
class EffectRecipes
{
public:
    static constexpr int RATE = 22050;

    // The effect, mono at RATE, not yet normalised. `index` places a catalogue id in its family
    // (the drink's place in the tray, the milestone's rank) for its pitch.
    static Synth make(const std::string& id, int index);
    // True when a recipe of its own (or of its family) made the id, false for the made-up cue.
    static bool known(const std::string& id);
};
