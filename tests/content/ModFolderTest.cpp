/*
 * Checks mod folders end to end: which folders count as mods, and what loading one on top of the
 * shipped data gives. Most tests build a mod in a temporary folder, pass it after the shipped data
 * folder to GameContent::load_dirs, then look at both the loaded records and the collected errors.
 * Texts go a separate way, through Translations::load_dir with its own error list. Bad input must
 * end up as an error entry while everything else still loads.
 */
#include "content/ModFolder.hpp"
#include "content/GameContent.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"
#include "content/Translations.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// Gives a valid level under a new id by copying a shipped one and swapping the first quoted
// "canal_1"; the 9 is that id's 7 characters plus two quotes. The shipped file must contain the
// id, as replace throws when find gives npos.
std::string level(const std::string& id)
{
    std::string text = *TextFile::read(ResourceRoot::data_dir() + "/levels/canal/canal_1.json");
    text.replace(text.find("\"canal_1\""), 9, "\"" + id + "\"");
    return text;
}

// True when a single error contains all the parts. Parts spread over two errors do not count, so a
// test can demand that file, record and key are named together.
bool has_error(const GameContent& c, const std::vector<std::string>& parts)
{
    return std::any_of(c.errors.begin(), c.errors.end(),
                       [&](const std::string& e)
                       {
                           return std::all_of(parts.begin(), parts.end(),
                                              [&](const std::string& p)
                                              { return e.find(p) != std::string::npos; });
                       });
}
} // namespace

TEST(ModFolder, FoldersComeInNameOrderAndOnlyRealModFoldersCount)
{
    LogCapture log;
    TempDir dir;
    // b_second is written before a_first, so the order checked below cannot come from the order of
    // creation.
    for (const char* mod : {"b_second/levels/x.json", "a_first/guests.json", ".hidden/guests.json"})
        dir.write(std::string("mods/") + mod, "{}");
    dir.write("mods/notes.txt", "a file, not a mod");
    dir.write("elsewhere/guests.json", "{}");
    // The link leads to a folder that holds a guests.json just as a mod could, so its contents
    // give no reason to leave it out; being a link out of the mods folder does.
    fs::create_directory_symlink(dir.path() + "/elsewhere", dir.path() + "/mods/c_link_out");
    std::vector<std::string> mods = ModFolder::folders(dir.path() + "/mods");
    ASSERT_EQ(mods.size(), 2u);
    EXPECT_EQ(ModFolder::name_of(mods[0]), "a_first");
    EXPECT_EQ(ModFolder::name_of(mods[1]), "b_second");
    EXPECT_TRUE(ModFolder::folders(dir.path() + "/no_such_folder").empty());
}

TEST(ModFolder, AModAddsALevelAndItsTextsOnTopOfTheShippedData)
{
    TempDir dir;
    dir.write("mods/night_ferry/levels/ferry_night.json", level("ferry_night"));
    dir.write("mods/night_ferry/text/en/mod.json", R"({"mod.night_ferry.title": "Night ferry"})");
    GameContent shipped = GameContent::standard();
    GameContent c = GameContent::load_dirs({ResourceRoot::data_dir(), dir.path() + "/mods/night_ferry"});
    EXPECT_TRUE(c.errors.empty()) << ::testing::PrintToString(c.errors);
    ASSERT_NE(c.level("ferry_night"), nullptr);
    // Exactly one more level than the shipped set shows that the mod's level was added and did not
    // take the place of another.
    EXPECT_EQ(c.levels.size(), shipped.levels.size() + 1);
    Translations texts;
    std::vector<std::string> errors;
    texts.load_dir(ResourceRoot::data_dir() + "/text", errors);
    texts.load_dir(dir.path() + "/mods/night_ferry/text", errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EXPECT_EQ(texts.tr("mod.night_ferry.title"), "Night ferry");
}

TEST(ModFolder, ABrokenModIsReportedWithFileRecordAndKeyAndTheRestLoads)
{
    TempDir dir;
    std::string mod = dir.path() + "/mods/broken";
    // The speed is a text where a number is needed. The whole guest must be dropped, not kept with
    // a default speed, which the count of 0 below checks.
    dir.write("mods/broken/guests.json", R"({"guests": [{"id": "loud_fan", "speed": "very fast"}]})");
    dir.write("mods/broken/levels/bad.json", "{ not json");
    dir.write("mods/broken/levels/good.json", level("mod_good"));
    GameContent c = GameContent::load_dirs({ResourceRoot::data_dir(), mod});
    EXPECT_TRUE(has_error(c, {mod + "/guests.json", "loud_fan", "speed"}))
        << ::testing::PrintToString(c.errors);
    EXPECT_TRUE(has_error(c, {mod + "/levels/bad.json"}));
    EXPECT_EQ(c.guests.count("loud_fan"), 0u);
    EXPECT_NE(c.level("mod_good"), nullptr) << "loading goes on past a bad file";
    EXPECT_NE(c.guest("commuter"), nullptr) << "the shipped data stays";
}

TEST(ModFolder, NothingOutsideTheModsOwnFolderIsRead)
{
    TempDir dir;
    std::string mod = dir.path() + "/mods/sneaky";
    dir.write("outside/level.json", level("stolen"));
    dir.write("outside/secret.json", R"({"save.reset_corrupt": "a text of someone else's"})");
    dir.write("mods/sneaky/levels/own.json", level("own"));
    // The text/en folder must exist before a link can be made in it; levels is already there from
    // writing own.json.
    fs::create_directories(mod + "/text/en");
    fs::create_symlink(dir.path() + "/outside/level.json", mod + "/levels/link.json");
    fs::create_directory_symlink(dir.path() + "/outside", mod + "/levels/linked_folder");
    fs::create_symlink(dir.path() + "/outside/secret.json", mod + "/text/en/secret.json");
    fs::create_symlink(dir.path() + "/outside/level.json", mod + "/guests.json");

    GameContent c = GameContent::load_dirs({ResourceRoot::data_dir(), mod});
    EXPECT_NE(c.level("own"), nullptr);
    EXPECT_EQ(c.level("stolen"), nullptr);
    // The error must name the link inside the mod, so that its author can find it, and not just
    // the place it leads to.
    EXPECT_TRUE(has_error(c, {mod + "/levels/link.json", "outside"})) << ::testing::PrintToString(c.errors);
    EXPECT_TRUE(has_error(c, {mod + "/guests.json", "outside"}));
    Translations texts;
    std::vector<std::string> errors;
    texts.load_dir(mod + "/text", errors);
    // With its one file refused, the "en" table may not exist at all. No table and a table without
    // the key are both right here.
    EXPECT_EQ(texts.find_table("en") ? texts.find_table("en")->find("save.reset_corrupt") : nullptr, nullptr);
    EXPECT_FALSE(errors.empty());
}
