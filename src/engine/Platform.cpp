/*
 * Answers questions about the machine, with the browser's answers chosen at compile time and SDL
 * asked elsewhere. The covered margins are the only state kept: each report replaces the last,
 * negative sides becoming zero. The safe rectangle depends on its arguments alone, so the caller
 * passes the margins in.
 */
#include "engine/Platform.hpp"

#include <SDL.h>
#include <string>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include "engine/web/BrowserPage.hpp"
#endif

bool Platform::in_browser()
{
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

namespace
{
Platform::Insets& reported()
{
    static Platform::Insets insets;
    return insets;
}
} // namespace

Platform::Insets Platform::safe_insets_px()
{
    return reported();
}

void Platform::report_safe_insets(Insets insets)
{
    reported() = {std::max(0.0, insets.left), std::max(0.0, insets.top), std::max(0.0, insets.right),
                  std::max(0.0, insets.bottom)};
}

Rect Platform::safe_rect(int window_w, int window_h, Insets in)
{
    const double l = std::clamp(in.left, 0.0, double(window_w)),
                 t = std::clamp(in.top, 0.0, double(window_h));
    // Margins that overlap leave size zero: 100 wide with 30 left and 90 right gives 0, not -20.
    return {l, t, std::max(0.0, window_w - l - std::max(0.0, in.right)),
            std::max(0.0, window_h - t - std::max(0.0, in.bottom))};
}

bool Platform::can_quit()
{
    return !in_browser();
}

bool Platform::touch_screen()
{
#ifdef __EMSCRIPTEN__
    // SDL learns of a browser's touch screen only at its first touch.
    return BrowserPage::touch_screen();
#else
    return SDL_GetNumTouchDevices() > 0;
#endif
}

bool Platform::is_mobile()
{
    const std::string platform = SDL_GetPlatform();
    if (platform == "Android" || platform == "iOS")
        return true;
    return in_browser() && touch_screen();
}

std::string Platform::program_dir()
{
#ifdef __EMSCRIPTEN__
    return BrowserPage::FILES_DIR;
#else
    char* path = SDL_GetBasePath();
    if (!path)
        return {};
    std::string dir = path;
    // SDL hands this string over to the caller, so it is freed once copied.
    SDL_free(path);
    return dir;
#endif
}
