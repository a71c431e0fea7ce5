#pragma once

#include "services/TextArgs.hpp"
#include "ui/MenuScreen.hpp"

#include <string>
#include <vector>

class GameContent;
class SaveSystem;

// Where reputation is spent: talents by branch and tier (each tier needs the one below), and the
// cards, starter packs and looks for sale. Every purchase asks first; the profile is saved after
// every change, and the screen is built again whether the purchase went through or not.
class RepertoireScreen : public MenuScreen
{
public:
    struct Parts
    {
        const GameContent& content;
        SaveSystem& saves;
    };

    RepertoireScreen(UiServices services, Parts parts);
    void build() override;

    // Branches in the order the catalogue first names them.
    static std::vector<std::string> branches(const GameContent& content);
    // "III" for tier 3; a tier past the numerals still shows (as its number), tier 0 shows nothing.
    static std::string tier_numeral(int tier);

    // The purchase the confirmation said yes to: true when it went through (and was saved).
    bool buy(const std::string& id);

private:
    void talents(VBox& body);
    void unlocks(VBox& body);
    void buy_button(HBox& row, const std::string& id);
    std::string fill(const std::string& key, const TextArgs::Args& args) const;
    const Translations& texts() const;

    Parts _p;
};
