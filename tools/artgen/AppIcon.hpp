#pragma once

#include "Bitmap.hpp"

#include <string>
#include <vector>

// The program's icon for desktops and launchers: a cocktail glass under Vela's star on the bar's
// night-blue plate. Each size is painted from the same shapes at its own resolution, so a 16 x 16
// launcher icon is as crisp as the 256 x 256 one, never a blurred copy.
class AppIcon
{
public:
    static const std::vector<int>& sizes();
    static Bitmap paint(int size_px);
    // Writes assets/art/generated/icon/icon_<size>.png under `root`; the number of pictures written.
    static int write_all(const std::string& root);
};
