/*
 * Tests how the settings get from settings.cfg to the game and back: reading with defaults for
 * whatever is missing or unusable, rewriting on each change, and handing the values on through
 * hooks. A test builds a Settings from defaults() and facts() on a temporary folder and, where it
 * matters what the game is told, attaches hooks that record into an Applied. The hooks must be set
 * before load_settings(), because loading already applies the values. A second Settings on the
 * same folder stands for the next start and shows what really reached the file.
 */
#include "services/Settings.hpp"

#include "content/TextFile.hpp"
#include "support/CrashFiles.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace
{
// The binding table the tests measure against. Each input is written as kind:number, an axis with
// its direction behind. The order within a list matters, because it is kept through saving and
// loading. The actions have to match Settings::rebind_actions(), since the bindings passed to the
// hook are compared with both.
Settings::Bindings defaults()
{
    return {
        {"move_up", {"key:82", "key:26", "button:11", "axis:1-"}},
        {"move_down", {"key:81", "key:22", "button:12", "axis:1+"}},
        {"serve_1", {"key:30", "key:13", "button:2"}},
        {"serve_2", {"key:31", "key:14", "button:0"}},
        {"serve_3", {"key:32", "key:15", "button:1"}},
        {"catch_glass", {"key:44", "button:3", "button:10"}},
        {"house_move", {"key:8", "button:9"}},
        {"pause", {"key:41", "button:6"}},
    };
}

// The difficulties named here are the only ones a stored choice may take; tests change a copy for
// the special platforms.
Settings::Facts facts()
{
    Settings::Facts f;
    f.difficulties = {"relaxed", "standard", "last_call"};
    return f;
}

// What the hooks have received: each language in order, the latest gain and mute for each bus, the
// number of display calls and the latest bindings. The hooks write into it by reference, so it has
// to exist whenever a Settings may call them.
struct Applied
{
    std::vector<std::string> languages;
    std::map<std::string, std::pair<double, bool>> buses;
    int displays = 0;
    Settings::Bindings bindings;
};

Settings::Hooks hooks(Applied& a, std::string locale = "en_US")
{
    Settings::Hooks h;
    h.set_language = [&a](const std::string& lang) { a.languages.push_back(lang); };
    h.set_bus = [&a](const std::string& bus, double gain, bool mute) { a.buses[bus] = {gain, mute}; };
    // Only the number of calls is recorded, since the tests ask whether the display is touched at
    // all, not with which values.
    h.set_display = [&a](bool, bool) { ++a.displays; };
    h.set_bindings = [&a](const Settings::Bindings& b) { a.bindings = b; };
    // The locale is captured by value, because the parameter is gone once this function has
    // returned.
    h.system_locale = [locale] { return locale; };
    return h;
}
} // namespace

TEST(Settings, DefaultsWithoutAFile)
{
    TempDir dir;
    Settings s(dir.path(), defaults(), facts());
    s.load_settings();
    EXPECT_EQ(s.get_value("audio", "music"), "80");
    // An empty language means that none was chosen, and the system's locale then decides.
    EXPECT_EQ(s.get_value("general", "language"), "");
    // The third argument is what comes back when neither the file nor the defaults know the key.
    EXPECT_EQ(s.get_value("nowhere", "nothing", "given"), "given");
    EXPECT_EQ(s.volume("music"), 80);
    EXPECT_FALSE(s.get_bool("display", "fullscreen")) << "a first start opens a window";
    EXPECT_TRUE(s.get_bool("display", "vsync"));
    EXPECT_EQ(s.choice("accessibility", "screen_shake"), "off");
    EXPECT_EQ(s.inputs("pause"), defaults()["pause"]);
    EXPECT_FALSE(TextFile::exists(s.path())) << "loading writes nothing";
}

