/*
 * Exercises the collection, repertoire, archive and boot screens against the shipped content and a
 * profile kept in a scratch folder. A test usually edits the profile in memory, adds the screen,
 * runs frames and then checks the visible texts or presses buttons by name. Whether a change was
 * saved is checked by opening the same folder with a second SaveSystem. The boot screen is stepped
 * frame by frame by its own small driver, which counts how often the profile is read and how often
 * the screen reports that it has finished.
 */
#include "content/GameContent.hpp"
#include "content/ResourceRoot.hpp"
#include "content/Translations.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Button.hpp"
#include "engine/CachePictures.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "run/DailySeed.hpp"
#include "run/Repertoire.hpp"
#include "services/CardTexts.hpp"
#include "services/SaveSystem.hpp"
#include "support/TempDir.hpp"
#include "ui/ArchiveScreen.hpp"
#include "ui/BootScreen.hpp"
#include "ui/CollectionScreen.hpp"
#include "ui/RepertoireScreen.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const GameContent& content()
{
    static const GameContent c = GameContent::standard();
    return c;
}

// One window's interface with the shipped texts, a profile in a scratch folder, and the screen
// under test in the base layer.
struct Env
{
    // Members are built in the order they are declared, so dir has to come before saves and assets
    // before pictures. Being first, the folder is also removed last, after the save system is
    // gone.
    Env() : root(Theme::standard()), pictures(assets), saves(dir.path() + "/user")
    {
        std::vector<std::string> errors;
        texts.load_dir(ResourceRoot::data_dir() + "/text", errors);
        texts.set_language("en");
        services.texts = &texts;
        services.pictures = &pictures;
        root.set_pictures(&pictures);
        root.set_window_size(1280, 720);
    }
    void frames(int n = 3)
    {
        for (int i = 0; i < n; ++i)
        {
            root.update(1.0 / 60.0);
            // Laid out after every update, so that texts and rectangles read afterwards belong to
            // the screen as it now stands.
            root.layout();
        }
    }
    // Compares whole texts, so a test has to give the complete line, bullet and dash included.
    bool shows(const std::string& text)
    {
        auto all = root.visible_texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // The frames after the press let a rebuild or a question take effect before the test goes on.
    // Buttons should be looked up again afterwards, as the old ones may have been replaced.
    bool press(const std::string& name)
    {
        bool pressed = root.press_named(name);
        frames();
        return pressed;
    }
    // Null when there is no such button in the base layer, which some tests use to show that an
    // action is not offered.
    Button* button(const std::string& name) { return root.base().find_as<Button>(name); }
    std::string tr(const std::string& key) { return texts.tr(key); }

    TempDir dir;
    Translations texts;
    UiRoot root;
    AssetCache assets;
    CachePictures pictures;
    UiServices services;
    SaveSystem saves;
};

// What the profile file on disk holds now.
ProfileData saved(const Env& env)
{
    // A new SaveSystem reads the folder afresh, so changes that exist only in the memory of
    // env.saves do not show. Without a file the profile has its defaults, such as a reputation of
    // 0.
    SaveSystem again(env.dir.path() + "/user");
    return again.profile();
}

std::string first_card(bool costly)
{
    // A record without a cost counts as free. A cost of 3 matches when costly is true, a cost of 0
    // when it is false.
    for (const std::string& id : content().upgrade_ids)
        if ((GameContent::record(content().upgrades, id).value(Repertoire::CARD_COST_KEY, 0) > 0) == costly)
            return id;
    return "";
}
} // namespace

TEST(CollectionScreen, AnEmptyProfileHasFoundNothingAndTellsLockedFromNotFound)
{
    Env env;
    env.root.base().add<CollectionScreen>(env.services,
                                          CollectionScreen::Parts{content(), env.saves, &env.assets, {}});
    env.frames();
    EXPECT_TRUE(env.shows(fmt::format("Found 0 of {}", content().upgrade_ids.size())));
    EXPECT_TRUE(env.shows(env.tr("collection.not_found")));
    // The card is picked by its cost and not by name, so the test holds when the cards change. One
    // that has to be bought must read as locked, not just as not found.
    std::string costly = first_card(true);
    ASSERT_FALSE(costly.empty());
    EXPECT_TRUE(env.shows(CardTexts::name(env.texts, costly) + " \u2014 " + env.tr("collection.locked")));
    // The archive and the credits are reached from the title row.
    EXPECT_NE(env.button("PastRuns"), nullptr);
    EXPECT_NE(env.button("Credits"), nullptr);
}

