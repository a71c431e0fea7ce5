#pragma once

#include <string>

// What the game asks of the machine it runs on where a desktop, a phone and a browser tab answer
// differently. Menus and the input set-up ask here instead of testing for a platform themselves.
class Platform
{
public:
    static bool in_browser();
    // Whether the game offers to quit: a browser tab (or a phone app) is closed by the system.
    static bool can_quit();
    // A touch screen is there: touch controls are shown unless the player turns them off. Asks SDL,
    // so the window must be open.
    static bool touch_screen();
    // A phone or tablet: Android, iOS, or a browser on a touch screen (a page cannot tell a
    // phone's browser from a touch laptop's, and the smaller effects suit both).
    static bool is_mobile();
    // The folder the program's own files are in (SDL's base path; the preloaded files in a page).
    static std::string program_dir();
};
