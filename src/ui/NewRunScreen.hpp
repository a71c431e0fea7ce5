#pragma once

#include "ui/MenuScreen.hpp"

#include <string>
#include <vector>

class GameContent;
class Label;
class LineEdit;
class RunState;
class SaveSystem;

// Where a run begins: the difficulty cards, today's run (the same seed for every player that UTC
// day) and, behind "more", the starter pack, the fresh-shift switch and a seed code, checked as it
// is typed and shown in its normal form. The choices live
// in fields, so every rebuild (a card pressed, the options opened) keeps them.
class NewRunScreen : public MenuScreen
{
public:
    static constexpr size_t SEED_CHARS = 9;
    static constexpr double CARD_W = 150.0;
    static constexpr double CARD_MIN_H = 190.0;

    struct Parts
    {
        const GameContent& content;
        SaveSystem& saves;
        RunState& run;
    };

    NewRunScreen(UiServices services, Parts parts);

    void build() override;

    // Difficulties gentlest first (most lives first), as the cards show them.
    static std::vector<std::string> difficulties(const GameContent& content);
    // The bar whose room illustrates a difficulty's card.
    static std::string card_bar(const std::string& difficulty);
    // "" for a blank or valid seed, else the error key.
    static std::string seed_error(const std::string& typed);

    void start();
    // Today's run (the run service's UTC date): the day's seed with the choices on the screen.
    void start_daily(const std::string& date);

    std::string difficulty;
    bool fresh_shift = false;
    std::string starter_pack;
    std::string seed;
    bool more_open = false;

private:
    void typed(const std::string& text);
    void daily_button();

    Parts _p;
    bool _first = true;
    Label* _seed_error = nullptr;
    Label* _seed_shown = nullptr;
    LineEdit* _seed_field = nullptr;
};
