#pragma once

#include <string>
#include <vector>

// Walks a data folder the same way on every platform: sorted paths, hidden folders and folders that
// carry the ignore marker left out, so the load order never depends on the file system. Links are
// followed, but each folder is read once and the walk stops at MAX_DEPTH, so a link loop never hangs it.
class FileScan
{
public:
    // A folder holding a file of this name is skipped with everything below it.
    static constexpr const char* IGNORE_MARKER = ".velaignore";
    // Folders below the root that are still read; no data folder of ours is more than three deep.
    static constexpr int MAX_DEPTH = 16;

    static std::vector<std::string> files_under(const std::string& root,
                                                const std::vector<std::string>& extensions);
    // Whether `path`, links followed, lies inside `root` (links followed too). A data folder's file
    // that leads elsewhere (a mod's link to a file of the player's) is never read.
    static bool inside(const std::string& root, const std::string& path);
};
