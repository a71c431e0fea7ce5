#pragma once

#include "content/TextTable.hpp"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Every language's text table, the current language, and a notice to everything that shows text
// when the language changes, so each screen and label translates again. A key missing in the
// current language falls back to English, then to the key itself (logged once per key), so a gap
// shows on screen as its key rather than as nothing.
class Translations
{
public:
    using Args = TextTable::Args;
    static constexpr const char* FALLBACK = "en";

    // Reads data/text/<lang>/ for every language folder there.
    void load_dir(const std::string& text_dir, std::vector<std::string>& errors);
    TextTable& table(const std::string& lang) { return _tables[lang]; }
    const TextTable* find_table(const std::string& lang) const;
    std::vector<std::string> languages() const;

    // False (and nothing changes) for a language without a table.
    bool set_language(const std::string& lang);
    const std::string& language() const { return _lang; }
    // The best table for a system locale such as "da_DK.UTF-8" or "en-GB"; FALLBACK otherwise.
    std::string language_for_locale(const std::string& locale) const;

    std::string tr(const std::string& key) const;
    std::string tr(const std::string& key, const Args& args) const;
    bool has(const std::string& key) const;

    // The listener runs after every change of language; the returned id lets it go again.
    int subscribe(std::function<void()> listener);
    void unsubscribe(int id);

private:
    std::map<std::string, TextTable> _tables;
    std::string _lang = FALLBACK;
    std::map<int, std::function<void()>> _listeners;
    int _next_id = 1;
    mutable std::set<std::string> _reported;
};
