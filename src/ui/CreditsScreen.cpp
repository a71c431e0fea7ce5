/*
 * Shows the credits and the licence notices as two tabs of one menu screen. build() registers a
 * filler for each tab, and both fillers put their labels into panels made by block(), which
 * numbers them from a shared counter. The notices are taken over at construction, and their order
 * matters: the first entry is treated as the platform in both tabs.
 */
#include "ui/CreditsScreen.hpp"

#include "content/Translations.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/VBox.hpp"
#include "ui/UiKit.hpp"

CreditsScreen::CreditsScreen(UiServices services, std::vector<LicenseNotes::Component> notices)
    : MenuScreen(std::move(services)), _notices(std::move(notices))
{
    back_target = "collection";
}

void CreditsScreen::build()
{
    // Panel names start again from block0 on each build. The counter is not reset between tabs, so
    // names keep counting up across fillers; the credits tab alone uses six.
    _blocks = 0;
    header("credits.title");
    tabs({{"credits.credits", [this](VBox& b) { credits_tab(b); }},
          {"credits.licenses", [this](VBox& b) { licenses_tab(b); }}});
}

// Returns the column inside the new panel, so labels added by the caller stack under the optional
// title.
VBox& CreditsScreen::block(VBox& body, const std::string& name)
{
    StyleBox look;
    look.fill = Color{0.08, 0.05, 0.04, 0.55};
    look.set_radius(8);
    look.margin = {8, 4, 8, 4};
    auto& panel = body.add<Panel>(look);
    panel.focus_enabled = true;
    panel.name = "block" + std::to_string(_blocks++);
    auto& col = panel.add<VBox>(2);
    if (!name.empty())
    {
        auto& title = UiKit::label(col, name, "amber_2");
        title.font_size = 13;
    }
    return col;
}

void CreditsScreen::credits_tab(VBox& body)
{
    for (const char* key :
         {"credits.game", "credits.producer", "credits.made_by", "credits.art_audio", "credits.thanks"})
        UiKit::label(block(body), _s.tr(key), "neutral_4", true);
    // With no notices at all the line still names a platform.
    std::string platform = _notices.empty() ? "SDL2" : _notices.front().name;
    UiKit::label(block(body),
                 _s.texts ? _s.texts->tr("credits.built_on", {{"platform", platform}}) : platform,
                 "neutral_4", true);
}

void CreditsScreen::licenses_tab(VBox& body)
{
    for (size_t i = 0; i < _notices.size(); ++i)
    {
        const LicenseNotes::Component& c = _notices[i];
        VBox& col = block(body, c.name);
        if (c.missing)
        {
            // Never silently: a build without its notices must show that it lacks them.
            UiKit::label(col, "licence file missing from this build", "coral_3", true);
            // A missing component shows its title and this warning only; its parts are not read.
            continue;
        }
        if (i == 0)
        {
            // The platform's own licence in full, then the parts it is built from.
            std::string first = c.parts.front().license;
            // Keeps the first word as the key for the full text: "Zlib AND MIT" gives "Zlib".
            // Without a space find returns npos and the whole string stays.
            first = first.substr(0, first.find(' '));
            if (const std::string* text = c.text_of(first))
            {
                auto& l = UiKit::label(col, *text, "neutral_4", true);
                l.font_size = 10;
            }
        }
        // Holders come before the licence of their part; a part with no holders shows the licence
        // line alone.
        for (const LicenseNotes::Part& part : c.parts)
        {
            for (const std::string& holder : part.holders)
            {
                auto& l = UiKit::label(
                    col, _s.texts ? _s.texts->tr("credits.rights", {{"holder", holder}}) : holder,
                    "neutral_3", true);
                l.font_size = 10;
            }
            auto& l = UiKit::label(col, part.license, "neutral_4", true);
            l.font_size = 10;
        }
    }
}
