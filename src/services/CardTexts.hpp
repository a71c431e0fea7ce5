#pragma once

#include "content/GameContent.hpp"
#include "content/Translations.hpp"
#include "services/TextArgs.hpp"

#include <string>

// Names and rule texts of cards and relics. A card's numbers come from its own data through the
// expressions in its "text_args", so a tuning change shows on the card without touching a text.
class CardTexts
{
public:
    static std::string name(const Translations& texts, const std::string& id);
    // Each argument is evaluated with `per_level`, `params` and `run` of the card; one that fails is
    // logged ("card %s: bad text arg %s (why)") and left out, so its placeholder stays visible.
    static TextArgs::Args args(const GameContent& content, const std::string& id,
                               const std::string& language);
    static std::string text(const Translations& texts, const GameContent& content, const std::string& id);

    static std::string relic_name(const Translations& texts, const std::string& id);
    // Filled with the relic's "run" map; whole values read as integers.
    static std::string relic_text(const Translations& texts, const GameContent& content,
                                  const std::string& id);
};
