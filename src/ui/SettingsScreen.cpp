/*
 * Lets the player change settings in tabs and writes each change to Settings at once. Switches and
 * choices then rebuild the screen, so what is drawn comes from the stored values and not from the
 * widgets; volume sliders instead update their own number in place. Rebinding has a state of its
 * own: start_capture hooks the input map, captured judges each event, and end_capture, also called
 * by the time limit in update, lets go of the hook. Callbacks that may fire late look up their
 * target by id and do nothing when it is gone.
 */
#include "ui/SettingsScreen.hpp"

#include "content/GameContent.hpp"
#include "content/Palette.hpp"
#include "content/Translations.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/InputMap.hpp"
#include "engine/Label.hpp"
#include "engine/PictureSource.hpp"
#include "engine/Slider.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "services/SaveSystem.hpp"
#include "services/Settings.hpp"
#include "services/TextArgs.hpp"
#include "ui/InputGlyphs.hpp"
#include "ui/UiKit.hpp"
#include "view/Layout.hpp"

#include <algorithm>

namespace
{
// Fixed widths keep the controls of different rows in line. The headings of the controls tab use
// both, so that they stand above the binding buttons.
constexpr double LABEL_W = 230.0;
constexpr double BINDING_W = 128.0;
} // namespace

// The input map and the save may be null. Without the first no capture starts, and without the
// second the data tab stays empty.
SettingsScreen::SettingsScreen(UiServices services, Settings& settings, InputMap* input,
                               const GameContent& content, SaveSystem* save)
    : MenuScreen(std::move(services)), _settings(settings), _input(input), _content(content), _save(save)
{
}

// The hook is cleared only during this screen's own capture; at other times it may belong to
// someone else.
SettingsScreen::~SettingsScreen()
{
    // The input map must never call into a screen that is gone.
    if (_input && capturing())
        _input->capture = nullptr;
}

// With in_game set the screen lies over a paused level: it has no place to go back to, and the
// data tab is left out so the profile is not reset in the middle of a level.
void SettingsScreen::build()
{
    if (args.value("in_game", false))
        back_target = "";
    header("settings.title");
    std::vector<std::pair<std::string, TabBuilder>> entries = {
        {"settings.audio", [this](VBox& b) { audio_tab(b); }},
    };
    // The list grows step by step because two tabs depend on where the screen runs. The main menu
    // on a desktop gets seven tabs, an overlay on Android five.
    if (!_settings.facts().android)
        entries.push_back({"settings.display", [this](VBox& b) { display_tab(b); }});
    entries.push_back({"settings.controls", [this](VBox& b) { controls_tab(b); }});
    entries.push_back({"settings.gameplay", [this](VBox& b) { gameplay_tab(b); }});
    entries.push_back({"settings.accessibility", [this](VBox& b) { accessibility_tab(b); }});
    entries.push_back({"settings.language", [this](VBox& b) { language_tab(b); }});
    if (!args.value("in_game", false))
        entries.push_back({"settings.data", [this](VBox& b) { data_tab(b); }});
    tabs(entries);
}

// Hands back the row so that the caller can add its controls after the label. An empty label still
// takes its full width, which the heading row of the controls tab needs.
HBox& SettingsScreen::row(VBox& body, const std::string& label)
{
    auto& r = body.add<HBox>(8);
    auto& l = UiKit::label(r, label, "neutral_4", true);
    l.min_size = {LABEL_W, 0};
    l.v_align = Align::CENTER;
    return r;
}

// The press stores the opposite of the value read while building, and the rebuild then makes a new
// button with the new value. Without the rebuild a second press would store the same value again.
void SettingsScreen::switch_row(VBox& body, const std::string& section, const std::string& key)
{
    HBox& r = row(body, _s.tr("settings." + section + "." + key));
    bool on = _settings.get_bool(section, key);
    auto& b = UiKit::button(r, _s.tr(on ? "ui.on" : "ui.off"),
                            [this, section, key, on]
                            {
                                _settings.set_bool(section, key, !on);
                                rebuild();
                            });
    // The name comes from the key and not from the shown text, so it stays the same in every
    // language.
    b.name = "sw_" + key;
    b.min_size = {70, 0};
}

// Makes one button for each value Settings allows, so a new value needs no change here, only a
// text under the prefix followed by the value.
void SettingsScreen::choice_row(VBox& body, const std::string& section, const std::string& key,
                                const std::string& prefix)
{
    HBox& r = row(body, _s.tr("settings." + section + "." + key));
    // The language has its own getter because its stored choice can be empty. The empty value gets
    // no button below, so comparing with it would leave no language marked.
    const std::string current = key == "language" ? _settings.language() : _settings.choice(section, key);
    for (const std::string& value : _settings.choices(section, key))
    {
        // The empty language ("follow the system") is what a player gets by not choosing.
        if (value.empty())
            continue;
        auto& b = UiKit::button(r, _s.tr(prefix + value),
                                [this, section, key, value]
                                {
                                    _settings.set_value(section, key, value);
                                    rebuild();
                                });
        b.name = key + "_" + value;
        UiKit::select(b, value == current);
    }
}

