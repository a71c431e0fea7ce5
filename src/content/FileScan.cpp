#include "content/FileScan.hpp"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
void walk(const fs::path& dir, const std::vector<std::string>& extensions, std::vector<std::string>& out)
{
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return;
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
        if (!it->is_regular_file(type_ec))
            continue;
        std::string ext = p.extension().string();
        if (!ext.empty())
            ext.erase(0, 1);
        if (extensions.empty() || std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            out.push_back(p.generic_string());
    }
    for (const fs::path& sub : subdirs)
        walk(sub, extensions, out);
}
} // namespace

std::vector<std::string> FileScan::files_under(const std::string& root, const std::vector<std::string>& extensions)
{
    std::vector<std::string> out;
    walk(fs::path(root), extensions, out);
    std::sort(out.begin(), out.end());
    return out;
}
