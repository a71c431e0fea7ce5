#pragma once

#include "content/GameContent.hpp"
#include "content/Translations.hpp"

#include <map>
#include <string>
#include <string_view>

// The numbers that translated texts carry: a talent's strength, a pack's contents, a bar rule's
// speed change. They live in the data, so texts name them by placeholder and are filled here,
// written the way the player's language writes numbers (a Danish player reads 1,5).
class TextArgs
{
public:
    using Args = std::map<std::string, std::string>;

    // A whole number when v is one within a relative tolerance, else v to 0.01 in its shortest form.
    static std::string num(double v, const std::string& language);
    // An amount a player reads (a score, tips, reputation, a price): num with its whole part in
    // groups of three, "12,345" in English and "12.345" in Danish.
    static std::string amount(double v, const std::string& language);
    // Exactly one decimal.
    static std::string dec(double v, const std::string& language);
    static std::string roman(int n);

    // The text's placeholders filled from `args` (one pass, as the translation tables fill).
    static std::string fill_text(const std::string& text, const Args& args);

    // The arguments that belong to a key (by its first part: talent, pack, newrun, node, rule).
    static Args args(const Translations& texts, const GameContent& content, const std::string& key);
    static std::string fill(const Translations& texts, const GameContent& content, const std::string& key);
    static std::string lv(const Translations& texts, const std::string& label, const std::string& value);
    // The name of an input action; "serve_N" names the N-th drink of the catalogue.
    static std::string action(const Translations& texts, const GameContent& content, const std::string& id);
};
