#include "ui/MenuPlace.hpp"

#include "engine/UiRoot.hpp"
#include "ui/MenuScreen.hpp"
#include "ui/ScreenHost.hpp"

MenuPlace::MenuPlace(UiRoot& ui, ScreenHost& host, std::unique_ptr<MenuScreen> menu) : UiScreen(ui)
{
    menu->navigate = [&host](const std::string& screen, const Json& args) { host.navigate(screen, args); };
    _menu = menu.get();
    _top = &ui.base().add_child(std::move(menu));
}

MenuPlace::~MenuPlace()
{
    // Taken out of the interface now, freed once the frame's handlers are done with it.
    _top->queue_free();
}

bool MenuPlace::ask_quit()
{
    return quit_question && quit_question();
}
