#include "engine/Platform.hpp"

#include <SDL.h>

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

bool Platform::is_mobile()
{
    const std::string name = SDL_GetPlatform();
    return name == "Android" || name == "iOS";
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

std::string Platform::program_dir()
{
#ifdef __EMSCRIPTEN__
    return BrowserPage::FILES_DIR;
#else
    char* path = SDL_GetBasePath();
    if (!path)
        return {};
    std::string dir = path;
    SDL_free(path);
    return dir;
#endif
}
