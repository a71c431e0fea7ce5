#pragma once

#include "content/Color.hpp"
#include "engine/Control.hpp"

#include <functional>

// A full-window layer over everything: it dims what lies below and takes every click, so nothing
// beneath can be pressed while a question is open. Cancel goes to `on_cancel`.
class ModalLayer : public Control
{
public:
    explicit ModalLayer(Color dim);

    void draw(Paint& paint) override;
    bool pointer(const PointerEvent&) override { return true; }
    bool action(Action a) override;

    Color dim;
    std::function<void()> on_cancel;
};
