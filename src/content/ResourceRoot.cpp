/*
 * Keeps two folder roots for the whole process, one for data and assets and one for fonts and
 * licences, and builds the game's folder paths from them. The first call that needs a root fills
 * in both, from the program's own folder and VELA_ROOT. `set` and `locate` can change them later,
 * so a path built earlier still points to the old place.
 */
#include "content/ResourceRoot.hpp"

#include <cstdlib>
#include <filesystem>

namespace
{
struct Roots
{
    std::string files;   // data and assets
    std::string program; // fonts, licences
};

std::string override_root()
{
    const char* env = std::getenv("VELA_ROOT");
    return env && *env ? env : "";
}

Roots& roots()
{
    static Roots r = []
    {
        Roots found;
        found.program = ResourceRoot::find_from(ResourceRoot::program_dir());
        // A program without its files next to it may still be run from a folder that has them.
        if (found.program.empty())
            found.program = ".";
        std::string env = override_root();
        found.files = env.empty() ? found.program : env;
        return found;
    }();
    return r;
}

// "/usr/bin/" names the folder without the separator the game's paths add.
std::string trimmed(std::string dir)
{
    while (!dir.empty() && dir.back() == '/')
        dir.pop_back();
    return dir;
}
} // namespace

const std::string& ResourceRoot::path()
{
    return roots().files;
}

void ResourceRoot::set(const std::string& root)
{
    roots().files = root;
}

void ResourceRoot::locate(const std::string& program_dir)
{
    std::string found = find_from(program_dir);
    // A miss leaves both roots as they were.
    if (found.empty())
        return;
    roots().program = found;
    // The variable is read afresh here. When it is set, only the program root moves; when it is
    // not, the found folder also replaces a root given earlier to `set`.
    if (override_root().empty())
        roots().files = found;
}

std::string ResourceRoot::data_dir()
{
    return path() + "/data";
}

std::string ResourceRoot::fixture_dir()
{
    return path() + "/data/fixtures";
}

std::string ResourceRoot::assets_dir()
{
    return path() + "/assets";
}

std::string ResourceRoot::fonts_dir()
{
    return roots().program + "/fonts";
}

std::string ResourceRoot::licenses_dir()
{
    return roots().program + "/licenses";
}

std::string ResourceRoot::find_from(const std::string& program_dir)
{
    if (program_dir.empty())
        return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string dir = trimmed(program_dir);
    // For "/opt/vela/bin/" the candidates are "/opt/vela/bin" and "/opt/vela/bin/../share/vela";
    // the second is returned as "/opt/vela/share/vela".
    for (const std::string& candidate : {dir, dir + "/" + SHARE_DIR})
        if (fs::is_directory(candidate + "/data", ec))
            return trimmed(fs::path(candidate).lexically_normal().generic_string());
    return {};
}

std::string ResourceRoot::program_dir()
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().generic_string();
}
