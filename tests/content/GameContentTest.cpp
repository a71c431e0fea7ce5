/*
 * Writes small data folders, loads them with GameContent::load_dirs and checks what was accepted,
 * what was refused and in which words. Folders are read in the order given, and a later one may
 * replace, patch or add to an earlier one depending on the kind of data. Bad input leaves a text
 * in errors instead of stopping the load, so tests look at errors and collections together. Two
 * tests go on to hand the loaded content to DataCheck::run, one with hostile input and one with
 * the shipped data.
 */
#include "content/GameContent.hpp"
#include "content/FileCaps.hpp"
#include "content/ResourceRoot.hpp"
#include "run/DataCheck.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
// This record leaves out both optional objects and the next one has both, so the pair covers the
// defaults and the values read.
const char* DRINK_A = R"({"id": "ale", "speed": 200, "knockback_px": 30, "icon": "ale"})";
const char* DRINK_B = R"({"id": "fizz", "speed": 260, "knockback_px": 20, "icon": "fizz",
                          "pass_through": {"speed": 300, "extra_hits": 1, "knockback_px": 10},
                          "slow": {"factor": 0.5, "duration_s": 2}})";

// Puts a comma before every record but the first, which keeps the list valid JSON for one record
// or several.
std::string drinks(std::initializer_list<const char*> records)
{
    std::string out = R"({"drinks": [)";
    bool first = true;
    for (const char* r : records)
    {
        out += first ? "" : ",";
        out += r;
        first = false;
    }
    return out + "]}";
}

const char* LEVEL = R"({"id": "%s", "city": "canal", "bar": "b", "node_type": "level", "guest_count": 5,
  "speed_mult": 1, "pack_gap_s": 2, "pack_tags": ["t1"], "mix": {"g": 1}, "order_weights": {"ale": 1},
  "music": "m", "reward_profile": "r"})";

// Replaces the two characters of the placeholder, not through printf. The id goes in unescaped, so
// it must not hold quotes or backslashes.
std::string level(const std::string& id)
{
    std::string text = LEVEL;
    text.replace(text.find("%s"), 2, id);
    return text;
}
} // namespace

TEST(GameContent, OnlyTuningGivesEmptyCollections)
{
    TempDir dir;
    // The 10.0 is there to show that a whole number written with a decimal point is accepted as
    // the integer 10.
    dir.write("tuning.json", R"({"tick_rate": 60, "chain": {"milestones": [5, 10.0, 20]}})");
    GameContent c = GameContent::load_dirs({dir.path()});
    EXPECT_TRUE(c.errors.empty());
    // An empty section name reads a key from the top level of the tuning map.
    EXPECT_EQ(c.t_int("", "tick_rate"), 60);
    EXPECT_TRUE(c.drinks.empty());
    EXPECT_TRUE(c.levels.empty());
    EXPECT_TRUE(c.packs.empty());
    EXPECT_EQ(c.chain_milestones(), (std::vector<int>{5, 10, 20}));
}

TEST(GameContent, LaterTuningReplacesWholeMapAndMissingKeysAreNeutral)
{
    TempDir a, b;
    a.write("tuning.json", R"({"timing": {"sip_s": 1.5}, "glass": {"speed": 100}})");
    b.write("tuning.json", R"({"glass": {"speed": 200}})");
    // The second folder names only "glass", and since its tuning.json replaces the whole map,
    // "timing" is gone after this load.
    GameContent c = GameContent::load_dirs({a.path(), b.path()});
    EXPECT_EQ(c.t_num("glass", "speed"), 200);
    // Capturing starts after the load, so the log holds only what the three lookups below report.
    // All three ask for the same missing key, through t_num twice and t once, and together they
    // may log one error.
    LogCapture log;
    EXPECT_EQ(c.t_num("timing", "sip_s"), 0.0);
    EXPECT_EQ(c.t_num("timing", "sip_s"), 0.0);
    EXPECT_TRUE(c.t("timing", "sip_s").is_null());
    ASSERT_EQ(log.errors().size(), 1u) << "one error per missing key";
    EXPECT_NE(log.errors()[0].find("timing.sip_s"), std::string::npos);
}

