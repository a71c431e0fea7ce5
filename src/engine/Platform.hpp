#pragma once

#include <string>

// What the game asks of the machine it runs on where a desktop, a phone and a browser tab answer
// differently. Menus and the input set-up ask here instead of testing for a platform themselves.
class Platform
{
public:
    static bool in_browser();
    // A phone or tablet: Android or iOS. Touch is then the device prompts start with, effects
    // thin their particles and the handset can vibrate.
    static bool is_mobile();
    // Whether the game offers to quit: a browser tab (or a phone app) is closed by the system.
    static bool can_quit();
    // A touch screen is there: touch controls are shown unless the player turns them off. Asks SDL,
    // so the window must be open.
    static bool touch_screen();
    // The folder the program's own files are in (SDL's base path; the preloaded files in a page).
    static std::string program_dir();
};
