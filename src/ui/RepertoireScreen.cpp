/*
 * Builds the reputation shop: a balance line and two tabs, one listing talents by branch, the
 * other the cards, packs and cosmetics. Both tabs ask Repertoire for an item's status and send
 * what isn't owned to buy_button(), which asks for confirmation before buy() runs. Nothing on
 * screen is updated in place: a change goes into the profile, the profile is saved, and rebuild()
 * draws everything from it again. Controls are named after the item's id, which is how the
 * purchase handler finds its button.
 */
#include "ui/RepertoireScreen.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/VBox.hpp"
#include "run/Repertoire.hpp"
#include "services/CardTexts.hpp"
#include "services/SaveSystem.hpp"
#include "ui/UiKit.hpp"

#include <algorithm>

namespace
{
constexpr const char* DASH = " \u2014 ";
}

RepertoireScreen::RepertoireScreen(UiServices services, Parts parts)
    : MenuScreen(std::move(services)), _p(std::move(parts))
{
}

// Falls back to one shared empty table, so callers can hold a reference whether or not texts were
// supplied.
const Translations& RepertoireScreen::texts() const
{
    static const Translations none;
    return _s.texts ? *_s.texts : none;
}

std::string RepertoireScreen::fill(const std::string& key, const TextArgs::Args& args) const
{
    return TextArgs::fill_text(texts().tr(key), args);
}

// A linear search of the result keeps first-seen order, which a set would lose: talents of
// branches a, b, a, c give a, b, c.
std::vector<std::string> RepertoireScreen::branches(const GameContent& content)
{
    std::vector<std::string> out;
    for (const std::string& id : content.talent_ids)
    {
        std::string branch = JsonRead::opt_string(GameContent::record(content.talents, id), "branch");
        if (std::find(out.begin(), out.end(), branch) == out.end())
            out.push_back(branch);
    }
    return out;
}

// Both ends are checked before the cast, since a negative tier would turn into a huge index.
// Anything outside the table goes to TextArgs::roman instead.
std::string RepertoireScreen::tier_numeral(int tier)
{
    if (tier >= 0 && tier < static_cast<int>(UiKit::ROMAN.size()))
        return UiKit::ROMAN[static_cast<size_t>(tier)];
    return TextArgs::roman(tier);
}

void RepertoireScreen::build()
{
    header("menu.repertoire");
    // The number is read once, while building, so a purchase shows in the balance only after a
    // rebuild.
    auto& balance =
        UiKit::label(*col,
                     fill("repertoire.balance",
                          {{"rep", TextArgs::num(_p.saves.profile().reputation, texts().language())}}),
                     "amber_3");
    balance.name = "balance";
    balance.align = Label::TextAlign::CENTER;
    tabs({{"repertoire.talents", [this](VBox& b) { talents(b); }},
          {"repertoire.unlocks", [this](VBox& b) { unlocks(b); }}});
}

// Walks the whole talent list once per branch, so rows are grouped by branch and keep catalogue
// order inside it. With 3 branches and 12 talents that is 36 record lookups per build.
void RepertoireScreen::talents(VBox& body)
{
    const Translations& t = texts();
    UiKit::label(body, t.tr("repertoire.talent_hint"), "neutral_3", true);
    const ProfileData& profile = _p.saves.profile();
    for (const std::string& branch : branches(_p.content))
    {
        auto& head = UiKit::label(body, t.tr("talent.branch." + branch), "amber_2");
        head.name = "Branch_" + branch;
        for (const std::string& id : _p.content.talent_ids)
        {
            const Json& rec = GameContent::record(_p.content.talents, id);
            if (JsonRead::opt_string(rec, "branch") != branch)
                continue;
            std::string numeral = tier_numeral(JsonRead::opt_int(rec, "tier", 0));
            // The space belongs to the numeral, so a talent without one doesn't start with a
            // blank.
            std::string text = (numeral.empty() ? "" : numeral + " ") + t.tr("talent." + id + ".name") +
                               DASH + TextArgs::fill(t, _p.content, "talent." + id + ".desc");
            auto& row = line(body, text, "neutral_4", "talent_" + id);
            row.parent()->name = "Talent_" + id;
            // Anything not owned, whether affordable, too dear or locked, gets a buy button and no
            // toggle.
            if (Repertoire::status(profile, _p.content, id) != "owned")
            {
                buy_button(row, id);
                continue;
            }
            bool on = profile.talents_on.contains(id);
            // `id` is captured by value because the handler outlives this loop. Toggle, save,
            // rebuild in that order: the new On or Off text and the selection are read from the
            // changed profile.
            auto& b = UiKit::button(row, t.tr(on ? "ui.on" : "ui.off"),
                                    [this, id]
                                    {
                                        Repertoire::toggle_talent(_p.saves.profile(), id);
                                        _p.saves.save_profile();
                                        rebuild();
                                    });
            b.name = "Toggle_" + id;
            b.v_align = Align::CENTER;
            UiKit::select(b, on);
        }
    }
}

