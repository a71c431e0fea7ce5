#include "content/FileScan.hpp"

#include "content/Log.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace fs = std::filesystem;

namespace
{
struct Walk
{
    const std::vector<std::string>& extensions;
    std::vector<std::string>& out;
    // Folders already read, by device and inode: a link back up the tree (or two links to one
    // folder) is read once, so the walk stays linear in the folders that really exist.
    std::set<std::pair<dev_t, ino_t>> seen;

    void walk(const fs::path& dir, int depth)
    {
        struct stat st;
        if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return;
        if (!seen.insert({st.st_dev, st.st_ino}).second)
        {
            Log::warn(
                fmt::format("FileScan: {} leads to a folder already read; left out", dir.generic_string()));
            return;
        }
        if (depth > FileScan::MAX_DEPTH)
        {
            Log::warn(fmt::format("FileScan: {} lies deeper than {} folders; left out", dir.generic_string(),
                                  FileScan::MAX_DEPTH));
            return;
        }
        std::error_code ec;
        if (fs::exists(dir / FileScan::IGNORE_MARKER, ec))
            return;
        std::vector<fs::path> subdirs;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        {
            const fs::path& p = it->path();
            std::error_code type_ec;
            if (it->is_directory(type_ec))
            {
                if (p.filename().string().rfind('.', 0) != 0)
                    subdirs.push_back(p);
                continue;
            }
            // FIFOs, devices and links to them are never listed, so no reader can block on one.
            if (!it->is_regular_file(type_ec))
                continue;
            std::string ext = p.extension().string();
            if (!ext.empty())
                ext.erase(0, 1);
            if (extensions.empty() ||
                std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
                out.push_back(p.generic_string());
        }
        // Sorted, so which of two links to one folder is read does not depend on the file system.
        std::sort(subdirs.begin(), subdirs.end());
        for (const fs::path& sub : subdirs)
            walk(sub, depth + 1);
    }
};
} // namespace

std::vector<std::string> FileScan::files_under(const std::string& root,
                                               const std::vector<std::string>& extensions)
{
    std::vector<std::string> out;
    Walk{extensions, out, {}}.walk(fs::path(root), 0);
    std::sort(out.begin(), out.end());
    return out;
}

bool FileScan::inside(const std::string& root, const std::string& path)
{
    std::error_code ec;
    fs::path base = fs::canonical(root, ec);
    if (ec)
        return false;
    fs::path real = fs::canonical(path, ec);
    if (ec)
        return false;
    auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    return b == base.end();
}
