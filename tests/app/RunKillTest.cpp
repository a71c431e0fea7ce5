// Kills headless runs with SIGKILL at random moments, over and over, and checks after every kill that
// the run file and the profile load and the run goes on. A crash-safe save has no moment at which a
// kill can leave a cut-off file behind.
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "run/JsonStore.hpp"
#include "run/ProfileData.hpp"
#include "run/RunData.hpp"
#include "sim/Pcg32.hpp"
#include "sim/RngStreams.hpp"
#include "support/TempDir.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
// Starts vela-sim with `args`, its output thrown away and VELA_USER_DIR set to `user_dir`.
pid_t spawn_sim(const std::vector<std::string>& args, const std::string& user_dir)
{
    std::vector<std::string> env_text = {"VELA_USER_DIR=" + user_dir};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("VELA_USER_DIR=", 0) != 0)
            env_text.push_back(*e);
    std::vector<char*> env;
    for (std::string& e : env_text)
        env.push_back(e.data());
    env.push_back(nullptr);

    std::vector<std::string> argv_text = {VELA_SIM_EXE};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, VELA_SIM_EXE, &actions, nullptr, argv.data(), env.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}
} // namespace

namespace
{
using Clock = std::chrono::steady_clock;

// One line of runs in its own folder: a run is started, killed, continued, killed, ... until it
// ends; then the next run starts on a new seed.
struct Chain
{
    std::string dir;
    std::string file;
    std::string user;
    pid_t pid = -1;
    Clock::time_point kill_at;
    int next_seed = 0;
    bool had_run_file = false;
    bool had_profile = false;
    std::set<std::string> ended_seeds;
};

enum class RunState
{
    NONE,
    ACTIVE,
    ENDED
};

class Killer
{
public:
    Killer(const GameContent& content) : _content(content) {}

    // Checks the files of a chain whose child is gone; what the next child should do.
    RunState check(Chain& c)
    {
        JsonStore::LoadResult run =
            JsonStore::load_file(c.file, nullptr, StoreFiles::system(),
                                 [&](const Json& d) { return RunData::from_dict(d, _content).has_value(); });
        // A save can only be cut off before the first one completed: then there was nothing to lose.
        bool fine = run.status == JsonStore::Status::OK || run.status == JsonStore::Status::MISSING ||
                    (run.status == JsonStore::Status::CORRUPT_RESET && !c.had_run_file);
        EXPECT_TRUE(fine) << c.file << ": " << JsonStore::status_name(run.status);
        RunState state = RunState::NONE;
        if (!run.data.empty())
        {
            c.had_run_file = true;
            std::optional<RunData> record = RunData::from_dict(run.data, _content);
            EXPECT_TRUE(record.has_value()) << c.file;
            if (record && record->ended)
            {
                c.ended_seeds.insert(record->seed_text);
                state = RunState::ENDED;
            }
            else if (record)
                state = RunState::ACTIVE;
        }

        JsonStore::LoadResult profile = JsonStore::load_file(c.user + "/profile.json");
        fine = profile.status == JsonStore::Status::OK || profile.status == JsonStore::Status::MISSING ||
               (profile.status == JsonStore::Status::CORRUPT_RESET && !c.had_profile);
        EXPECT_TRUE(fine) << c.user << ": " << JsonStore::status_name(profile.status);
        if (!profile.data.empty())
        {
            c.had_profile = true;
            ProfileData p = ProfileData::from_dict(profile.data);
            // Credited at most once per ended run: a run's end is written before its credit.
            EXPECT_LE(JsonRead::opt_int(p.lifetime, "runs", 0), static_cast<int>(c.ended_seeds.size()));
        }
        return state;
    }

    void start(Chain& c, RunState state, Pcg32& rng)
    {
        std::vector<std::string> args;
        if (state == RunState::ACTIVE)
            args = {"continue", c.file, "--policy", "random"};
        else
        {
            int n = c.next_seed++;
            args = {"run",
                    "--policy",
                    "random",
                    "--seed",
                    fmt::format("{:04d}-{:04d}", 9000 + n / 1000, n % 1000),
                    "--save",
                    c.file};
        }
        c.pid = spawn_sim(args, c.user);
        ASSERT_GT(c.pid, 0);
        // Long enough now and then to finish a level, short enough to land in every part of a run.
        c.kill_at = Clock::now() + std::chrono::milliseconds(rng.range_int(50, 1000));
    }

private:
    const GameContent& _content;
};
} // namespace

TEST(RunKill, SavedRunAndProfileSurviveKillsAtAnyMoment)
{
    constexpr int CHAINS = 3;
    constexpr int MAX_KILLS = 300;
    const auto deadline = Clock::now() + std::chrono::seconds(45);

    GameContent content = GameContent::standard();
    TempDir dir;
    Killer killer(content);
    Pcg32 rng = RngStreams::make("KILLTEST", "delay", "");
    std::vector<Chain> chains(CHAINS);
    for (int i = 0; i < CHAINS; ++i)
    {
        Chain& c = chains[i];
        c.dir = dir.path() + "/chain" + std::to_string(i);
        c.file = c.dir + "/run.json";
        c.user = c.dir + "/user";
        std::filesystem::create_directories(c.dir);
        c.next_seed = i * 1000;
        killer.start(c, RunState::NONE, rng);
    }

    int kills = 0;
    int finished = 0;
    while (kills < MAX_KILLS && Clock::now() < deadline && !HasFailure())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (Chain& c : chains)
        {
            int status = 0;
            pid_t done = ::waitpid(c.pid, &status, WNOHANG);
            if (done == 0 && Clock::now() >= c.kill_at)
            {
                ::kill(c.pid, SIGKILL);
                ::waitpid(c.pid, &status, 0);
                ++kills;
            }
            else if (done == c.pid)
            {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << "a child that was not killed failed";
                ++finished;
            }
            else
                continue;
            killer.start(c, killer.check(c), rng);
        }
    }
    for (Chain& c : chains)
    {
        ::kill(c.pid, SIGKILL);
        ::waitpid(c.pid, nullptr, 0);
        killer.check(c);
    }
    int ended = 0;
    int credited = 0;
    for (const Chain& c : chains)
    {
        ended += static_cast<int>(c.ended_seeds.size());
        Json profile = JsonStore::load_file(c.user + "/profile.json").data;
        credited += JsonRead::opt_int(JsonRead::opt_object(profile, "lifetime"), "runs", 0);
    }
    std::printf("%d kills, %d children finished by themselves, %d runs ended, %d credited\n", kills, finished,
                ended, credited);
    EXPECT_GT(kills, 0);
    // A kill between a run's end and its credit loses that one credit; it cannot lose them all.
    if (ended >= 3)
    {
        EXPECT_GT(credited, 0);
    }
}
