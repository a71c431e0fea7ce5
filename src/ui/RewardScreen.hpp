#pragma once

#include "ui/RunScreen.hpp"

#include <cstddef>
#include <string>

// The reward after a level: a card from the offer (or a relic after a city's finale), or skip for
// tips, a bonus life when offered, and a reroll while the run has rerolls left.
class RewardScreen : public RunScreen
{
public:
    using RunScreen::RunScreen;

protected:
    void build(VBox& col) override;

private:
    static constexpr double GAP = 10.0;
    // Kept clear at each side of the window.
    static constexpr double EDGE = 16.0;
    double face_width(size_t faces) const;
    // A pick the run took bursts at the face that was picked.
    void picked(const std::string& face, bool taken);
};
