#pragma once

#include "content/GameContent.hpp"

#include <string>

// The small pictures around play: order bubble and icons (with their high-contrast twins), the
// tip coin, lives, the pair link, the double-order ribbon, fan badges, house move icons, the HUD
// chip, the event banner and the cup bunting. All share the figures' ink outline and upper-left light.
class UiSprites
{
public:
    // Number of pictures written; failures are logged.
    static int write_all(const GameContent& content, const std::string& root);
};
