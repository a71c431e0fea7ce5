#pragma once

#include <string>

// Where the shipped `data/`, `assets/`, `fonts/` and `licenses/` folders are: next to the program (a build
// folder, an unpacked archive, the browser's preloaded files) or in its install prefix (`bin/../share/vela`).
// VELA_ROOT, or `set`, points data and assets elsewhere; fonts and licences always come with the
// program.
class ResourceRoot
{
public:
    // The install prefix's folder for the game's files, relative to the program's folder.
    static constexpr const char* SHARE_DIR = "../share/vela";

    static const std::string& path();
    static void set(const std::string& root);
    // Looks for the files from `program_dir` (the platform's answer to where the program is), for
    // programs that know better than /proc/self/exe. VELA_ROOT still decides data and assets.
    static void locate(const std::string& program_dir);

    static std::string data_dir();
    static std::string fixture_dir();
    static std::string assets_dir();
    static std::string fonts_dir();
    // The licence notices of what the program links and ships; they come with the program too.
    static std::string licenses_dir();

    // The first of `program_dir` and its SHARE_DIR that holds a data folder; "" when neither does
    // (the root folder itself never counts).
    static std::string find_from(const std::string& program_dir);
    // This program's folder as the system reports it ("" where it cannot say).
    static std::string program_dir();
};
