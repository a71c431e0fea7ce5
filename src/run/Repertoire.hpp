#pragma once

#include "content/GameContent.hpp"
#include "run/ProfileData.hpp"

#include <array>
#include <string>
#include <vector>

// What reputation buys: cards, starter packs, talents and cosmetics, their state for a profile,
// buying, and switching owned talents and cosmetics on and off. It never saves; the menu that
// changed the profile does.
class Repertoire
{
public:
    struct Item
    {
        std::string id;
        std::string kind; // "card", "pack", "talent" or "cosmetic"
        int cost = 0;
    };

    static constexpr const char* CARD_COST_KEY = "unlock_cost";
    // Every kind of cosmetic the game can show.
    static constexpr std::array<const char*, 3> COSMETIC_KINDS = {"bar_trim", "counter_top", "vela_outfit"};

    // Cards, then packs, then talents, then cosmetics, each in catalogue order. Cards and packs
    // that cost nothing are owned by everyone and are not for sale.
    static std::vector<Item> items(const GameContent& content);
    // -1 when the id is not for sale.
    static int cost_of(const GameContent& content, const std::string& id);
    // The talent one tier below in the same branch, or "".
    static std::string prerequisite(const GameContent& content, const std::string& id);
    // "owned", "locked", "ok" or "expensive", checked in that order.
    static std::string status(const ProfileData& profile, const GameContent& content, const std::string& id);
    // A bought talent is switched on at once.
    static bool buy(ProfileData& profile, const GameContent& content, const std::string& id);
    static void toggle_talent(ProfileData& profile, const std::string& id);
    static void toggle_cosmetic(ProfileData& profile, const GameContent& content, const std::string& id);
    static std::vector<std::string> starter_packs(const ProfileData& profile, const GameContent& content);
    // Items not owned whose cost lies above `before` and at most `after`, in item order.
    static std::vector<std::string> newly_affordable(const ProfileData& profile, const GameContent& content,
                                                     int before, int after);

    // Costs, kinds and colours of what is for sale; for the data check.
    static std::vector<std::string> check(const GameContent& content);

private:
    // status() of an item whose cost is known already.
    static std::string status_at(const ProfileData& profile, const GameContent& content,
                                 const std::string& id, int cost);
};
