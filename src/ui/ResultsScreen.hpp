#pragma once

#include "content/GameContent.hpp"
#include "run/RunData.hpp"
#include "ui/RunScreen.hpp"

#include <functional>
#include <string>

class Achievements;
class SaveSystem;

// The end of a run: won or lost, the score (and a new best), the run's table (levels and the place
// reached, difficulty, reputation and its parts, cards, the best to beat), what the reputation now
// buys, the achievements earned, and a new run or the main menu. The seed line lets it be replayed.
class ResultsScreen : public RunScreen
{
public:
    struct Actions
    {
        std::function<void()> new_run;
        std::function<void()> main_menu;
    };

    // `save` and `achievements` may be null (a bare test): the best row then reads 0, no
    // achievements are listed.
    ResultsScreen(UiRoot& ui, UiServices services, RunState& run, SaveSystem* save,
                  const Achievements* achievements, Actions actions);

    // Where the run ended, as a player reads it: "The Ferry Bar (Canal City)".
    static std::string reached_place(const Translations& texts, const GameContent& content,
                                     const RunData& run);
    // A name for an id the profile can now afford: a card, a starter pack, a talent or a look.
    static std::string item_name(const Translations& texts, const GameContent& content,
                                 const std::string& id);

protected:
    void build(VBox& col) override;

private:
    SaveSystem* _save;
    const Achievements* _achievements;
    Actions _actions;
    bool _best_burst = false;
};
