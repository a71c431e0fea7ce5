#pragma once

#include "content/GameContent.hpp"

#include <string>
#include <vector>

// Every translation key the game can ask for: the keys the code names literally, and the keys
// it builds from content ids ("guest.<id>.name" for every guest, ...). The data check holds the
// text tables against this list, and a test holds the code against it, so a new text that never
// reached a table is caught before a player sees its key.
class TextKeys
{
public:
    struct Pattern
    {
        const char* form; // "{id}" stands for each id
        const char* what; // which ids: "guests", "events", "house_moves", "teams", ...
    };

    static const std::vector<std::string>& code_keys();
    static const std::vector<Pattern>& patterns();
    // The whole list for this content, sorted, each once.
    static std::vector<std::string> required(const GameContent& content);

    // Problems of the tables under `text_dir` (data/text): keys required but missing in a
    // language, keys one language has and another lacks, and placeholders the languages disagree on.
    static std::vector<std::string> check(const GameContent& content, const std::string& text_dir);
    // The same over several text folders loaded in turn (the shipped one, then each mod's).
    static std::vector<std::string> check(const GameContent& content,
                                          const std::vector<std::string>& text_dirs);
};
