/*
 * Fills translated texts with numbers read from the game content. fill() passes a key to args(),
 * which splits it at the dots and picks by the first part the helper that reads the matching
 * record; fill_text() then puts the values into the translated text. The helpers format numbers
 * with num() or dec() before they enter the map, so it holds finished strings in the player's
 * language. Nothing is kept between calls: the language is asked of Translations each time.
 */
#include "services/TextArgs.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "services/CardTexts.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace
{
// Matches on the prefix, so "da_DK" counts as Danish too. Every dot is swapped, so pass a bare
// number, before any grouping marks go in.
std::string localised(std::string text, const std::string& language)
{
    if (language.rfind("da", 0) == 0)
        for (char& c : text)
            if (c == '.')
                c = ',';
    return text;
}

// fmt writes "-0" for a negative zero; a text never shows one.
double unsigned_zero(double v)
{
    return v == 0.0 ? 0.0 : v;
}

// The result has at least one part, even for an empty key, so args() may call front() unchecked.
// "pack.x.name" gives three parts.
std::vector<std::string> split(const std::string& key)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true)
    {
        std::size_t dot = key.find('.', start);
        parts.push_back(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

// The value of the modifier at this position in the record's list; 0 when the list is shorter, so
// a talent with one modifier can still be asked for its second.
double per_level(const Json& record, std::size_t index)
{
    const Json& mods = JsonRead::opt_array(record, "modifiers");
    return index < mods.size() ? JsonRead::opt_number(mods[index], "per_level") : 0.0;
}

// Talents of the texts' design that the shipped data does not hold (yet); their texts are ready.
constexpr const char* SHOWMANSHIP = "showmanship";
constexpr const char* EARLY_WARNING = "early_warning";
constexpr const char* CALM_UNDER_PRESSURE = "calm_under_pressure";

// What first and second mean depends on the id: a share, a finished value or an addition. An id
// without a branch gets no arguments.
TextArgs::Args talent_args(const GameContent& content, const std::string& id, const std::string& lang)
{
    const Json& talent = GameContent::record(content.talents, id);
    double first = per_level(talent, 0);
    double second = per_level(talent, 1);
    auto num = [&lang](double v) { return TextArgs::num(v, lang); };
    auto dec = [&lang](double v) { return TextArgs::dec(v, lang); };
    // The modifier is a share here, so 0.05 is shown as 5.
    if (id == ContentIds::Talents::STEADY_HANDS)
        return {{"pct", num(first * 100.0)}};
    // The modifier is the new cap itself and is not added to mult_cap, unlike the freeze time
    // further down.
    if (id == SHOWMANSHIP)
        return {{"from", dec(content.t_num("chain", "mult_cap"))}, {"to", dec(first)}};
    if (id == ContentIds::Talents::WIDER_MENU)
        return {
            {"cards", num(content.t_num("run", "reward_cards") + content.t_num("run", "wider_menu_cards"))}};
    if (id == ContentIds::Talents::HOUSE_SPECIAL)
        return {{"cards", num(content.t_num("run", "house_special_cards"))}};
    if (id == ContentIds::Talents::RARE_STOCK)
    {
        const Json& w = content.t("run", "rarity_weights_rare_stock");
        return {{"common", num(JsonRead::opt_number(w, "common"))},
                {"rare", num(JsonRead::opt_number(w, "rare"))},
                {"very_rare", num(JsonRead::opt_number(w, "very_rare"))}};
    }
    if (id == EARLY_WARNING)
        return {{"event_s", dec(first)}, {"telegraph_s", dec(second)}};
    if (id == ContentIds::Talents::SECOND_LOOK)
        return {{"count", num(content.t_num("run", "second_look_rerolls"))}};
    if (id == CALM_UNDER_PRESSURE)
    {
        // The modifier is added to the base time: a freeze of 0.5 with a modifier of 0.2 gives
        // "0.5" and "0.7".
        double freeze = content.t_num("timing", "freeze_s");
        return {{"from", dec(freeze)}, {"to", dec(freeze + first)}};
    }
    return {};
}

TextArgs::Args pack_args(const Translations& texts, const GameContent& content, const std::string& id)
{
    const std::string lang = texts.language();
    const Json& pack = GameContent::record(content.starter_packs, id);
    std::vector<std::string> cards;
    for (const auto& [card, level] : JsonRead::opt_object(pack, "upgrades").items())
        cards.push_back(CardTexts::name(texts, card) + " " + TextArgs::roman(JsonRead::as_int(level)));
    std::string listed;
    if (cards.size() == 1)
        listed = cards.front();
    else if (cards.size() > 1)
    {
        // All cards but the last are joined by commas, and "ui.and" adds the last: for A, B and C,
        // head is "A, B" and b is "C". With two cards head is just the first.
        std::string head = fmt::format("{}", fmt::join(cards.begin(), cards.end() - 1, ", "));
        listed = TextArgs::fill_text(texts.tr("ui.and"), {{"a", head}, {"b", cards.back()}});
    }
    // Only the first entry is read, and its sign is dropped, so -2 is shown as 2.
    const Json& in_city = JsonRead::opt_object(pack, "cards_in_city");
    double fewer = in_city.empty() ? 0.0 : std::fabs(JsonRead::as_number(in_city.begin().value()));
    double scale = JsonRead::opt_number(pack, "house_charge_scale", 1.0);
    // extra_pct is the change from a scale of 1: 1.25 gives 25. Rounding removes the
    // floating-point remainder of the subtraction.
    return {{"cards", listed},
            {"lives", TextArgs::num(std::fabs(JsonRead::opt_number(pack, "lives")), lang)},
            {"tips", TextArgs::num(JsonRead::opt_number(pack, "tips"), lang)},
            {"fewer", TextArgs::num(fewer, lang)},
            {"min_pct", TextArgs::num(JsonRead::opt_number(pack, "house_charge_min_pct"), lang)},
            {"extra_pct", TextArgs::num(std::round((scale - 1.0) * 100.0), lang)}};
}

// The first bar that carries the rule supplies the numbers, so bars sharing a rule need the same
// speeds for the text to fit them all.
TextArgs::Args rule_args(const GameContent& content, const std::string& rule, const std::string& lang)
{
    for (const auto& [id, bar] : content.bars)
    {
        if (JsonRead::opt_string(bar, "rule") != rule)
            continue;
        // A missing speed counts as 1 and shows 0; a speed of 0.85 gives -15, shown as 15.
        double drink = JsonRead::opt_number(bar, "drink_speed", 1.0);
        double glass = JsonRead::opt_number(bar, "glass_speed", 1.0);
        // The texts say faster or slower themselves; the numbers are the size of the change.
        return {{"drink_pct", TextArgs::num(std::fabs(std::round((drink - 1.0) * 100.0)), lang)},
                {"glass_pct", TextArgs::num(std::fabs(std::round((glass - 1.0) * 100.0)), lang)}};
    }
    return {};
}
} // namespace

std::string TextArgs::num(double v, const std::string& language)
{
    if (!std::isfinite(v))
        return "?";
    double whole = std::round(v);
    // The tolerance is absolute up to 1 and relative above it, so 2.999999 becomes "3". It grows
    // with the value: from about 50,000 it reaches one half, and fractions are no longer shown.
    double tolerance = std::max(1e-5, 1e-5 * std::fabs(v));
    if (std::fabs(v - whole) <= tolerance)
        return fmt::format("{:.0f}", unsigned_zero(whole));
    // Two decimals are written and then trimmed: 1.5 goes from "1.50" to "1.5". The dot stops the
    // loop, so zeros before it stay: 0.001 becomes "0.00", then "0.", then "0".
    std::string text = fmt::format("{:.2f}", unsigned_zero(std::round(v * 100.0) / 100.0));
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return localised(text, language);
}

std::string TextArgs::amount(double v, const std::string& language)
{
    std::string text = num(v, language);
    // A language whose decimal mark is a comma groups with a dot.
    const char mark = localised(".", language) == "," ? '.' : ',';
    // Only the digits after an optional minus are grouped, so decimals and the "?" of a non-finite
    // value stay as they are.
    size_t begin = text.front() == '-' ? 1 : 0;
    size_t end = begin;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    // Works from the right, so an insertion never shifts the places still to come: "12345,5" gets
    // its mark at 2 and becomes "12.345,5". The begin + 3 limit keeps a mark from landing in front
    // of the first digit.
    for (size_t at = end; at > begin + 3; at -= 3)
        text.insert(at - 3, 1, mark);
    return text;
}

std::string TextArgs::dec(double v, const std::string& language)
{
    if (!std::isfinite(v))
        return "?";
    return localised(fmt::format("{:.1f}", unsigned_zero(std::round(v * 10.0) / 10.0)), language);
}

std::string TextArgs::roman(int n)
{
    // Ordered from large to small with the subtractive pairs included, so taking the largest step
    // that fits is enough: 14 gives X, then IV. Zero gives an empty text, and negatives or 4000
    // and up plain digits.
    static const std::pair<int, const char*> steps[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    if (n <= 0 || n >= 4000)
        return n == 0 ? "" : std::to_string(n);
    std::string out;
    for (const auto& [value, text] : steps)
        for (; n >= value; n -= value)
            out += text;
    return out;
}

std::string TextArgs::fill_text(const std::string& text, const Args& args)
{
    return TextTable::fill(text, TextTable::Args(args.begin(), args.end()));
}

TextArgs::Args TextArgs::args(const Translations& texts, const GameContent& content, const std::string& key)
{
    const std::string lang = texts.language();
    std::vector<std::string> parts = split(key);
    const std::string& head = parts.front();
    if (head == "talent" && parts.size() >= 2)
        return talent_args(content, parts[1], lang);
    if (head == "pack" && parts.size() >= 2)
        return pack_args(texts, content, parts[1]);
    // Exactly three parts are needed, the last being the profile's id; an unknown profile gives no
    // arguments.
    if (head == "newrun" && parts.size() == 3)
    {
        const Json& profile = JsonRead::get(content.t("", "profiles"), parts[2]);
        if (!profile.is_object())
            return {};
        return {{"lives", num(JsonRead::opt_number(profile, "lives"), lang)},
                {"factor", num(JsonRead::opt_number(profile, "reputation"), lang)}};
    }
    // Any third part other than the bonus kind gets the break room's tips.
    if (head == "node" && parts.size() >= 3 && parts[1] == "reward")
    {
        double tips = parts[2] == ContentIds::NodeKinds::BONUS ? content.t_num("tips", "bonus_clear")
                                                               : content.t_num("run", "break_room_tips");
        return {{"cards", num(content.t_num("run", "reward_cards"), lang)}, {"tips", num(tips, lang)}};
    }
    if (head == "rule" && parts.size() >= 2)
        return rule_args(content, parts[1], lang);
    return {};
}

std::string TextArgs::fill(const Translations& texts, const GameContent& content, const std::string& key)
{
    return fill_text(texts.tr(key), args(texts, content, key));
}

std::string TextArgs::lv(const Translations& texts, const std::string& label, const std::string& value)
{
    return fill_text(texts.tr("ui.label_value"), {{"label", label}, {"value", value}});
}

std::string TextArgs::action(const Translations& texts, const GameContent& content, const std::string& id)
{
    std::string text = texts.tr("action." + id);
    const std::string prefix = "serve_";
    if (id.rfind(prefix, 0) != 0)
        return text;
    std::string digits = id.substr(prefix.size());
    int n = 0;
    // The rest of the id must be a number to its last character: "serve_2x" stops early and an
    // overflowing number sets ec, and both return the text unfilled.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return text;
    std::string drink;
    // N counts from 1, so "serve_1" is drink_ids[0]. A number outside the catalogue fills the
    // placeholder with an empty name.
    if (n >= 1 && n <= static_cast<int>(content.drink_ids.size()))
        drink = texts.tr("drink." + content.drink_ids[n - 1] + ".name");
    return fill_text(text, {{"drink", drink}});
}
