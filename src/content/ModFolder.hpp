#pragma once

#include <string>
#include <vector>

// The player's mods: each folder directly under `mods/` in the user folder is a data folder of its
// own, loaded after the shipped data in name order through the same loader and record checks, so a
// broken mod is reported (file, record, key) and the rest loads on. A mod's files are untrusted:
// nothing it names is read outside its own folder (and pictures only from the asset tree).
class ModFolder
{
public:
    static constexpr const char* DIR = "mods";
    // Mods read at most; a folder of thousands is a mistake, not a mod list.
    static constexpr size_t MAX_MODS = 64;

    // The mod folders under `mods_dir`, in name order: plain folders only (no hidden ones, none
    // that a link leads outside `mods_dir`).
    static std::vector<std::string> folders(const std::string& mods_dir);
    // A mod's name as the credits show it: its folder's name.
    static std::string name_of(const std::string& folder);
};
