/*
 * Pins down which sounds and music the game asks for. Simulation events go through `for_event` to
 * a list of sound ids, and a screen with its level goes through `music_role` to one music role.
 * The remaining tests tie those ids to the data: every referenced effect or role needs a record in
 * the audio catalogue and a path in the asset table. Tests that only read use one shared copy of
 * the shipped catalogue, while those that need a gap or an odd record build or copy a catalogue of
 * their own.
 */
#include "run/SoundCues.hpp"

#include "content/JsonRead.hpp"
#include "run/AssetTable.hpp"
#include "sim/SimEvent.hpp"
#include "sim/SimEvents.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
// The catalogue is built on the first call and kept for the whole test program. It is handed out
// as const, so no test can change what a later one reads; a test that wants to damage it takes a
// copy first.
const GameContent& shipped()
{
    static const GameContent c = GameContent::standard();
    return c;
}
} // namespace

// Whole vectors are compared, so a missing sound, an extra one and a wrong order all fail. An
// empty list in a row means that the event has to stay silent.
TEST(SoundCues, EventsPlayTheirSounds)
{
    using E = SimEvents;
    struct Case
    {
        // Used only in the failure message, to tell the rows apart.
        const char* name;
        SimEvent event;
        std::vector<std::string> sounds;
    };
    // Several rows share an event type and differ in one field that picks the sound. A chain at 3
    // going up gives `chain_up`, at 10 it gives only the milestone sound, and at 0 after a spill
    // it gives `chain_break`. A drink hit always starts with `drink_hit`, then the verdict, and a
    // gain of 2 adds `pip` at the end.
    const Case cases[] = {
        {"serve", SimEvent(E::SERVE).set("drink", "ale"), {"serve_ale"}},
        {"a right drink that fills",
         SimEvent(E::DRINK_HIT).set("match", true).set("gain", 2),
         {"drink_hit", "order_correct", "pip"}},
        {"a wrong drink that gives nothing",
         SimEvent(E::DRINK_HIT).set("match", false).set("gain", 0),
         {"drink_hit", "order_wrong"}},
        {"an arrival", SimEvent(E::GUEST_SPAWNED).set("guest_type", "giant"), {"door_thud"}},
        {"a boss arrives", SimEvent(E::GUEST_SPAWNED).set("guest_type", "star_critic"), {"boss_gong"}},
        {"an unknown guest type", SimEvent(E::GUEST_SPAWNED).set("guest_type", "nobody"), {}},
        {"satisfied", SimEvent(E::GUEST_SATISFIED), {"guest_satisfied"}},
        {"stormed out", SimEvent(E::GUEST_STORMED_OUT), {"guest_storm_out"}},
        {"warning", SimEvent(E::GUEST_WARNING), {"danger_warning"}},
        {"spill", SimEvent(E::SPILL), {"spill"}},
        {"glass out", SimEvent(E::GLASS_LAUNCHED), {"glass_launch"}},
        {"glass caught", SimEvent(E::GLASS_CAUGHT), {"glass_caught"}},
        {"glass lost", SimEvent(E::GLASS_MISSED), {"glass_shatter"}},
        {"a chain step", SimEvent(E::CHAIN_CHANGED).set("chain", 3).set("reason", "up"), {"chain_up"}},
        {"a milestone plays alone",
         SimEvent(E::CHAIN_CHANGED).set("chain", 10).set("reason", "up"),
         {"chain_milestone_10"}},
        {"a break", SimEvent(E::CHAIN_CHANGED).set("chain", 0).set("reason", "spill"), {"chain_break"}},
        {"house ready", SimEvent(E::HOUSE_READY).set("move", "anchor_tray"), {"house_charged_anchor_tray"}},
        {"house fired",
         SimEvent(E::HOUSE_USED).set("move", "crossing_bell"),
         {"house_activate_crossing_bell"}},
        {"house not ready", SimEvent(E::HOUSE_NOT_READY), {"house_not_ready"}},
        {"life lost", SimEvent(E::LIFE_LOST), {"life_lost"}},
        {"event warning", SimEvent(E::EVENT_WARNING).set("event", "rush_hour"), {"event_warning"}},
        {"rush hour starts", SimEvent(E::EVENT_START).set("event", "rush_hour"), {"rush_go"}},
        {"an event with its own sound", SimEvent(E::EVENT_START).set("event", "harbor_gust"), {"event_wind"}},
        {"an unknown event", SimEvent(E::EVENT_START).set("event", "nothing"), {}},
        {"soundcheck step", SimEvent(E::SOUNDCHECK).set("result", "step"), {"soundcheck_step"}},
        {"soundcheck done", SimEvent(E::SOUNDCHECK).set("result", "done"), {"soundcheck_complete"}},
        {"soundcheck reset", SimEvent(E::SOUNDCHECK).set("result", "reset"), {"soundcheck_reset"}},
        {"soundcheck timeout", SimEvent(E::SOUNDCHECK).set("result", "timeout"), {}},
        {"a team wave served", SimEvent(E::TEAM_WAVE_SERVED), {"crowd_cheer", "confetti_pop"}},
        {"level cleared", SimEvent(E::LEVEL_CLEARED), {"level_clear"}},
        {"a boss acts", SimEvent(E::BOSS_ACTED), {"boss_act"}},
        {"a move makes no sound", SimEvent(E::VELA_MOVED), {}},
        {"nor does the score", SimEvent(E::SCORE_CHANGED), {}},
    };
    // EXPECT rather than ASSERT, so that one failing row does not hide the rows after it.
    for (const Case& c : cases)
        EXPECT_EQ(SoundCues::for_event(shipped(), c.event), c.sounds) << c.name;
}

