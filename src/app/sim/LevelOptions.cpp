#include "app/sim/LevelOptions.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "sim/LevelSetup.hpp"

#include <charconv>
#include <cmath>
#include <set>

namespace
{
bool whole(const std::string& text, int& out)
{
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

bool number(const std::string& text, double& out)
{
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return res.ec == std::errc() && res.ptr == text.data() + text.size() && std::isfinite(out);
}

void collect_stats(const Json& modifiers, std::set<std::string>& into)
{
    if (!modifiers.is_array())
        return;
    for (const Json& m : modifiers)
        if (std::string stat = JsonRead::opt_string(m, "stat"); !stat.empty())
            into.insert(stat);
}
} // namespace

bool LevelOptions::take(const std::vector<std::string>& args, size_t& i)
{
    const std::string& option = args[i];
    if (option != "--handler" && option != "--stat")
        return false;
    if (i + 1 >= args.size())
    {
        error = option + " needs a value";
        return true;
    }
    const std::string& value = args[++i];
    if (option == "--handler")
    {
        size_t colon = value.find(':');
        std::string id = value.substr(0, colon);
        int level = 1;
        if (id.empty() ||
            (colon != std::string::npos && (!whole(value.substr(colon + 1), level) || level < 1)))
            error = "--handler '" + value + "': expected ID or ID:LEVEL with a whole LEVEL of 1 or more";
        else
            _handlers.emplace_back(id, level);
        return true;
    }
    size_t eq = value.find('=');
    double v = 0.0;
    if (eq == std::string::npos || eq == 0 || !number(value.substr(eq + 1), v))
        error = "--stat '" + value + "': expected NAME=VALUE with a number for VALUE";
    else
        _stats.emplace_back(value.substr(0, eq), v);
    return true;
}

bool LevelOptions::apply(const GameContent& content, LevelSetup& setup)
{
    for (const auto& [id, level] : _handlers)
    {
        const Json* card = nullptr;
        for (const std::string& card_id : content.upgrade_ids)
        {
            const Json& rec = GameContent::record(content.upgrades, card_id);
            if (JsonRead::opt_string(rec, "handler") == id)
                card = &rec;
        }
        if (!card)
        {
            error = "no card of the upgrades file names the handler '" + id + "'";
            return false;
        }
        setup.handlers[id] = Json{{"level", level}, {"params", JsonRead::opt_object(*card, "params")}};
    }
    for (const auto& [name, value] : _stats)
        setup.stats[name] = value;
    return true;
}

std::vector<std::string> LevelOptions::unknown_stats(const GameContent& content) const
{
    std::set<std::string> known;
    for (const auto& [stat, value] : content.stat_base)
        known.insert(stat);
    for (const GameContent::Records* list : {&content.upgrades, &content.relics, &content.talents})
        for (const auto& [id, rec] : *list)
            collect_stats(JsonRead::get(rec, "modifiers"), known);
    for (const auto& [set, bonus] : content.set_bonus.items())
        for (const auto& [count, modifiers] : bonus.items())
            collect_stats(modifiers, known);
    std::vector<std::string> out;
    for (const auto& [name, value] : _stats)
        if (!known.count(name))
            out.push_back(name);
    return out;
}
