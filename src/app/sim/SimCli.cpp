/*
 * Dispatches the first argument to the command of that name and passes the rest on, so a command
 * sees just its own arguments. The commands return the exit code themselves. check-data is handled
 * here instead of in a class of its own: it gathers folders, loads them as one catalogue and
 * prints the problems found. The help text is put together from pieces that the command classes
 * hold beside their code.
 */
#include "app/sim/SimCli.hpp"

#include "app/sim/BalanceCommand.hpp"
#include "app/sim/ContinueCommand.hpp"
#include "app/sim/LevelOptions.hpp"
#include "app/sim/ListCommand.hpp"
#include "app/sim/PlayCommand.hpp"
#include "app/sim/ReplayCommand.hpp"
#include "app/sim/RunCommand.hpp"
#include "content/GameContent.hpp"
#include "content/ResourceRoot.hpp"
#include "run/DataCheck.hpp"
#include "run/PlanSweep.hpp"

#include <charconv>
#include <cstdio>
#include <fmt/format.h>

namespace
{
// Holds the opening of the help and the check-data entry, which has no command class to keep it.
const char* HELP = R"(vela-sim: the headless tool of Vela's Last Call

usage: vela-sim COMMAND [OPTIONS]

commands:
  check-data [--data DIR]... [--mods DIR]... [--seeds N]
      Loads the content catalogue (the shipped data folder when no --data is given; several
      --data folders load in turn, later ones adding to or replacing earlier ones), checks every
      record, tuning key and cross reference, builds every level's spawn plan under N seeds
      (default 100; 0 skips it) for each difficulty and for a first run, prints each problem on
      its own line and a last line "N errors". Exits 1 when there are any. --mods DIR checks a
      mod folder as the game loads one from the user folder's mods/: after the data folders.
)";

const char* HELP_TAIL = R"(  help, --help
      Shows this text.

environment:
  VELA_ROOT   folder holding data/ and assets/ (default: next to this program, or its
              install prefix's share/vela)
  VELA_USER_DIR  when set, run and continue credit the profile there (profile.json) as the
              game does: reputation, records, archive, achievements
)";
} // namespace

// The pieces are printed as they stand, so each must end in a line break. The card options follow
// play because that command takes them. A new command needs a line here and a branch in run().
void SimCli::print_help()
{
    std::fputs(HELP, stdout);
    std::fputs(PlayCommand::HELP, stdout);
    std::fputs(LevelOptions::HELP, stdout);
    std::fputs(ReplayCommand::HELP, stdout);
    std::fputs(BalanceCommand::HELP, stdout);
    std::fputs(RunCommand::HELP, stdout);
    std::fputs(ContinueCommand::HELP, stdout);
    std::fputs(ListCommand::HELP, stdout);
    std::fputs(HELP_TAIL, stdout);
}

int SimCli::run(int argc, char** argv)
{
    // Skips argv[0], the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h")
    {
        print_help();
        // A bare call shows the same help but counts as a usage error, so a script that lost its
        // arguments does not pass.
        return args.empty() ? 2 : 0;
    }
    std::string command = args[0];
    // Done after the name is copied, since erasing moves the other arguments down by one.
    args.erase(args.begin());
    if (command == "check-data")
        return check_data(args);
    if (command == "play")
        return PlayCommand::run(args);
    if (command == "replay")
        return ReplayCommand::run(args);
    if (command == "balance")
        return BalanceCommand::run(args);
    if (command == "run")
        return RunCommand::run(args);
    if (command == "continue")
        return ContinueCommand::run(args);
    if (command == "list")
        return ListCommand::run(args);
    std::fprintf(stderr, "vela-sim: unknown command '%s' (see vela-sim --help)\n", command.c_str());
    return 2;
}

// Returns 0 for a catalogue without errors, 1 when there are some and 2 for bad arguments. The two
// kinds of folder are kept in separate lists, so "--mods m --data a" still loads a before m.
int SimCli::check_data(const std::vector<std::string>& args)
{
    std::vector<std::string> dirs;
    std::vector<std::string> mods;
    int seeds = PlanSweep::CHECK_SEEDS;
    for (size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--data" && i + 1 < args.size())
            dirs.push_back(args[++i]);
        else if (args[i] == "--mods" && i + 1 < args.size())
            mods.push_back(args[++i]);
        else if (args[i] == "--seeds" && i + 1 < args.size())
        {
            const std::string& text = args[++i];
            // The whole text must be a number: "50" is taken, "50x" is refused because parsing
            // stops at the 'x'. 0 is allowed, unlike a negative count.
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seeds);
            if (ec != std::errc() || ptr != text.data() + text.size() || seeds < 0)
            {
                std::fprintf(stderr,
                             "vela-sim check-data: --seeds wants a whole number of 0 or more, not '%s'\n",
                             text.c_str());
                return 2;
            }
        }
        else
        {
            std::fprintf(stderr, "vela-sim check-data: unexpected argument '%s'\n", args[i].c_str());
            return 2;
        }
    }
    // Tested before the mods are appended; otherwise a call with --mods alone would load the mod
    // without the shipped data it builds on.
    if (dirs.empty())
        dirs.push_back(ResourceRoot::data_dir());
    // A mod is checked as the game loads it: after the data, with its own texts.
    dirs.insert(dirs.end(), mods.begin(), mods.end());
    GameContent content = GameContent::load_dirs(dirs);
    // Gets the folders as well as the loaded content, in the same order they were loaded in.
    std::vector<std::string> errors = DataCheck::run(content, dirs, seeds);
    for (const std::string& e : errors)
        std::printf("%s\n", e.c_str());
    // Printed even when the count is 0, so the output ends with this line either way.
    std::printf("%zu errors\n", errors.size());
    return errors.empty() ? 0 : 1;
}
