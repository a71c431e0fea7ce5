/*
 * Tests the parser that turns a text script into a list of commands, each with its operation,
 * arguments, line number and source text. One test reads a script of valid commands, one feeds
 * single bad lines and checks the reason given, and one reads a file that cannot be opened.
 * Failures come back as a false result plus a message in error.
 */
#include "ui/ScreenScript.hpp"

#include <gtest/gtest.h>

using Op = ScreenScript::Op;

TEST(ScreenScript, ReadsEveryCommandWithItsArguments)
{
    // Also covers outer blanks, a Windows line ending after the wait and a last line without a
    // newline.
    const std::string text = "# a comment\n"
                             "\n"
                             "  press ui_accept  \n"
                             "key Escape\n"
                             "pad dpup\n"
                             "text K7Q2 M9XD  twice\n"
                             "tap 640 400.5\n"
                             "click 12 30\n"
                             "wait 1.5\r\n"
                             "focus Diff_standard\n"
                             "control Start\n"
                             "until game\n"
                             "until tally 300\n"
                             "expect route\n"
                             "expect-text Shift cleared!\n"
                             "shot out/menu.png";
    ScreenScript s;
    std::string error;
    ASSERT_TRUE(ScreenScript::parse(text, s, error)) << error;
    ASSERT_EQ(s.lines.size(), 14u);
    // Comments and blank lines produce no command but still count, so the first command is number
    // 3, as in an editor.
    EXPECT_EQ(s.lines[0].number, 3);
    EXPECT_EQ(s.lines[0].op, Op::PRESS);
    EXPECT_EQ(s.lines[0].arg, "ui_accept");
    EXPECT_EQ(s.lines[0].source, "press ui_accept");
    EXPECT_EQ(s.lines[1].arg, "Escape");
    EXPECT_EQ(s.lines[3].arg, "K7Q2 M9XD  twice"); // typed text keeps its inner blanks
    EXPECT_EQ(s.lines[4].x, 640.0);
    EXPECT_EQ(s.lines[4].y, 400.5);
    EXPECT_EQ(s.lines[5].op, Op::CLICK);
    EXPECT_EQ(s.lines[5].x, 12.0);
    EXPECT_EQ(s.lines[5].y, 30.0);
    EXPECT_EQ(s.lines[6].seconds, 1.5);
    EXPECT_EQ(s.lines[9].seconds, ScreenScript::UNTIL_DEFAULT_S);
    EXPECT_EQ(s.lines[10].arg, "tally");
    EXPECT_EQ(s.lines[10].seconds, 300.0);
    EXPECT_EQ(s.lines[12].op, Op::EXPECT_TEXT);
    EXPECT_EQ(s.lines[12].arg, "Shift cleared!");
    EXPECT_EQ(s.lines[13].arg, "out/menu.png");

    // SDL's key names may hold blanks.
    ASSERT_TRUE(ScreenScript::parse("key AC Back", s, error)) << error;
    EXPECT_EQ(s.lines[0].arg, "AC Back");
}

TEST(ScreenScript, ABadLineIsRefusedWithItsNumber)
{
    struct Case
    {
        const char* line;
        const char* reason;
    };
    // Reasons are matched as parts of the message. Numbers must be in range as well as readable:
    // 1e9 is too long a wait and 0 too short a limit for until. The nan case matters because each
    // ordered comparison with NaN is false, so a check that only looks for values too small or too
    // large would let it pass.
    const Case cases[] = {
        {"jump high", "unknown command \"jump\""},
        {"press", "press needs one name"},
        {"key", "key needs a key name"},
        {"press a b", "press needs one name"},
        {"text", "text needs a text"},
        {"expect-text   ", "expect-text needs a text"},
        {"expect-no-text", "expect-no-text needs a text"},
        {"tap 10", "tap needs two"},
        {"tap -1 5", "tap needs two"},
        {"tap x 5", "tap needs two"},
        {"click 7", "click needs two"},
        {"wait", "wait needs seconds"},
        {"wait -2", "wait needs seconds"},
        {"wait 1e9", "wait needs seconds"},
        {"wait nan", "wait needs seconds"},
        {"until", "until needs a screen"},
        {"until game 0", "until needs a screen"},
        {"until game soon", "until needs a screen"},
        {"until game 5 6", "until needs a screen"},
        {"shot menu.jpg", "shot needs one FILE.png"},
        {"shot .png", "shot needs one FILE.png"},
    };
    for (const Case& c : cases)
    {
        ScreenScript s;
        std::string error;
        EXPECT_FALSE(
            ScreenScript::parse(std::string("# first\nexpect main_menu\n") + c.line + "\n", s, error))
            << c.line;
        EXPECT_NE(error.find("line 3: "), std::string::npos) << c.line << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << ": " << error;
    }
}

TEST(ScreenScript, AnUnreadableFileIsAnError)
{
    std::string error;
    EXPECT_FALSE(ScreenScript::read("/nonexistent/never.vela", error));
    // The message must name the path, so that a mistyped script name can be spotted.
    EXPECT_NE(error.find("cannot read /nonexistent/never.vela"), std::string::npos) << error;
}
