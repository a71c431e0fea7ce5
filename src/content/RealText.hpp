#pragma once

#include <string>
#include <string_view>

// Doubles read and written as std::from_chars and std::to_chars do: without the locale, and the
// same on every build. The browser build's C++ library has neither for floating point, and the
// event log and the data must read the same there, so the browser build goes through here.
class RealText
{
public:
    // What to_chars writes for a finite value: the fewest digits that read back as the same double,
    // in fixed or exponent form, whichever is shorter (fixed on a tie; a whole number in fixed form
    // has all its digits). Built with fmt, so it is the same text on every build.
    static void append_shortest(std::string& out, double value);
    // The whole of `text` as a number in from_chars' general form; false, with `out` untouched,
    // when it is not one.
    static bool read(std::string_view text, double& out);
};
