/*
 * Shows the toolkit's controls on one tab and a numbered list on another. The values of the
 * slider, switch and text field live in the screen's members: each build fills the controls from
 * them and each callback writes back. That is why rebuild() can throw the controls away without
 * losing what was set. The confirmed reset goes the other way, changing members first and then
 * rebuilding to show them.
 */
#include "ui/UiSampleScreen.hpp"

#include "content/Palette.hpp"
#include "content/Translations.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/LineEdit.hpp"
#include "engine/RichText.hpp"
#include "engine/Slider.hpp"
#include "engine/Switch.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "ui/UiKit.hpp"

UiSampleScreen::UiSampleScreen(UiServices services) : MenuScreen(std::move(services))
{
    back_target = "";
}

// Each tab's content is a function that fills the body it is given. These functions and the
// control callbacks capture `this`, so they must not outlive the screen.
void UiSampleScreen::build()
{
    header("sample.title");
    tabs({{"sample.tab_controls",
           [this](VBox& body)
           {
               auto& top = body.add<HBox>(10);
               VBox& card = UiKit::panel(top);
               // The panel is the column's parent. The width is at least 220, while a height of 0
               // sets no minimum and leaves it to the content.
               card.parent()->min_size = {220, 0};
               UiKit::ink(card, _s.tr("sample.card"), UiKit::INK, 14, false);
               UiKit::ink(card, _s.tr("sample.body"), UiKit::INK_SOFT, 12, true);
               auto& side = top.add<VBox>(6);
               // The side column takes the width left over by the card.
               side.expand_h = true;
               auto& chips = side.add<HBox>(6);
               UiKit::chip(chips, _s, "3", "life_full", "coral_3");
               UiKit::chip(chips, _s, "1,250", "tip", "amber_2");
               auto& rich = side.add<RichText>(_s.tr("sample.rich"));
               rich.name = "rich";
               rich.color = Palette::color("neutral_4");
               auto& vol_row = side.add<HBox>(8);
               auto& vol_label = UiKit::label(vol_row, _s.tr("sample.volume"));
               vol_label.v_align = Align::CENTER;
               auto& slider = vol_row.add<Slider>(0.0, 1.0, 0.1);
               slider.name = "volume";
               // The stored value goes in before the callback is attached, so filling the slider
               // cannot write to `volume`.
               slider.set_value(volume);
               slider.expand_h = true;
               slider.on_changed = [this](double v) { volume = v; };
               auto& sw = side.add<Switch>(_s.tr("sample.music"), music);
               sw.name = "music";
               sw.on_toggled = [this](bool on) { music = on; };
               auto& name_row = side.add<HBox>(8);
               auto& name_label = UiKit::label(name_row, _s.tr("sample.name"));
               name_label.v_align = Align::CENTER;
               auto& edit = name_row.add<LineEdit>(name, _s.tr("sample.name_hint"));
               edit.name = "name";
               edit.expand_h = true;
               // Like the slider and the switch, this only stores the value. A rebuild here would
               // replace the field while it is being typed in.
               edit.on_changed = [this](const std::string& t) { name = t; };
               auto& buttons = UiKit::row(body, 10);
               auto& ask = UiKit::primary(buttons, _s.tr("sample.confirm"),
                                          [this]
                                          {
                                              // Nothing is reset until the question is answered
                                              // with yes. From a volume of 0.2 with music off, it
                                              // then sets 0.7 and on, and raises `resets` by one;
                                              // `name` keeps what was typed.
                                              confirm(_s.tr("sample.confirm"),
                                                      [this]
                                                      {
                                                          ++resets;
                                                          volume = 0.7;
                                                          music = true;
                                                          // The controls hold their own copies of the values,
                                                          // so the new ones show only after a rebuild.
                                                          rebuild();
                                                      });
                                          });
               ask.name = "confirm";
               ask.tooltip = _s.tr("sample.tip");
               // Takes an empty action because it is there to show the disabled look.
               auto& off = UiKit::button(buttons, _s.tr("ui.off"), {});
               off.name = "disabled";
               off.disabled = true;
               // Without translations the list is empty and no language buttons are made.
               for (const std::string& lang : _s.texts ? _s.texts->languages() : std::vector<std::string>{})
               {
                   // The language code is captured by copy, since the loop variable is gone by the
                   // time the button is pressed.
                   auto& b = UiKit::button(buttons, _s.tr("language." + lang),
                                           [this, lang]
                                           {
                                               if (_s.texts)
                                                   _s.texts->set_language(lang);
                                           });
                   b.name = "lang_" + lang;
                   // Marks the button of the language in use at the time of this build.
                   UiKit::select(b, _s.texts && _s.texts->language() == lang);
               }
               // The name lands on the button, not on the column that holds it and its caption.
               UiKit::icon_tile(buttons, _s, "tip", _s.tr("sample.tile"), {}).name = "tile";
               // Set again on each build of this tab, because the earlier button is gone after a
               // rebuild.
               initial_focus = &ask;
           }},
          {"sample.tab_texts", [this](VBox& body)
           {
               for (int i = 1; i <= 12; ++i)
               {
                   // The count starts at 1 for both the shown text and the button names, which run
                   // from item1 to item12. The row is made even without translations, with an
                   // empty label.
                   auto& row =
                       line(body, _s.texts ? _s.texts->tr("sample.item", {{"n", std::to_string(i)}}) : "");
                   auto& b = UiKit::button(row, _s.tr("ui.ok"), {});
                   b.name = "item" + std::to_string(i);
               }
           }}});
}
