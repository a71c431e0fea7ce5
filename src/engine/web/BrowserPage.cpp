#include "engine/web/BrowserPage.hpp"

#include <emscripten.h>

#include <cstdlib>

extern "C"
{
    // web/library.js
    int vela_touch_screen();
    void vela_page_size(int* w, int* h);
    void vela_screen_shown(const char* name);

    // Called by web/storage.js after each failed store and after the first good one that follows.
    EMSCRIPTEN_KEEPALIVE void vela_storage_report(int stored)
    {
        BrowserPage::storage_report(stored != 0);
    }
}

namespace
{
std::function<void()>& frame_callback()
{
    static std::function<void()> frame;
    return frame;
}

std::function<void(bool)>& storage_listener()
{
    static std::function<void(bool)> listener;
    return listener;
}

void one_frame(void*)
{
    frame_callback()();
}
} // namespace

void BrowserPage::run_frames(std::function<void()> frame)
{
    frame_callback() = std::move(frame);
    // 0 frames per second: the browser's animation frame sets the pace.
    emscripten_set_main_loop_arg(one_frame, nullptr, 0, 1);
    std::abort();
}

bool BrowserPage::touch_screen()
{
    return vela_touch_screen() != 0;
}

void BrowserPage::page_size(int& w, int& h)
{
    vela_page_size(&w, &h);
}

void BrowserPage::screen_shown(const std::string& name)
{
    vela_screen_shown(name.c_str());
}

void BrowserPage::on_storage(std::function<void(bool stored)> listener)
{
    storage_listener() = std::move(listener);
}

void BrowserPage::storage_report(bool stored)
{
    if (storage_listener())
        storage_listener()(stored);
}
