/*
 * Maps a drink's position in the catalogue to one of seven palette colours. The eighth drink,
 * index 7, wraps round to the first colour again, and an id outside the catalogue gets a neutral
 * one.
 */
#include "view/DrinkLook.hpp"

#include "content/GameContent.hpp"
#include "content/Palette.hpp"

#include <algorithm>

Color DrinkLook::color(const GameContent& content, const std::string& drink_id)
{
    static const char* colours[] = {"amber_2", "turquoise_2", "coral_2", "violet",
                                    "green",   "cyan",        "magenta"};
    const auto& ids = content.drink_ids;
    auto it = std::find(ids.begin(), ids.end(), drink_id);
    if (it == ids.end())
        return Palette::color("neutral_3");
    return Palette::color(colours[static_cast<size_t>(it - ids.begin()) % std::size(colours)]);
}
