#include "app/sim/BalanceCommand.hpp"

#include "content/GameContent.hpp"
#include "content/IdList.hpp"
#include "content/JsonRead.hpp"
#include "tools/BalanceRun.hpp"
#include "tools/ClearRatePlot.hpp"

#include <charconv>
#include <cstdio>
#include <fmt/format.h>
#include <map>

namespace
{
int refuse(const std::string& message)
{
    std::fprintf(stderr, "vela-sim balance: %s\n", message.c_str());
    return 2;
}

double share(int part, int whole)
{
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

int total(const std::map<std::string, int>& counts)
{
    int sum = 0;
    for (const auto& [key, n] : counts)
        sum += n;
    return sum;
}

void print_table(const std::vector<BalanceRow>& rows)
{
    std::printf("%-12s %-6s %-4s %7s %9s %10s %9s %9s %7s %7s\n", "level", "city", "slot", "clear%", "score",
                "lives_lost", "watchdog", "length_s", "wrong%", "guest%");
    for (const BalanceRow& r : rows)
    {
        auto guest = r.lives_lost.find("guest");
        std::printf("%-12s %-6s %-4s %7.1f %9.0f %10.2f %9.2f %9.1f %7.1f %7.1f\n", r.level.c_str(),
                    r.city.c_str(), r.slot.empty() ? "-" : r.slot.c_str(), r.clear_rate * 100.0, r.mean_score,
                    r.mean_lives_lost, r.mean_watchdog_hits, r.mean_length_s,
                    share(r.own_wrong_hits, r.own_hits) * 100.0,
                    share(guest == r.lives_lost.end() ? 0 : guest->second, total(r.lives_lost)) * 100.0);
    }
}

// Which threat costs the lives, city by city: a guest reaching the bar, a fallen glass, a spill, a
// missed score target.
void print_losses(const std::vector<BalanceRow>& rows)
{
    std::map<std::string, std::map<std::string, int>> per_city;
    std::vector<std::string> order;
    for (const BalanceRow& r : rows)
    {
        if (!per_city.count(r.city))
            order.push_back(r.city);
        for (const auto& [reason, n] : r.lives_lost)
            per_city[r.city][reason] += n;
    }
    for (const std::string& city : order)
    {
        const std::map<std::string, int>& lost = per_city[city];
        std::string parts;
        for (const auto& [reason, n] : lost)
            parts +=
                fmt::format("{}{} {:.0f}%", parts.empty() ? "" : ", ", reason, share(n, total(lost)) * 100.0);
        std::printf("lives lost in %s: %d (%s)\n", city.c_str(), total(lost),
                    parts.empty() ? "none" : parts.c_str());
    }
}

// Exits 1 when some card's rule never fired: a card that changes nothing is a fault in the data.
int print_cards(const std::vector<BalanceRun::CardSweep>& sweeps, bool as_json)
{
    int silent = 0;
    Json out = Json::array();
    for (const BalanceRun::CardSweep& s : sweeps)
    {
        silent += s.fired == 0 ? 1 : 0;
        if (as_json)
            out.push_back({{"card", s.card}, {"handler", s.handler}, {"runs", s.runs}, {"fired", s.fired}});
        else
            std::printf("%-20s %-20s %6d runs %8d fired%s\n", s.card.c_str(), s.handler.c_str(), s.runs,
                        s.fired, s.fired == 0 ? "  NEVER FIRED" : "");
    }
    if (as_json)
        std::printf("%s\n", out.dump(1).c_str());
    else
        std::printf("%zu cards with a rule, %d never fired\n", sweeps.size(), silent);
    return silent == 0 ? 0 : 1;
}

// A double order a good player can rarely make is a broken promise of the event.
void print_double_orders(const std::vector<BalanceRow>& rows)
{
    for (const BalanceRow& r : rows)
        if (r.double_orders > 0)
            std::printf("double orders in %s: %d of %d made\n", r.level.c_str(), r.double_orders_done,
                        r.double_orders);
}

Json rows_json(const std::vector<BalanceRow>& rows)
{
    Json out = Json::array();
    for (const BalanceRow& r : rows)
        out.push_back(Json{{"level", r.level},
                           {"clear_rate", r.clear_rate},
                           {"mean_score", r.mean_score},
                           {"mean_lives_lost", r.mean_lives_lost},
                           {"mean_watchdog_hits", r.mean_watchdog_hits},
                           {"mean_length_s", r.mean_length_s},
                           {"wrong_hit_share", share(r.own_wrong_hits, r.own_hits)},
                           {"lives_lost_by_reason", r.lives_lost},
                           {"double_orders", r.double_orders},
                           {"double_orders_done", r.double_orders_done}});
    return out;
}
} // namespace

int BalanceCommand::run(const std::vector<std::string>& args)
{
    BalanceRun::Options options;
    std::vector<std::string> level_ids;
    std::string plot_path;
    bool as_json = false;
    bool card_sweep = false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        bool has_value = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
        if (a == "--json")
            as_json = true;
        else if (a == "--first-run")
            options.first_run = true;
        else if (a == "--cards")
            card_sweep = true;
        else if (a == "--levels")
        {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                level_ids.push_back(args[++i]);
            if (level_ids.empty())
                return refuse("--levels needs at least one level id");
        }
        else if (!has_value && (a == "--bot" || a == "--difficulty" || a == "--seeds" || a == "--plot"))
            return refuse(a + " needs a value");
        else if (a == "--bot")
            options.bot = args[++i];
        else if (a == "--difficulty")
            options.difficulty = args[++i];
        else if (a == "--plot")
            plot_path = args[++i];
        else if (a == "--seeds")
        {
            const std::string& text = args[++i];
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), options.seeds);
            if (ec != std::errc() || ptr != text.data() + text.size() || options.seeds < 1)
                return refuse("--seeds needs a whole number of 1 or more, not '" + text + "'");
        }
        else
            return refuse("unexpected argument '" + a + "' (see vela-sim --help)");
    }

    GameContent content = GameContent::standard();
    const Json& bots = JsonRead::get(content.tuning, "bots");
    // "policy" sits beside the profiles but is not one.
    if (options.bot == "policy" || !JsonRead::get(bots, options.bot).is_object())
        return refuse("unknown bot profile '" + options.bot + "' (bots: " + IdList::bots(content) + ")");
    if (!JsonRead::get(JsonRead::get(content.tuning, "profiles"), options.difficulty).is_object())
        return refuse("unknown difficulty '" + options.difficulty +
                      "' (difficulties: " + IdList::difficulties(content) + ")");
    if (level_ids.empty())
        level_ids = BalanceRun::route_order(content);
    for (const std::string& id : level_ids)
        if (!content.level(id))
            return refuse("unknown level '" + id + "' (levels: " + IdList::levels(content) +
                          "; vela-sim list shows every id)");

    if (card_sweep)
        return print_cards(BalanceRun::cards(content, level_ids, options), as_json);
    std::vector<BalanceRow> rows = BalanceRun::levels(content, level_ids, options);
    if (as_json)
        std::printf("%s\n", rows_json(rows).dump(1).c_str());
    else
    {
        print_table(rows);
        print_losses(rows);
        print_double_orders(rows);
        int watchdog = 0;
        for (const BalanceRow& r : rows)
            watchdog += r.watchdog_hits;
        std::printf("bot %s, difficulty %s, %d seeds per level%s: %d watchdog removals\n",
                    options.bot.c_str(), options.difficulty.c_str(), options.seeds,
                    options.first_run ? ", first run" : "", watchdog);
    }
    if (!plot_path.empty())
    {
        std::string title =
            fmt::format("Clear rate along the route - bot {}, {}, {} seeds{}", options.bot,
                        options.difficulty, options.seeds, options.first_run ? ", first run" : "");
        std::string error;
        if (!ClearRatePlot::write(plot_path, rows, title, error))
        {
            std::fprintf(stderr, "vela-sim balance: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
