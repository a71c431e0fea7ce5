#pragma once

#include "engine/Rect.hpp"

#include <string>

// What the game asks of the machine it runs on where a desktop, a phone and a browser tab answer
// differently. Menus and the input set-up ask here instead of testing for a platform themselves.
class Platform
{
public:
    // Window pixels that a notch, rounded corners or a system bar cover on each side.
    struct Insets
    {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
        bool empty() const { return left <= 0.0 && top <= 0.0 && right <= 0.0 && bottom <= 0.0; }
    };

    static bool in_browser();
    // What the system reports as covered; nothing unless reported (SDL 2 has no safe-area query,
    // so a port or the --safe-insets option tells it). Read by the playfield's fit, the touch
    // controls and the menus' margins.
    static Insets safe_insets_px();
    static void report_safe_insets(Insets insets);
    // The part of a window that nothing covers, never negative.
    static Rect safe_rect(int window_w, int window_h, Insets insets);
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