void SettingsScreen::hint(VBox& body, const std::string& key, const std::string& color)
{
    auto& l = UiKit::label(body, _s.tr(key), color, true);
    l.font_size = 10;
}

// Unlike the switches, a slider stores its value without a rebuild, which would replace the very
// slider the player is dragging. Only the number beside it is changed.
void SettingsScreen::audio_tab(VBox& body)
{
    for (const Settings::Bus& bus : Settings::buses())
    {
        HBox& r = row(body, _s.tr(std::string("settings.audio.") + bus.key));
        auto& slider = r.add<Slider>(0.0, 100.0, 5.0);
        slider.name = std::string("vol_") + bus.key;
        // Set before on_changed is attached, so filling in the stored volume cannot be taken for a
        // change by the player.
        slider.set_value(_settings.volume(bus.key));
        slider.expand_h = true;
        slider.v_align = Align::CENTER;
        auto& number = UiKit::label(r, std::to_string(_settings.volume(bus.key)));
        number.min_size = {36, 0};
        number.v_align = Align::CENTER;
        // The handler keeps the label's id instead of its address. Once the label is gone the
        // lookup gives null and only the text is skipped; the volume has been stored by then.
        uint64_t number_id = number.id();
        slider.on_changed = [this, key = std::string(bus.key), number_id](double v)
        {
            // Adding a half before the cut rounds to the nearest whole number, which is right
            // because the slider does not go below zero: 54.6 becomes 55.1 and then 55.
            int whole = static_cast<int>(v + 0.5);
            _settings.set_value("audio", key, std::to_string(whole));
            if (UiRoot* r = root())
                if (auto* l = dynamic_cast<Label*>(r->resolve(number_id)))
                    l->set_text(std::to_string(whole));
        };
    }
}

void SettingsScreen::display_tab(VBox& body)
{
    for (const char* key : {"fullscreen", "vsync", "pause_unfocused"})
        switch_row(body, "display", key);
}

// The prompt replaces the binding only in the one cell being captured, so action and slot both
// have to match. Every other cell shows the first fitting input, or a dash when there is none.
std::string SettingsScreen::binding_text(const std::string& action, Slot slot) const
{
    if (capturing() && _capture_action == action && _capture_slot == slot)
        return _s.tr(slot == Slot::KEYBOARD ? "settings.press_key" : "settings.press_button");
    // rfind from position 0 can match only at the start, so entries beginning with axis: are
    // passed over. For an action with a key first and a pad button second, the pad cell skips the
    // key and returns the button's text.
    for (const std::string& event : _settings.inputs(action))
        if (Settings::is_pad_input(event) == (slot == Slot::PAD) && event.rfind("axis:", 0) != 0)
            return InputGlyphs::input_text(_s.texts, event);
    return "-";
}

