#pragma once

#include "ui/RunScreen.hpp"

#include <string>

class RunFlow;

// The supply stop: the stock's cards at their prices, a patch-up while lives are missing, a reroll
// of the stock and the way out. After each purchase or reroll it builds itself again in place.
class ShopScreen : public RunScreen
{
public:
    // Faces narrower than the standard so that a stock of four fits the narrowest window.
    static constexpr double FACE_W = 146.0;

    using RunScreen::RunScreen;

    // The face's price line: "Buy 110", with " Short 3 tips" when the run cannot pay it.
    static std::string price_line(const Translations& texts, int price, int tips);

protected:
    void build(VBox& col) override;

private:
    // Carries out a purchase, then shows what is left (the run service asks for no screen).
    void act(bool (RunState::*decision)());
};
