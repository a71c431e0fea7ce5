#pragma once

#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
class InputMap;

// The game's one window and its renderer, and the SDL start-up that goes with them: the hints the
// game depends on, full screen, vertical sync, and the window events (size, focus, quit) that the
// rest of the game hears about as plain callbacks.
class Window
{
public:
    struct Config
    {
        std::string title = "Vela's Last Call";
        int width = 1280;
        int height = 720;
        // A window is what a first start gets; the settings may ask for full screen.
        bool fullscreen = false;
        bool vsync = true;
        // SDL's software renderer: what tests and the frame-count mode use, and a fallback.
        bool software = false;
        // No display needed: SDL's offscreen video driver, unless SDL_VIDEODRIVER names another.
        bool offscreen = false;
    };

    std::function<void(int w, int h)> on_resize;
    std::function<void(bool focused)> on_focus;
    std::function<void()> on_quit;
    // F11 or Alt+Enter: the player asks for full screen or a window (the key never reaches the game).
    std::function<void()> on_toggle_fullscreen;
    // The system's go-back request: a phone's back button or gesture (SDL's AC Back key).
    std::function<void()> on_back;
    // Every input event (keys, pad, mouse, touch, text) before the input map reads it.
    std::function<void(const SDL_Event& event)> on_event;
    // A press (key, mouse button, touch, pad button; never a release, a key repeat or stick motion)
    // before anyone else sees it; true takes it, and neither `on_event` nor the input map gets it.
    std::function<bool()> on_press;
    // The renderer lost its textures (a device reset): pictures upload again on their next draw,
    // and the owner may flush its asset cache.
    std::function<void()> on_renderer_lost;
    // The system runs short of memory (phones): drop what can be loaded again.
    std::function<void()> on_low_memory;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with the reason in `error`, when SDL, the window or the renderer cannot be had.
    bool open(const Config& config, std::string& error);
    void close();
    bool is_open() const { return _renderer != nullptr; }

    // Drains SDL's event queue: window events here, input events to `input`.
    void poll_events(InputMap& input);
    static bool is_press(const SDL_Event& event);

    void set_fullscreen(bool fullscreen);
    bool fullscreen() const { return _fullscreen; }
    void set_vsync(bool vsync);
    // Whether the renderer says its present waits for the display (it may still not: see FramePacer).
    bool vsync() const;
    // The refresh rate of the display the window is on; 0 when the display does not say.
    double refresh_hz() const;
    // Renderer output size in pixels.
    void size(int& w, int& h) const;
    std::string renderer_name() const;

    // The name of SDL's video driver in use ("x11", "offscreen"); "" before the window opens.
    static std::string video_driver();
    // The player's first preferred locale ("da_DK", "en"); "" when the system does not say.
    static std::string system_locale();

    // The platform's per-user folder for the game's files ("" when the platform has none).
    static std::string pref_dir();

    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Window* sdl_window() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _fullscreen = false;
    bool _sdl_started = false;
};