TEST(CollectionScreen, AchievementsShowEarnedHiddenOnesAndKeepUnearnedHiddenOnesSecret)
{
    Env env;
    // Changed in memory only, which is enough because the screen is given this same SaveSystem.
    env.saves.profile().achievements["LAST_CALL"] = 1700000000;
    auto& screen = env.root.base().add<CollectionScreen>(
        env.services, CollectionScreen::Parts{content(), env.saves, &env.assets, {}});
    // Set before the first frame, so the first build already opens this tab.
    screen.current_tab = 4;
    env.frames();
    EXPECT_TRUE(env.shows(fmt::format("Found 1 of {}", content().achievement_ids.size())));
    EXPECT_TRUE(env.shows("\u2605 " + env.tr("achievement.LAST_CALL.name") + " \u2014 " +
                          env.tr("achievement.LAST_CALL.desc")));
    // Some other achievement that is hidden and not earned must appear with both its name and its
    // description replaced.
    EXPECT_TRUE(
        env.shows("\u2022 " + env.tr("collection.unknown") + " \u2014 " + env.tr("collection.hidden")));
    // A description's number comes from the achievement's own record.
    EXPECT_TRUE(env.shows("\u2022 " + env.tr("achievement.SERVICE_CHAIN.name") +
                          " \u2014 Reach a chain of 25 in one level."));
}

TEST(CollectionScreen, WearingALookReplacesTheOneOfItsKindAndPressingItAgainTakesItOff)
{
    Env env;
    // Both looks are owned and share the bar_trim slot. The slot holds a single id, which is why
    // wearing the second one replaces the first.
    for (const char* id : {"brass_trim", "harbor_trim"})
        env.saves.profile().unlocked[id] = true;
    auto& screen = env.root.base().add<CollectionScreen>(
        env.services, CollectionScreen::Parts{content(), env.saves, &env.assets, {}});
    screen.current_tab = 3;
    env.frames();
    EXPECT_EQ(env.button("Equip_neon_trim"), nullptr) << "a look not owned has no button";
    ASSERT_TRUE(env.press("Equip_brass_trim"));
    EXPECT_EQ(saved(env).cosmetics.value("bar_trim", ""), "brass_trim");
    ASSERT_TRUE(env.press("Equip_harbor_trim"));
    EXPECT_EQ(saved(env).cosmetics.value("bar_trim", ""), "harbor_trim");
    // Looked up again after the press, to read the text of the button as it is now.
    ASSERT_NE(env.button("Equip_harbor_trim"), nullptr);
    EXPECT_EQ(env.button("Equip_harbor_trim")->text(), "\u2022 " + env.tr("collection.equipped"));
    ASSERT_TRUE(env.press("Equip_harbor_trim"));
    // Taking a look off removes the slot's key altogether; an empty id left behind would fail
    // here.
    EXPECT_FALSE(saved(env).cosmetics.contains("bar_trim"));
}

TEST(RepertoireScreen, ATierWhoseTierBelowIsMissingCannotBeBoughtWhateverTheReputation)
{
    Env env;
    // Far more than enough, so that the price cannot be the reason for the disabled button. The
    // tooltip names the real one.
    env.saves.profile().reputation = 5000;
    env.root.base().add<RepertoireScreen>(env.services, RepertoireScreen::Parts{content(), env.saves});
    env.frames();
    EXPECT_TRUE(env.shows("Reputation: 5000"));
    Button* tier2 = env.button("Buy_house_special");
    ASSERT_NE(tier2, nullptr);
    EXPECT_TRUE(tier2->disabled);
    EXPECT_EQ(tier2->tooltip, env.tr("repertoire.needs_previous"));
    // The first tier has nothing below it and is on offer, which shows the screen does not simply
    // disable everything.
    Button* tier1 = env.button("Buy_steady_hands");
    ASSERT_NE(tier1, nullptr);
    EXPECT_FALSE(tier1->disabled);
}