// `EVENT_WARNING` already plays `event_warning`, so an event whose own record names that id must
// not repeat it when the event starts.
TEST(SoundCues, AnEventWhoseSoundIsTheWarningPlaysNothingAtItsStart)
{
    GameContent c;
    c.events["drill"] = Json{{"sfx", "event_warning"}};
    c.events["quiet"] = Json{{"sfx", ""}};
    EXPECT_TRUE(SoundCues::for_event(c, SimEvent(SimEvents::EVENT_START).set("event", "drill")).empty());
    EXPECT_TRUE(SoundCues::for_event(c, SimEvent(SimEvents::EVENT_START).set("event", "quiet")).empty());
}

// The list of referenced effects is the fixed ids followed by those derived from drinks, guests,
// house moves and events. A new source of sounds has to be added to that list too, or its ids are
// missed by whatever relies on it.
TEST(SoundCues, ReferencedEffectsCoverTheCatalogueOnceEach)
{
    const GameContent& c = shipped();
    const std::vector<std::string> ids = SoundCues::referenced_sfx(c);
    const std::vector<std::string>& fixed = SoundCues::fixed_sfx();
    // Has to stop the test on failure: `std::equal` below reads as many ids as `fixed` holds and
    // would run past the end of a shorter list.
    ASSERT_GE(ids.size(), fixed.size());
    EXPECT_TRUE(std::equal(fixed.begin(), fixed.end(), ids.begin())) << "the fixed ids first, in order";
    // A set drops duplicates, so equal sizes mean that no id occurs twice.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "each id once";
    auto has = [&](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    // These ids are put together from a prefix and a catalogue value: milestone 10 needs
    // `chain_milestone_10`, and the drink `ale` needs `serve_ale`.
    for (int m : c.chain_milestones())
        EXPECT_TRUE(has("chain_milestone_" + std::to_string(m)));
    for (const std::string& d : c.drink_ids)
        EXPECT_TRUE(has("serve_" + d));
    // A guest may have no arrival sound, and then nothing is looked up for it.
    for (const auto& [id, g] : c.guests)
        EXPECT_TRUE(g.sfx_arrive.empty() || has(g.sfx_arrive)) << id;
    // Each move needs two sounds, one for being charged and one for being used.
    for (const auto& [id, m] : c.house_moves)
        EXPECT_TRUE(has("house_charged_" + id) && has("house_activate_" + id)) << id;
    // Every sound an event can play is among them.
    for (const auto& [id, e] : c.events)
        for (const std::string& s :
             SoundCues::for_event(c, SimEvent(SimEvents::EVENT_START).set("event", id)))
            EXPECT_TRUE(has(s)) << s;
}

// In a level the role is its city, unless the level holds the cup event, which takes over. Outside
// a level the screen alone decides, except at the results.
TEST(SoundCues, MusicRoleOfEachScreen)
{
    Defs::LevelDef canal;
    canal.city = "canal";
    Defs::LevelDef cup = canal;
    // The cup event stands second, so a lookup that read only the first event would answer `canal`
    // and fail.
    cup.events = {Json{{"id", "rush_hour"}}, Json{{"id", "nebula_cup"}}};
    struct Case
    {
        const char* screen;
        // Null where no level is at hand; the `game` screen has to cope with that as well.
        const Defs::LevelDef* level;
        // Matters only on the results screen, where it chooses between victory and defeat.
        bool won;
        const char* role;
    };
    const Case cases[] = {
        {"boot", nullptr, false, "main_menu"},
        {"main_menu", nullptr, false, "main_menu"},
        {"credits", nullptr, false, "main_menu"},
        {"attract", nullptr, false, ""},
        {"route", nullptr, false, "route"},
        {"pre_level", nullptr, false, "route"},
        {"tally", nullptr, false, "route"},
        {"reward", nullptr, false, "route"},
        {"shop", nullptr, false, "route"},
        {"break_room", nullptr, false, "route"},
        {"game", &canal, false, "canal"},
        {"game", &cup, false, "nebula_cup"},
        {"game", nullptr, false, ""},
        {"results", nullptr, true, "victory"},
        {"results", nullptr, false, "defeat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoundCues::music_role(c.screen, c.level, c.won), c.role) << c.screen;
}

// First the shipped data has to pass without a single message, then a copy with four kinds of
// damage has to produce exactly the messages listed.
TEST(SoundCues, ShippedAudioIsCompleteAndCheckNamesWhatIsMissing)
{
    EXPECT_EQ(SoundCues::check(shipped()), std::vector<std::string>{});

    GameContent c = shipped();
    // The drink itself stays in the catalogue, so its serve sound is now wanted but has no record.
    c.audio["sfx"].erase("serve_ale");
    // Nothing refers to this id, yet its record is still checked. It gives two messages, one for
    // the negative polyphony and one for the bus it does not name.
    c.audio["sfx"]["broken"] = Json{{"polyphony", -1}};
    c.audio["music"].erase("dome");
    // Exactly on the limit: the ratio has to be above 1, so 1.0 is refused.
    c.audio["buses"]["Music"]["compressor"]["ratio"] = 1.0;
    const std::vector<std::string> errors = SoundCues::check(c);
    // The order counts as well: missing effects, bad effect records, missing music, then buses.
    const std::vector<std::string> expected = {
        "data/audio.json: sfx \"serve_ale\" has no sound record (wanted by drink \"ale\" (serve))",
        "data/audio.json: sfx \"broken\": \"polyphony\" must be a whole number, 0 or more",
        "data/audio.json: sfx \"broken\": \"bus\" must name a mixer bus",
        "data/audio.json: music role \"dome\" has no cue (wanted by city \"dome\" (its levels))",
        "data/audio.json: buses \"Music\": the compressor's \"ratio\" must be above 1",
    };
    EXPECT_EQ(errors, expected);
}

// Whatever the game can ask to play must also be in the list of assets, or it would have no file
// behind it.
TEST(SoundCues, TheAssetTableAsksForEveryReferencedEffectAndCue)
{
    const GameContent& c = shipped();
    std::set<std::string> sounds;
    for (const AssetTable::Entry& e : AssetTable::build(c))
        if (e.kind == AssetTable::Kind::SOUND)
            sounds.insert(e.path);
    for (const std::string& id : SoundCues::referenced_sfx(c))
        EXPECT_TRUE(sounds.count(AssetTable::sfx(id))) << id;
    // Music takes one step more than effects. The reference holds a role, the `music` object turns
    // the role into a cue, and only the cue gives the path.
    for (const SoundCues::Ref& r : SoundCues::music_refs(c))
        EXPECT_TRUE(sounds.count(
            AssetTable::music(JsonRead::opt_string(JsonRead::opt_object(c.audio, "music"), r.id))))
            << r.id;
    // A drink normally calls for its serve sound, so listing one shows that without audio data
    // even a wanted sound makes no entry.
    GameContent silent;
    silent.drink_ids = {"ale"};
    for (const AssetTable::Entry& e : AssetTable::build(silent))
        EXPECT_NE(e.kind, AssetTable::Kind::SOUND) << "a catalogue without audio.json asks for no sound";
}
