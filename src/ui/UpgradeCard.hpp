#pragma once

#include "content/Color.hpp"
#include "content/GameContent.hpp"
#include "content/Translations.hpp"

#include <functional>
#include <string>

class Button;
class HBox;
class Control;

// The pressable face of a card or a relic, as the reward screen and the supply stop show them:
// rarity ribbon, icon, name, level and set, the rule text with the card's own numbers, and an
// optional price. The whole face is one button; nothing inside it takes a click.
class UpgradeCard
{
public:
    static constexpr Color RELIC_INK{0xc8 / 255.0, 0x90 / 255.0, 0x2a / 255.0, 1.0};
    static constexpr double MIN_W = 172.0;
    static constexpr double MIN_H = 132.0;

    // The face of card `id` at the level it will have once taken; `extra` is a price line ("" for
    // none). Named "card_<id>" for scripts.
    static Button& make(Control& parent, const GameContent& content, const Translations& texts,
                        const std::string& id, int level_after, const std::string& extra,
                        std::function<void()> action);
    // Named "relic_<id>".
    static Button& relic(Control& parent, const GameContent& content, const Translations& texts,
                         const std::string& id, std::function<void()> action);

    // A face narrower (or wider) than MIN_W, for a row of more faces than the window fits at the
    // standard width; the text wraps to the new width.
    static void set_width(Button& face, double width);
    // A centred row whose faces all take the height of the tallest, so a longer text never makes
    // one card stand out of the row.
    static HBox& row(Control& parent, double gap);

    static Color rarity_ink(const std::string& rarity);
    static Color set_ink(const std::string& set);
    // The icon's asset path, or "" for an id that is not in the catalogue or not a plain id.
    static std::string icon_path(const GameContent& content, const std::string& prefix,
                                 const std::string& id);
};
