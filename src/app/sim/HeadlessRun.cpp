#include "app/sim/HeadlessRun.hpp"

#include "app/sim/RunCommand.hpp"
#include "app/sim/SimMessages.hpp"
#include "content/ContentIds.hpp"
#include "content/IdList.hpp"
#include "content/JsonRead.hpp"
#include "services/Achievements.hpp"
#include "services/RunCredit.hpp"
#include "services/SaveSystem.hpp"
#include "sim/LevelSim.hpp"
#include "tools/BotLevelPlayer.hpp"
#include "tools/RunAutopilot.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fmt/format.h>
#include <memory>
#include <optional>

namespace
{
std::string user_dir()
{
    const char* dir = std::getenv(SaveSystem::USER_DIR_ENV);
    return dir ? dir : "";
}

std::string cards_text(const RunData& run)
{
    std::vector<std::string> items;
    for (const auto& [card, level] : run.upgrades)
        items.push_back(fmt::format("{}:{}{}", card, level, run.consumed.count(card) ? " (spent)" : ""));
    return items.empty() ? "none" : fmt::format("{}", fmt::join(items, ", "));
}

void print_text(const HeadlessRun::Options& o, const RunFlow& flow, const Json& journal, const Json& profile)
{
    const RunData& run = flow.run;
    std::printf("run %s: difficulty %s, bot %s, policy %s, starter %s\n", run.seed_text.c_str(),
                run.difficulty.c_str(), o.bot.c_str(), o.policy.c_str(),
                run.starter_pack.empty() ? "none" : run.starter_pack.c_str());
    for (const Json& e : journal)
    {
        if (e.contains("level"))
        {
            std::string curse = JsonRead::opt_string(e, "curse");
            std::printf("  %-10s %-12s %-7s score %6d  tips %4d  lives %d  best chain %d%s\n",
                        JsonRead::opt_string(e, "node").c_str(), JsonRead::opt_string(e, "level").c_str(),
                        JsonRead::opt_bool(e, "cleared") ? "cleared" : "failed",
                        JsonRead::opt_int(e, "score"), JsonRead::opt_int(e, "tips"),
                        JsonRead::opt_int(e, "lives"), JsonRead::opt_int(e, "best_chain"),
                        curse.empty() ? "" : fmt::format("  curse {}", curse).c_str());
        }
        else
            std::printf("    %-10s %s\n", JsonRead::opt_string(e, "step").c_str(),
                        JsonRead::opt_string(e, "decision").c_str());
    }
    if (!run.ended)
        std::printf(
            "result: stopped after %d decisions at step %s with %d levels cleared, score %d, tips %d, "
            "lives %d of %d%s\n",
            o.stop_after, RunFlow::step_name(flow.step), run.levels_cleared, run.score, run.tips, run.lives,
            run.max_lives,
            o.save.empty() ? "" : fmt::format(" (vela-sim continue {} plays on)", o.save).c_str());
    else
        std::printf("result: %s after %d levels (%d finales), score %d, tips %d, lives %d of %d\n",
                    run.won ? "won" : "lost", run.levels_cleared, run.finales_cleared, run.score, run.tips,
                    run.lives, run.max_lives);
    std::printf("cards: %s\n", cards_text(run).c_str());
    std::printf("relics: %s\n",
                run.relics.empty() ? "none" : fmt::format("{}", fmt::join(run.relics, ", ")).c_str());
    std::printf("reputation: %d\n", flow.reputation());
    if (!profile.is_null())
    {
        std::vector<std::string> earned = JsonRead::opt_strings(profile, "earned");
        std::printf("profile: reputation %d, new best %s, achievements this run: %s\n",
                    JsonRead::opt_int(profile, "reputation"),
                    JsonRead::opt_bool(profile, "new_best") ? "yes" : "no",
                    earned.empty() ? "none" : fmt::format("{}", fmt::join(earned, ", ")).c_str());
    }
}

void print_json(const HeadlessRun::Options& o, const RunFlow& flow, const Json& journal, const Json& profile)
{
    const RunData& run = flow.run;
    Json cards = Json::object();
    for (const auto& [card, level] : run.upgrades)
        cards[card] = level;
    Json out = {{"seed", run.seed_text},
                {"seeded", run.seeded},
                {"difficulty", run.difficulty},
                {"bot", o.bot},
                {"policy", o.policy},
                {"starter_pack", run.starter_pack},
                {"won", run.won},
                {"ended", run.ended},
                {"levels_cleared", run.levels_cleared},
                {"finales_cleared", run.finales_cleared},
                {"score", run.score},
                {"tips", run.tips},
                {"lives", run.lives},
                {"cards", cards},
                {"relics", run.relics},
                {"reputation", flow.reputation()},
                {"reputation_parts", flow.reputation_parts()},
                {"journal", journal}};
    if (!profile.is_null())
        out["profile"] = profile;
    std::printf("%s\n", out.dump(2).c_str());
}

void print_toasts(SaveSystem& saves)
{
    saves.on_toast(
        [path = saves.profile_path()](const std::string& key)
        { std::fprintf(stderr, "vela-sim: %s: %s\n", path.c_str(), SimMessages::text(key).c_str()); });
}

// The profile side of a headless run: present only with VELA_USER_DIR.
struct ProfileSide
{
    explicit ProfileSide(const GameContent& content)
        : saves(user_dir()), achievements(saves, content), credit(saves, achievements, content)
    {
        print_toasts(saves);
    }
    SaveSystem saves;
    Achievements achievements;
    RunCredit credit;
};

} // namespace

