/*
 * Fills the screen between levels with a row of faces to pick from, and passes the player's choice
 * to the run service. The step held by the run's flow decides the layout: a relic step shows the
 * relics alone, while other steps show upgrade cards plus the bonus life, skip and reroll buttons.
 * A pick goes to the run service first, and its answer decides whether the burst plays. Nothing
 * about the offer is stored here, because each build reads it from the flow again.
 */
#include "ui/RewardScreen.hpp"

#include "content/JsonRead.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "run/RunFlow.hpp"
#include "services/RunState.hpp"
#include "sim/Pcg32.hpp"
#include "ui/UiKit.hpp"
#include "ui/UpgradeCard.hpp"
#include "ui/VelaBubble.hpp"

#include <algorithm>

void RewardScreen::picked(const std::string& face, bool taken)
{
    // The screen is already on its way out: the burst stands over the next one.
    if (Control* f = taken ? top().find(face) : nullptr)
        _s.burst_at("reward_pick", *f);
}

double RewardScreen::face_width(size_t faces) const
{
    // A wider offer (a talent's fourth card) narrows every face so the row stays in the window.
    double room = _ui.logical_size().x - 2 * EDGE - GAP * (static_cast<double>(faces) - 1);
    // Zero faces must return before the division. With a logical width of 640, four faces share
    // 640 - 32 - 30 = 578, so each is at most 144.5 wide, and MIN_W caps a smaller offer.
    return faces == 0 ? UpgradeCard::MIN_W : std::min(UpgradeCard::MIN_W, room / static_cast<double>(faces));
}

void RewardScreen::build(VBox& col)
{
    // Without a run there is no flow to read an offer from, so the column stays empty.
    if (!_run.flow)
        return;
    const RunFlow& flow = *_run.flow;
    const GameContent& content = flow.content();
    if (flow.step == RunFlow::Step::RELIC)
    {
        UiKit::title(col, tr("ui.choose_relic"));
        UiKit::label(col, tr("ui.relic_hint"), "amber_3").align = Label::TextAlign::CENTER;
        HBox& faces = UiKit::row(col, GAP);
        // Each handler copies its id, so it does not depend on the offer list staying unchanged.
        // The pick is an argument of `picked`, so it has finished before the face is looked up.
        for (const std::string& id : flow.relic_offer)
            UpgradeCard::set_width(UpgradeCard::relic(faces, content, texts(), id,
                                                      [this, id]
                                                      { picked("relic_" + id, _run.pick_relic(id)); }),
                                   face_width(flow.relic_offer.size()));
        return;
    }

    UiKit::title(col, tr("ui.choose_reward"));
    VelaBubble::say(col, _s, content, texts(), "upgrade_pick", flow.rng("cosmetic", ":bark"));
    HBox& faces = UiKit::row(col, GAP);
    // The face shows the level the pick would lead to: a card not yet owned, at level 0, is drawn
    // as level 1.
    for (const std::string& card : flow.offer)
        UpgradeCard::set_width(UpgradeCard::make(faces, content, texts(), card,
                                                 flow.run.upgrade_level(card) + 1, "",
                                                 [this, card] { picked("card_" + card, _run.pick(card)); }),
                               face_width(flow.offer.size()));

    HBox& actions = UiKit::row(col, 10);
    // Offered even at full lives: the run then refuses it and the same offer stays.
    if (flow.offer_bonus_life)
        UiKit::button(actions, tr("ui.bonus_life"), [this] { _run.take_bonus_life(); }).name = "BonusLife";
    std::string skip_tips = num(content.t_num("tips", "skip_reward"));
    UiKit::button(actions, tr("ui.skip", {{"tips", skip_tips}}), [this] { _run.skip(); }).name = "Skip";
    if (flow.run.rerolls_left > 0)
        UiKit::button(actions, tr("ui.reroll", {{"count", std::to_string(flow.run.rerolls_left)}}),
                      [this] { _run.reroll(); })
            .name = "Reroll";
    Label& note = UiKit::label(col, tr("ui.upgrades_last"), "neutral_3");
    note.align = Label::TextAlign::CENTER;
}
