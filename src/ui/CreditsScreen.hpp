#pragma once

#include "content/LicenseNotes.hpp"
#include "ui/MenuScreen.hpp"

#include <vector>

class VBox;

// Who made the game, and the licence notices of everything it ships or links, as the packages'
// copyright files give them. Every block takes focus, so a pad can scroll through the list.
class CreditsScreen : public MenuScreen
{
public:
    CreditsScreen(UiServices services, std::vector<LicenseNotes::Component> notices);

    void build() override;

private:
    VBox& block(VBox& body, const std::string& name = "");
    void credits_tab(VBox& body);
    void licenses_tab(VBox& body);

    std::vector<LicenseNotes::Component> _notices;
    int _blocks = 0;
};
