#include "FuzzTarget.hpp"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
const std::filesystem::path& scratch_root()
{
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vela-fuzz-" + std::to_string(::getpid()));
    return root;
}
} // namespace

std::string fuzz_scratch_dir(const std::string& name)
{
    namespace fs = std::filesystem;
    // The whole scratch tree goes when the process ends, so corpus replays in CI leave nothing behind.
    const fs::path& root = scratch_root(); // made before the handler is registered, so it outlives it
    static const bool cleanup = std::atexit(
                                    []
                                    {
                                        std::error_code ec;
                                        fs::remove_all(scratch_root(), ec);
                                    }) == 0;
    (void)cleanup;
    fs::path dir = root / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir.string();
}
