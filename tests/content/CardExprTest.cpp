/*
 * Passes short arithmetic texts and a JSON object of variables to CardExpr::eval and checks that
 * each yields a finite number or a reason for refusal. Success gives a value and an empty error; a
 * refusal gives no value and an error text. Two tables of rows run against the shared vars()
 * object, while the last test fills its own object with values that JSON text cannot express.
 */
#include "content/CardExpr.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
Json vars()
{
    // "zero" gives a divisor known only on evaluation, "word" a value of the wrong type, and
    // "huge" overflows when doubled, as the largest double is about 1.8e308.
    return Json{
        {"per_level", 1.08},
        {"params", {{"factor", 0.6}, {"every", 10}, {"zero", 0}, {"nested", {{"deep", 2.5}}}, {"word", "x"}}},
        {"run", {{"heal", 1}}},
        {"huge", 1e308}};
}

struct Case
{
    const char* text;
    double value;
};

struct Bad
{
    const char* text;
    const char* error_part;
};
} // namespace

TEST(CardExpr, EvaluatesTheArithmeticTheDataUses)
{
    // Halves round away from zero, so -2.5 gives -3. Grouping from the left makes 16 / 4 / 2 equal
    // 2, where grouping from the right would give 8.
    const Case cases[] = {
        {"per_level", 1.08},
        {"round((per_level - 1) * 100)", 8.0},
        {"round((1 - params.factor) * 100)", 40.0},
        {"params.every", 10.0},
        {"run.heal", 1.0},
        {"params.nested.deep * 2", 5.0},
        {"1 + 2 * 3", 7.0},
        {"(1 + 2) * 3", 9.0},
        {"10 / 4", 2.5},
        {"8 - 2 - 1", 5.0}, // left to right
        {"16 / 4 / 2", 2.0},
        {"-3 + +1", -2.0},
        {"--2", 2.0},
        {"round(2.5)", 3.0},
        {"round(-2.5)", -3.0},
        {".5 + 0.25", 0.75},
        {"  2\t*3 ", 6.0},
        {"6 \u00d7 7 \u00f7 2 \u2212 1", 20.0}, // the typeset operators
    };
    for (const Case& c : cases)
    {
        CardExpr::Result r = CardExpr::eval(c.text, vars());
        ASSERT_TRUE(r.value.has_value()) << c.text << ": " << r.error;
        EXPECT_NEAR(*r.value, c.value, 1e-12) << c.text;
        EXPECT_TRUE(r.error.empty()) << c.text;
    }
}

TEST(CardExpr, RefusesAnythingElseWithAReason)
{
    std::string deep = std::string(40, '(') + "1" + std::string(40, ')');
    // Each step adds a valid "+1" until the text passes the limit, so only its length can be the
    // reason for refusal.
    std::string long_sum = "1";
    while (long_sum.size() <= CardExpr::MAX_LENGTH)
        long_sum += "+1";
    std::string minuses = std::string(100, '-') + "1";
    // The last three rows borrow their text from the strings above, which must stay alive and
    // unchanged while the table is used. A row of minus signs meets the same depth limit as
    // brackets, and "round" without a bracket is looked up as a variable.
    const Bad cases[] = {
        {"", "ends too early"},
        {"1 +", "ends too early"},
        {"(1 + 2", "missing ')'"},
        {"1 + 2)", "unexpected ')'"},
        {"1 / 0", "division by zero"},
        {"1 / params.zero", "division by zero"},
        {"1 / (per_level - per_level)", "division by zero"},
        {"params.missing", "missing key 'params.missing'"},
        {"nothing", "missing key 'nothing'"},
        {"per_level.more", "missing key 'per_level.more'"},
        {"params", "'params' is not a number"},
        {"params.word", "is not a number"},
        {"params.", "ends with a dot"},
        {"huge * 10", "not a finite number"},
        {"huge + huge", "not a finite number"},
        {"1e5", "unexpected 'e'"},
        {"1..2", "is not a number"},
        {"abs(1)", "unknown function 'abs'"},
        {"system(1)", "unknown function"},
        {"2 ^ 3", "unexpected '^'"},
        {"2 % 3", "unexpected '%'"},
        {"1; 2", "unexpected ';'"},
        {"\"1\"", "unexpected '\"'"},
        {"round 2", "missing key 'round'"},
        {deep.c_str(), "nested deeper"},
        {minuses.c_str(), "nested deeper"},
        {long_sum.c_str(), "longer than"},
    };
    for (const Bad& c : cases)
    {
        CardExpr::Result r = CardExpr::eval(c.text, vars());
        EXPECT_FALSE(r.value.has_value()) << c.text << " gave " << r.value.value_or(0);
        EXPECT_NE(r.error.find(c.error_part), std::string::npos) << c.text << ": " << r.error;
    }
}

TEST(CardExpr, NonFiniteVariablesNeverBecomeValues)
{
    Json v = Json::object();
    // nlohmann keeps NaN and infinity in memory even though no JSON text can hold them.
    v["nan"] = std::numeric_limits<double>::quiet_NaN();
    v["inf"] = std::numeric_limits<double>::infinity();
    // The middle two turn infinity into NaN by ordinary floating-point rules.
    for (const char* text : {"nan", "inf", "inf - inf", "0 * inf", "round(nan)"})
    {
        CardExpr::Result r = CardExpr::eval(text, v);
        EXPECT_FALSE(r.value.has_value()) << text;
        EXPECT_NE(r.error.find("finite"), std::string::npos) << text << ": " << r.error;
    }
}
