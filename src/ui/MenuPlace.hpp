#pragma once

#include "ui/UiScreen.hpp"

#include <functional>
#include <memory>

class MenuScreen;
class ScreenHost;

// A menu screen of the interface shown as a place of the screen table: the menu goes into the
// interface's base layer while the place is current and its navigation goes to the host.
class MenuPlace : public UiScreen
{
public:
    MenuPlace(UiRoot& ui, ScreenHost& host, std::unique_ptr<MenuScreen> menu);
    ~MenuPlace() override;

    bool ask_quit() override;
    MenuScreen& menu() { return *_menu; }

    // The main menu's quit question, when the menu is one.
    std::function<bool()> quit_question;

private:
    MenuScreen* _menu = nullptr;
};
