/*
 * Checks that broken links between the data files are found, such as a route slot naming a level
 * of another city or a pack spawning a type it does not list. The shipped data and a small fixture
 * must give no error at all. For the faults, check_with copies the fixture and changes one file,
 * then links gathers what loading and the two checks report, and the expected text must be among
 * it.
 */
#include "run/LinkCheck.hpp"
#include "content/GameContent.hpp"
#include "content/ResourceRoot.hpp"
#include "run/DataCheck.hpp"
#include "support/TempDir.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
// The small catalogue of tests/fixtures/links with one file changed: each fault shows against
// otherwise whole links.
const std::string FIXTURE = std::string(VELA_TEST_FIXTURES) + "/links";

struct Case
{
    const char* file;
    const char* find; // text replaced in the shipped file; "" writes `replace` as a new file
    const char* replace;
    const char* message; // expected part of one error line
};

// A file that can't be opened gives an empty text, which check_with then reports as a find text
// that is no longer there.
std::string read(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the loader, the cross references and the link check say of the catalogue in `dir`.
std::vector<std::string> links(const std::string& dir)
{
    GameContent content = GameContent::load_dirs({dir});
    std::vector<std::string> errors = content.errors;
    for (std::string& e : DataCheck::cross_references(content))
        errors.push_back(std::move(e));
    // The route_sandbox.json row below depends on this second argument: its file is written to the
    // fixtures directory inside the copy.
    for (std::string& e : LinkCheck::run(content, dir + "/fixtures"))
        errors.push_back(std::move(e));
    return errors;
}

std::vector<std::string> check_with(const Case& c)
{
    TempDir dir;
    // A copy keeps the fixture whole for the other rows. As the target directory exists, the
    // content goes straight into it, so cities.json lies directly under dir.path().
    std::filesystem::copy(FIXTURE, dir.path(), std::filesystem::copy_options::recursive);
    std::string text = c.replace;
    // Looks at the first character, so a row that writes a new file must give "" and not null.
    if (*c.find)
    {
        text = read(dir.path() + "/" + c.file);
        // Only the first match is replaced, so a find text has to be distinct enough to hit the
        // intended record, as the two every_s rows are by their values.
        size_t at = text.find(c.find);
        // An EXPECT, because the ASSERT macros work only in functions that return void. The run
        // goes on with the unchanged text, hence the second test of at: replacing at npos would
        // throw.
        EXPECT_NE(at, std::string::npos) << c.file << " no longer holds " << c.find;
        if (at != std::string::npos)
            text.replace(at, std::string(c.find).size(), c.replace);
    }
    dir.write(c.file, text);
    return links(dir.path());
}

// Its fault is in mix, where a boss type stands beside an ordinary guest.
const char* BOSS_IN_MIX = R"({"id": "zz", "city": "canal", "bar": "ferry_bar", "node_type": "shift",
  "guest_count": 4, "speed_mult": 1, "pack_gap_s": 2, "pack_tags": ["canal", "easy"],
  "mix": {"commuter": 1, "harbor_master": 1}, "order_weights": {"ale": 1}, "music": "canal",
  "reward_profile": "standard"})";
// The first two events are known level rules. Only the third name is wrong, so the error must
// point at index 2.
const char* RULE_EVENTS = R"({"id": "zz", "city": "canal", "bar": "ferry_bar", "node_type": "shift",
  "guest_count": 4, "speed_mult": 1, "pack_gap_s": 2, "pack_tags": ["canal", "easy"],
  "mix": {"commuter": 1}, "order_weights": {"ale": 1}, "music": "canal", "reward_profile": "standard",
  "events": [{"id": "soundcheck", "at": 5}, {"id": "blackout", "at": 20}, {"id": "sound_check", "at": 40}]})";
// The second spawn uses giant while types lists only commuter, so the error must name spawns[1].
const char* STRAY_TYPE = R"({"packs": [{"id": "stray", "tags": ["canal", "easy"], "types": ["commuter"],
  "duration": 4, "spawns": [{"t": 0, "lane": "L0", "type": "commuter", "order": "any"},
                            {"t": 2, "lane": "L0+1", "type": "giant", "order": "any"}]}]})";
} // namespace

TEST(LinkCheck, ShippedDataHasNoBrokenLinks)
{
    GameContent content = GameContent::standard();
    std::vector<std::string> errors = DataCheck::run(content, {ResourceRoot::data_dir()});
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
}