// Draws the whole capture from _capture_action, _capture_slot and _conflict. Starting or ending a
// capture therefore only changes these fields and rebuilds.
void SettingsScreen::controls_tab(VBox& body)
{
    hint(body, "settings.rebind_hint", "neutral_4");
    HBox& heads = row(body, "");
    for (const char* key : {"settings.keyboard", "settings.pad"})
    {
        auto& h = UiKit::label(heads, _s.tr(key), "neutral_3");
        h.min_size = {BINDING_W, 0};
        h.font_size = 10;
    }
    for (const std::string& action : _settings.shown_actions())
    {
        std::string text = _s.texts ? TextArgs::action(*_s.texts, _content, action) : action;
        HBox& r = row(body, text);
        // The order has to match the two headings above, which stand over the columns by position
        // alone.
        for (Slot slot : {Slot::KEYBOARD, Slot::PAD})
        {
            auto& b = UiKit::button(r, binding_text(action, slot),
                                    [this, action, slot] { start_capture(action, slot); });
            b.name = (slot == Slot::KEYBOARD ? "key_" : "pad_") + action;
            b.min_size = {BINDING_W, 0};
            // The glyph the prompts show for this binding, beside its name; none while capturing.
            if (_s.pictures && !(capturing() && _capture_action == action && _capture_slot == slot))
            {
                const std::vector<std::string> inputs = _settings.inputs(action);
                // This test counts axis: entries, which binding_text leaves out, so a cell can
                // carry a glyph beside a dash.
                const bool bound = std::any_of(inputs.begin(), inputs.end(),
                                               [slot](const std::string& e)
                                               { return Settings::is_pad_input(e) == (slot == Slot::PAD); });
                if (bound)
                {
                    b.icon = _s.pictures->picture(InputGlyphs::path_for_inputs(
                        inputs, slot == Slot::PAD ? InputMap::Device::PAD : InputMap::Device::KEYBOARD));
                    b.icon_beside_text = true;
                }
            }
            // The rebuild that starts a capture makes new buttons, so the waiting one is named as
            // the first focus; otherwise the focus would not be tied to it.
            if (capturing() && _capture_action == action && _capture_slot == slot)
                initial_focus = &b;
        }
    }
    // Holds the action reported by the last rebind. The note stays through other rebuilds until a
    // new capture starts or the bindings are reset.
    if (!_conflict.empty())
    {
        std::string other = _s.texts ? TextArgs::action(*_s.texts, _content, _conflict) : _conflict;
        auto& l =
            UiKit::label(body, _s.texts ? _s.texts->tr("settings.conflict", {{"action", other}}) : _conflict,
                         "coral_3", true);
        l.name = "conflict";
    }
    auto& reset = UiKit::button(body, _s.tr("settings.reset_bindings"),
                                [this]
                                {
                                    confirm(_s.tr("settings.reset_bindings_confirm"),
                                            [this]
                                            {
                                                // The conflict speaks of the bindings just replaced,
                                                // so it is cleared before the rebuild would draw it
                                                // again.
                                                _settings.reset_bindings();
                                                _conflict.clear();
                                                rebuild();
                                            });
                                });
    reset.name = "reset_bindings";
    reset.h_align = Align::BEGIN;

    auto& touch = UiKit::label(body, _s.tr("settings.touch"), "amber_2");
    touch.font_size = 13;
    switch_row(body, "controls", "left_handed");
    choice_row(body, "controls", "button_size");
    // The note only informs and leaves the choice as it is. It needs both large buttons and a side
    // column below the content's minimum, 128 unless the content gives another number.
    if (_settings.choice("controls", "button_size") == "large" &&
        column_width() < _content.t_num("touch", "large_min_column", 128.0))
        hint(body, "settings.controls.large_note", "coral_3");
    switch_row(body, "controls", "haptics");
}

double SettingsScreen::column_width() const
{
    // The playfield keeps its 640 logical pixels in the middle; the rest of the width, less the
    // safe area, is shared by the two columns beside it.
    const UiRoot* r = root();
    // Without a root the playfield's own width is used, which leaves nothing for the columns and
    // gives 0. Likewise the insets stay zero when no function supplies them.
    double width = r ? r->logical_size().x : Layout::PLAYFIELD_W;
    double insets[4] = {0, 0, 0, 0};
    if (_s.safe_insets)
        _s.safe_insets(insets);
    // Both columns get the same width, so the larger side inset is taken from each. A width of 960
    // leaves 320, or 160 a side, and insets of 40 and 0 bring that to 120. A window narrower than
    // the playfield gives 0 instead of a negative width.
    return std::max(0.0, (width - Layout::PLAYFIELD_W) / 2.0 - std::max(insets[0], insets[2]));
}

void SettingsScreen::gameplay_tab(VBox& body)
{
    choice_row(body, "gameplay", "difficulty", "settings.difficulty.");
}

void SettingsScreen::accessibility_tab(VBox& body)
{
    choice_row(body, "accessibility", "screen_shake");
    for (const char* key : {"reduce_flashing", "high_contrast", "auto_catch", "always_show_orders"})
    {
        // Where the facts say auto catch is always on, the switch would have nothing to decide, so
        // it is left out together with its hint. Wrapping the key in a string compares the text
        // and not the pointers.
        if (std::string(key) == "auto_catch" && _settings.facts().auto_catch_always)
            continue;
        switch_row(body, "accessibility", key);
        hint(body, std::string("settings.accessibility.") + key + ".hint");
    }
    choice_row(body, "accessibility", "game_speed", "settings.game_speed.");
    hint(body, "settings.accessibility.game_speed.hint");
}

void SettingsScreen::language_tab(VBox& body)
{
    choice_row(body, "general", "language", "settings.language.");
}

