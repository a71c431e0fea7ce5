#include "app/sim/RunCommand.hpp"

#include "run/BotLevelPlayer.hpp"
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "run/JsonStore.hpp"
#include "run/RunAutopilot.hpp"
#include "run/RunFlow.hpp"
#include "run/SeedCodec.hpp"

#include <cstdio>
#include <fmt/format.h>
#include <map>
#include <optional>

namespace
{
struct Options
{
    std::string seed = "0000-0001";
    std::string difficulty = "standard";
    std::string bot = "reference";
    std::string starter;
    std::string policy = "greedy";
    std::string save;
    bool json = false;
};

std::optional<Options> parse(const std::vector<std::string>& args)
{
    Options o;
    std::map<std::string, std::string*> values = {{"--seed", &o.seed},       {"--difficulty", &o.difficulty},
                                                  {"--bot", &o.bot},         {"--starter", &o.starter},
                                                  {"--policy", &o.policy},   {"--save", &o.save}};
    for (size_t i = 0; i < args.size(); ++i)
    {
        auto it = values.find(args[i]);
        if (args[i] == "--json")
            o.json = true;
        else if (it != values.end() && i + 1 < args.size())
            *it->second = args[++i];
        else
        {
            std::fprintf(stderr, "vela-sim run: unexpected argument '%s'\n", args[i].c_str());
            return std::nullopt;
        }
    }
    return o;
}

std::string cards_text(const RunData& run)
{
    std::vector<std::string> items;
    for (const auto& [card, level] : run.upgrades)
        items.push_back(fmt::format("{}:{}{}", card, level, run.consumed.count(card) ? " (spent)" : ""));
    return items.empty() ? "none" : fmt::format("{}", fmt::join(items, ", "));
}

void print_text(const Options& o, const RunFlow& flow, const Json& journal)
{
    const RunData& run = flow.run;
    std::printf("run %s: difficulty %s, bot %s, policy %s, starter %s\n", run.seed_text.c_str(), run.difficulty.c_str(),
                o.bot.c_str(), o.policy.c_str(), run.starter_pack.empty() ? "none" : run.starter_pack.c_str());
    for (const Json& e : journal)
    {
        if (e.contains("level"))
        {
            std::string curse = JsonRead::opt_string(e, "curse");
            std::printf("  %-10s %-12s %-7s score %6d  tips %4d  lives %d  best chain %d%s\n",
                        JsonRead::opt_string(e, "node").c_str(), JsonRead::opt_string(e, "level").c_str(),
                        JsonRead::opt_bool(e, "cleared") ? "cleared" : "failed", JsonRead::opt_int(e, "score"),
                        JsonRead::opt_int(e, "tips"), JsonRead::opt_int(e, "lives"), JsonRead::opt_int(e, "best_chain"),
                        curse.empty() ? "" : fmt::format("  curse {}", curse).c_str());
        }
        else
            std::printf("    %-10s %s\n", JsonRead::opt_string(e, "step").c_str(),
                        JsonRead::opt_string(e, "decision").c_str());
    }
    std::printf("result: %s after %d levels (%d finales), score %d, tips %d, lives %d of %d\n",
                run.won ? "won" : "lost", run.levels_cleared, run.finales_cleared, run.score, run.tips, run.lives,
                run.max_lives);
    std::printf("cards: %s\n", cards_text(run).c_str());
    std::printf("relics: %s\n", run.relics.empty() ? "none" : fmt::format("{}", fmt::join(run.relics, ", ")).c_str());
    std::printf("reputation: %d\n", flow.reputation());
}

void print_json(const Options& o, const RunFlow& flow, const Json& journal)
{
    const RunData& run = flow.run;
    Json cards = Json::object();
    for (const auto& [card, level] : run.upgrades)
        cards[card] = level;
    Json out = {{"seed", run.seed_text},
                {"difficulty", run.difficulty},
                {"bot", o.bot},
                {"policy", o.policy},
                {"starter_pack", run.starter_pack},
                {"won", run.won},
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
    std::printf("%s\n", out.dump(2).c_str());
}
} // namespace

bool RunCommand::save_run(const std::string& path, const RunData& run)
{
    int error = JsonStore::save(path, run.to_dict());
    if (error != 0)
        Log::warn(fmt::format("RunCommand: run not saved to {} ({})", path, StoreFiles::error_name(error)));
    return error == 0;
}

int RunCommand::run(const std::vector<std::string>& args)
{
    std::optional<Options> o = parse(args);
    if (!o)
        return 2;
    std::string seed = SeedCodec::normalize(o->seed);
    if (seed.empty())
    {
        std::fprintf(stderr, "vela-sim run: '%s' is not a seed code\n", o->seed.c_str());
        return 2;
    }
    std::optional<RunPolicy::Kind> policy = RunPolicy::parse(o->policy);
    if (!policy)
    {
        std::fprintf(stderr, "vela-sim run: unknown policy '%s' (first, random or greedy)\n", o->policy.c_str());
        return 2;
    }

    GameContent content = GameContent::standard();
    Json start = {{"seed", seed}, {"difficulty", o->difficulty}, {"starter_pack", o->starter}};
    // A catalogue without its real routes plays the sandbox route, as the game does.
    if (JsonRead::opt_object(GameContent::record(content.cities, "canal"), "route").empty())
    {
        content = GameContent::with_test_fixtures();
        start["levels"] = GameContent::sandbox_route();
    }
    if (!JsonRead::get(content.t("", "profiles"), o->difficulty).is_object())
    {
        std::fprintf(stderr, "vela-sim run: unknown difficulty '%s'\n", o->difficulty.c_str());
        return 2;
    }
    if (!o->starter.empty() && !content.starter_packs.count(o->starter))
    {
        std::fprintf(stderr, "vela-sim run: unknown starter pack '%s'\n", o->starter.c_str());
        return 2;
    }
    if (!JsonRead::get(content.t("", "bots"), o->bot).is_object() || o->bot == "policy")
    {
        std::fprintf(stderr, "vela-sim run: unknown bot profile '%s'\n", o->bot.c_str());
        return 2;
    }

    // A headless run plays with a fresh profile: no talents, nothing unlocked.
    RunFlow flow = RunFlow::start(content, Json::object(), start);
    RunPolicy decider(*policy);
    BotLevelPlayer player(content, o->bot);
    bool saved = true;
    Json journal = RunAutopilot::play(flow, decider, player, [&](RunFlow& f) {
        if (!o->save.empty())
            saved = save_run(o->save, f.run) && saved;
    });
    if (o->json)
        print_json(*o, flow, journal);
    else
        print_text(*o, flow, journal);
    return saved ? 0 : 1;
}
