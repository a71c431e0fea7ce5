/*
 * Finds the text for a key in a table that is built on the first call and kept for later ones.
 */
#include "app/sim/SimMessages.hpp"

#include <map>

std::string SimMessages::text(const std::string& key)
{
    static const std::map<std::string, std::string> english = {
        {"save.restored_backup", "The save file was damaged; it was set aside and its backup restored."},
        {"save.reset_corrupt", "The save file was damaged and no backup could be used; it starts afresh."},
    };
    auto it = english.find(key);
    return it != english.end() ? it->second : key;
}