TEST(GameContent, TuningPatchBendsOnlyTheKeysItNames)
{
    TempDir a, b, bad;
    a.write("tuning.json",
            R"({"timing": {"sip_s": 1.5, "warning_s": 2.0}, "glass": {"speed": 100}, "run": {"x": 1}})");
    // The patch is merged level by level: sip_s changes inside "timing" while its neighbour stays,
    // "run" is removed, and "bots" is created although the base has no such section.
    b.write("tuning_patch.json", R"({"timing": {"sip_s": 1.2}, "run": null, "bots": {"policy": {"k": 3}}})");
    GameContent c = GameContent::load_dirs({a.path(), b.path()});
    ASSERT_TRUE(c.errors.empty()) << c.errors[0];
    EXPECT_EQ(c.t_num("timing", "sip_s"), 1.2);
    EXPECT_EQ(c.t_num("timing", "warning_s"), 2.0) << "a key the patch does not name is kept";
    EXPECT_EQ(c.t_num("glass", "speed"), 100);
    EXPECT_FALSE(c.tuning.contains("run")) << "null removes a key";
    EXPECT_EQ(c.tuning["bots"]["policy"]["k"], 3);

    bad.write("tuning_patch.json", "{not json");
    // The good folder comes first, so its values are already in place when the broken patch is met
    // and must come through unchanged.
    GameContent broken = GameContent::load_dirs({a.path(), bad.path()});
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_NE(broken.errors[0].find("tuning_patch.json: invalid JSON"), std::string::npos);
    EXPECT_EQ(broken.t_num("timing", "sip_s"), 1.5) << "a broken patch changes nothing";
}

TEST(GameContent, DrinkDefaultsAndOptionalObjects)
{
    TempDir dir;
    dir.write("drinks.json", drinks({DRINK_A, DRINK_B}));
    GameContent c = GameContent::load_dirs({dir.path()});
    ASSERT_TRUE(c.errors.empty()) << c.errors[0];
    const Defs::DrinkDef& ale = c.drinks.at("ale");
    // With no "pass_through" or "slow" object in the record, hits default to 0 and the factor to
    // 1.0, not to 0.
    EXPECT_EQ(ale.pass_through_hits, 0);
    EXPECT_EQ(ale.slow_factor, 1.0);
    EXPECT_FALSE(ale.is_pass_through());
    const Defs::DrinkDef& fizz = c.drinks.at("fizz");
    // The index is the place in the list counted from 0, so the second drink gets 1.
    EXPECT_EQ(fizz.index, 1);
    EXPECT_EQ(fizz.pass_through_hits, 1);
    EXPECT_EQ(fizz.slow_duration_s, 2.0);
    EXPECT_TRUE(fizz.is_pass_through());
}

TEST(GameContent, RedefinedIdsKeepTheirPlace)
{
    TempDir a, b;
    a.write("drinks.json", drinks({DRINK_A, DRINK_B}));
    b.write("drinks.json", drinks({R"({"id": "ale", "speed": 999, "knockback_px": 1, "icon": "x"})"}));
    a.write("upgrades.json", R"({"sets": ["s1"], "stat_base": {"x": 1},
        "upgrades": [{"id": "c1", "rarity": "common", "cap": 1}, {"id": "c2", "rarity": "rare", "cap": 2}],
        "relics": [{"id": "r1"}]})");
    b.write(
        "upgrades.json",
        R"({"upgrades": [{"id": "c1", "rarity": "rare", "cap": 3}, {"id": "c3", "rarity": "common", "cap": 1}]})");
    // Records merge by id. The second folder's "ale" takes over the speed of 999 but keeps index
    // 0, and "c1" changes its cap from 1 to 3 in first place, while the new "c3" goes to the end.
    GameContent c = GameContent::load_dirs({a.path(), b.path()});
    EXPECT_EQ(c.drink_ids, (std::vector<std::string>{"ale", "fizz"}));
    EXPECT_EQ(c.drinks.at("ale").speed, 999);
    EXPECT_EQ(c.drinks.at("ale").index, 0);
    EXPECT_EQ(c.upgrade_ids, (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(c.upgrades.at("c1")["cap"], 3);
    // Sets and stat base are replaced whole, by empty values where the later file lacks them.
    EXPECT_TRUE(c.card_sets.empty());
    EXPECT_TRUE(c.stat_base.empty());
    // The later file has no "relics" list either, yet "r1" stays: lists of records are merged,
    // unlike the sets and the stat base.
    EXPECT_EQ(c.relic_ids, (std::vector<std::string>{"r1"}));
}

TEST(GameContent, LevelWalkOrderHiddenAndIgnoredFolders)
{
    TempDir dir;
    dir.write("levels/b.json", level("from_b"));
    dir.write("levels/a/z.json", level("from_az"));
    dir.write("levels/a/deeper/two.json", level("nested"));
    dir.write("levels/.hidden/h.json", level("hidden"));
    dir.write("levels/skip/x.json", level("ignored"));
    dir.write("levels/skip/.velaignore", "");
    // This id appears again in c.json with another city, so the city that is kept shows which file
    // was read last.
    dir.write("levels/a/dup.json", level("same"));
    dir.write("levels/c.json",
              R"({"id": "same", "city": "dome", "bar": "b", "node_type": "level", "guest_count": 5,
      "speed_mult": 1, "pack_gap_s": 2, "pack_tags": [], "mix": {}, "order_weights": {}, "music": "m", "reward_profile": "r"})");
    GameContent c = GameContent::load_dirs({dir.path()});
    // Two files with the same level id are no error; the later one simply replaces the earlier.
    EXPECT_TRUE(c.errors.empty());
    EXPECT_EQ(c.levels.count("nested"), 1u);
    EXPECT_EQ(c.levels.count("hidden"), 0u);
    EXPECT_EQ(c.levels.count("ignored"), 0u);
    // Sorted full paths: levels/a/... before levels/c.json, so c.json's "same" wins.
    EXPECT_EQ(c.levels.at("same").city, "dome");
}

