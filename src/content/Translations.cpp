/*
 * Loads a text table for each language folder and turns keys into text in the current language.
 * load_dir fills _tables, and the lookups and set_language work on that map. A lookup tries the
 * current language, then FALLBACK, and ends with the key itself, while a change of language runs
 * the subscribed listeners.
 */
#include "content/Translations.hpp"

#include "content/Log.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fmt/format.h>

void Translations::load_dir(const std::string& text_dir, std::vector<std::string>& errors)
{
    std::error_code ec;
    std::vector<std::string> langs;
    for (const auto& entry : std::filesystem::directory_iterator(text_dir, ec))
    {
        std::string name = entry.path().filename().string();
        if (entry.is_directory(ec) && !name.empty() && name[0] != '.')
            langs.push_back(name);
    }
    // A folder that cannot be opened gives an empty loop with ec set, so no exception is needed to
    // notice it.
    if (ec)
    {
        errors.push_back(fmt::format("{}: the text folder cannot be read", text_dir));
        return;
    }
    // Directory order is unspecified; sorting keeps the errors in the same order on every machine.
    std::sort(langs.begin(), langs.end());
    for (const std::string& lang : langs)
        _tables[lang].load_dir(text_dir + "/" + lang, errors);
    if (!_tables.count(FALLBACK))
        errors.push_back(fmt::format("{}: no \"{}\" table", text_dir, FALLBACK));
}

const TextTable* Translations::find_table(const std::string& lang) const
{
    auto it = _tables.find(lang);
    return it == _tables.end() ? nullptr : &it->second;
}

std::vector<std::string> Translations::languages() const
{
    std::vector<std::string> out;
    for (const auto& [lang, table] : _tables)
        out.push_back(lang);
    return out;
}

bool Translations::set_language(const std::string& lang)
{
    if (!_tables.count(lang))
        return false;
    if (lang == _lang)
        return true;
    // Stored before the listeners run, so one that calls tr gets the new language.
    _lang = lang;
    // A listener may subscribe or leave while it runs: work from a copy.
    auto listeners = _listeners;
    // The live map is asked again, so a listener removed by an earlier one in this round is not
    // called.
    for (auto& [id, fn] : listeners)
        if (_listeners.count(id))
            fn();
    return true;
}

std::string Translations::language_for_locale(const std::string& locale) const
{
    // "da_DK.UTF-8" stops at the underscore and gives "da".
    std::string lang;
    for (char c : locale)
    {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return _tables.count(lang) ? lang : std::string(FALLBACK);
}

// Looks in the current language only: tr may still find FALLBACK text when this is false.
bool Translations::has(const std::string& key) const
{
    const TextTable* t = find_table(_lang);
    return t && t->has(key);
}

std::string Translations::tr(const std::string& key) const
{
    if (const TextTable* t = find_table(_lang))
        if (const std::string* s = t->find(key))
            return *s;
    if (const TextTable* t = find_table(FALLBACK))
        if (const std::string* s = t->find(key))
            return *s;
    // The language is part of the entry, so the same gap is logged again under another language.
    if (_reported.insert(_lang + ":" + key).second)
        Log::warn(fmt::format("Translations: no text for \"{}\" in \"{}\"", key, _lang));
    return key;
}

std::string Translations::tr(const std::string& key, const Args& args) const
{
    return TextTable::fill(tr(key), args);
}

// Ids only count up, so a stale id cannot remove a later listener.
int Translations::subscribe(std::function<void()> listener)
{
    int id = _next_id++;
    _listeners[id] = std::move(listener);
    return id;
}

void Translations::unsubscribe(int id)
{
    _listeners.erase(id);
}
