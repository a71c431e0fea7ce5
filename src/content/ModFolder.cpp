/*
 * Lists the mod folders to load as sorted paths, leaving out what is hidden, not a folder or
 * outside the mods folder.
 */
#include "content/ModFolder.hpp"

#include "content/FileScan.hpp"
#include "content/Log.hpp"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

namespace fs = std::filesystem;

std::vector<std::string> ModFolder::folders(const std::string& mods_dir)
{
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(mods_dir, ec))
        return out;
    // An error while listing ends the loop without throwing, and the folders found so far are
    // still returned.
    for (fs::directory_iterator it(mods_dir, ec), end; !ec && it != end; it.increment(ec))
    {
        std::string name = it->path().filename().string();
        std::error_code type_ec;
        if (name.empty() || name[0] == '.' || !it->is_directory(type_ec))
            continue;
        // `is_directory` follows links, so a linked folder gets this far.
        if (!FileScan::inside(mods_dir, it->path().string()))
        {
            Log::warn(fmt::format("ModFolder: {} leads outside {}; not loaded", name, mods_dir));
            continue;
        }
        out.push_back(it->path().generic_string());
    }
    // Directory order is unspecified; sorting before the cut keeps the same first 64 each time.
    std::sort(out.begin(), out.end());
    if (out.size() > MAX_MODS)
    {
        Log::warn(
            fmt::format("ModFolder: {} mods in {}; the first {} are loaded", out.size(), mods_dir, MAX_MODS));
        out.resize(MAX_MODS);
    }
    return out;
}

std::string ModFolder::name_of(const std::string& folder)
{
    return fs::path(folder).filename().string();
}