TEST(GameContent, PacksAppendEvenWithRepeatedIds)
{
    TempDir dir;
    dir.write("packs/p.json", R"({"packs": [
        {"id": "p", "tags": ["canal"], "types": ["g"], "duration": 4,
         "spawns": [{"t": 0, "lane": "L0", "type": "g", "order": "any"}]},
        {"id": "p", "tags": [], "types": [], "duration": 2, "spawns": []}]})");
    GameContent c = GameContent::load_dirs({dir.path()});
    // Packs are kept as a list, not looked up by id, so a repeated id adds a second entry. Index 0
    // must still be the first record, the one with a spawn.
    ASSERT_EQ(c.packs.size(), 2u);
    EXPECT_EQ(c.packs[0].spawns.size(), 1u);
    EXPECT_EQ(c.packs[0].spawns[0].order, "any");
}

TEST(GameContent, BrokenRecordsAreRefusedWithTheirPlace)
{
    struct Case
    {
        const char* file;
        const char* text;
        // Holds the exact error text without the folder path, which is different for each
        // temporary folder and is put in front below.
        const char* message;
    };
    // A message gives the file, the list and index, the id in quotes if it is a string, then any
    // inner object and the key. So a missing key inside "slow" reads as drinks[0] "a": slow:
    // "duration_s" is missing, while the city whose id is 7 is named by its index alone. The text
    // [1, 2] is well-formed JSON but still counts as invalid, because a level file has to hold an
    // object.
    const Case cases[] = {
        {"drinks.json", R"({"drinks": [{"id": "a", "speed": "fast", "knockback_px": 1, "icon": "i"}]})",
         R"(drinks.json: drinks[0] "a": "speed" must be a number)"},
        {"drinks.json", R"({"drinks": [{"id": "a", "speed": 1, "icon": "i"}]})",
         R"(drinks.json: drinks[0] "a": "knockback_px" is missing)"},
        {"drinks.json",
         R"({"drinks": [{"id": "a", "speed": 1, "knockback_px": 1, "icon": "i", "slow": {"factor": 1}}]})",
         R"(drinks.json: drinks[0] "a": slow: "duration_s" is missing)"},
        {"guests.json",
         R"({"guests": [{"id": "x"}, {"id": "brute", "speed": "1", "segments": 1, "wrong_gain": 0,
            "satisfy_score": 1, "telegraph_s": 0, "blocks_pass_through": false, "pair_gap_px": 0, "sprite": "s",
            "size": [1, 2]}]})",
         R"(guests.json: guests[1] "brute": "speed" must be a number)"},
        {"guests.json", R"({"guests": [{"id": "b", "speed": 1, "segments": 1, "wrong_gain": 0,
            "satisfy_score": 1, "telegraph_s": 0, "blocks_pass_through": false, "pair_gap_px": 0, "sprite": "s",
            "size": [1]}]})",
         R"(guests.json: guests[0] "b": "size" must be a list of two numbers)"},
        {"cities.json", R"({"cities": [{"id": 7, "house_move": "m"}]})",
         R"(cities.json: cities[0]: "id" must be a string)"},
        {"cities.json", R"({"cities": ["canal"]})", R"(cities.json: cities[0]: must be an object)"},
        {"upgrades.json",
         R"({"upgrades": [{"id": "c", "rarity": "common", "cap": 1, "modifiers": [{"stat": "x", "op": "add"}]}]})",
         R"(upgrades.json: upgrades[0] "c": modifiers[0]: "per_level" is missing)"},
        {"packs/p.json", R"({"packs": [{"id": "p", "tags": [], "types": [], "duration": 1,
            "spawns": [{"t": 0, "lane": 0, "type": "g", "order": "any"}]}]})",
         R"(packs/p.json: packs[0] "p": spawns[0]: "lane" must be a string)"},
        {"levels/l.json", R"({"id": "l", "city": "c"})", R"(levels/l.json: level "l": "bar" is missing)"},
        {"levels/l.json", "[1, 2]", "levels/l.json: invalid JSON"},
        {"tuning.json", "{not json", "tuning.json: invalid JSON"},
    };
    for (const Case& tc : cases)
    {
        TempDir dir;
        dir.write(tc.file, tc.text);
        GameContent c = GameContent::load_dirs({dir.path()});
        // Has to stop the test on an empty list, because the failure message below reads the first
        // error.
        ASSERT_FALSE(c.errors.empty()) << tc.file << ": " << tc.text;
        std::string expected = dir.path() + "/" + tc.message;
        // The expected text may stand anywhere in the list. In the row with two guests the first
        // one is incomplete too, so finding guests[1] shows that loading went on after a refused
        // record.
        EXPECT_NE(std::find(c.errors.begin(), c.errors.end(), expected), c.errors.end())
            << "expected: " << expected << "\nfirst: " << c.errors[0];
        // A refused record must leave nothing half-filled behind in these collections.
        EXPECT_TRUE(c.drinks.empty() && c.cities.empty() && c.packs.empty() && c.levels.empty() &&
                    c.upgrades.empty());
    }
}

