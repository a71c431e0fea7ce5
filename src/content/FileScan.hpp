#pragma once

#include <string>
#include <vector>

// Walks a data folder the same way on every platform: sorted paths, hidden folders and folders that
// carry the ignore marker left out, so the load order never depends on the file system.
class FileScan
{
public:
    // A folder holding a file of this name is skipped with everything below it.
    static constexpr const char* IGNORE_MARKER = ".velaignore";

    static std::vector<std::string> files_under(const std::string& root, const std::vector<std::string>& extensions);
};
