#pragma once

#include <string_view>

// Ids become parts of file names ("icons/upg_" + id + ".png"), and some ids come from save files the
// player can edit. Only a short run of lower-case letters, digits, '_' and '-' is ever let into a
// name, so no id can reach outside its asset folder, whatever a file holds.
class AssetName
{
public:
    static constexpr std::size_t MAX_ID = 64;

    static bool safe_id(std::string_view id);
};
