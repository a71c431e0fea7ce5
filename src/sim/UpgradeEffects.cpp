/*
 * Passes each in-level hook to the held cards in list order and combines their answers: extra
 * segments add up, guest factors multiply, the gain runs from card to card, and yes-or-no hooks
 * stop at the first card that accepts. Cards also share state through the public fields, such as
 * the serve count, the hit lane and the full pass flags. For one hit, `segment_gain` must come
 * before `on_drink_hit`, and `on_wrong_hit` after both, because each leaves state that the next
 * one reads.
 */
#include "sim/UpgradeEffects.hpp"

#include "sim/CardHandler.hpp"
#include "sim/CardHandlers.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"

#include <algorithm>

UpgradeEffects::UpgradeEffects(LevelSim& level_sim, const std::map<std::string, Json>& handlers)
    : sim(level_sim), _h(handlers)
{
    const LevelSetup& setup = sim.setup;
    _free_smashes = setup.stat_int("free_smashes");
    full_pass = setup.stat("fizz_full_pass") > 0.0;
    _passes_giants = setup.stat("fizz_pass_giant") > 0.0;
    // Made last, because card constructors receive this object and may write to it: `DoubleFroth`
    // sets `full_pass`, which the stat read above would otherwise overwrite.
    _cards = CardHandlers::make(*this, handlers);
}

// Defined here, where `CardHandler` is a complete type; the header only declares it, and
// `unique_ptr` needs the full type to delete the cards.
UpgradeEffects::~UpgradeEffects() = default;

bool UpgradeEffects::has(const std::string& id) const
{
    return _h.count(id) > 0;
}

void UpgradeEffects::announce(const std::string& id, int lane)
{
    sim.emit(SimEvent(SimEvents::UPGRADE_TRIGGERED).set("upgrade", id).set("lane", lane));
}

GuestState* UpgradeEffects::front_guest(int lane) const
{
    GuestState* best = nullptr;
    for (GuestState& g : sim.lanes[static_cast<size_t>(lane)].guests)
        if (g.targetable() && (!best || g.x < best->x))
            best = &g;
    return best;
}

int UpgradeEffects::neighbour_lane(const std::string& drink, int lane) const
{
    const int count = static_cast<int>(sim.lanes.size());
    int first = -1;
    // The order sets the preference. From lane 2 of 4, lane 3 is tried first, then lane 1; if only
    // lane 1's front guest wants the drink the result is 1, and if neither does it is 3.
    for (int candidate : {lane + 1, lane - 1})
    {
        if (candidate < 0 || candidate >= count)
            continue;
        if (first < 0)
            first = candidate;
        const GuestState* g = front_guest(candidate);
        if (g && g->order == drink)
            return candidate;
    }
    return first;
}

bool UpgradeEffects::add_house_charge(double amount)
{
    HouseMove& house = *sim.house;
    if (house.id.empty() || house.is_active() || amount <= 0.0)
        return false;
    house.add_raw(amount);
    return true;
}

void UpgradeEffects::on_serve(const std::string& drink, int lane)
{
    ++serves;
    for (auto& card : _cards)
        card->on_serve(drink, lane);
}

void UpgradeEffects::tick(double dt)
{
    joker_timer_s = SimRules::tick_down(joker_timer_s, dt);
    for (auto& card : _cards)
        card->tick(dt);
}

int UpgradeEffects::extra_segments(const std::string& guest_type) const
{
    int extra = 0;
    for (const auto& card : _cards)
        extra += card->extra_segments(guest_type);
    return extra;
}

double UpgradeEffects::guest_factor() const
{
    double factor = 1.0;
    for (const auto& card : _cards)
        factor *= card->guest_factor();
    return factor;
}

bool UpgradeEffects::before_life_lost(GuestState& guest)
{
    // Stopping at the first card that saves the life keeps later cards from spending their own
    // uses on the same guest.
    for (auto& card : _cards)
        if (card->before_life_lost(guest))
            return true;
    return false;
}

void UpgradeEffects::on_guest_satisfied(GuestState& guest)
{
    for (auto& card : _cards)
        card->on_guest_satisfied(guest);
}

void UpgradeEffects::on_drink_moved(DrinkState& drink)
{
    for (auto& card : _cards)
        card->on_drink_moved(drink);
}

bool UpgradeEffects::try_ricochet(DrinkState& drink)
{
    for (auto& card : _cards)
        if (card->try_ricochet(drink))
            return true;
    return false;
}

int UpgradeEffects::segment_gain(bool match, bool passing, int normal_gain, int gain, int order_left)
{
    // The card promises the whole order, which a player sees; the plain gain of a hit is 1, so
    // "as much as a plain hit" would change nothing.
    full_pass_raised = false;
    // With 3 segments left and a gain of 1, the gain becomes 3 and the flag is set. With 1 left
    // nothing is raised, so no card claims the hit.
    if (match && passing && full_pass && order_left > gain)
    {
        gain = order_left;
        full_pass_raised = true;
    }
    // Each card gets the gain as the card before left it, while `normal_gain` stays the same for
    // all.
    for (auto& card : _cards)
        gain = card->segment_gain(match, passing, normal_gain, gain);
    return gain;
}

void UpgradeEffects::on_drink_hit(DrinkState& drink)
{
    // Stored because `on_wrong_hit` is given no drink, and a card that forgives the hit still
    // needs a lane to announce on.
    hit_lane = drink.lane;
    for (auto& card : _cards)
        card->on_drink_hit(drink);
    // Cleared only after the cards have read it, so one raise is not announced again on a later
    // hit.
    full_pass_raised = false;
}

void UpgradeEffects::on_tonic_hit(int lane, double duration_s)
{
    for (auto& card : _cards)
        card->on_tonic_hit(lane, duration_s);
}

void UpgradeEffects::on_correct_hit(DrinkState& drink, GuestState& guest)
{
    ++streak;
    for (auto& card : _cards)
        card->on_correct_hit(drink, guest);
}

bool UpgradeEffects::on_wrong_hit()
{
    // The streak ends even if a card then forgives the hit.
    streak = 0;
    for (auto& card : _cards)
        if (card->on_wrong_hit())
            return true;
    return false;
}

bool UpgradeEffects::try_glass_slide(GlassState& glass, int lane_count)
{
    for (auto& card : _cards)
        if (card->try_glass_slide(glass, lane_count))
            return true;
    return false;
}

bool UpgradeEffects::forgive_smash()
{
    // Each forgiven smash uses one up: with a stat of 2, the third call returns false.
    if (_free_smashes <= 0)
        return false;
    --_free_smashes;
    return true;
}

void UpgradeEffects::on_glass_caught(int lane)
{
    for (auto& card : _cards)
        card->on_glass_caught(lane);
}

void UpgradeEffects::on_coin_caught()
{
    for (auto& card : _cards)
        card->on_coin_caught();
}
