#pragma once

#include "content/Json.hpp"

#include <optional>
#include <string>
#include <string_view>

// The small arithmetic of card text arguments ("round((per_level - 1) * 100)"). The texts are data,
// so this is a closed grammar: numbers, + - * / (and their typeset forms), brackets, round(), and
// dotted look-ups into the variables it is given. Length and nesting are capped, and a result that
// is not a finite number is an error, never a value on a card.
class CardExpr
{
public:
    static constexpr std::size_t MAX_LENGTH = 256;
    static constexpr int MAX_DEPTH = 24;

    struct Result
    {
        std::optional<double> value;
        std::string error; // empty when `value` holds
    };

    // `vars` is an object: a name gives a number, or an object whose keys are read after a dot.
    static Result eval(std::string_view text, const Json& vars);
    // The variables a card's text arguments see: `per_level` of its first modifier (0 without one),
    // its `params` and its `run` values.
    static Json card_vars(const Json& card);
};