TEST(RepertoireScreen, BuyingAsksFirstSavesAndSwitchesTheTalentOn)
{
    Env env;
    env.saves.profile().reputation = 100;
    std::vector<std::string> bursts;
    // Set before the screen is added, so the screen has it from the start. Only the effect's name
    // is kept; the position is ignored.
    env.services.burst = [&bursts](const std::string& effect, Vec2) { bursts.push_back(effect); };
    env.root.base().add<RepertoireScreen>(env.services, RepertoireScreen::Parts{content(), env.saves});
    env.frames();
    // Taken from the content, so the question's text and the remaining reputation below follow a
    // change of price. The test needs it to be 100 or less.
    int cost = Repertoire::cost_of(content(), "steady_hands");
    ASSERT_TRUE(env.press("Buy_steady_hands"));
    EXPECT_TRUE(env.shows(fmt::format("Spend {} reputation on this?", cost)));
    EXPECT_FALSE(env.saves.profile().unlocked.contains("steady_hands")) << "nothing changes before the yes";
    ASSERT_TRUE(env.press("Yes"));
    ProfileData after = saved(env);
    EXPECT_TRUE(after.unlocked.contains("steady_hands"));
    // Buying also switches the talent on. Owning it and having it on are stored separately, so
    // both are checked.
    EXPECT_TRUE(after.talents_on.contains("steady_hands"));
    EXPECT_EQ(after.reputation, 100 - cost);
    // The purchase sparkles where it was made.
    EXPECT_EQ(bursts, (std::vector<std::string>{"shop_buy"}));
    // Owned now: the switch turns it off, and that is saved too.
    ASSERT_NE(env.button("Toggle_steady_hands"), nullptr);
    ASSERT_TRUE(env.press("Toggle_steady_hands"));
    EXPECT_FALSE(saved(env).talents_on.contains("steady_hands"));
}

TEST(RepertoireScreen, ARefusedPurchaseChangesAndSavesNothing)
{
    Env env;
    // Put in memory and never saved. The file would therefore hold 1 if a refused purchase wrote
    // the profile, and the last check reads 0.
    env.saves.profile().reputation = 1;
    auto& screen =
        env.root.base().add<RepertoireScreen>(env.services, RepertoireScreen::Parts{content(), env.saves});
    env.frames();
    EXPECT_TRUE(env.button("Buy_steady_hands")->disabled);
    // Called directly, past the disabled button, so the refusal has to come from buy itself. An
    // unknown id is refused in the same way.
    EXPECT_FALSE(screen.buy("steady_hands"));
    EXPECT_FALSE(screen.buy("no_such_item"));
    EXPECT_EQ(env.saves.profile().reputation, 1);
    EXPECT_EQ(saved(env).reputation, 0) << "no file was written";
}

TEST(RepertoireScreen, TierNumerals)
{
    // Zero gives no numeral and a negative tier falls back to plain digits. Four is written by
    // subtraction, IV, and 12 as X + I + I.
    const std::pair<int, const char*> cases[] = {{0, ""},  {1, "I"},    {2, "II"}, {4, "IV"},
                                                 {5, "V"}, {12, "XII"}, {-3, "-3"}};
    for (const auto& [tier, numeral] : cases)
        EXPECT_EQ(RepertoireScreen::tier_numeral(tier), numeral) << tier;
}

