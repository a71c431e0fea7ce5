#pragma once

#include <string>
#include <vector>

// The licence notice of one component we ship or link, read from the machine-readable copyright
// file its Debian package installs (copied beside the game by the build), so the credits show what
// the packages say rather than a retyped copy. The packaging's own part ("debian/*") is left out:
// it is not in the game.
class LicenseNotes
{
public:
    struct Part
    {
        std::string files;
        std::vector<std::string> holders;
        std::string license;
    };
    struct Component
    {
        std::string name;
        std::vector<Part> parts;
        // The text of each stand-alone "License:" paragraph, by licence name.
        std::vector<std::pair<std::string, std::string>> texts;
        // The file could not be read, or held no part.
        bool missing = false;

        const std::string* text_of(const std::string& license) const;
    };

    // The components in the order the credits list them: the platform first, then the libraries
    // and the font (file name without ".txt", shown name).
    static const std::vector<std::pair<std::string, std::string>>& shipped();

    static Component parse(const std::string& name, const std::string& text);
    static std::vector<Component> read_dir(const std::string& dir);
};
