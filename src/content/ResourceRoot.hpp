#pragma once

#include <string>

// Where the shipped `data/` and `assets/` folders are. Set from the command line or VELA_ROOT; the
// build's source tree otherwise, so a fresh build runs without an install step.
class ResourceRoot
{
public:
    static const std::string& path();
    static void set(const std::string& root);

    static std::string data_dir();
    static std::string fixture_dir();
    static std::string assets_dir();
};
