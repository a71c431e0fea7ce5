#pragma once

#include "engine/Control.hpp"

#include <functional>
#include <string>

// A one-line text field: typed text arrives through SDL's text input (so every keyboard layout
// and input method works), with a caret moved by left and right, Backspace, Delete, Home and End.
// Control characters are refused and the length is capped in characters, not bytes.
class LineEdit : public Control
{
public:
    explicit LineEdit(std::string text = "", std::string placeholder = "");

    void set_text(std::string text);
    const std::string& text() const { return _text; }
    size_t caret() const { return _caret; }
    size_t length() const;

    Vec2 minimum_size() override;
    void draw(Paint& paint) override;
    bool pointer(const PointerEvent& ev) override;
    bool action(Action a) override;
    bool text_input(const std::string& utf8) override;
    bool wants_text() const override { return true; }

    std::function<void(const std::string&)> on_changed;
    std::function<void(const std::string&)> on_submit;
    std::string placeholder;
    size_t max_chars = 32;

private:
    void changed();
    size_t prev_cp(size_t at) const;
    size_t next_cp(size_t at) const;

    std::string _text;
    size_t _caret = 0; // byte offset at a code point boundary
};
