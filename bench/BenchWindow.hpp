#pragma once

#include "engine/Window.hpp"

#include <benchmark/benchmark.h>

#include <string>

// The window every drawing benchmark renders into: 1920 x 1080 on the offscreen driver, no vertical
// sync, the software renderer or the machine's accelerated one. A benchmark that cannot have the
// renderer it measures is skipped with the reason instead of timing another.
class BenchWindow
{
public:
    static bool open(Window& window, benchmark::State& state, bool software)
    {
        Window::Config config;
        config.width = 1920;
        config.height = 1080;
        config.fullscreen = false;
        config.vsync = false;
        config.software = software;
        config.offscreen = true;
        std::string error;
        if (!window.open(config, error))
        {
            state.SkipWithError(error.c_str());
            return false;
        }
        if (!software && window.renderer_name() == "software")
        {
            state.SkipWithError("no accelerated renderer on this machine");
            return false;
        }
        return true;
    }
};