// Each file is what a crash, a hand edit or another program could leave; each loads, keeps every
// value that can be read, and no value out of range or of the wrong kind gets through.
TEST(Settings, HostileFilesLoadWhatIsReadable)
{
    // `text` becomes settings.cfg, and the other members are the values expected after loading it.
    // The locale is en_US, so a language that cannot be used shows up as "en".
    struct Case
    {
        const char* name;
        const char* text;
        int master;
        std::string shake;
        bool flashing;
        std::vector<std::string> pause;
        std::string language;
    };
    const std::vector<std::string> PAUSE = defaults()["pause"];
    // A number out of range goes to the nearest end, so -20 gives 0, but "50%" is not a number as
    // a whole and gives the default 100. In a binding list each bad entry is dropped by itself:
    // "junk,key:20, button:1" leaves key:20 and button:1, and only a list with nothing left falls
    // back to the default. Of two equal keys the later one wins, so 20 then 90 gives 90. A
    // carriage return must not stay on the value, or "70" and "da" would not be recognised.
    const std::vector<Case> CASES = {
        {"empty", "", 100, "off", false, PAUSE, "en"},
        {"good", "[audio]\nmaster=40\n[accessibility]\nscreen_shake=low\nreduce_flashing=true\n", 40, "low",
         true, PAUSE, "en"},
        {"volume above range", "[audio]\nmaster=250\n", 100, "off", false, PAUSE, "en"},
        {"volume below range", "[audio]\nmaster=-20\n", 0, "off", false, PAUSE, "en"},
        {"volume not a number", "[audio]\nmaster=loud\n", 100, "off", false, PAUSE, "en"},
        {"volume with a tail", "[audio]\nmaster=50%\n", 100, "off", false, PAUSE, "en"},
        {"unknown shake", "[accessibility]\nscreen_shake=extreme\n", 100, "off", false, PAUSE, "en"},
        {"shake in capitals", "[accessibility]\nscreen_shake=FULL\n", 100, "off", false, PAUSE, "en"},
        {"switch not a switch", "[accessibility]\nreduce_flashing=yes please\n", 100, "off", false, PAUSE,
         "en"},
        {"empty binding list", "[bindings]\npause=\n", 100, "off", false, PAUSE, "en"},
        {"binding list of junk", "[bindings]\npause=key:,button:x,axis:3,mouse:1\n", 100, "off", false, PAUSE,
         "en"},
        {"binding with junk kept in order",
         "[bindings]\npause=junk,key:20, button:1\n",
         100,
         "off",
         false,
         {"key:20", "button:1"},
         "en"},
        {"unknown action", "[bindings]\nfly=key:20\n[audio]\nmaster=30\n", 30, "off", false, PAUSE, "en"},
        {"unknown language", "[general]\nlanguage=tlh\n", 100, "off", false, PAUSE, "en"},
        {"damaged lines among good ones",
         "\x01\x02garbage\n[audio\nmaster=10\n[audio]\nmaster=60\nno equals sign\n=5\n[accessibility]\n"
         "reduce_flashing=true\n",
         60, "off", true, PAUSE, "en"},
        {"key before any section", "master=5\n[audio]\nmusic=50\n", 100, "off", false, PAUSE, "en"},
        {"crlf line ends", "[audio]\r\nmaster=70\r\n[general]\r\nlanguage=da\r\n", 70, "off", false, PAUSE,
         "da"},
        {"a key given twice", "[audio]\nmaster=20\nmaster=90\n", 90, "off", false, PAUSE, "en"},
        {"json instead", "{\"audio\": {\"master\": 5}}", 100, "off", false, PAUSE, "en"},
    };
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write(Settings::FILE_NAME, c.text);
        Settings s(dir.path(), defaults(), facts());
        Applied a;
        s.set_hooks(hooks(a));
        s.load_settings();
        EXPECT_EQ(s.volume("master"), c.master);
        EXPECT_EQ(s.choice("accessibility", "screen_shake"), c.shake);
        EXPECT_EQ(s.get_bool("accessibility", "reduce_flashing"), c.flashing);
        // Looks at what the hook was given and not at the stored text, because this list is what
        // the player can press.
        EXPECT_EQ(a.bindings["pause"], c.pause) << "the input map gets a playable list";
        EXPECT_EQ(s.language(), c.language);
        // One list for every action: an unknown one like "fly" is not passed on, and those the
        // file leaves out are filled in.
        EXPECT_EQ(a.bindings.size(), Settings::rebind_actions().size());
    }
}

TEST(Settings, DamagedFileIsRewrittenWholeOnTheNextChange)
{
    TempDir dir;
    dir.write(Settings::FILE_NAME, "[audio]\nmaster=60\n%%%\n[display]\nvsync=false\n");
    Settings s(dir.path(), defaults(), facts());
    s.load_settings();
    s.set_value("audio", "music", "35");
    // The file is written from the values that were read, not patched, so the %%% line disappears
    // while master and vsync stay. Only values that were set are written, and defaults are left
    // out.
    EXPECT_EQ(*TextFile::read(s.path()), "[audio]\nmaster=60\nmusic=35\n\n[display]\nvsync=false\n");
    Settings again(dir.path(), defaults(), facts());
    again.load_settings();
    EXPECT_EQ(again.volume("master"), 60);
    EXPECT_EQ(again.volume("music"), 35);
    EXPECT_FALSE(again.get_bool("display", "vsync"));
}

