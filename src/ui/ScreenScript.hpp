#pragma once

#include <optional>
#include <string>
#include <vector>

// A script of player actions and checks for `vela --script`: one command a line, `#` comments.
// Reading only checks the shape of each line (command word, argument count, numbers); names of
// actions, keys, buttons and screens are checked by the driver against the real program.
class ScreenScript
{
public:
    enum class Op
    {
        PRESS,
        KEY,
        PAD,
        TEXT,
        TAP,
        // The mouse moved to a window pixel and its left button pressed and released there.
        CLICK,
        WAIT,
        FOCUS,
        CONTROL,
        UNTIL,
        EXPECT,
        EXPECT_TEXT,
        // No visible control (nor toast) shows the text: a note that has gone.
        EXPECT_NO_TEXT,
        SHOT,
        // Writes the loaded run as its run file would hold it.
        RUN_FILE,
        // Walks the focus of the screen shown with the keyboard's or the pad's menu moves.
        WALK_FOCUS
    };

    struct Line
    {
        int number = 0;     // 1-based line of the file
        std::string source; // the line as written, without surrounding blanks
        Op op = Op::WAIT;
        std::string arg; // name, text or file
        double x = 0.0;  // tap or click position
        double y = 0.0;
        double seconds = 0.0; // wait, and until's limit
    };

    static constexpr double UNTIL_DEFAULT_S = 600.0;
    // Longer waits are typing mistakes, not tests: a day of frames would never finish.
    static constexpr double MAX_SECONDS = 3600.0;

    // False with the reason (naming the line) in `error`.
    static bool parse(const std::string& text, ScreenScript& out, std::string& error);
    static std::optional<ScreenScript> read(const std::string& path, std::string& error);

    static const char* op_name(Op op);

    std::vector<Line> lines;
};
