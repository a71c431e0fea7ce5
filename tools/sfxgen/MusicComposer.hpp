#pragma once

#include <string>
#include <vector>

// The music cues: a few bars of drums, bass, chords and a tune made from the cue's own seed,
// rendered as a seamless stereo loop (every note that rings past the end sounds again at the
// start). Each cue has its character: the menu's lounge, the route's light travelling tune, the
// canal's accordion, neon's synth arpeggios, the dome's bells, the cup night's brass anthem, and
// the short results cues.
class MusicComposer
{
public:
    static constexpr int RATE = 48000;

    struct Loop
    {
        std::vector<float> left;
        std::vector<float> right;
        double bpm = 0.0;
        int bars = 0;
    };

    // A cue no style knows gets one made from its name.
    static Loop compose(const std::string& cue);
    static bool known(const std::string& cue);
};
