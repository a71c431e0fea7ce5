#pragma once

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "run/RunFlow.hpp"
#include "services/UserFolderLock.hpp"

#include <memory>

#include <string>

// A headless run played to its end, shared by `vela-sim run` and `vela-sim continue`: the policy
// decides, the bot plays the levels, the run file is written after every decision through the
// crash-safe store, and when VELA_USER_DIR is set the profile there is credited after every level
// and at the run's end, as the game does.
class HeadlessRun
{
public:
    struct Options
    {
        std::string bot = ContentIds::Bots::REFERENCE;
        std::string policy = "greedy";
        std::string save;
        bool json = false;
        // Decisions after which the run stops part-way, saved (0: play to the results).
        int stop_after = 0;
    };

    // The catalogue headless runs play: the shipped data, or the fixtures with their sandbox route
    // when the shipped data has no route (then `start` gets the sandbox as its "levels").
    static GameContent content(Json& start);
    // "" when the options fit the catalogue, else what is wrong with them.
    static std::string check(const GameContent& content, const Options& o);
    // With VELA_USER_DIR, the folder's lock, held until the command ends; waits (saying so) while
    // another game or vela-sim has it. Null without VELA_USER_DIR.
    static std::unique_ptr<UserFolderLock> lock_user_folder();
    // The profile's snapshot a run starts from; empty (a fresh player) without VELA_USER_DIR.
    static Json profile_snapshot(bool fresh_shift);
    // Plays on from the flow's step to the results and prints the report; the exit code.
    static int play(const GameContent& content, RunFlow& flow, const Options& o);
};