TEST(Settings, BackupStandsInForAnUnreadableFile)
{
    TempDir dir;
    {
        Settings s(dir.path(), defaults(), facts());
        s.load_settings();
        // The first save finds no earlier file to keep. The second one turns the file with 25 into
        // the backup and writes 45.
        s.set_value("audio", "sfx", "25");
        s.set_value("audio", "sfx", "45");
    }
    EXPECT_EQ(*TextFile::read(dir.path() + "/settings.cfg.bak"), "[audio]\nsfx=25\n")
        << "saving twice leaves the previous file as the backup";
    // The bytes 0xff and 0xfe cannot occur in UTF-8 text, so nothing in the main file can be used.
    dir.write(Settings::FILE_NAME, "\xff\xfe not a settings file at all");
    Settings s(dir.path(), defaults(), facts());
    s.load_settings();
    // 25 is the older value, which proves that it came from the backup and not from the lost main
    // file.
    EXPECT_EQ(s.volume("sfx"), 25);
    EXPECT_EQ(*TextFile::read(dir.path() + "/settings.cfg.bak"), "[audio]\nsfx=25\n")
        << "a backup that was read is not written back until the next save";
}

TEST(Settings, FailedSaveKeepsTheFilesAndTheValueInMemory)
{
    TempDir dir;
    dir.write(Settings::FILE_NAME, "[audio]\nui=10\n");
    CrashFiles files;
    files.fail_step = 0;
    files.fail_error = ENOSPC;
    Settings s(dir.path(), defaults(), facts(), files);
    s.load_settings();
    // Started after the load, so the message that is found belongs to the failed save.
    LogCapture log;
    s.set_value("audio", "ui", "90");
    EXPECT_TRUE(log.contains("Settings: " + s.path() + " not written"));
    // The player's choice holds for this session although the file still says 10. No .bak may
    // appear either, as the step that failed came before any file was touched.
    EXPECT_EQ(s.volume("ui"), 90);
    EXPECT_EQ(*TextFile::read(s.path()), "[audio]\nui=10\n");
    EXPECT_FALSE(TextFile::exists(s.path() + ".bak"));
}

TEST(Settings, VolumesReachTheBusesAndMuteAtZero)
{
    TempDir dir;
    Settings s(dir.path(), defaults(), facts());
    Applied a;
    s.set_hooks(hooks(a));
    s.load_settings();
    // 80 percent is passed on as a gain of 0.8. Indexing a bus that was never set would create it
    // with a gain of 0, so this also shows that the "music" setting reaches the bus named "Music".
    EXPECT_DOUBLE_EQ(a.buses["Music"].first, 0.8);
    s.set_value("audio", "music", "0");
    EXPECT_TRUE(a.buses["Music"].second);
    s.set_value("audio", "music", "100");
    EXPECT_FALSE(a.buses["Music"].second);
    EXPECT_DOUBLE_EQ(a.buses["Music"].first, 1.0) << "back at the base volume exactly";
    EXPECT_DOUBLE_EQ(Settings::volume_db(100), 0.0);
    // In decibels half the volume is 20 * log10(0.5), about -6.02. The logarithm of 0 is minus
    // infinity, so 0 has the fixed floor of -80.
    EXPECT_NEAR(Settings::volume_db(50), -6.02, 0.01);
    EXPECT_DOUBLE_EQ(Settings::volume_db(0), -80.0);
}

TEST(Settings, RebindReportsTheConflictAndKeepsBoth)
{
    TempDir dir;
    Settings s(dir.path(), defaults(), facts());
    Applied a;
    s.set_hooks(hooks(a));
    s.load_settings();
    int changes = 0;
    // Subscribed after the load, so only the changes made below are counted.
    s.subscribe([&] { ++changes; });
    // The Up arrow is move_up's first key.
    EXPECT_EQ(s.rebind("serve_1", "key:82"), "move_up");
    // serve_1 starts as key:30, key:13 and button:2. The new key takes the place of both old ones,
    // which leaves two inputs.
    EXPECT_EQ(s.inputs("serve_1"), (std::vector<std::string>{"key:82", "button:2"}))
        << "a key replaces the keys and keeps the pad buttons";
    EXPECT_EQ(s.inputs("move_up")[0], "key:82") << "a conflict is reported, never resolved";
    EXPECT_EQ(a.bindings["serve_1"], s.inputs("serve_1"));
    EXPECT_EQ(changes, 1);

    // The empty answer means that no other action uses this input.
    EXPECT_EQ(s.rebind("serve_1", "button:5"), "");
    EXPECT_EQ(s.inputs("serve_1"), (std::vector<std::string>{"button:5", "key:82"}))
        << "a pad button replaces the pad inputs, first in its list";
    // A malformed input also answers "", so the return value alone does not tell whether anything
    // changed. The list has to stay as it was, and no subscriber is told.
    EXPECT_EQ(s.rebind("serve_1", "nonsense"), "");
    EXPECT_EQ(s.inputs("serve_1"), (std::vector<std::string>{"button:5", "key:82"}));

    // A second Settings reads the list back from disk, where the order matters because the first
    // entry of each kind is the one a player set last.
    Settings again(dir.path(), defaults(), facts());
    again.load_settings();
    EXPECT_EQ(again.inputs("serve_1"), (std::vector<std::string>{"button:5", "key:82"})) << "kept in order";

    s.reset_bindings();
    EXPECT_EQ(a.bindings, defaults());
    // Two accepted rebinds and the reset make three; the refused "nonsense" adds none.
    EXPECT_EQ(changes, 3);
}