GameContent HeadlessRun::content(Json& start)
{
    GameContent content = GameContent::standard();
    if (!content.has_routes())
    {
        content = GameContent::with_test_fixtures();
        start["levels"] = GameContent::sandbox_route();
    }
    return content;
}

std::string HeadlessRun::check(const GameContent& content, const Options& o)
{
    if (o.stop_after < 0)
        return "--stop-after needs a whole number of 1 or more";
    if (!RunPolicy::parse(o.policy))
        return fmt::format("unknown policy '{}' (first, random or greedy)", o.policy);
    if (!JsonRead::get(content.t("", "bots"), o.bot).is_object() || o.bot == "policy")
        return fmt::format("unknown bot profile '{}' (bots: {})", o.bot, IdList::bots(content));
    return "";
}

Json HeadlessRun::profile_snapshot(bool fresh_shift)
{
    if (user_dir().empty())
        return Json::object();
    SaveSystem saves(user_dir());
    // This is the first read of the profile, so a restore or reset is told here.
    print_toasts(saves);
    return saves.profile().snapshot(fresh_shift);
}

std::unique_ptr<UserFolderLock> HeadlessRun::lock_user_folder()
{
    if (user_dir().empty())
        return nullptr;
    // Two programs crediting one profile would save over each other's credit: wait our turn.
    if (UserFolderLock::held_elsewhere(user_dir()))
        std::fprintf(stderr, "vela-sim: %s is in use by another game or vela-sim; waiting until it is free\n",
                     user_dir().c_str());
    return std::make_unique<UserFolderLock>(user_dir(), true);
}

int HeadlessRun::play(const GameContent& content, RunFlow& flow, const Options& o)
{
    std::unique_ptr<ProfileSide> profile;
    if (!user_dir().empty())
    {
        profile = std::make_unique<ProfileSide>(content);
        profile->credit.begin(flow.run);
    }
    RunPolicy decider(*RunPolicy::parse(o.policy));
    BotLevelPlayer player(content, o.bot);
    std::optional<RunCredit::Level> finished;
    player.on_finished = [&](const LevelSim& sim, const LevelOutcome& out)
    {
        if (!profile)
            return;
        Json log = Json::array();
        for (const SimEvent& e : sim.event_log)
            log.push_back(e.to_json());
        finished = RunCredit::Level{std::move(log), sim.setup.level, out.cleared, out.lives};
    };

    bool saved = true;
    auto save = [&](RunFlow& f)
    {
        auto write = [&](const RunData& run)
        {
            if (!o.save.empty())
                saved = RunCommand::save_run(o.save, run) && saved;
        };
        if (profile)
            profile->credit.settle(f, finished ? &*finished : nullptr, write);
        else
            write(f.run);
        finished.reset();
    };
    Json journal = RunAutopilot::play(flow, decider, player, save, o.stop_after);

    Json report;
    if (profile)
    {
        report = profile->credit.last_results;
        report["reputation"] = profile->saves.profile().reputation;
        Json earned = Json::array();
        for (const std::string& id : profile->achievements.earned_this_run)
            earned.push_back(id);
        report["earned"] = earned;
    }
    if (o.json)
        print_json(o, flow, journal, report);
    else
        print_text(o, flow, journal, report);
    return saved ? 0 : 1;
}
