#pragma once

#include "ui/RunScreen.hpp"

#include <cstddef>

// The break room: one rest to take, as the shop rules offer them (a life, tips, a card's level).
class BreakRoomScreen : public RunScreen
{
public:
    static constexpr double BUTTON_W = 280.0;
    static constexpr double BUTTON_H = 28.0;
    // Options shown at once; more scroll.
    static constexpr size_t SHOWN = 6;

    using RunScreen::RunScreen;

protected:
    void build(VBox& col) override;
};
