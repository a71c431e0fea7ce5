#pragma once

#include <string>
#include <vector>

// `vela-sim continue FILE`: a run saved by `vela-sim run --save` played on from where it stopped, as
// the game continues a saved run. Stopped after any decision, it ends exactly as the uninterrupted
// run would have (given the same policy and bot); stopped inside a level, that level starts again.
class ContinueCommand
{
public:
    static constexpr const char* HELP =
        R"(  continue FILE [--policy first|random|greedy] [--bot PROFILE] [--json]
      Continues the run saved in FILE (by run --save, or a copy of the game's run.json) and plays it
      to its end, saving to FILE after every decision as run does; the report is that of run.
      FILE is read as the game reads its run file: a cut-off FILE falls back on FILE.tmp or
      FILE.bak. Exits 1 when FILE holds no run to continue: none, an ended one, or one of a
      newer version. Give the policy and bot the run was started with (same defaults as run).
)";

    static int run(const std::vector<std::string>& args);
};
