#pragma once

#include "Bitmap.hpp"

#include "content/GameContent.hpp"

#include <string>

// Icons of the run and the profile: every card, card set, relic, starter pack, talent, cosmetic and
// achievement (32 x 32, a plate per kind with a pictogram drawn at twice its size, so the 16 x 16
// shelf shows the pictogram pixel for pixel), the route node kinds (28 x 28) and the level events
// (16 x 16), and the helper bot who works a counter when its card is held. A pictogram is picked by
// the words of the id, so a record the data adds later gets a fitting icon on the next run.
class IconSprites
{
public:
    static constexpr int ICON = 32;
    static constexpr int NODE = 28;
    static constexpr int EVENT = 16;

    // Number of pictures written; failures are logged.
    static int write_all(const GameContent& content, const std::string& root);

    // The pictogram's name for an id ("tip_jar" -> "coin"); "" when no word matches.
    static std::string motif_for(const std::string& id);
    static Bitmap card(const std::string& id, const std::string& set, const std::string& rarity);
    static Bitmap helper_bot();
};
