#pragma once

#include <optional>
#include <string>

// The one seam through which the rules read files, so other platforms can serve them differently.
class TextFile
{
public:
    static std::optional<std::string> read(const std::string& path);
    static bool exists(const std::string& path);
    // Plain whole-file write (screenshots, generated files); saves that must survive a crash use
    // the crash-safe store instead.
    static bool write(const std::string& path, const std::string& bytes);
};
