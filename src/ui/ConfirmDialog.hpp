#pragma once

#include <functional>
#include <memory>
#include <string>

class Control;
class UiRoot;
struct UiServices;

// The modal yes/no question: a dimmed window, the question and two buttons "Yes" and "No" with
// the focus trapped between them and on "No" at first. Cancel answers no. `done` is called once.
class ConfirmDialog : public std::enable_shared_from_this<ConfirmDialog>
{
public:
    static std::shared_ptr<ConfirmDialog> open(UiRoot& root, const UiServices& s, const std::string& text,
                                               std::function<void(bool yes)> done);

    void answer(bool yes);
    bool is_open() const { return !_answered; }
    Control* layer() const;

private:
    UiRoot* _root = nullptr;
    uint64_t _layer = 0;
    bool _answered = false;
    std::function<void(bool)> _done;
};