TEST(GameContent, HostileInputNeverCrashes)
{
    // The texts go from no content at all, through wrong types at the top, in the list and inside
    // a record, to bytes that are not valid UTF-8. The last is a complete drink whose speed of
    // 1e400 is beyond the range of a double, so the number alone has to refuse it.
    const char* texts[] = {
        "",
        "null",
        "[]",
        "{\"drinks\": 5}",
        "{\"drinks\": [null, 1, \"x\", []]}",
        "{\"guests\": {\"a\": 1}}",
        "\xff\xfe",
        "{\"packs\": [{\"spawns\": [[]]}]}",
        "{\"drinks\": [{\"id\": \"a\", \"speed\": 1e400, \"knockback_px\": 1, \"icon\": \"i\"}]}"};
    for (const char* text : texts)
    {
        TempDir dir;
        // The same text goes into every file, so each loader meets each kind of damage, including
        // text meant for another one.
        for (const char* f : {"tuning.json", "drinks.json", "guests.json", "house_moves.json", "events.json",
                              "upgrades.json", "starter_packs.json", "barks.json", "cities.json", "bars.json",
                              "levels/a.json", "packs/a.json"})
            dir.write(f, text);
        GameContent c = GameContent::load_dirs({dir.path()});
        EXPECT_TRUE(c.drinks.empty());
        // The result is not examined: the check only has to return when given content that is
        // mostly empty.
        DataCheck::run(c, {dir.path()});
    }
}

TEST(GameContent, HostileFilesInADataFolderAreReportedAndNeverBlock)
{
    namespace fs = std::filesystem;
    LogCapture log;
    TempDir dir;
    dir.write("levels/a.json", level("kept"));
    // Padded to one byte past the cap with blanks, which JSON allows: only the size refuses it.
    std::string big = level("too_big");
    // The blanks go in just before the closing brace. Their number is the cap plus one minus the
    // current size, so the file ends up exactly one byte too large and remains valid JSON.
    big.insert(big.size() - 1, std::string(FileCaps::DATA_BYTES + 1 - big.size(), ' '));
    dir.write("levels/big.json", big);
    ASSERT_EQ(::mkfifo((dir.path() + "/levels/fifo.json").c_str(), 0600), 0);
    // This name and guests.json are opened directly, while the special files under levels are met
    // by the folder walk.
    ASSERT_EQ(::mkfifo((dir.path() + "/drinks.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path() + "/guests.json");
    fs::create_symlink("/dev/zero", dir.path() + "/levels/zero.json");
    for (const char* name : {"up1", "up2"})
        fs::create_directory_symlink(dir.path() + "/levels", dir.path() + "/levels/" + name);

    GameContent c = GameContent::load_dirs({dir.path()});
    EXPECT_EQ(c.levels.count("kept"), 1u);
    EXPECT_EQ(c.levels.count("too_big"), 0u);
    // Comparing the whole list also shows that the pipe, the device link and the two looping links
    // under levels add no errors: the walk passes over them, and only the files opened by name and
    // the oversized level are reported.
    EXPECT_EQ(c.errors,
              (std::vector<std::string>{dir.path() + "/drinks.json: not read (not a regular file)",
                                        dir.path() + "/guests.json: not read (not a regular file)",
                                        dir.path() + "/levels/big.json: not read (larger than 4 MB)"}));
}

TEST(GameContent, ShippedDataLoadsWithoutErrors)
{
    GameContent c = GameContent::standard();
    std::vector<std::string> errors = DataCheck::run(c, {ResourceRoot::data_dir()});
    // Reports each error as a failure of its own, so one test run lists everything wrong with the
    // data.
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
    // A folder without any tuning also loads without errors, so one known value is read to show
    // that the shipped tuning was found.
    EXPECT_EQ(c.t_int("geometry", "lanes"), 4);
}
