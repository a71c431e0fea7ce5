/*
 * Makes one button for each rest the shop rules offer the current run and hands the chosen
 * option's string back to the run. The strings are "life", "tips" or "upgrade:" followed by a card
 * id. Without a flow the column stays empty.
 */
#include "ui/BreakRoomScreen.hpp"

#include "engine/Button.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollBox.hpp"
#include "engine/VBox.hpp"
#include "run/RunFlow.hpp"
#include "run/Shop.hpp"
#include "services/CardTexts.hpp"
#include "services/RunState.hpp"
#include "ui/UiKit.hpp"

void BreakRoomScreen::build(VBox& col)
{
    if (!_run.flow)
        return;
    const RunFlow& flow = *_run.flow;
    const GameContent& content = flow.content();
    UiKit::title(col, tr("node.break_room"));
    Label& hint = UiKit::label(col, tr("break.hint"), "neutral_3");
    hint.align = Label::TextAlign::CENTER;
    static const std::string UPGRADE = "upgrade:";
    std::vector<std::string> options = Shop::break_room_options(flow);
    // A run with many cards to raise gets a list that scrolls and follows the focus.
    Control* list = &col;
    if (options.size() > SHOWN)
    {
        auto& scroll = col.add<ScrollBox>();
        scroll.spacing = 6;
        scroll.name = "options";
        scroll.h_align = Control::Align::CENTER;
        // Six rows of 28 + 6 pixels make the list 204 high. The seventh option is the first that
        // brings in the scroll box.
        scroll.min_size = {BUTTON_W + 12, SHOWN * (BUTTON_H + 6)};
        list = &scroll;
    }
    for (const std::string& option : options)
    {
        std::string text;
        if (option == "life")
            text = tr("ui.break_life");
        else if (option == "tips")
            text = tr("ui.break_tips", {{"tips", num(content.t_num("run", "break_room_tips"))}});
        else if (option.rfind(UPGRADE, 0) == 0)
        {
            std::string card = option.substr(UPGRADE.size());
            // The level shown is the one the card would reach: a card at level 1 reads as 2.
            text = tr("ui.break_upgrade", {{"name", CardTexts::name(texts(), card)},
                                           {"level", std::to_string(flow.run.upgrade_level(card) + 1)}});
        }
        else
            continue;
        // Options of an unknown kind were skipped above and get no button. The handler copies
        // `option`, because the list it comes from ends with this method.
        Button& b = UiKit::button(*list, text,
                                  [this, option]
                                  {
                                      // The button is looked up before the option is taken, and
                                      // the burst plays only if the run accepts the choice and the
                                      // button was found.
                                      Control* at = top().find("Option_" + option);
                                      if (_run.break_room(option) && at)
                                          _s.burst_at("reward_pick", *at);
                                  });
        b.name = "Option_" + option;
        b.h_align = Control::Align::CENTER;
        b.min_size = {BUTTON_W, BUTTON_H};
    }
}
