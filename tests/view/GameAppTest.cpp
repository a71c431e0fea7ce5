/*
 * Runs the built `vela` program as a separate process and judges it from outside, by exit code,
 * printed output and the files it leaves. A normal start ends with code 0, a refused one with code
 * 2 and a reason. The tests on a shared user folder hold its lock in the test process while the
 * program runs, so the program is the second to arrive. Those runs must still end with 0, since a
 * folder in use costs the player the saving and not the game.
 */
#include "content/TextFile.hpp"
#include "engine/Picture.hpp"
#include "services/UserFolderLock.hpp"
#include "support/ExeRun.hpp"
#include "support/TempDir.hpp"

#include <filesystem>
#include <gtest/gtest.h>

// The `vela` program in its frame-count mode, as CI and reviews run it: no display needed.
TEST(GameApp, FramesWithTheBotEndInAScreenshot)
{
    TempDir dir;
    std::string shot = dir.path() + "/shot.png";
    // Its own user folder, so the run never touches a real one.
    ExeRun::Result r = ExeRun::run("VELA_USER_DIR=" + dir.path() + " " + VELA_GAME_EXE,
                                   "--level canal_1 --seed K7Q2-M9XD --bot reference --frames 240 "
                                   "--size 960x540 --screenshot " +
                                       shot);
    // Checked first, with the program's output as the message: after a failed run there would be
    // no screenshot to load.
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("tick 240 of canal_1"), std::string::npos) << r.out;
    auto picture = Picture::load(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 960);
    EXPECT_EQ(picture->height(), 540);
}

TEST(GameApp, BadStartsAreRefusedWithTheReason)
{
    struct Case
    {
        const char* args;
        const char* reason;
    };
    // Reasons are matched as parts of the output. The last two rows use this to check that a
    // refusal also lists the valid names, while earlier rows with the same bad level and
    // difficulty check the complaint itself. "100x100" is well formed, so the size is refused for
    // its value.
    const Case cases[] = {
        {"--frames 10 --screenshot x.png", "--frames needs --level"},
        {"--level canal_1 --frames 10 --screenshot x.png --script s.vela", "do not go together"},
        {"--lang fr", "--lang needs en or da"},
        {"--user-dir", "--user-dir needs a folder"},
        {"--level nowhere_9", "no level \"nowhere_9\""},
        {"--level canal_1 --difficulty brutal", "no difficulty \"brutal\""},
        {"--level canal_1 --seed 12", "is not a seed code"},
        {"--level canal_1 --bot wizard", "no bot profile \"wizard\""},
        {"--level canal_1 --frames 0 --screenshot x.png", "--frames needs a whole number"},
        {"--level canal_1 --frames 10", "--frames needs --screenshot"},
        {"--level canal_1 --size 100x100", "--size needs WxH"},
        {"--level canal_1 --volume 11", "unknown option --volume"},
        {"--level canal_1 --quit-after 0", "--quit-after needs a whole number"},
        {"--level nowhere_9", "(levels: canal_1, canal_2a"},
        {"--level canal_1 --difficulty brutal", "(difficulties: relaxed, standard, last_call)"},
    };
    for (const Case& c : cases)
    {
        ExeRun::Result r = ExeRun::run(VELA_GAME_EXE, c.args);
        // Code 2 sets a refused start apart from a run that ended well with 0.
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.args << "\n" << r.out;
    }
}

// A second program on the user folder is told so, plays on, and leaves the folder to the first.
TEST(GameApp, SecondProgramOnTheUserFolderSaysSoAndPlaysOn)
{
    TempDir dir;
    // Lives until the end of the test, so the folder is still held while the program below runs.
    UserFolderLock first(dir.path(), false);
    // If the test itself failed to get the lock, the program would be the first on the folder and
    // the rest would prove nothing.
    ASSERT_EQ(first.state(), UserFolderLock::State::HELD);
    ExeRun::Result r = ExeRun::run(
        "VELA_USER_DIR=" + dir.path() + " " + VELA_GAME_EXE,
        "--level canal_1 --seed K7Q2-M9XD --frames 30 --size 640x360 --screenshot " + dir.path() + "/s.png");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("is in use by another game or vela-sim; progress is not saved this session"),
              std::string::npos)
        << r.out;
}

// The player is told on screen, in the language chosen, and a run started and left on a folder
// that another program holds writes nothing there.
TEST(GameApp, FolderInUseIsToldOnScreenAndNothingIsSaved)
{
    const std::pair<const char*, const char*> langs[] = {
        {"en", "Another game or vela-sim is using your save folder, so progress is not saved this session."},
        {"da", "Et andet spil eller vela-sim bruger din mappe med gemte spil, så dine fremskridt gemmes ikke "
               "denne gang."}};
    for (const auto& [lang, says] : langs)
    {
        SCOPED_TRACE(lang);
        TempDir dir;
        // The user folder is a subfolder, which keeps the script, written beside it, out of the
        // folder being checked.
        const std::string user = dir.path() + "/u";
        const std::string profile = R"({"version": 1, "reputation": 5})";
        // Written before the lock is taken, so there is a real profile that a stray save would
        // change.
        dir.write("u/profile.json", profile);
        UserFolderLock first(user, false);
        ASSERT_EQ(first.state(), UserFolderLock::State::HELD);
        // The script first expects the notice at boot, then starts a run and leaves it from the
        // route screen, so that the points where progress could be saved are passed.
        const std::string script =
            dir.write("locked.vela", std::string("expect boot\nexpect-text ") + says +
                                         "\nuntil main_menu 5\nwait 0.25\n"
                                         "control start_shift\nuntil new_run 2\nwait 0.1\n"
                                         "control Start\nuntil route 5\n"
                                         "key Escape\nuntil main_menu 1\n");
        ExeRun::Result r = ExeRun::run(VELA_GAME_EXE, "--script " + script + " --user-dir " + user +
                                                          " --seed K7Q2-M9XD --lang " + lang);
        ASSERT_EQ(r.code, 0) << r.out;
        // The profile is compared as text, so even writing back the same values in another layout
        // would fail.
        EXPECT_EQ(*TextFile::read(user + "/profile.json"), profile);
        // The temporary and backup names are looked for too: they would give away a save that was
        // begun and not finished, or one that replaced the profile.
        for (const char* name : {"run.json", "run.json.tmp", "profile.json.bak", "profile.json.tmp"})
            EXPECT_FALSE(std::filesystem::exists(user + "/" + name)) << name;
    }
}
