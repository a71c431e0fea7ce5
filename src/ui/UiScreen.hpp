#pragma once

#include "ui/Screen.hpp"

#include <string>
#include <vector>

class Control;
class UiRoot;

// A place of the screen table drawn by the interface root: what a player (or a script) can reach
// is the tree under one top control, found, focused and pressed through the root as a key or pad
// press would.
class UiScreen : public Screen
{
public:
    explicit UiScreen(UiRoot& ui) : _ui(ui) {}

    bool uses_ui() const override { return true; }
    bool focus(const std::string& element) override;
    bool press_focused() override;
    bool shows_text(const std::string& text) const override;
    std::vector<std::string> elements() const override;

protected:
    UiRoot& _ui;
    // Everything the screen shows sits under it.
    Control* _top = nullptr;
};