TEST(Settings, ResetAllForgetsEverything)
{
    TempDir dir;
    Settings s(dir.path(), defaults(), facts());
    Applied a;
    s.set_hooks(hooks(a));
    s.load_settings();
    s.set_value("audio", "master", "10");
    s.rebind("pause", "key:19");
    s.reset_all();
    EXPECT_EQ(s.volume("master"), 100);
    EXPECT_EQ(a.bindings, defaults());
    // The file remains but is empty, because only values that differ by choice are stored. The
    // next start then gets the defaults for everything.
    EXPECT_EQ(*TextFile::read(s.path()), "");
}

TEST(Settings, LanguageFollowsTheSystemUntilChosen)
{
    EXPECT_EQ(Settings::language_for_os("da_DK"), "da");
    // The match is on the first two letters and ignores case, so "da_DK" and "DA" both give "da".
    // A language that is not offered, like "de", and a text too short to hold a code give "en".
    EXPECT_EQ(Settings::language_for_os("DA"), "da");
    EXPECT_EQ(Settings::language_for_os("en_US"), "en");
    EXPECT_EQ(Settings::language_for_os("de"), "en");
    EXPECT_EQ(Settings::language_for_os(""), "en");
    EXPECT_EQ(Settings::language_for_os("d"), "en");

    TempDir dir;
    Settings s(dir.path(), defaults(), facts());
    Applied a;
    // A locale as the system reports it, with a country and an encoding behind the language; both
    // are ignored.
    s.set_hooks(hooks(a, "da_DK.UTF-8"));
    s.load_settings();
    EXPECT_EQ(a.languages.back(), "da");
    s.set_value("general", "language", "en");
    // Once a language is stored it outranks the locale, which is still Danish here.
    EXPECT_EQ(a.languages.back(), "en");

    Settings::Facts headless = facts();
    headless.headless = true;
    // The folder /h does not exist. Loading has to manage without it, as on a very first start.
    Settings h(dir.path() + "/h", defaults(), headless);
    Applied b;
    Settings::Hooks no_locale = hooks(b, "");
    h.set_hooks(no_locale);
    h.load_settings();
    EXPECT_EQ(h.language(), "en");
    EXPECT_EQ(b.displays, 0) << "no window to touch without a display";
}

TEST(Settings, DisplayNotAppliedOnAndroid)
{
    TempDir dir;
    Settings::Facts f = facts();
    f.android = true;
    Settings s(dir.path(), defaults(), f);
    Applied a;
    s.set_hooks(hooks(a));
    s.load_settings();
    // Changing the value must not reach the window either, so both ways to the display hook are
    // covered: the load and the later change.
    s.set_bool("display", "fullscreen", true);
    EXPECT_EQ(a.displays, 0);
}

TEST(Settings, ShownActionsAndDifficulties)
{
    TempDir dir;
    Settings::Facts f = facts();
    Settings s(dir.path(), defaults(), f);
    EXPECT_EQ(s.shown_actions(), Settings::rebind_actions());
    f.auto_catch_always = true;
    Settings forced(dir.path(), defaults(), f);
    auto shown = forced.shown_actions();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "catch_glass"), 0);
    // Exactly one action fewer, so catch_glass is gone from the list and nothing else went with
    // it.
    EXPECT_EQ(shown.size(), Settings::rebind_actions().size() - 1);

    s.set_value("gameplay", "difficulty", "last_call");
    EXPECT_EQ(s.choice("gameplay", "difficulty"), "last_call");
    // "arcade" is not among the difficulties in facts(), so the choice falls back to "standard"
    // and not to the valid "last_call" that was set before it.
    s.set_value("gameplay", "difficulty", "arcade");
    EXPECT_EQ(s.choice("gameplay", "difficulty"), "standard") << "only the tuning's profiles";
}
