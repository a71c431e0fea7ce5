/*
 * Builds SDL events by hand and pushes them into SDL's queue, to be read like real input. Key and
 * button names are turned into SDL codes first, and an unknown name pushes nothing. Keyboard,
 * text, mouse and finger events carry the window's id, or 0 when there is no window. Key and pad
 * calls report whether SDL took the event; text, click and touch do not.
 */
#include "engine/EventFeed.hpp"

#include "engine/Window.hpp"

#include <SDL.h>

#include <cmath>
#include <cstring>

bool EventFeed::is_key(const std::string& scancode_name)
{
    return SDL_GetScancodeFromName(scancode_name.c_str()) != SDL_SCANCODE_UNKNOWN;
}

bool EventFeed::is_button(const std::string& button_name)
{
    return SDL_GameControllerGetButtonFromString(button_name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

bool EventFeed::key(const std::string& scancode_name, bool down)
{
    SDL_Scancode code = SDL_GetScancodeFromName(scancode_name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN)
        return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = _window.sdl_window() ? SDL_GetWindowID(_window.sdl_window()) : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    // The key code follows the current keyboard layout, while the scancode names the physical key.
    // No text event is pushed here; typed characters need text().
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return SDL_PushEvent(&e) == 1;
}

bool EventFeed::pad_button(const std::string& button_name, bool down)
{
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(button_name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID)
        return false;
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = FED_PAD;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return SDL_PushEvent(&e) == 1;
}

void EventFeed::text(const std::string& utf8)
{
    // One byte is left for the terminator, which gives 31 bytes of text in SDL2.
    constexpr size_t PIECE = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    size_t at = 0;
    while (at < utf8.size())
    {
        // If a two-byte character covers bytes 30 and 31, counted from 0, the piece shrinks from
        // 31 to 30 bytes and the character opens the next one.
        size_t n = std::min(PIECE, utf8.size() - at);
        // Never split a character: back off to the start of a UTF-8 sequence.
        while (n > 0 && at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80)
            --n;
        // Reached when 31 continuation bytes follow in a row, which is not valid UTF-8. The rest
        // is dropped, as the loop could not move on.
        if (n == 0)
            break;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = _window.sdl_window() ? SDL_GetWindowID(_window.sdl_window()) : 0;
        std::memcpy(e.text.text, utf8.data() + at, n);
        e.text.text[n] = '\0';
        SDL_PushEvent(&e);
        at += n;
    }
}

void EventFeed::click(double x_px, double y_px, bool down)
{
    const Uint32 window = _window.sdl_window() ? SDL_GetWindowID(_window.sdl_window()) : 0;
    const int x = static_cast<int>(std::lround(x_px));
    const int y = static_cast<int>(std::lround(y_px));
    // The pointer arrives first, as a real mouse's does, so hover follows it.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = window;
    move.motion.x = x;
    move.motion.y = y;
    SDL_PushEvent(&move);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void EventFeed::touch(double x_px, double y_px, bool down)
{
    int w = 1;
    int h = 1;
    if (_window.sdl_window())
        SDL_GetWindowSize(_window.sdl_window(), &w, &h);
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    // Press and lift carry the same ids, so both belong to one finger.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    // SDL gives finger positions as fractions of the window: x 400 in a width of 800 becomes 0.5.
    // Without a window both sizes stay 1 and the values pass through undivided.
    e.tfinger.x = static_cast<float>(x_px / std::max(w, 1));
    e.tfinger.y = static_cast<float>(y_px / std::max(h, 1));
    e.tfinger.pressure = down ? 1.0f : 0.0f;
    e.tfinger.windowID = _window.sdl_window() ? SDL_GetWindowID(_window.sdl_window()) : 0;
    SDL_PushEvent(&e);
}
