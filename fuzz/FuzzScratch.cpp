#include "FuzzTarget.hpp"

#include <filesystem>
#include <unistd.h>

std::string fuzz_scratch_dir(const std::string& name)
{
    namespace fs = std::filesystem;
    static const fs::path root = fs::temp_directory_path() / ("vela-fuzz-" + std::to_string(::getpid()));
    fs::path dir = root / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir.string();
}
