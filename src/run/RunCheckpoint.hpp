#pragma once

class RunFlow;

// The open offer of a run (reward cards, relics, shop stock, break room) lives only in the run flow
// while a screen shows it. Writing it into the run record means a continued run shows the same
// offer instead of drawing a fresh one, which would let a player reroll by quitting.
class RunCheckpoint
{
public:
    static void capture(RunFlow& flow);
    static void restore(RunFlow& flow);
};
