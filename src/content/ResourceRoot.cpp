#include "content/ResourceRoot.hpp"

#include <cstdlib>

namespace
{
std::string& root_storage()
{
    static std::string root = [] {
        const char* env = std::getenv("VELA_ROOT");
        return std::string(env && *env ? env : VELA_SOURCE_ROOT);
    }();
    return root;
}
} // namespace

const std::string& ResourceRoot::path()
{
    return root_storage();
}

void ResourceRoot::set(const std::string& root)
{
    root_storage() = root;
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
