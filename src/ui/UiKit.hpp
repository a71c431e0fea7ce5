#pragma once

#include "content/Color.hpp"
#include "engine/Control.hpp"
#include "engine/UiRoot.hpp"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Button;
class HBox;
class Label;
class PictureRect;
class VBox;
struct UiServices;

// The factory every screen outside a level is built from: the standard screen frame and the
// standard widgets (titles, labels, buttons, rows, panels, chips, icons, round tiles) in the common
// theme, the focus helpers, and the named colours screens share. Each maker adds to `parent` and
// returns what it made.
class UiKit
{
public:
    static constexpr Color WOOD{0.13, 0.08, 0.06, 1};
    static constexpr double WOOD_VEIL = 0.84;
    static constexpr Color GOLD{0.96, 0.75, 0.23, 1};
    static constexpr Color CREAM{1.0, 0.97, 0.9, 1};
    static constexpr Color INK{0.23, 0.13, 0.09, 1};
    static constexpr Color INK_SOFT{0.42, 0.29, 0.2, 1};
    static constexpr Color CARD_FILL{0.95, 0.89, 0.78, 1};
    static const std::map<std::string, Color>& rarity_ink();
    static const std::map<std::string, Color>& set_ink();
    static constexpr std::array<const char*, 5> ROMAN{"", "I", "II", "III", "IV"};
    // Pictures are named through the asset table's helpers, so the data check knows them.
    static constexpr const char* BACKGROUND_BAR = "ferry_bar";
    static constexpr double MARGIN = 12.0;

    // The standard frame: background picture covering the window, the wood veil, a margin of 12
    // plus the safe area, and the content column (6 between children), which is returned.
    static VBox& screen(Control& root, const UiServices& s);
    static std::array<double, 4> safe_insets(const Control& node, const UiServices& s);

    static Label& title(Control& parent, const std::string& text, int size = 24);
    static Label& label(Control& parent, const std::string& text, const std::string& color = "neutral_4",
                        bool wrap = false);
    static Label& ink(Control& parent, const std::string& text, Color color = INK, int size = 12,
                      bool wrap = true);

    static Button& button(Control& parent, const std::string& text, std::function<void()> action);
    static Button& primary(Control& parent, const std::string& text, std::function<void()> action,
                           Vec2 min_size = {150, 40});
    static Button& icon_tile(Control& parent, const UiServices& s, const std::string& glyph,
                             const std::string& text, std::function<void()> action, double tile = 34);
    // A column laid inside a button, `margin` from its edges, that lets the button take the presses.
    static VBox& button_column(Button& button, double margin_x, double margin_y, double separation);
    static void select(Button& button, bool on);
    static void round_tile(Button& button);

    static HBox& row(Control& parent, double separation = 8);
    static VBox& panel(Control& parent);
    static HBox& chip(Control& parent, const UiServices& s, const std::string& text,
                      const std::string& icon_file = "", const std::string& color = "neutral_4");
    static PictureRect& icon(Control& parent, const UiServices& s, const std::string& file, double size = 32);

    // A closed ring: left/previous to the one before, right/next to the one after, up and down
    // stay put.
    static void trap_focus(const std::vector<Button*>& buttons);
    static bool focus_first(Control& root, const UiServices& s);
    // How a screen's first focus is set: without its ring when the player last touched the screen.
    static UiRoot::FocusCause first_focus_cause(const UiServices& s);
};
