/*
 * Gives the card rules their shared base: parameters are looked up in the referenced record at
 * each call, so that record must outlive the handler.
 */
#include "sim/CardHandler.hpp"

#include "content/JsonRead.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>

CardHandler::CardHandler(UpgradeEffects& effects, std::string card_id, const Json& card)
    : id(std::move(card_id)), fx(effects), _card(card),
      _level(std::max(1, JsonRead::opt_int(card, "level", 1)))
{
}

double CardHandler::p(const std::string& key, double fallback) const
{
    return JsonRead::opt_number(JsonRead::get(_card, "params"), key, fallback);
}

void CardHandler::announce(int lane) const
{
    fx.announce(id, lane);
}
