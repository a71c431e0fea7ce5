#pragma once

#include "content/GameContent.hpp"

#include <string>

// Reads one data folder into a catalogue, in the fixed order the rules depend on: tuning, drinks,
// guests, house moves, events, cards, starter packs, barks/fx/audio, talents, cosmetics,
// achievements, cities, bars, bonus rules, levels, packs.
class ContentLoader
{
public:
    ContentLoader(GameContent& content, std::string dir);

    void load();

private:
    Json read_file(const std::string& name);
    // A data file within its size cap, parsed; a refusal or bad JSON goes to the errors, naming the file.
    Json read_json(const std::string& path);
    void load_drinks();
    void load_guests();
    void load_events();
    void load_upgrades();
    void load_levels();
    void load_packs();
    void store_list(const Json& doc, const std::string& file, const std::string& list,
                    GameContent::Records& into, std::vector<std::string>* ids);

    GameContent& _content;
    std::string _dir;
};