TEST(ArchiveScreen, DamagedEntriesShowDefaultsAndEveryStripIsDrawn)
{
    Env env;
    ProfileData& p = env.saves.profile();
    // Four entries: a whole one, one with the wrong type in its fields, one that is no object, and
    // one holding only the result.
    p.archive = Json::parse(R"([
        {"date": "2026-12-30T21:04", "seed": "K7Q2-M9XD", "difficulty": "relaxed", "fresh": true, "score": 1250,
         "won": false, "reached": "canal_1", "upgrades": {"quick_hands": 2}},
        {"date": 17, "seed": ["x"], "difficulty": null, "score": "lots", "won": "yes", "reached": "nowhere"},
        "not an entry",
        {"won": true}
    ])");
    std::vector<std::string> went;
    auto& screen = env.root.base().add<ArchiveScreen>(
        env.services,
        ArchiveScreen::Parts{content(), env.saves, [](const std::string&) { return true; }, {}});
    // Keeps the target and its arguments together as one text, so the replay can be checked in a
    // single comparison.
    screen.navigate = [&](const std::string& to, const Json& args)
    { went.push_back(to + " " + args.dump()); };
    env.frames();
    std::string bar = env.tr("bar." + content().level("canal_1")->bar);
    // The time of day is cut off, which leaves the ten characters of the date.
    EXPECT_EQ(screen.strip_text(p.archive[0]), "2026-12-30  K7Q2-M9XD  Relaxed fresh  1250  " + bar);
    // Wrong types count as absent. The empty date and seed leave only their separators, two spaces
    // each, so the line starts with four. The text "yes" is not a victory, and an unknown level
    // gives a dash.
    EXPECT_EQ(screen.strip_text(p.archive[1]), "    Standard  0  \u2014");
    EXPECT_EQ(screen.strip_text(p.archive[3]), "    Standard  0  " + env.tr("ui.victory"));
    // Only the name is expected: the 2 stored with the card leaves no mark in the text.
    EXPECT_EQ(screen.cards_text(p.archive[0]), CardTexts::name(env.texts, "quick_hands"));
    // Nothing in this entry says that it is a daily run. It is recognised because its seed is the
    // one that belongs to its date.
    Json daily = {
        {"date", "2026-12-30"}, {"seed", DailySeed::for_date("2026-12-30")}, {"score", 10}, {"won", true}};
    EXPECT_EQ(screen.strip_text(daily), "2026-12-30  GRJD-7KD5  Standard daily  10  " + env.tr("ui.victory"));
    // Ended the day after: the run's own day still marks it.
    daily["date"] = "2026-12-31 00:40:00";
    // With the date moved on a day, the seed no longer belongs to it and the daily mark goes.
    EXPECT_EQ(screen.strip_text(daily), "2026-12-31  GRJD-7KD5  Standard  10  " + env.tr("ui.victory"));
    // The stored day of the run takes precedence for the daily mark, while the line still shows
    // the later date.
    daily[DailySeed::RUN_KEY] = "2026-12-30";
    EXPECT_EQ(screen.strip_text(daily), "2026-12-31  GRJD-7KD5  Standard daily  10  " + env.tr("ui.victory"));
    // Run2 is the entry that is only a string. It gets a strip as well, so the numbers in the
    // names keep matching the archive's positions.
    for (const char* strip : {"Run0", "Run1", "Run2", "Run3"})
        EXPECT_NE(env.root.base().find(strip), nullptr) << strip;
    EXPECT_TRUE(env.button("Replay1")->disabled) << "no seed, nothing to replay";
    ASSERT_TRUE(env.press("Replay0"));
    ASSERT_EQ(went.size(), 1u);
    // Only the seed is handed on; the entry's difficulty, relaxed, is not among the arguments.
    EXPECT_EQ(went[0], R"(new_run {"seed":"K7Q2-M9XD"})");
}

TEST(ArchiveScreen, RecordsTableAndAnEmptyArchive)
{
    Env env;
    env.saves.profile().records[ProfileData::record_key("standard", true)] = 4321;
    env.saves.profile().longest_run_levels = 7;
    // Both callbacks are left empty, so the screen has to manage without them when there are no
    // runs to list.
    env.root.base().add<ArchiveScreen>(env.services, ArchiveScreen::Parts{content(), env.saves, {}, {}});
    env.frames();
    EXPECT_TRUE(env.shows("4321"));
    EXPECT_TRUE(env.shows("Most levels in one run: 7"));
    // The records above and this note appear together: an empty archive does not hide the table.
    EXPECT_TRUE(env.shows(env.tr("archive.empty")));
}

TEST(ArchiveScreen, Utf8PrefixNeverCutsACharacter)
{
    // The limit counts characters, not bytes. In the third case five characters take ten bytes:
    // three letters of two, a space, and a star of three.
    const std::tuple<std::string, size_t, std::string> cases[] = {
        {"2026-12-30 21:04", 10, "2026-12-30"},
        {"short", 10, "short"},
        {"\u00e6\u00f8\u00e5 \u2605\u2605", 5, "\u00e6\u00f8\u00e5 \u2605"},
        {"ab\xc3", 10, "ab"},      // a two-byte character cut off at the end
        {"ab\xe2\x98x", 10, "ab"}, // a broken sequence ends the text
        {"\xff\xfe", 10, ""},
        {"", 10, ""},
    };
    for (const auto& [text, n, want] : cases)
        EXPECT_EQ(ArchiveScreen::utf8_prefix(text, n), want) << text;
}

