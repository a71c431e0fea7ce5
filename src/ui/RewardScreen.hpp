#pragma once

#include "ui/RunScreen.hpp"

#include <cstddef>
#include <string>

class Pcg32;

// The reward after a level: a card from the offer (or a relic after a city's finale), or skip for
// tips, a bonus life when offered, and a reroll while the run has rerolls left.
class RewardScreen : public RunScreen
{
public:
    using RunScreen::RunScreen;

    // A line of Vela's for a situation ("upgrade_pick", "victory", "defeat"): one of the numbered
    // texts "bark.<situation>.<n>" of the tables, picked by `rng`; "" when the tables have none.
    static std::string bark(const Translations& texts, const std::string& situation, Pcg32 rng);

protected:
    void build(VBox& col) override;

private:
    static constexpr double GAP = 10.0;
    // Kept clear at each side of the window.
    static constexpr double EDGE = 16.0;
    double face_width(size_t faces) const;
};
