#pragma once

#include "ui/RunScreen.hpp"

// After every level, cleared or not: the level's score, where it came from, the best chain, the
// tips earned and the lives left. Reads only the run service's level summary.
class TallyScreen : public RunScreen
{
public:
    using RunScreen::RunScreen;

    // "Drinks 1,200   Glasses 300 ..." for the sources that gave points; "" when none did.
    static std::string sources_line(const Translations& texts, const Json& summary);

protected:
    void build(VBox& col) override;
};
