#pragma once

#include "content/Json.hpp"
#include "engine/Control.hpp"
#include "ui/UiServices.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Button;
class ConfirmDialog;
class HBox;
class ScrollBox;
class VBox;

// The base of the menu screens: builds its whole content in `build`, rebuilds from scratch after
// any change and after a language change while keeping the focus on the same place, goes back on
// cancel, and offers a header, tabs, a scroll box, list strips and yes/no questions. State that
// must survive a rebuild lives in fields of the screen, never in its controls.
class MenuScreen : public Control
{
public:
    using Navigate = std::function<void(const std::string& screen, const Json& args)>;
    using TabBuilder = std::function<void(VBox& body)>;

    explicit MenuScreen(UiServices services);
    ~MenuScreen() override;

    virtual void build() {}
    void rebuild();
    virtual void back();
    std::vector<Control*> focusables();

    // `extra` adds its buttons to the title row just before the back button.
    HBox& header(const std::string& title_key, const std::function<void(HBox& row)>& extra = {});
    void tabs(const std::vector<std::pair<std::string, TabBuilder>>& entries);
    ScrollBox& scroll_box();
    // A list strip: `picture` (a guest, a room) at its left, then the icon, then the label, with
    // `second` as a dimmed line under it.
    HBox& line(Control& parent, const std::string& text, const std::string& color = "neutral_4",
               const std::string& icon_file = "", std::unique_ptr<Control> picture = nullptr,
               const std::string& second = "");
    // A strip with no button of its own takes the focus itself, with a gold ring, so that keys
    // and pads can walk (and scroll) the whole list.
    static void focus_strip(HBox& row);
    static constexpr double STRIP_RING = 2.0;
    void confirm(const std::string& text, std::function<void()> on_yes);

    bool action(Action a) override;

    Json args = Json::object();
    std::string back_target = "main_menu";
    Navigate navigate;
    VBox* col = nullptr;
    int current_tab = 0;
    Control* initial_focus = nullptr;
    const UiServices& services() const { return _s; }
    bool dialog_open() const;
    // Rises with every rebuild; the after-frame step of an older rebuild sees it and stops.
    uint64_t generation() const { return _generation; }

protected:
    void entered() override;
    void leaving() override;

    UiServices _s;

private:
    void finish_rebuild(int remembered);
    void link_tabs();

    std::shared_ptr<ConfirmDialog> _dialog;
    HBox* _tab_row = nullptr;
    VBox* _tab_body = nullptr;
    Button* _back_button = nullptr;
    uint64_t _generation = 0;
    int _language_listener = 0;
    int _remembered = -1;
    bool _pending = false;
    bool _built = false;
};
