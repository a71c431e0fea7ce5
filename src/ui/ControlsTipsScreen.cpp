#include "ui/ControlsTipsScreen.hpp"

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/Translations.hpp"
#include "engine/InputMap.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/ScrollBox.hpp"
#include "engine/VBox.hpp"
#include "services/Settings.hpp"
#include "services/TextArgs.hpp"
#include "sim/SimRules.hpp"
#include "ui/UiKit.hpp"

#include <fmt/format.h>

ControlsTipsScreen::ControlsTipsScreen(UiServices services, const Settings& settings, const InputMap* input,
                                       const GameContent& content)
    : MenuScreen(std::move(services)), _settings(settings), _input(input), _content(content)
{
    back_target = "";
}

void ControlsTipsScreen::focus_line(VBox& body, const std::string& text, const std::string& name)
{
    StyleBox look;
    look.fill = Color{0.08, 0.05, 0.04, 0.55};
    look.set_radius(6);
    look.margin = {6, 2, 6, 2};
    auto& panel = body.add<Panel>(look);
    panel.focus_enabled = true;
    panel.name = name;
    UiKit::label(panel, text, "neutral_4", true);
}

void ControlsTipsScreen::build()
{
    header("tips.title");
    ScrollBox& box = scroll_box();
    auto& body = box.add<VBox>(3);
    const bool touch = _s.touch || (_input && _input->last_device() == InputMap::Device::TOUCH);
    auto first = [](const std::vector<std::string>& events, bool pad)
    {
        for (const std::string& e : events)
            if (Settings::is_pad_input(e) == pad && e.rfind("axis:", 0) != 0)
                return InputMap::event_label(e);
        return std::string("-");
    };
    for (const std::string& action : _settings.shown_actions())
    {
        std::string name = _s.texts ? TextArgs::action(*_s.texts, _content, action) : action;
        std::vector<std::string> events = _settings.inputs(action);
        // Glyphs as text until the glyph pictures are painted: the key, then the pad button.
        std::string glyphs =
            touch ? _s.tr("tips.tap") : fmt::format("[{}] [{}]", first(events, false), first(events, true));
        focus_line(body, glyphs + "  " + name, "action_" + action);
    }
    auto& rules = UiKit::label(body, _s.tr("tips.rules"), "amber_2");
    rules.font_size = 13;
    std::string correct =
        fmt::format("{}", _content.t_int("hit", "correct_gain", SimRules::DEFAULT_CORRECT_GAIN));
    auto commuter = _content.guests.find(ContentIds::Guests::COMMUTER);
    std::string wrong =
        fmt::format("{}", commuter != _content.guests.end() ? commuter->second.wrong_gain : 0);
    for (int i = 1; i <= TIPS; ++i)
    {
        std::string text =
            _s.texts ? _s.texts->tr(fmt::format("tips.{}", i), {{"correct", correct}, {"wrong", wrong}})
                     : fmt::format("tips.{}", i);
        focus_line(body, "\u2022 " + text, fmt::format("tip{}", i));
    }
}
