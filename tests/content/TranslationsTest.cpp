/*
 * Checks the game's texts at three levels. TextTable fills placeholders in a single text,
 * Translations loads a folder per language and looks keys up with a fallback, and TextKeys
 * compares the language tables with each other and with the keys the game needs. The last test
 * scans the source code itself, so a key named in a translating call but left out of the list
 * makes the test fail.
 */
#include "content/Translations.hpp"
#include "content/FileScan.hpp"
#include "content/GameContent.hpp"
#include "content/TextFile.hpp"
#include "content/TextKeys.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

TEST(TextTable, FillsPlaceholdersInOnePass)
{
    struct Case
    {
        const char* text;
        TextTable::Args args;
        const char* expect;
    };
    // In the row with "{{a}}", the doubled brace becomes one literal "{" and the rest, "a}}", is
    // copied as it stands, so a is not filled in.
    const Case cases[] = {
        {"Guests {done}/{total}", {{"done", "3"}, {"total", "12"}}, "Guests 3/12"},
        {"{name} walks in!", {{"name", "The Star Critic"}}, "The Star Critic walks in!"},
        // A value holding a placeholder is not filled again, and never read as a format.
        {"Hello {name}", {{"name", "{name} %s {}"}}, "Hello {name} %s {}"},
        {"{a}{b}{a}", {{"a", "1"}, {"b", "2"}}, "121"},
        // Unknown names, broken braces and text format marks stay as written.
        {"{missing} and {", {{"a", "1"}}, "{missing} and {"},
        {"{ a } {a-b} %d {}", {{"a", "1"}}, "{ a } {a-b} %d {}"},
        {"{{a}} is literal", {{"a", "1"}}, "{a}} is literal"},
        {"", {{"a", "1"}}, ""},
        {"Pris: {n} kr.", {{"n", "1.234,5"}}, "Pris: 1.234,5 kr."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextTable::fill(c.text, c.args), c.expect) << c.text;
    // The names come back sorted and each once, though b stands first and twice. The escaped {{c}}
    // and the unclosed {d do not count.
    EXPECT_EQ(TextTable::placeholders("{b} {a} {b} {{c}} {d"), (std::vector<std::string>{"a", "b"}));
}

TEST(Translations, LooksUpTheCurrentLanguageFallsBackAndTellsListeners)
{
    TempDir dir;
    dir.write("en/a.json",
              R"({"ui.back": "Back", "hud.guests": "Guests {done}/{total}", "only.en": "English"})");
    dir.write("da/a.json", R"({"ui.back": "Tilbage", "hud.guests": "Gæster {done}/{total}"})");
    // This file is read after a.json, so its ui.back is the repeat. Its two faults make up the two
    // errors expected below, in the order they stand in the file.
    dir.write("da/b.json", R"({"ui.back": "Twice", "bad": 3})");
    Translations tr;
    std::vector<std::string> errors;
    tr.load_dir(dir.path(), errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"ui.back\" is given again"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"bad\" is not a text"), std::string::npos) << errors[1];
    EXPECT_EQ(tr.languages(), (std::vector<std::string>{"da", "en"}));

    int notices = 0;
    int id = tr.subscribe([&] { ++notices; });
    // No language has been set yet, so this also checks that English is the one in use at the
    // start.
    EXPECT_EQ(tr.tr("ui.back"), "Back");
    EXPECT_TRUE(tr.set_language("da"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(tr.tr("ui.back"), "Tilbage") << "the first file's text stays";
    EXPECT_EQ(tr.tr("hud.guests", {{"done", "2"}, {"total", "9"}}), "Gæster 2/9");
    // Danish lacks this key, so the English text is used.
    EXPECT_EQ(tr.tr("only.en"), "English");
    // A language with no table is refused, and the current one stays.
    EXPECT_FALSE(tr.set_language("xx"));
    EXPECT_EQ(tr.language(), "da");
    EXPECT_TRUE(tr.set_language("da"));
    EXPECT_EQ(notices, 1) << "no notice when nothing changed";
    {
        LogCapture log;
        // With no text in the current language or in English, the key itself is shown.
        EXPECT_EQ(tr.tr("no.such.key"), "no.such.key");
        EXPECT_EQ(tr.tr("no.such.key"), "no.such.key");
        EXPECT_EQ(log.lines.size(), 1u) << "a missing key is reported once";
    }
    tr.unsubscribe(id);
    tr.set_language("en");
    // The language did change from da to en just above, so a count still at 1 proves that the
    // listener is gone.
    EXPECT_EQ(notices, 1);
    // The language part of the locale decides, with either "_" or "-" after it. There is no table
    // for de, so the answer is en.
    EXPECT_EQ(tr.language_for_locale("da_DK.UTF-8"), "da");
    EXPECT_EQ(tr.language_for_locale("de-DE"), "en");
}

TEST(TextKeys, CheckReportsMissingKeysAndPlaceholderDisagreements)
{
    GameContent content = GameContent::standard();
    TempDir dir;
    std::string en = "{";
    // Gives every required key a dummy text, so the only differences are those made on purpose
    // below. Each entry ends in a comma, which is why extra.count must follow to close the object.
    for (const std::string& k : TextKeys::required(content))
        en += "\"" + k + "\": \"x\",";
    en += R"("extra.count": "{n} of {total}"})";
    dir.write("en/all.json", en);
    std::string da = en;
    // Danish drops one key, renames a placeholder and adds a key English lacks.
    da.replace(da.find("\"ui.back\": \"x\","), std::string("\"ui.back\": \"x\",").size(), "");
    // Only {n} is renamed while {total} stays, so the error must come from comparing the full sets
    // of names and not just their number, which is two in both.
    da.replace(da.find("{n} of {total}"), std::string("{n} of {total}").size(), "{antal} af {total}");
    da.insert(1, "\"only.da\": \"y\",");
    // And a text showing a picture that is not there (English has it too, as "extra.pic").
    da.insert(1, R"("extra.pic": "[img=8x8]assets/art/generated/ui/nothing.png[/img]",)");
    en.insert(1, R"("extra.pic": "[img=8x8]assets/art/generated/ui/tip.png[/img]",)");
    dir.write("en/all.json", en);
    dir.write("da/all.json", da);
    auto errors = TextKeys::check(content, dir.path());
    // One error for each change: the dropped key, the renamed placeholder, the extra key and the
    // absent picture. A fifth would mean that something sound was reported too.
    ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
    auto has = [&](const std::string& part)
    {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("/da: no text for \"ui.back\""));
    EXPECT_TRUE(has("\"extra.count\" has placeholders {antal} {total} where en has {n} {total}"));
    EXPECT_TRUE(has("\"only.da\" is not in the en table"));
    EXPECT_TRUE(has("\"extra.pic\" shows the picture \"assets/art/generated/ui/nothing.png\""));
}

// Matches a call such as tr("ui.back") and captures ui.back. The key needs at least one dot, so
// other plain strings are passed over, and keys put together at run time are not seen.
TEST(TextKeys, EveryKeyTheCodeNamesIsListed)
{
    // Literal keys handed to a translating call anywhere in the game's code.
    const std::regex call(R"re(\b(?:tr|text|translate|tr_key)\(\s*"([a-z0-9_]+(?:\.[a-z0-9_]+)+)")re");
    const auto& listed = TextKeys::code_keys();
    std::vector<std::string> missing;
    for (const std::string& path :
         FileScan::files_under(std::string(VELA_SOURCE_ROOT) + "/src", {"cpp", "hpp"}))
    {
        auto text = TextFile::read(path);
        // A source file that cannot be read fails the test, as skipping it could hide unlisted
        // keys.
        ASSERT_TRUE(text) << path;
        for (auto it = std::sregex_iterator(text->begin(), text->end(), call); it != std::sregex_iterator();
             ++it)
        {
            std::string key = (*it)[1];
            if (std::find(listed.begin(), listed.end(), key) == listed.end())
                missing.push_back(path + ": " + key);
        }
    }
    // Checked once after the scan, so one run shows all the unlisted keys with their files.
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}