// The next test rests on this one: an error already in the fixture could match an expected message
// without the row's change having caused it.
TEST(LinkCheck, TheFixtureItselfIsWhole)
{
    for (const std::string& e : links(FIXTURE))
        ADD_FAILURE() << e;
}

TEST(LinkCheck, EachBrokenLinkIsNamedWithFileAndRecord)
{
    // A change may raise several errors, and a row asks for just one of them. Renaming R4 to R9,
    // for example, both removes a slot and adds an unknown one, but the expected text names only
    // R9.
    const Case cases[] = {
        {"cities.json", "\"R2a\": \"canal_2a\"", "\"R2a\": \"neon_1\"",
         "city \"canal\": route R2a: level \"neon_1\" belongs to city \"neon\""},
        {"cities.json", "\"R2b\": \"canal_2b\"", "\"R2b\": \"canal_2a\"",
         "route R2b: level \"canal_2a\" is made for \"shift\", the slot is a \"event_shift\""},
        {"cities.json", "\"R3b\": \"canal_3b\", ", "", "city \"canal\": route has no slot R3b"},
        {"cities.json", "\"R4\": \"canal_4\"", "\"R9\": \"canal_4\"",
         "city \"canal\": route R9: not a route slot"},
        {"guests.json", "\"id\": \"twins\"", "\"id\": \"twinz\"",
         "guests.json: the guest type \"twins\" is missing"},
        {"house_moves.json", "\"id\": \"crossing_bell\"", "\"id\": \"bell\"",
         "the house move \"crossing_bell\" is missing"},
        {"events.json",
         "\"blackout\":", "\"lights_out\":", "events.json: the event rule \"blackout\" is missing"},
        {"bars.json", "\"badges\": [\"fan_star\", \"fan_bolt\"]", "\"badges\": []",
         "bar \"arena_bar\": a fan_pairs bar needs badges"},
        {"guests.json", "\"rule\": \"change_order\"", "\"rule\": \"sing\"",
         "guest type \"star_critic\": unknown boss rule \"sing\""},
        {"guests.json", "\"every_s\": 4.0, ", "",
         "guest type \"harbor_master\": boss rule \"throw_glasses\" needs every_s"},
        {"guests.json", "\"every_s\": 5.0", "\"every_s\": 0", "every_s\" = 0 is out of range"},
        {"packs/zz.json", "", STRAY_TYPE, "pack \"stray\": spawns[1]: type \"giant\" is not in its types"},
        {"levels/zz.json", "", BOSS_IN_MIX,
         "level \"zz\": mix: boss type \"harbor_master\" must come as the"},
        {"levels/zz.json", "", RULE_EVENTS, "level \"zz\": events[2]: unknown event \"sound_check\""},
        {"tuning.json", "\"attract_fallback_level\": \"sandbox_1\"",
         "\"attract_fallback_level\": \"sandbox_9\"",
         "tuning.json: menu.attract_fallback_level: unknown level \"sandbox_9\""},
        {"tuning.json", "\"attract_level\": \"canal_1\"", "\"attract_level\": \"canal_0\"",
         "tuning.json: menu.attract_level: unknown level \"canal_0\""},
        {"fixtures/route_sandbox.json", "", R"({"route": {"canal": {"R1": "nowhere"}, "moon": {}}})",
         "route_sandbox.json: route \"canal\": R1: unknown level \"nowhere\""},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> errors = check_with(c);
        bool found =
            std::any_of(errors.begin(), errors.end(),
                        [&](const std::string& e) { return e.find(c.message) != std::string::npos; });
        EXPECT_TRUE(found) << "expected \"" << c.message << "\" among " << errors.size() << " errors"
                           << (errors.empty() ? "" : ", first: " + errors[0]);
    }
}

TEST(LinkCheck, LevelRulesAreNotUnknownEvents)
{
    // The message stays empty because check_with does not use it. The row for the same level in
    // the test above already demands the error for sound_check, so only the two known names matter
    // here.
    std::vector<std::string> errors = check_with({"levels/zz.json", "", RULE_EVENTS, ""});
    for (const std::string& e : errors)
    {
        EXPECT_EQ(e.find("unknown event \"soundcheck\""), std::string::npos) << e;
        EXPECT_EQ(e.find("unknown event \"blackout\""), std::string::npos) << e;
    }
}