namespace
{
// Drives a BootScreen and counts its callbacks. These capture this, so the object must not be
// moved. The counters are set to zero before the constructor's body runs, so a read made while the
// screen is being built is counted. The screen is declared after env and is destroyed before the
// interface it uses.
struct Boot
{
    explicit Boot(bool logo)
    {
        BootScreen::Parts parts;
        parts.services = env.services;
        parts.read_profile = [this] { ++reads; };
        // Gives the same answer for any path, so the tests do not depend on whether a logo file is
        // really there.
        parts.exists = [logo](const std::string&) { return logo; };
        screen = std::make_unique<BootScreen>(env.root, parts);
        // Can be attached only once the screen exists. The profile callback travels in the parts
        // instead, because it is called during construction.
        screen->finished = [this] { ++finished; };
    }
    void run(double seconds)
    {
        // Steps whole frames, so a run can last up to about a frame longer than asked. The tests
        // leave margins such as 0.05 s, three frames, around each change of phase.
        for (double t = 0; t < seconds; t += 1.0 / 60.0)
            screen->frame_update(1.0 / 60.0, 1.0);
    }
    Env env;
    std::unique_ptr<BootScreen> screen;
    int reads = 0;
    int finished = 0;
};
} // namespace

TEST(BootScreen, WithoutALogoTheTitleGoesStraightOnAfterTheWait)
{
    Boot boot(false);
    EXPECT_EQ(boot.reads, 1) << "the profile is read at once";
    EXPECT_TRUE(boot.env.shows("Vela's Last Call"));
    boot.run(BootScreen::WAIT_S - 0.05);
    EXPECT_EQ(boot.finished, 0);
    // Together with the run before, this ends 0.05 s after the wait is over.
    boot.run(0.1);
    EXPECT_EQ(boot.finished, 1);
    EXPECT_FALSE(boot.screen->splash_shown());
    // Goes on well past the end to show that finishing is reported once and not on every later
    // frame.
    boot.run(5.0);
    EXPECT_EQ(boot.finished, 1);
}

TEST(BootScreen, APressSkipsTheSplashOnceAndOnlyOnceItIsUp)
{
    Boot boot(true);
    EXPECT_FALSE(boot.screen->take_press()) << "a press before the splash is left alone";
    // Just past the wait, where the fade-in has begun and a press can be taken.
    boot.run(BootScreen::WAIT_S + 0.1);
    ASSERT_EQ(boot.screen->phase(), BootScreen::Phase::FADE_IN);
    EXPECT_TRUE(boot.screen->take_press());
    EXPECT_FALSE(boot.screen->take_press()) << "only the first press is taken";
    // One frame is run before the count is checked, so the skip may take effect in the next
    // update.
    boot.run(1.0 / 60.0);
    EXPECT_EQ(boot.finished, 1);
    boot.run(5.0);
    EXPECT_EQ(boot.finished, 1);
}

TEST(BootScreen, TheWholeSplashRunsItsThreeStepsAndFinishesOnce)
{
    Boot boot(true);
    // A tenth of a second into the hold, which is where the presenting text is looked for.
    boot.run(BootScreen::WAIT_S + BootScreen::FADE_IN_S + 0.1);
    EXPECT_EQ(boot.screen->phase(), BootScreen::Phase::HOLD);
    EXPECT_TRUE(boot.env.shows(boot.env.tr("boot.presents")));
    // Covers the remaining two steps. The spare time from the first run comes on top, so the end
    // is surely passed.
    boot.run(BootScreen::HOLD_S + BootScreen::FADE_OUT_S + 0.1);
    EXPECT_EQ(boot.finished, 1);
    EXPECT_FALSE(boot.screen->take_press()) << "nothing is taken once it has finished";
}

TEST(BootScreen, TheLogoIsAtLeast220WindowPixelsAtEverySize)
{
    for (auto [w, h] :
         {std::pair{1280, 800}, std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{3840, 2160}})
    {
        Boot boot(true);
        // The window gets its size after the screen was made, so the logo has to follow the new
        // scale.
        boot.env.root.set_window_size(w, h);
        boot.run(BootScreen::WAIT_S + 0.1);
        boot.env.frames(1);
        Control* logo = boot.env.root.base().find("Logo");
        ASSERT_NE(logo, nullptr);
        const double scale = boot.env.root.scale();
        // The shorter side counts, turned from layout units into window pixels. At a scale of 2,
        // half of LOGO_MIN_PX in layout units would be enough.
        EXPECT_GE(std::min(logo->rect().w, logo->rect().h) * scale, BootScreen::LOGO_MIN_PX - 0.5)
            << w << "x" << h;
    }
}
