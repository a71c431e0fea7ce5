/*
 * Makes a uniquely named folder and deletes it on destruction.
 */
#include "support/TempDir.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::string templ = (fs::temp_directory_path() / "vela-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable buffer.
    char* made = mkdtemp(templ.data());
    _path = made ? made : templ;
}

TempDir::~TempDir()
{
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    fs::remove_all(_path, ec);
}

std::string TempDir::write(const std::string& relative, const std::string& text) const
{
    fs::path full = fs::path(_path) / relative;
    fs::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
    return full.string();
}