// Each button here asks through confirm before it acts. Everything works on the save, so without
// one the tab stays empty, and the callbacks below can use _save without testing it again.
void SettingsScreen::data_tab(VBox& body)
{
    if (!_save)
        return;
    auto& tutorial = UiKit::button(body, _s.tr("settings.replay_tutorial"),
                                   [this]
                                   {
                                       confirm(_s.tr("settings.replay_tutorial_confirm"),
                                               [this]
                                               {
                                                   // The two calls belong together: the first changes
                                                   // the profile held in memory, the second saves it.
                                                   _save->profile().tutorial_done = false;
                                                   _save->save_profile();
                                               });
                                   });
    tutorial.name = "replay_tutorial";
    tutorial.h_align = Align::BEGIN;
    auto& reset = UiKit::button(
        body, _s.tr("settings.reset_profile"),
        [this]
        {
            // Two yes answers: the profile is a player's whole history.
            confirm(_s.tr("settings.reset_profile_confirm"),
                    [this]
                    {
                        UiRoot* r = root();
                        uint64_t self = id();
                        // This runs inside the answer to the first question, so the second is put
                        // off until the frame is over instead of being opened from within it.
                        r->after_frame(
                            [r, self]
                            {
                                // The screen may have closed in the meantime, so it is looked up
                                // by its id. If it is gone the second question is never asked and
                                // the profile stays as it was.
                                auto* screen = dynamic_cast<SettingsScreen*>(r->resolve(self));
                                if (!screen)
                                    return;
                                screen->confirm(screen->_s.tr("settings.reset_profile_confirm2"),
                                                [screen]
                                                {
                                                    screen->_save->reset_profile();
                                                    screen->rebuild();
                                                });
                            });
                    });
        });
    reset.name = "reset_profile";
    reset.h_align = Align::BEGIN;
    // The function arrives from ScreenTable::make_menu after construction. When it is empty the
    // tab ends here, without the developer section.
    if (!reset_achievements)
        return;
    auto& dev = UiKit::label(body, _s.tr("settings.developer"), "amber_2");
    dev.font_size = 13;
    auto& clear = UiKit::button(body, _s.tr("settings.dev_reset_achievements"),
                                [this]
                                {
                                    confirm(_s.tr("settings.dev_reset_achievements"),
                                            [this]
                                            {
                                                reset_achievements();
                                                rebuild();
                                            });
                                });
    clear.name = "dev_reset_achievements";
    clear.h_align = Align::BEGIN;
}

// Opens a capture for one action in one slot. Calling it during another capture replaces the
// action, the slot and the hook and starts the time again, so there is one capture at most.
void SettingsScreen::start_capture(const std::string& action, Slot slot)
{
    if (!_input)
        return;
    _capture_action = action;
    _capture_slot = slot;
    _capture_left_s = _content.t_num("menu", "rebind_timeout_s", 5.0);
    _conflict.clear();
    uint64_t self = id();
    UiRoot* r = root();
    // The hook finds the screen by id on each event, and a screen that is gone answers false.
    // Otherwise the answer is that of captured: true when the capture took the event.
    _input->capture = [r, self](const std::string& event)
    {
        auto* screen = r ? dynamic_cast<SettingsScreen*>(r->resolve(self)) : nullptr;
        return screen && screen->captured(event);
    };
    // Comes last, because the prompt, the missing glyph and the focus are all drawn from the
    // fields set above.
    rebuild();
}

// The order of the tests matters. Escape comes before the slot is compared, so it also ends a pad
// capture, where it would otherwise be turned down as input from the wrong device. It follows that
// Escape cannot be bound here.
bool SettingsScreen::captured(const std::string& event)
{
    if (!capturing())
        return false;
    // Escape always cancels, so a player can back out of a capture from the keyboard.
    if (event == InputMap::key_event("Escape"))
    {
        end_capture();
        return true;
    }
    const bool pad = Settings::is_pad_input(event);
    // Input from the other device is not taken and the capture goes on. A key other than Escape
    // pressed while a pad button is awaited returns false and changes no binding.
    if (pad != (_capture_slot == Slot::PAD))
        return false;
    // A modifier is taken but not bound, and the capture stays open for the next key. The time
    // limit keeps running meanwhile.
    if (InputMap::is_modifier(event))
        return true;
    // Has to come before end_capture, which clears _capture_action and rebuilds. That rebuild then
    // shows both the new binding and any conflict.
    _conflict = _settings.rebind(_capture_action, event);
    end_capture();
    return true;
}

// The one way out for a binding made, a cancel and a time-out; the last two leave the bindings
// alone. The action is cleared before the rebuild, or the tab would draw the prompt once more.
void SettingsScreen::end_capture()
{
    _capture_action.clear();
    if (_input)
        _input->capture = nullptr;
    rebuild();
}

// The time runs only during a capture. With the default of 5 seconds and steps of half a second,
// the tenth call brings it to zero and ends the capture without a change.
void SettingsScreen::update(double dt_s)
{
    if (!capturing())
        return;
    _capture_left_s -= dt_s;
    if (_capture_left_s <= 0.0)
        end_capture();
}