void RepertoireScreen::unlocks(VBox& body)
{
    const Translations& t = texts();
    const ProfileData& profile = _p.saves.profile();
    // The kind of the last heading written. A heading appears whenever the kind changes, so items
    // of one kind must follow each other: card, card, pack gives two headings, but card, pack,
    // card would give three.
    std::string kind;
    for (const Repertoire::Item& item : Repertoire::items(_p.content))
    {
        // Talents have their own tab. They are skipped before `kind` is touched, so a talent
        // between two cards doesn't cause a second card heading.
        if (item.kind == "talent")
            continue;
        if (item.kind != kind)
        {
            kind = item.kind;
            auto& head = UiKit::label(body, t.tr("repertoire.kind." + kind), "amber_2");
            head.name = "Kind_" + kind;
        }
        std::string text;
        std::string icon;
        if (kind == "card")
        {
            text = CardTexts::name(t, item.id) + DASH + CardTexts::text(t, _p.content, item.id);
            icon = "upg_" + item.id;
        }
        else if (kind == "pack")
        {
            text = t.tr("pack." + item.id + ".name") + DASH +
                   TextArgs::fill(t, _p.content, "pack." + item.id + ".desc");
            icon = "pack_" + item.id;
        }
        else
        {
            // Every kind other than card and pack is treated as a cosmetic, which shows a name and
            // no description. A new kind with its own text keys needs a branch above.
            text = t.tr("cosmetic." + item.id + ".name");
            icon = "cos_" + item.id;
        }
        auto& row = line(body, text, "neutral_4", icon);
        row.parent()->name = "Item_" + item.id;
        // An owned item has no button, so its row gets focus_strip, as buy_button() does for a row
        // whose button is disabled.
        if (Repertoire::status(profile, _p.content, item.id) == "owned")
        {
            auto& owned = UiKit::label(row, t.tr("repertoire.owned"), "neutral_3");
            owned.v_align = Align::CENTER;
            owned.name = "Owned_" + item.id;
            focus_strip(row);
        }
        else
            buy_button(row, item.id);
    }
}

void RepertoireScreen::buy_button(HBox& row, const std::string& id)
{
    const Translations& t = texts();
    int cost = Repertoire::cost_of(_p.content, id);
    std::string status = Repertoire::status(_p.saves.profile(), _p.content, id);
    // Formatted once and captured, so the question shows the same price as the button.
    std::string price = TextArgs::num(cost, t.language());
    auto& b = UiKit::button(row, fill("repertoire.cost", {{"rep", price}}),
                            [this, id, price]
                            {
                                confirm(fill("repertoire.confirm", {{"rep", price}}),
                                        [this, id]
                                        {
                                            // Looked up by name when the answer comes, not
                                            // captured, since a rebuild in between may have
                                            // replaced the button. The burst needs the control's
                                            // place, so it has to come before rebuild().
                                            Control* at = find("Buy_" + id);
                                            if (buy(id) && at)
                                                _s.burst_at("shop_buy", *at);
                                            rebuild();
                                        });
                            });
    b.name = "Buy_" + id;
    b.v_align = Align::CENTER;
    // Only "ok" can be pressed. "locked" alone gets a tooltip explaining why; other refusals just
    // show the disabled price.
    b.disabled = status != "ok";
    if (status == "locked")
        b.tooltip = t.tr("repertoire.needs_previous");
    if (b.disabled)
        focus_strip(row);
}

// The outcome is decided here by Repertoire, against the profile as it is now, not by the status
// the button was built with.
bool RepertoireScreen::buy(const std::string& id)
{
    // A refused purchase (too dear, the tier below missing, owned already) changes nothing.
    if (!Repertoire::buy(_p.saves.profile(), _p.content, id))
        return false;
    _p.saves.save_profile();
    return true;
}
