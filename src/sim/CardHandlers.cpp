/*
 * Turns the cards a run holds into handler objects. One static table pairs each card id with a
 * function that builds the matching class. Both the id list and the handlers are made by walking
 * that table, so they share its order, and one new entry makes a card known to both.
 */
#include "sim/CardHandlers.hpp"

#include "content/ContentIds.hpp"
#include "sim/CardHandler.hpp"
#include "sim/cards/BouncersNod.hpp"
#include "sim/cards/ChainReaction.hpp"
#include "sim/cards/CrowdControl.hpp"
#include "sim/cards/DoubleFroth.hpp"
#include "sim/cards/EmergencyRations.hpp"
#include "sim/cards/ExtraTap.hpp"
#include "sim/cards/FireChain.hpp"
#include "sim/cards/FoamWave.hpp"
#include "sim/cards/FrostTray.hpp"
#include "sim/cards/GlassJuggler.hpp"
#include "sim/cards/GlassSlide.hpp"
#include "sim/cards/HelperBot.hpp"
#include "sim/cards/JokerRound.hpp"
#include "sim/cards/RegularsCard.hpp"
#include "sim/cards/ReturnToSender.hpp"
#include "sim/cards/Ricochet.hpp"
#include "sim/cards/SplitFizz.hpp"
#include "sim/cards/StarCork.hpp"
#include "sim/cards/StrongTray.hpp"
#include "sim/cards/TipCoin.hpp"
#include "sim/cards/TonicSplash.hpp"

namespace
{
template <class Card> CardHandlers::Entry entry(const char* id)
{
    // The lambda must stay free of captures, since only then does it convert to the plain function
    // pointer `Make`. The id is not handed to the card, so the card's class has to give its own to
    // `CardHandler`.
    return {id, [](UpgradeEffects& fx, const Json& card) -> std::unique_ptr<CardHandler> {
                return std::make_unique<Card>(fx, card);
            }};
}
} // namespace

const std::vector<CardHandlers::Entry>& CardHandlers::table()
{
    // Each hook's cards in the order they acted in when one class held every card: the extra
    // segments and gain raises before the hit's announcements, the house charge before the joker
    // round and the push, the tray's charge before the returned drink and the juggle, the frost
    // before the splash, the crowd's announcement before the bot's serve.
    static const std::vector<Entry> list = {
        entry<EmergencyRations>(ContentIds::Cards::EMERGENCY_RATIONS),
        entry<RegularsCard>(ContentIds::Cards::REGULARS_CARD),
        entry<StarCork>(ContentIds::Cards::STAR_CORK),
        entry<JokerRound>(ContentIds::Cards::JOKER_ROUND),
        entry<FireChain>(ContentIds::Cards::FIRE_CHAIN),
        entry<DoubleFroth>(ContentIds::Cards::DOUBLE_FROTH),
        entry<ChainReaction>(ContentIds::Cards::CHAIN_REACTION),
        entry<FoamWave>(ContentIds::Cards::FOAM_WAVE),
        entry<ExtraTap>(ContentIds::Cards::EXTRA_TAP),
        entry<SplitFizz>(ContentIds::Cards::SPLIT_FIZZ),
        entry<StrongTray>(ContentIds::Cards::STRONG_TRAY),
        entry<ReturnToSender>(ContentIds::Cards::RETURN_TO_SENDER),
        entry<GlassJuggler>(ContentIds::Cards::GLASS_JUGGLER),
        entry<TipCoin>(ContentIds::Cards::TIP_COIN),
        entry<GlassSlide>(ContentIds::Cards::GLASS_SLIDE),
        entry<FrostTray>(ContentIds::Cards::FROST_TRAY),
        entry<TonicSplash>(ContentIds::Cards::TONIC_SPLASH),
        entry<BouncersNod>(ContentIds::Cards::BOUNCERS_NOD),
        entry<CrowdControl>(ContentIds::Cards::CROWD_CONTROL),
        entry<HelperBot>(ContentIds::Cards::HELPER_BOT),
        entry<Ricochet>(ContentIds::Cards::RICOCHET),
    };
    return list;
}

const std::vector<std::string>& CardHandlers::ids()
{
    // Built once, on the first call. Calling `table()` here is sound in any start-up order,
    // because its list is also a local static made on first use.
    static const std::vector<std::string> list = []
    {
        std::vector<std::string> out;
        for (const Entry& e : table())
            out.emplace_back(e.id);
        return out;
    }();
    return list;
}

// Walks the table and looks each id up in `held`, not the other way round: `held` is sorted by id,
// and looping over it would ask the handlers in alphabetical order. A held card without an entry
// gets no handler and no error. The handlers refer to the records inside `held`, so the map must
// outlive them.
std::vector<std::unique_ptr<CardHandler>> CardHandlers::make(UpgradeEffects& fx,
                                                             const std::map<std::string, Json>& held)
{
    std::vector<std::unique_ptr<CardHandler>> out;
    for (const Entry& e : table())
    {
        auto it = held.find(e.id);
        if (it != held.end())
            out.push_back(e.make(fx, it->second));
    }
    return out;
}
