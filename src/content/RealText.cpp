#include "content/RealText.hpp"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>

void RealText::append_shortest(std::string& out, double value)
{
    // fmt's "{}" has the shortest digits but its own choice of form; take the digits and the
    // decimal exponent from it and lay them out again.
    std::string text = fmt::format("{}", value);
    std::string sign;
    if (!text.empty() && text[0] == '-')
    {
        sign = "-";
        text.erase(0, 1);
    }
    int exponent = 0;
    if (size_t e = text.find('e'); e != std::string::npos)
    {
        exponent = std::atoi(text.c_str() + e + 1);
        text.resize(e);
    }
    // Digits without the point; `point` digits stand before it.
    std::string digits;
    int point = static_cast<int>(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '.')
            point = static_cast<int>(i);
        else
            digits += text[i];
    }
    size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos)
    {
        out += sign + "0";
        return;
    }
    point -= static_cast<int>(lead);
    digits.erase(0, lead);
    digits.erase(digits.find_last_not_of('0') + 1);
    // Scientific exponent: the value is d.ddd times ten to this.
    const int sci_exp = exponent + point - 1;
    const int n = static_cast<int>(digits.size());

    std::string sci = digits.substr(0, 1);
    if (n > 1)
        sci += "." + digits.substr(1);
    sci += fmt::format("e{}{:02}", sci_exp < 0 ? '-' : '+', std::abs(sci_exp));

    std::string fixed;
    if (sci_exp < 0)
        fixed = "0." + std::string(static_cast<size_t>(-sci_exp - 1), '0') + digits;
    else if (n <= sci_exp + 1)
        // A whole number is written with all its digits, as printf's "%.0f" does, not the shortest
        // digits padded with zeros: they differ past 2^53.
        fixed = fmt::format("{:.0f}", value < 0 ? -value : value);
    else
        fixed = digits.substr(0, static_cast<size_t>(sci_exp + 1)) + "." +
                digits.substr(static_cast<size_t>(sci_exp + 1));
    out += sign;
    out += fixed.size() <= sci.size() ? fixed : sci;
}

bool RealText::read(std::string_view text, double& out)
{
#ifdef __EMSCRIPTEN__
    // strtod reads more than from_chars: leading blanks, a plus sign, hexadecimal. Those are refused
    // here; this C library's strtod knows no locales.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
        text.find_first_of("xX") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &stop);
    if (errno != 0 || stop != copy.c_str() + copy.size())
        return false;
    out = value;
    return true;
#else
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    out = value;
    return true;
#endif
}
