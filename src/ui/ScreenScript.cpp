/*
 * Turns a text script into a list of checked commands, without carrying any of them out. read()
 * loads the file and gives it to parse(), which looks up the first word of each line in ops() and
 * checks the arguments that command takes. The first bad line ends the parse with its number, the
 * reason and its text, so a successful result holds only lines whose form has been checked.
 */
#include "ui/ScreenScript.hpp"

#include "content/RealText.hpp"
#include "content/TextFile.hpp"

#include <cmath>
#include <fmt/format.h>
#include <map>

namespace
{
// Carriage returns are stripped as well, so a file with Windows line endings parses the same.
// Blanks inside the text stay.
std::string trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// A run of blanks counts as one separator, so no word is ever empty: "tap  10 20" gives three
// words.
std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size())
    {
        size_t a = s.find_first_not_of(" \t", i);
        if (a == std::string::npos)
            break;
        size_t b = s.find_first_of(" \t", a);
        out.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
        i = b == std::string::npos ? s.size() : b;
    }
    return out;
}

// `out` is written only on success, so a default already in it survives a failure. NaN has to be
// refused here because it compares false with everything and would slip through the callers' range
// checks.
bool number(const std::string& text, double& out)
{
    double value = 0.0;
    if (!RealText::read(text, value) || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

const std::map<std::string, ScreenScript::Op>& ops()
{
    using Op = ScreenScript::Op;
    static const std::map<std::string, Op> OPS = {{"press", Op::PRESS},
                                                  {"key", Op::KEY},
                                                  {"pad", Op::PAD},
                                                  {"text", Op::TEXT},
                                                  {"tap", Op::TAP},
                                                  {"click", Op::CLICK},
                                                  {"wait", Op::WAIT},
                                                  {"focus", Op::FOCUS},
                                                  {"control", Op::CONTROL},
                                                  {"until", Op::UNTIL},
                                                  {"expect", Op::EXPECT},
                                                  {"expect-text", Op::EXPECT_TEXT},
                                                  {"expect-no-text", Op::EXPECT_NO_TEXT},
                                                  {"shot", Op::SHOT},
                                                  {"run-file", Op::RUN_FILE},
                                                  {"walk-focus", Op::WALK_FOCUS}};
    return OPS;
}
} // namespace

// The pointer stays valid after the call because it refers to a key of the static map, which is
// never changed.
const char* ScreenScript::op_name(Op op)
{
    for (const auto& [name, o] : ops())
        if (o == op)
            return name.c_str();
    return "?";
}

// `out` is emptied first, but after a failure it still holds the lines read before the bad one;
// use it only when the result is true. `error` is left alone on success.
bool ScreenScript::parse(const std::string& text, ScreenScript& out, std::string& error)
{
    out.lines.clear();
    int number_at = 0;
    size_t pos = 0;
    // For "a\nb" (size 3), pos goes from 0 to 2 to 4, and being past the size ends the loop. A
    // final newline yields one more empty line, which is skipped.
    while (pos <= text.size())
    {
        size_t end = text.find('\n', pos);
        std::string raw = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() + 1 : end + 1;
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++number_at;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        // Returns false itself, so each check below can set the message and leave parse() in one
        // statement.
        auto fail = [&](const std::string& why)
        {
            error = fmt::format("line {}: {}: {}", number_at, why, line);
            return false;
        };
        // A std::string can carry a NUL, but a function that takes a C string would stop there and
        // see only part of the argument.
        if (line.find('\0') != std::string::npos)
            return fail("a NUL byte");
        std::vector<std::string> w = words(line);
        // w[0] exists because the line is not empty after trimming.
        auto op = ops().find(w[0]);
        if (op == ops().end())
            return fail(fmt::format("unknown command \"{}\"", w[0]));
        Line l;
        l.number = number_at;
        l.source = line;
        l.op = op->second;
        // The rest of the line after the command word, inner blanks kept (texts).
        std::string rest = trim(line.substr(w[0].size()));
        switch (l.op)
        {
        case Op::KEY:
            // SDL's key names may hold blanks ("AC Back", "Keypad Enter").
            if (rest.empty())
                return fail("key needs a key name");
            l.arg = rest;
            break;
        case Op::TEXT:
        case Op::EXPECT_TEXT:
        case Op::EXPECT_NO_TEXT:
            if (rest.empty())
                return fail(fmt::format("{} needs a text", w[0]));
            l.arg = rest;
            break;
        case Op::TAP:
        case Op::CLICK:
            // The word count is tested first, so w[1] and w[2] are read only when they exist.
            // Fractions are accepted, negative positions are not.
            if (w.size() != 3 || !number(w[1], l.x) || !number(w[2], l.y) || l.x < 0 || l.y < 0)
                return fail(fmt::format("{} needs two window pixel positions X Y", w[0]));
            break;
        case Op::WAIT:
            if (w.size() != 2 || !number(w[1], l.seconds) || l.seconds < 0 || l.seconds > MAX_SECONDS)
                return fail(fmt::format("wait needs seconds from 0 to {}", MAX_SECONDS));
            break;
        case Op::UNTIL:
            // The default is set before the check, and a third word overwrites it. Unlike wait, a
            // time of 0 is refused.
            l.seconds = UNTIL_DEFAULT_S;
            if (w.size() < 2 || w.size() > 3 ||
                (w.size() == 3 && (!number(w[2], l.seconds) || l.seconds <= 0 || l.seconds > MAX_SECONDS)))
                return fail(fmt::format("until needs a screen and optional seconds up to {}", MAX_SECONDS));
            l.arg = w[1];
            break;
        case Op::SHOT:
            // The length test demands at least one character before the ending, as in "a.png", and
            // keeps the subtraction in substr from wrapping around. The ending must be lower case.
            if (w.size() != 2 || w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png")
                return fail("shot needs one FILE.png");
            l.arg = w[1];
            break;
        case Op::RUN_FILE:
            if (w.size() != 2 || w[1].size() < 6 || w[1].substr(w[1].size() - 5) != ".json")
                return fail("run-file needs one FILE.json");
            l.arg = w[1];
            break;
        case Op::WALK_FOCUS:
            if (w.size() != 2 || (w[1] != "keys" && w[1] != "pad"))
                return fail("walk-focus needs keys or pad");
            l.arg = w[1];
            break;
        default:
            // Covers press, pad, focus, control and expect. Only the word count is checked, so an
            // unknown name passes the parse.
            if (w.size() != 2)
                return fail(fmt::format("{} needs one name", w[0]));
            l.arg = w[1];
            break;
        }
        out.lines.push_back(std::move(l));
    }
    return true;
}

std::optional<ScreenScript> ScreenScript::read(const std::string& path, std::string& error)
{
    auto text = TextFile::read(path);
    if (!text)
    {
        error = fmt::format("cannot read {}", path);
        return std::nullopt;
    }
    ScreenScript script;
    if (!parse(*text, script, error))
    {
        error = fmt::format("{}: {}", path, error);
        return std::nullopt;
    }
    return script;
}
