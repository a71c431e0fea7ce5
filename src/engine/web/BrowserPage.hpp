#pragma once

#include <functional>
#include <string>

// The page the browser build runs in (web/shell.html, web/storage.js). A page must never block, so
// the game's frames run from the browser's animation frame; the page's storage reports about the
// player's files come back through here.
class BrowserPage
{
public:
    // Where the preloaded data, assets and fonts are: the "folder next to the program".
    static constexpr const char* FILES_DIR = "/vela";
    // The player's folder, kept in IndexedDB.
    static constexpr const char* USER_DIR = "/vela-user";

    // Calls `frame` from every animation frame from now on. Does not return: the program stays
    // alive for the page, and the caller's objects with it.
    [[noreturn]] static void run_frames(std::function<void()> frame);

    static bool touch_screen();
    // The browser window's inner size in CSS pixels.
    static void page_size(int& w, int& h);
    // The screen now shown, for the page to read (its body's data-screen attribute): the browser
    // test waits for screens by name, as scripts do on the desktop.
    static void screen_shown(const std::string& name);

    // Hears false when the player's files could not be stored (the page keeps trying), and true
    // once they are stored again.
    static void on_storage(std::function<void(bool stored)> listener);
    static void storage_report(bool stored);
};
