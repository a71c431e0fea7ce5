#pragma once

#include "ui/MenuScreen.hpp"

#include <string>

// Every control of the toolkit on one screen: what a developer opens to check the theme, both
// languages and the window sizes at a glance, and what the interface tests render.
class UiSampleScreen : public MenuScreen
{
public:
    explicit UiSampleScreen(UiServices services);
    void build() override;

    // State that survives rebuilds.
    double volume = 0.7;
    bool music = true;
    std::string name = "Vela";
    int resets = 0;
};
