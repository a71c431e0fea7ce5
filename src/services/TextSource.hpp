#pragma once

#include <string>

// Where translated texts come from. The number and card texts are built headless against this, so
// they never need a window, and tests hand them a small table of their own.
class TextSource
{
public:
    virtual ~TextSource() = default;

    // The text of `key` in the current language; the key itself when no table has it.
    virtual std::string text(const std::string& key) const = 0;
    // The current language's code ("en", "da", "da_DK", ...).
    virtual std::string language() const = 0;
};
