#pragma once

#include <string>

// The pictures of the game's name: the producer's emblem that the boot splash shows (a harbour
// lantern's ring with a crescent moon over the canal), and the main menu's word mark and key art,
// in the palette, stored at display size like the rest of the pixel art.
class LogoSprites
{
public:
    static constexpr int SIZE = 110;

    // Number of pictures written; failures are logged.
    static int write_all(const std::string& root);
};
