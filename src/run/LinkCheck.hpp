#pragma once

#include "content/GameContent.hpp"

#include <string>
#include <vector>

// The links between data files that the loader cannot see one record at a time: routes that name
// levels of the right city and kind, ids the rules ask for by name, packs that list every type they
// spawn, the attract levels and the sandbox route. Each problem names its file and record.
class LinkCheck
{
public:
    // `fixture_dir` is the folder whose levels back up the attract demo and the sandbox route.
    static std::vector<std::string> run(const GameContent& content, const std::string& fixture_dir);

    static std::vector<std::string> routes(const GameContent& content);
    static std::vector<std::string> named_ids(const GameContent& content);
    static std::vector<std::string> packs(const GameContent& content);
    static std::vector<std::string> bosses(const GameContent& content);
    static std::vector<std::string> fallbacks(const GameContent& content, const std::string& fixture_dir);
};
