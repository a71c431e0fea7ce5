#pragma once

// The content ids the code itself gives meaning to: a card with a rule of its own, an event with a
// behaviour of its own, a bar or level rule, a guest type, a route node kind. Code compares with
// these names and never with literals of its own, so a renamed id is one edit here, and the data
// check walks these lists to prove every one exists in the catalogue.
struct ContentIds
{
    // Cards whose `handler` names a rule in src/sim/cards.
    struct Cards
    {
        static constexpr const char* EMERGENCY_RATIONS = "emergency_rations";
        static constexpr const char* REGULARS_CARD = "regulars_card";
        static constexpr const char* HELPER_BOT = "helper_bot";
        static constexpr const char* JOKER_ROUND = "joker_round";
        static constexpr const char* DOUBLE_FROTH = "double_froth";
        static constexpr const char* CHAIN_REACTION = "chain_reaction";
        static constexpr const char* EXTRA_TAP = "extra_tap";
        static constexpr const char* STAR_CORK = "star_cork";
        static constexpr const char* FIRE_CHAIN = "fire_chain";
        static constexpr const char* FOAM_WAVE = "foam_wave";
        static constexpr const char* SPLIT_FIZZ = "split_fizz";
        static constexpr const char* STRONG_TRAY = "strong_tray";
        static constexpr const char* RETURN_TO_SENDER = "return_to_sender";
        static constexpr const char* GLASS_JUGGLER = "glass_juggler";
        static constexpr const char* TIP_COIN = "tip_coin";
        static constexpr const char* GLASS_SLIDE = "glass_slide";
        static constexpr const char* FROST_TRAY = "frost_tray";
        static constexpr const char* TONIC_SPLASH = "tonic_splash";
        static constexpr const char* BOUNCERS_NOD = "bouncers_nod";
        static constexpr const char* CROWD_CONTROL = "crowd_control";
        static constexpr const char* RICOCHET = "ricochet";
    };

    // Events of events.json, and the event rules a level or bar can switch on.
    struct Events
    {
        static constexpr const char* DEPARTURE_CALL = "departure_call";
        static constexpr const char* RUSH_HOUR = "rush_hour";
        static constexpr const char* NEBULA_CUP = "nebula_cup";
        static constexpr const char* HARBOR_GUST = "harbor_gust";
        static constexpr const char* GRAVITY_SHIFT = "gravity_shift";
        static constexpr const char* POWER_SAVER = "power_saver";
        static constexpr const char* DOUBLE_ORDER = "double_order";
        static constexpr const char* SOUNDCHECK = "soundcheck";
        static constexpr const char* BLACKOUT = "blackout";

        static constexpr const char* ALL[] = {DEPARTURE_CALL, RUSH_HOUR,   NEBULA_CUP,  HARBOR_GUST,
                                              GRAVITY_SHIFT,  POWER_SAVER, DOUBLE_ORDER};
        static constexpr const char* RULES[] = {SOUNDCHECK, BLACKOUT};
    };

    // A bar's `rule`, and a level's bonus rule.
    struct BarRules
    {
        static constexpr const char* FAN_PAIRS = "fan_pairs";
        static constexpr const char* SOUNDCHECK = "soundcheck";
        static constexpr const char* TWIN_DEPARTURE = "twin_departure";
    };

    struct Guests
    {
        static constexpr const char* COMMUTER = "commuter";
        static constexpr const char* TWINS = "twins";

        static constexpr const char* ALL[] = {COMMUTER, TWINS};
    };

    struct HouseMoves
    {
        static constexpr const char* DOUBLE_TAP = "double_tap";
        static constexpr const char* ANCHOR_TRAY = "anchor_tray";
        static constexpr const char* CROSSING_BELL = "crossing_bell";

        static constexpr const char* ALL[] = {DOUBLE_TAP, ANCHOR_TRAY, CROSSING_BELL};
    };

    // The cities of a run, in route order.
    struct Cities
    {
        static constexpr const char* CANAL = "canal";
        static constexpr const char* NEON = "neon";
        static constexpr const char* DOME = "dome";

        static constexpr const char* ALL[] = {CANAL, NEON, DOME};
    };

    // Bars the rooms and badges are made for by name.
    struct Bars
    {
        static constexpr const char* FERRY_BAR = "ferry_bar";
        static constexpr const char* CROSSING_BAR = "crossing_bar";
        static constexpr const char* BACKSTAGE_BAR = "backstage_bar";

        static constexpr const char* ALL[] = {FERRY_BAR, CROSSING_BAR, BACKSTAGE_BAR};
    };

    // Talents the run flow and the talent texts read by name.
    struct Talents
    {
        static constexpr const char* STEADY_HANDS = "steady_hands";
        static constexpr const char* HOUSE_SPECIAL = "house_special";
        static constexpr const char* SECOND_LOOK = "second_look";
        static constexpr const char* WIDER_MENU = "wider_menu";
        static constexpr const char* RARE_STOCK = "rare_stock";

        // The ones the run flow needs; the texts do without theirs.
        static constexpr const char* ALL[] = {HOUSE_SPECIAL, SECOND_LOOK, WIDER_MENU, RARE_STOCK};
    };

    // The difficulty a run, a level or a tool takes when none is named.
    struct Difficulties
    {
        static constexpr const char* STANDARD = "standard";
    };

    // The bot profile the tools and the attract demo play with when none is named.
    struct Bots
    {
        static constexpr const char* REFERENCE = "reference";
    };

    struct NodeKinds
    {
        static constexpr const char* FINALE = "finale";
        static constexpr const char* BONUS = "bonus";
    };
};
