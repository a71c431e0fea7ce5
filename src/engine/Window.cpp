#include "engine/Window.hpp"

#include "content/Log.hpp"
#include "engine/InputMap.hpp"
#include "engine/Picture.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "engine/web/BrowserPage.hpp"
#endif

namespace
{
void set_hints(const Window::Config& config)
{
    // A tap must arrive once, as a touch; the mouse is not a second finger either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Pixel art is enlarged without smoothing.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_APP_NAME, config.title.c_str());
    // Window class for desktop docks and task bars (read by SDL from the environment).
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "vela", 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "vela", 0);
    // Pad buttons by position, not by the letters printed on them.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // The software renderer stays on the CPU all the way to the screen: no GPU texture behind the
    // window surface (headless runs have no GPU, and the frame cost measured is the real one).
    if (config.software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Alt-tabbing out of full screen should not minimise the game under the player's other windows.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}
} // namespace

Window::~Window()
{
    close();
}

bool Window::open(const Config& config, std::string& error)
{
    close();
    if (config.offscreen)
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    set_hints(config);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
    {
        error = fmt::format("SDL cannot start: {}", SDL_GetError());
        return false;
    }
    _sdl_started = true;

    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (config.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!_window)
    {
        error = fmt::format("no window: {}", SDL_GetError());
        close();
        return false;
    }
    _fullscreen = config.fullscreen;
    SDL_SetWindowMinimumSize(_window, 320, 180);

    Uint32 render_flags = SDL_RENDERER_TARGETTEXTURE;
    render_flags |= config.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (config.vsync && !config.software)
        render_flags |= SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(_window, -1, render_flags);
    if (!_renderer && !config.software)
    {
        // No GPU (a remote session, a bare machine): the software renderer still plays the game.
        Log::warn(fmt::format("Window: no accelerated renderer ({}), using software", SDL_GetError()));
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!_renderer)
    {
        error = fmt::format("no renderer: {}", SDL_GetError());
        close();
        return false;
    }
    return true;
}

void Window::close()
{
    if (_renderer)
    {
        Picture::forget_renderer(_renderer);
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
    if (_window)
    {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_sdl_started)
    {
        SDL_Quit();
        _sdl_started = false;
    }
}

void Window::poll_events(InputMap& input)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (on_press && is_press(event) && on_press())
            continue;
        switch (event.type)
        {
        case SDL_QUIT:
            if (on_quit)
                on_quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && on_resize)
            {
                int w = 0;
                int h = 0;
                size(w, h);
                on_resize(w, h);
            }
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            {
                // Keys released while another window has focus never reach us.
                input.release_all();
                if (on_focus)
                    on_focus(false);
            }
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && on_focus)
                on_focus(true);
            break;
        case SDL_RENDER_DEVICE_RESET:
            Picture::drop_textures(_renderer);
            if (on_renderer_lost)
                on_renderer_lost();
            break;
        case SDL_APP_LOWMEMORY:
            if (on_low_memory)
                on_low_memory();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            input.release_all();
            if (on_focus)
                on_focus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (on_focus)
                on_focus(true);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Android sends its back request as this key; it is a request to the game, not a binding.
            if (event.key.keysym.scancode == SDL_SCANCODE_AC_BACK && on_back)
            {
                if (event.type == SDL_KEYDOWN && !event.key.repeat)
                    on_back();
                break;
            }
            if (on_toggle_fullscreen && (event.key.keysym.scancode == SDL_SCANCODE_F11 ||
                                         ((event.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                           event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
                                          (event.key.keysym.mod & KMOD_ALT) != 0)))
            {
                if (event.type == SDL_KEYDOWN && !event.key.repeat)
                    on_toggle_fullscreen();
                break;
            }
            if (on_event)
                on_event(event);
            input.handle_event(event);
            break;
        default:
            if (on_event)
                on_event(event);
            input.handle_event(event);
            break;
        }
    }
}

bool Window::is_press(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
        // The phone's back request stays a request; it never counts as a press.
        return !event.key.repeat && event.key.keysym.scancode != SDL_SCANCODE_AC_BACK;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

void Window::set_fullscreen(bool fullscreen)
{
    if (!_window || fullscreen == _fullscreen)
        return;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        _fullscreen = fullscreen;
    else
        Log::warn(fmt::format("Window: full screen switch refused ({})", SDL_GetError()));
}

void Window::set_vsync(bool vsync)
{
    if (_renderer && SDL_RenderSetVSync(_renderer, vsync ? 1 : 0) != 0)
        Log::warn(fmt::format("Window: vertical sync not changed ({})", SDL_GetError()));
}

bool Window::vsync() const
{
    SDL_RendererInfo info;
    return _renderer && SDL_GetRendererInfo(_renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

double Window::refresh_hz() const
{
    SDL_DisplayMode mode;
    if (!_window || SDL_GetWindowDisplayMode(_window, &mode) != 0)
        return 0.0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0.0;
}

void Window::size(int& w, int& h) const
{
    w = 0;
    h = 0;
    if (_renderer)
        SDL_GetRendererOutputSize(_renderer, &w, &h);
}

std::string Window::renderer_name() const
{
    SDL_RendererInfo info;
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && info.name)
        return info.name;
    return "none";
}

std::string Window::video_driver()
{
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string Window::system_locale()
{
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales)
        return {};
    std::string out;
    if (locales[0].language)
    {
        out = locales[0].language;
        if (locales[0].country)
            out += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return out;
}

std::string Window::pref_dir()
{
#ifdef __EMSCRIPTEN__
    // The page keeps this folder in IndexedDB (web/storage.js).
    return BrowserPage::USER_DIR;
#endif
    char* path = SDL_GetPrefPath("", "vela");
    if (!path)
        return {};
    std::string dir = path;
    SDL_free(path);
    // SDL ends the folder with a separator; the game's paths add their own.
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
        dir.pop_back();
    return dir;
}
