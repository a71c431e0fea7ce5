/*
 * Changes planned arrivals by chance, after reading the odds from the level's bar and bonus rule.
 * The constructor checks that data once, records what cannot work in `errors`, and leaves a rule
 * that does not apply at a ratio of zero or switched off. `apply` then settles the guest type
 * first and the fan pair second, drawing from the caller's stream, so the order of its draws is
 * part of the result for a seed.
 */
#include "sim/Conversions.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/RngStreams.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace
{
const char* TWINS = ContentIds::Guests::TWINS;
} // namespace

Conversions::Conversions(const GameContent& content, const Defs::LevelDef& level)
{
    const Json& bar = GameContent::record(content.bars, level.bar);
    if (JsonRead::opt_string(bar, "rule") == ContentIds::BarRules::FAN_PAIRS)
    {
        _fan = true;
        _fan_types = JsonRead::opt_strings(bar, "fan_types");
        _fan_ratio = JsonRead::opt_number(bar, "fan_ratio");
        _fan_gap_px = JsonRead::opt_number(bar, "pair_gap_px");
        _badges = JsonRead::opt_strings(bar, "badges");
        if (_fan_gap_px < 0.0)
        {
            errors.push_back(fmt::format("{}: bar {} has a negative fan pair_gap_px", level.id, level.bar));
            _fan_gap_px = 0.0;
        }
        if (_badges.empty() && !_fan_types.empty() && _fan_ratio > 0.0)
            errors.push_back(
                fmt::format("{}: bar {} makes fan pairs but has no badges", level.id, level.bar));
    }
    if (level.bonus_rule != ContentIds::BarRules::TWIN_DEPARTURE)
        return;
    _twin_ratio = JsonRead::opt_number(
        GameContent::record(content.bonus_rules, ContentIds::BarRules::TWIN_DEPARTURE), "twin_ratio");
    if (_twin_ratio > 0.0 && !content.guest(TWINS))
    {
        // Converting to a type the catalogue lacks would plant guests nobody can place.
        errors.push_back(fmt::format("{}: twin_departure needs the guest type {}", level.id, TWINS));
        _twin_ratio = 0.0;
    }
    bool any_single = false;
    for (const auto& [type, weight] : level.mix)
        if (type != TWINS)
        {
            // Twins are kept out of the weights, so a planned pair that is replaced can never be
            // drawn as twins again.
            _singles[type] = weight;
            any_single = any_single || weight > 0.0;
        }
    if (_twin_ratio > 0.0 && !any_single)
        errors.push_back(
            fmt::format("{}: twin_departure mix has no single guest type with a positive weight", level.id));
}

void Conversions::apply(SpawnEntry& entry, Pcg32& stream) const
{
    if (_twin_ratio > 0.0)
    {
        // With `_twin_ratio` 0.3, a draw of 0.2 makes any entry twins, while 0.7 leaves a single
        // as it is and sends planned twins to the weighted pick below.
        if (stream.next_real() < _twin_ratio)
            entry.type = TWINS;
        else if (entry.type == TWINS && !_singles.empty())
        {
            // Planned twins that lose the draw come as single guests of the level's mix.
            std::string single = RngStreams::pick_weighted(stream, _singles);
            // An empty pick leaves the entry as twins, so it never ends up without a type.
            if (!single.empty())
                entry.type = single;
        }
    }
    // Tests the type as it stands after the twin step, so a single picked there can still become a
    // fan pair.
    if (!_fan || std::find(_fan_types.begin(), _fan_types.end(), entry.type) == _fan_types.end())
        return;
    if (stream.next_real() < _fan_ratio)
    {
        entry.pair_gap_px = _fan_gap_px;
        if (!_badges.empty())
            entry.badge =
                _badges[static_cast<size_t>(stream.range_int(0, static_cast<int>(_badges.size()) - 1))];
        entry.marked = true;
    }
}
