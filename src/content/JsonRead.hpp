#pragma once

#include "content/Json.hpp"

#include <string>
#include <string_view>
#include <vector>

// Non-throwing accessors for data read from files. `opt_*` give the caller's default when the key is
// missing or of another kind; `as_*` and `to_int` convert a value already in hand.
class JsonRead
{
public:
    // Parses without exceptions, in time linear in the text; a text that is not JSON gives a
    // discarded value (`is_discarded()`).
    // So does a text nested deeper than MAX_DEPTH: copying or writing such a value would recurse
    // that deep, and no file of ours comes near it.
    static Json parse(std::string_view text);
    static constexpr int MAX_DEPTH = 256;
    // Adds a key the caller knows is not in the object yet (the keys of a map being written out) in
    // constant time; setting through `obj[key]` searches the whole object first.
    static void append_new_key(Json& obj, std::string key, Json value);

    static const Json& get(const Json& obj, std::string_view key);
    static bool has(const Json& obj, std::string_view key);

    static double opt_number(const Json& obj, std::string_view key, double fallback = 0.0);
    static int opt_int(const Json& obj, std::string_view key, int fallback = 0);
    static bool opt_bool(const Json& obj, std::string_view key, bool fallback = false);
    static std::string opt_string(const Json& obj, std::string_view key, const std::string& fallback = "");
    static const Json& opt_object(const Json& obj, std::string_view key);
    static const Json& opt_array(const Json& obj, std::string_view key);
    static std::vector<std::string> opt_strings(const Json& obj, std::string_view key);

    static double as_number(const Json& value, double fallback = 0.0);
    // Truncates toward zero and clamps to the int range, so a huge number never overflows.
    static int as_int(const Json& value, int fallback = 0);
    // The same for a number in hand (a stat, a card parameter, a product of them): a cast of an
    // out-of-range double is undefined, so every such number becomes a whole one through here.
    // NaN and infinity give the fallback.
    static int to_int(double value, int fallback = 0);

    static const Json& null_value();
    static const Json& empty_object();
    static const Json& empty_array();
};
