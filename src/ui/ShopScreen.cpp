/*
 * Lays out the supply stop from the run flow's current state and passes each press on to the run
 * service. Buying a card, patching up and rerolling all end in rebuild(), so stock, prices, chips
 * and disabled buttons are read afresh instead of being adjusted one by one. Leaving only tells
 * the service, which decides what comes next.
 */
#include "ui/ShopScreen.hpp"

#include "content/JsonRead.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "run/RunFlow.hpp"
#include "run/Shop.hpp"
#include "services/RunState.hpp"
#include "ui/UiKit.hpp"
#include "ui/UpgradeCard.hpp"

// With a price of 110 and 107 tips the shortfall part says 3. Tips equal to the price add nothing,
// which matches the test that disables a card in build().
std::string ShopScreen::price_line(const Translations& texts, int price, int tips)
{
    std::string line = texts.tr("ui.buy") + " " + std::to_string(price);
    if (tips < price)
        line += " " + texts.tr("shop.short", {{"tips", std::to_string(price - tips)}});
    return line;
}

void ShopScreen::act(bool (RunState::*decision)())
{
    (_run.*decision)();
    // The pressed button is only freed once its handler has returned, so the new content can be
    // built right away.
    rebuild();
}

void ShopScreen::build(VBox& col)
{
    // Without a running flow there is no stock or price to read, so the column stays empty.
    if (!_run.flow)
        return;
    const RunFlow& flow = *_run.flow;
    const GameContent& content = flow.content();
    const RunData& run = flow.run;
    col.spacing = 4;

    UiKit::title(col, tr("node.supply_stop"), 20);
    HBox& chips = UiKit::row(col, 8);
    // The chip maker returns its inner row; the tooltip goes on the parent panel so that it covers
    // the whole chip.
    UiKit::chip(chips, _s, std::to_string(run.tips), "tip", "amber_3").parent()->tooltip = tr("ui.tips");
    UiKit::chip(chips, _s, std::to_string(run.lives) + "/" + std::to_string(run.max_lives), "life_full")
        .parent()
        ->tooltip = tr("ui.lives");

    HBox& stock = UiKit::row(col, 8);
    stock.name = "stock";
    for (const std::string& card : flow.shop_stock)
    {
        int price = Shop::price(flow, card);
        // The face shows the level the purchase would lead to: a card held at level 1 is offered
        // as level 2.
        Button& face = UpgradeCard::make(stock, content, texts(), card, run.upgrade_level(card) + 1,
                                         price_line(texts(), price, run.tips),
                                         [this, card]
                                         {
                                             // The card name is captured by copy, because the
                                             // loop's reference points into the stock. The face is
                                             // looked up and the burst placed before rebuild()
                                             // replaces the controls, and a refused purchase gives
                                             // no burst.
                                             Control* face = top().find("card_" + card);
                                             if (_run.buy(card) && face)
                                                 _s.burst_at("shop_buy", *face);
                                             rebuild();
                                         });
        UpgradeCard::set_width(face, FACE_W);
        face.disabled = run.tips < price;
    }

    HBox& actions = UiKit::row(col, 10);
    if (Shop::patch_up_available(flow))
    {
        int price = JsonRead::opt_int(content.t("run", "prices"), "patch_up");
        Button& b = UiKit::button(actions, tr("ui.patch_up") + " \u2014 " + std::to_string(price),
                                  [this] { act(&RunState::buy_patch_up); });
        b.name = "PatchUp";
        b.disabled = run.tips < price;
    }
    int reroll_price = content.t_int("run", "shop_reroll_price");
    Button& reroll = UiKit::button(actions, tr("ui.reroll_stock") + " \u2014 " + std::to_string(reroll_price),
                                   [this] { act(&RunState::reroll_shop); });
    reroll.name = "RerollStock";
    reroll.disabled = flow.shop_rerolls >= content.t_int("run", "shop_rerolls_per_visit");
    UiKit::primary(actions, tr("ui.leave"), [this] { _run.leave_shop(); }, {120, 32}).name = "Leave";
}
