#pragma once

#include "ui/UiScreen.hpp"

#include <functional>
#include <string>
#include <vector>

class Control;
class UiRoot;
class VBox;

// A place of the screen table shown as a panel with a title, a few lines and a column of buttons,
// for the places whose own screen is not built yet: the run can be played and scripted through the
// host end to end, and each place gets its finished screen without the host or the run service
// changing. Keyboard, pad, mouse and touch reach every button through the interface root.
class PlainScreen : public UiScreen
{
public:
    struct Choice
    {
        std::string element; // the name scripts and tests find it by
        std::string text;
        std::function<void()> act;
        bool enabled = true;
    };

    static constexpr double BUTTON_W = 240.0;
    static constexpr double BUTTON_H = 22.0;
    // A title too long for one line at the title size (a question) is wrapped at this size.
    static constexpr int QUESTION_PX = 14;

    // `over_level`: drawn over a level, which shows dimmed behind the panel.
    PlainScreen(UiRoot& ui, std::string title, std::vector<std::string> lines, std::vector<Choice> choices,
                bool over_level = false);
    ~PlainScreen() override;

    // Shows other choices in place (a question); the focus goes to `focus_element` when given,
    // else to the first enabled choice.
    void set_choices(std::string title, std::vector<Choice> choices, const std::string& focus_element = "");
    // The lines under the title, in rich-text markup (inline glyphs).
    void set_lines(std::vector<std::string> lines);

    void draw(DrawList& list) const override;

    // Only buttons are pressed here: the panel has nothing else to press.
    bool press_focused() override;

private:
    void build_buttons(const std::string& focus_element);
    void fit_title();

    VBox* _column = nullptr;
    VBox* _lines = nullptr;
    Control* _title = nullptr;
    std::vector<Choice> _choices;
    bool _over_level;
};
