/*
 * Lists the actions the settings show, each with the glyphs of its bound inputs, followed by a
 * heading and a run of rule tips, all in one scroll box. build() notes the device it drew for;
 * update() compares that with the device now in use and asks for a rebuild when they differ. Names
 * and tip texts come from the translations, the numbers quoted in the tips from the game content.
 */
#include "ui/ControlsTipsScreen.hpp"

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/Translations.hpp"
#include "engine/HBox.hpp"
#include "engine/InputMap.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/RichText.hpp"
#include "engine/ScrollBox.hpp"
#include "engine/VBox.hpp"
#include "services/Settings.hpp"
#include "services/TextArgs.hpp"
#include "sim/SimRules.hpp"
#include "ui/InputGlyphs.hpp"
#include "ui/UiKit.hpp"

#include <fmt/format.h>

// The settings and content are kept by reference and the input map by pointer, so all three must
// outlive the screen. The input map may be null.
ControlsTipsScreen::ControlsTipsScreen(UiServices services, const Settings& settings, const InputMap* input,
                                       const GameContent& content)
    : MenuScreen(std::move(services)), _settings(settings), _input(input), _content(content)
{
    back_target = "";
}

// Adds an empty line to the body and returns its panel for the caller to fill.
Panel& ControlsTipsScreen::focus_line(VBox& body, const std::string& name)
{
    StyleBox look;
    look.fill = Color{0.08, 0.05, 0.04, 0.55};
    look.set_radius(6);
    look.margin = {6, 2, 6, 2};
    auto& panel = body.add<Panel>(look);
    panel.focus_enabled = true;
    panel.name = name;
    return panel;
}

InputMap::Device ControlsTipsScreen::device() const
{
    if (_input)
        return _input->last_device();
    // With no input map the touch flag decides, so this path never reports a pad.
    return _s.touch ? InputMap::Device::TOUCH : InputMap::Device::KEYBOARD;
}

void ControlsTipsScreen::update(double)
{
    // Another device touched while the list is open: its glyphs now.
    if (device() != _shown_device)
        rebuild();
}

void ControlsTipsScreen::build()
{
    header("tips.title");
    ScrollBox& box = scroll_box();
    auto& body = box.add<VBox>(3);
    // Noted on every build: with a stale value here, update() would find a difference on each call
    // and keep rebuilding.
    _shown_device = device();
    const bool touch = _shown_device == InputMap::Device::TOUCH;
    for (const std::string& action : _settings.shown_actions())
    {
        std::string name = _s.texts ? TextArgs::action(*_s.texts, _content, action) : action;
        std::vector<std::string> events = _settings.inputs(action);
        // The tap alone on a touch screen; else the key and the pad button side by side.
        std::string glyphs = touch
                                 ? InputGlyphs::bbcode(_s.pictures, events, InputMap::Device::TOUCH)
                                 : InputGlyphs::bbcode(_s.pictures, events, InputMap::Device::KEYBOARD) +
                                       " " + InputGlyphs::bbcode(_s.pictures, events, InputMap::Device::PAD);
        // The glyphs in a column of their own, so the names line up.
        auto& row = focus_line(body, "action_" + action).add<HBox>(8);
        auto& cell = row.add<RichText>(glyphs);
        cell.min_size = {GLYPH_COLUMN, 0};
        UiKit::label(row, name, "neutral_4");
    }
    auto& rules = UiKit::label(body, _s.tr("tips.rules"), "amber_2");
    rules.font_size = 13;
    std::string correct =
        fmt::format("{}", _content.t_int("hit", "correct_gain", SimRules::DEFAULT_CORRECT_GAIN));
    auto commuter = _content.guests.find(ContentIds::Guests::COMMUTER);
    // The wrong gain quoted is the commuter's own, or 0 when the content has no such guest.
    std::string wrong =
        fmt::format("{}", commuter != _content.guests.end() ? commuter->second.wrong_gain : 0);
    // Keys count from one, so TIPS = 8 reads tips.1 to tips.8. Each tip is given both numbers.
    for (int i = 1; i <= TIPS; ++i)
    {
        std::string text =
            _s.texts ? _s.texts->tr(fmt::format("tips.{}", i), {{"correct", correct}, {"wrong", wrong}})
                     : fmt::format("tips.{}", i);
        UiKit::label(focus_line(body, fmt::format("tip{}", i)), "\u2022 " + text, "neutral_4", true);
    }
}
