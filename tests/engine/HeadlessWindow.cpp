/*
 * Opens a software-rendered window without vsync and builds a canvas on it if that succeeds; a
 * failed open leaves `canvas` null and ok() false.
 */
#include "engine/HeadlessWindow.hpp"

HeadlessWindow::HeadlessWindow(int w, int h)
{
    Window::Config config;
    config.width = w;
    config.height = h;
    config.fullscreen = false;
    config.vsync = false;
    config.software = true;
    if (window.open(config, error))
        canvas = std::make_unique<Canvas>(window.renderer());
}

HeadlessWindow::~HeadlessWindow()
{
    canvas.reset();
    window.close();
}
