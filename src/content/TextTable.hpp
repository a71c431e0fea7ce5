#pragma once

#include "content/Json.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

// One language's texts by key, read from the JSON files of its folder (data/text/<lang>/*.json,
// each a flat object of key to text). Filling `{name}` placeholders is one pass over the text, so
// a value that itself holds braces is never read as a placeholder and translated text is never a
// format string.
class TextTable
{
public:
    using Args = std::vector<std::pair<std::string, std::string>>;

    // Adds the keys of one file; problems (not an object, a value that is not text, a key given
    // twice) are added to `errors` naming the file and key, and the rest is kept.
    void add_file(const std::string& path, const std::string& bytes, std::vector<std::string>& errors);
    // Every *.json under `dir`, in sorted order.
    void load_dir(const std::string& dir, std::vector<std::string>& errors);

    bool has(const std::string& key) const { return _texts.count(key) > 0; }
    // Null when the key is missing.
    const std::string* find(const std::string& key) const;
    const std::map<std::string, std::string>& texts() const { return _texts; }
    size_t size() const { return _texts.size(); }

    // `{name}` replaced by the value of `name`; unknown names are left as written, "{{" is "{".
    static std::string fill(const std::string& text, const Args& args);
    // The placeholder names of a text, sorted, each once.
    static std::vector<std::string> placeholders(const std::string& text);

private:
    std::map<std::string, std::string> _texts;
    std::map<std::string, std::string> _file_of;
};
