#pragma once

#include "engine/Canvas.hpp"
#include "engine/Window.hpp"

#include <memory>
#include <string>

// A window on SDL's offscreen driver with the software renderer, and a canvas on it: what every
// drawing test renders into. The canvas goes before the window so its textures die first.
class HeadlessWindow
{
public:
    explicit HeadlessWindow(int w = 640, int h = 360);
    ~HeadlessWindow();

    bool ok() const { return canvas && canvas->ok(); }

    Window window;
    std::unique_ptr<Canvas> canvas;
    std::string error;
};
