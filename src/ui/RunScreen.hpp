#pragma once

#include "content/Translations.hpp"
#include "ui/Screen.hpp"
#include "ui/UiServices.hpp"

#include <string>
#include <vector>

class Button;
class Control;
class RunState;
class UiRoot;
class VBox;

// The base of the screens between levels: a tree on the interface root in the standard frame,
// built in one step from what the run service shows, with every decision sent back to the run
// service. The screen keeps no state of its own; after a build the focus goes to `initial_focus`
// when the build set it, else to the first enabled button. Cancel is the host's (the main menu).
class RunScreen : public Screen
{
public:
    RunScreen(UiRoot& ui, UiServices services, RunState& run);
    ~RunScreen() override;
    RunScreen(const RunScreen&) = delete;
    RunScreen& operator=(const RunScreen&) = delete;

    // Throws the old content away and builds it again from the run as it is now.
    void rebuild();

    bool uses_ui() const override { return true; }
    bool focus(const std::string& element) override;
    bool press_focused() override;
    bool shows_text(const std::string& text) const override;
    std::vector<std::string> elements() const override;

    Control& top() { return *_top; }

protected:
    // Fills the content column (centred vertically) of the standard frame.
    virtual void build(VBox& col) = 0;

    std::string tr(const std::string& key) const;
    std::string tr(const std::string& key, const Translations::Args& args) const;
    // Numbers as the current language writes them.
    std::string num(double v) const;
    std::string dec(double v) const;
    const Translations& texts() const;

    UiRoot& _ui;
    UiServices _s;
    RunState& _run;
    Button* initial_focus = nullptr;

private:
    Control* _top = nullptr;
    int _language_listener = 0;
};
