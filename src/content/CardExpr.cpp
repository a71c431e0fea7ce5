/*
 * Evaluates short arithmetic expressions whose names are looked up in a JSON object. The parser
 * works by recursive descent and computes as it reads: expr handles sums, term products, unary
 * signs, and primary numbers, names and brackets, all moving one shared cursor. A step that fails
 * records a message and returns an empty value, which its callers pass up, so the result holds
 * either a number or an error. card_vars builds an object of the shape that eval looks names up
 * in.
 */
#include "content/CardExpr.hpp"

#include "content/JsonRead.hpp"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace
{
// Good for one run: the cursor, the depth and the error are not reset. It keeps a view of the text
// and a reference to the variables, so both must outlive it.
class Parser
{
public:
    Parser(std::string_view text, const Json& vars) : _text(text), _vars(vars) {}

    CardExpr::Result run()
    {
        std::optional<double> v = expr();
        skip_blanks();
        // A value with text left over is an error too. "2 3" reads the 2, finds no operator and
        // reports "unexpected '3' at 2".
        if (v && _pos < _text.size())
            fail(fmt::format("unexpected '{}' at {}", _text[_pos], _pos));
        if (!_error.empty())
            return {std::nullopt, _error};
        return {v, ""};
    }

private:
    using Value = std::optional<double>;

    void fail(const std::string& why)
    {
        // The first message is kept, since it is the one closest to the cause.
        if (_error.empty())
            _error = why;
    }

    // Stops infinity and NaN at the step that made them, so the message can name that step and no
    // such value reaches the result.
    Value checked(double v, const char* what)
    {
        if (!std::isfinite(v))
        {
            fail(fmt::format("{} is not a finite number", what));
            return std::nullopt;
        }
        return v;
    }

    void skip_blanks()
    {
        while (_pos < _text.size() && (_text[_pos] == ' ' || _text[_pos] == '\t'))
            ++_pos;
    }

    // One of the operator spellings at the cursor; consumed when found.
    bool take(std::string_view spelling)
    {
        skip_blanks();
        // Compares whole spellings because the typographic signs take several bytes in UTF-8. Near
        // the end substr gives a shorter piece, which does not match; the cursor itself does not
        // pass the end.
        if (_text.substr(_pos, spelling.size()) != spelling)
            return false;
        _pos += spelling.size();
        return true;
    }
    bool take_any(std::initializer_list<std::string_view> spellings)
    {
        for (std::string_view s : spellings)
            if (take(s))
                return true;
        return false;
    }

    // Every level of nesting goes through here, so hostile text cannot run the stack down.
    bool enter()
    {
        // The outermost expr counts as the first level, so brackets can nest MAX_DEPTH - 1 deep. A
        // failed parse need not restore the count, since nothing is read after it.
        if (++_depth > CardExpr::MAX_DEPTH)
        {
            fail(fmt::format("nested deeper than {}", CardExpr::MAX_DEPTH));
            return false;
        }
        return true;
    }

    // Folds from the left: "10 - 4 - 3" makes 6 first and then 3. Products are finished inside
    // term, so "2 + 3 * 4" gives 14.
    Value expr()
    {
        if (!enter())
            return std::nullopt;
        Value left = term();
        while (left)
        {
            bool plus = take("+");
            if (!plus && !take_any({"-", "\u2212"}))
                break;
            Value right = term();
            if (!right)
                return std::nullopt;
            left = checked(plus ? *left + *right : *left - *right, "the sum");
        }
        --_depth;
        return left;
    }

    // Also folds from the left, so "8 / 4 * 2" is 4. Both sides are read by unary, which is why "2
    // * -3" needs no brackets.
    Value term()
    {
        Value left = unary();
        while (left)
        {
            bool times = take_any({"*", "\u00d7"});
            if (!times && !take_any({"/", "\u00f7"}))
                break;
            Value right = unary();
            if (!right)
                return std::nullopt;
            // Tested before dividing, so the message names the cause and not a result that is not
            // finite.
            if (!times && *right == 0.0)
            {
                fail("division by zero");
                return std::nullopt;
            }
            left = checked(times ? *left * *right : *left / *right, "the product");
        }
        return left;
    }

    // Signs may be stacked: "--3" is 3. Each one counts as a level of nesting, because it recurses
    // without passing through expr.
    Value unary()
    {
        if (take_any({"-", "\u2212"}))
        {
            if (!enter())
                return std::nullopt;
            Value v = unary();
            --_depth;
            return v ? Value(-*v) : std::nullopt;
        }
        if (take("+"))
        {
            if (!enter())
                return std::nullopt;
            Value v = unary();
            --_depth;
            return v;
        }
        return primary();
    }

    // Called with the cursor just after the '('. It goes back to expr, which is where the nesting
    // is counted.
    Value bracketed()
    {
        Value v = expr();
        if (v && !take(")"))
        {
            fail("missing ')'");
            return std::nullopt;
        }
        return v;
    }

    Value primary()
    {
        skip_blanks();
        if (_pos >= _text.size())
        {
            fail("the expression ends too early");
            return std::nullopt;
        }
        char c = _text[_pos];
        if (c == '(')
        {
            ++_pos;
            return bracketed();
        }
        if ((c >= '0' && c <= '9') || c == '.')
            return number();
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
            return name();
        fail(fmt::format("unexpected '{}' at {}", c, _pos));
        return std::nullopt;
    }

    Value number()
    {
        std::size_t start = _pos;
        while (_pos < _text.size() && ((_text[_pos] >= '0' && _text[_pos] <= '9') || _text[_pos] == '.'))
            ++_pos;
        // Takes digits and dots greedily and leaves the judgement to from_chars: "1.5.2" is
        // collected whole and refused, as parsing ends at the second dot. An exponent is not
        // collected, so "1e3" fails later at the 'e'.
        std::string_view digits = _text.substr(start, _pos - start);
        double v = 0.0;
        // from_chars never looks at the locale, so a Danish player's data reads the same.
        auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::fixed);
        if (ec != std::errc() || end != digits.data() + digits.size())
        {
            fail(fmt::format("'{}' is not a number", digits));
            return std::nullopt;
        }
        return checked(v, "a number");
    }

    std::string_view word()
    {
        std::size_t start = _pos;
        while (_pos < _text.size())
        {
            char c = _text[_pos];
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
                break;
            ++_pos;
        }
        return _text.substr(start, _pos - start);
    }

    // Reads a call of round or a dotted path into the variables. With {"params": {"x": 2}},
    // "params.x" steps into params, then x, and gives 2.
    Value name()
    {
        std::string path(word());
        skip_blanks();
        if (_pos < _text.size() && _text[_pos] == '(')
        {
            // The bracket decides what a name is, so a variable called round can still be read
            // when no '(' follows.
            if (path != "round")
            {
                fail(fmt::format("unknown function '{}'", path));
                return std::nullopt;
            }
            ++_pos;
            Value v = bracketed();
            // Halves go away from zero: round(2.5) is 3 and round(-2.5) is -3.
            return v ? checked(std::round(*v), "round()") : std::nullopt;
        }
        const Json* at = &_vars;
        std::string part = path;
        while (true)
        {
            // Tested before the lookup, because at points to const Json, where operator[] must not
            // be given a key that is absent. The message shows the path as far as it was read.
            if (!at->is_object() || !at->contains(part))
            {
                fail(fmt::format("missing key '{}'", path));
                return std::nullopt;
            }
            at = &(*at)[part];
            if (_pos >= _text.size() || _text[_pos] != '.')
                break;
            ++_pos;
            part = std::string(word());
            path += "." + part;
            if (part.empty())
            {
                fail(fmt::format("'{}' ends with a dot", path));
                return std::nullopt;
            }
        }
        // A path may stop at an object or a text; that is an error, not 0.
        if (!at->is_number())
        {
            fail(fmt::format("'{}' is not a number", path));
            return std::nullopt;
        }
        return checked(at->get<double>(), path.c_str());
    }

    std::string_view _text;
    const Json& _vars;
    std::size_t _pos = 0;
    int _depth = 0;
    std::string _error;
};
} // namespace

CardExpr::Result CardExpr::eval(std::string_view text, const Json& vars)
{
    // Refused before parsing starts, which bounds the work one expression can cause.
    if (text.size() > MAX_LENGTH)
        return {std::nullopt, fmt::format("longer than {} characters", MAX_LENGTH)};
    return Parser(text, vars).run();
}

// Names that expressions can use for a card: per_level, params.KEY and run.KEY.
Json CardExpr::card_vars(const Json& card)
{
    const Json& mods = JsonRead::opt_array(card, "modifiers");
    Json vars = Json::object();
    // Taken from the first modifier alone; a card without modifiers gets 0, so the name exists
    // either way.
    vars["per_level"] = mods.empty() ? 0.0 : JsonRead::opt_number(mods[0], "per_level");
    vars["params"] = JsonRead::opt_object(card, "params");
    vars["run"] = JsonRead::opt_object(card, "run");
    return vars;
}
