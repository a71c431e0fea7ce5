#pragma once

#include "ui/Screen.hpp"

#include <functional>
#include <string>
#include <vector>

class Font;

// A place of the screen table drawn as a title, a few lines and a column of choices, for the places
// whose own screen is not built yet: the run can be played and scripted through the host end to
// end, and each place gets its finished screen without the host or the run service changing.
// Keyboard, pad and touch all reach every choice.
class PlainScreen : public Screen
{
public:
    struct Choice
    {
        std::string element; // the name scripts and tests find it by
        std::string text;
        std::function<void()> act;
        bool enabled = true;
    };

    static constexpr double ROW_H = 22.0;
    static constexpr double ROW_W = 260.0;
    static constexpr int TITLE_PX = 22;
    static constexpr int LINE_PX = 11;
    static constexpr int CHOICE_PX = 12;

    PlainScreen(Font* font, std::string title, std::vector<std::string> lines, std::vector<Choice> choices);

    // Drawn over a level instead of in place of it: the level shows dimmed behind the panel.
    void set_overlay(bool overlay) { _overlay = overlay; }
    // Shows other choices in place (a question); the focus goes to `focus_element` when given.
    void set_choices(std::string title, std::vector<Choice> choices, const std::string& focus_element = "");

    void handle_input(InputMap& input) override;
    void draw(DrawList& list) const override;
    void layout(int window_w, int window_h) override;

    bool focus(const std::string& element) override;
    bool press_focused() override;
    bool shows_text(const std::string& text) const override;
    std::vector<std::string> elements() const override;

    int focused() const { return _focus; }

private:
    double row_y(size_t index) const;
    void move(int step);
    void focus_first();

    Font* _font;
    std::string _title;
    std::vector<std::string> _lines;
    std::vector<Choice> _choices;
    int _focus = -1;
    bool _overlay = false;
    // The playfield's place in the window, for taps.
    double _scale = 1.0;
    double _origin_x = 0.0;
    double _origin_y = 0.0;
};
