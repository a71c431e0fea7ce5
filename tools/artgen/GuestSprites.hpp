#pragma once

#include "PersonLook.hpp"

#include "content/GameContent.hpp"

#include <string>

// Frame sets for every guest type of the data. Known types have a drawn look; a type the data adds
// later gets a look put together from its id, so it has a figure from the first build.
class GuestSprites
{
public:
    static constexpr double FIGURE_SCALE = 1.6;

    static int write_all(const GameContent& content, const std::string& root);
    static PersonLook look_for(const Defs::GuestDef& def);
    // The frames of one person in every animation a guest figure plays.
    static bool write_set(const PersonLook& look, const std::string& root, const std::string& asset_path);
};
