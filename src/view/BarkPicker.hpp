#pragma once

#include "content/Json.hpp"
#include "sim/Pcg32.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

class GameContent;
class Translations;

// Chooses the short lines that Vela and the guests speak. Lines are grouped by speaker and
// situation; a situation may speak only some of the time, a speaker waits out a cooldown after each
// line, and only a few bubbles show at once, a more important line bumping the least important one.
// Every draw comes from one seeded stream, so a run's barks repeat with its seed. Times are level
// seconds (the sum of the tick lengths), so nothing here moves during a pause.
class BarkPicker
{
public:
    static constexpr const char* VELA_KEY = "vela";

    struct Line
    {
        std::string key;
        std::string speaker_id;
        int priority = 0;
        double until = 0.0;
    };

    BarkPicker(const Json& barks, Pcg32 stream);

    // The line to show, or nothing (no lines, still cooling down, chance said no, bumped by nothing).
    std::optional<Line> pick(const std::string& speaker, const std::string& speaker_id,
                             const std::string& situation, double now);
    void release(const std::string& speaker_id);
    // Uniform whole number from 0 to max(0, n - 1).
    int roll(int n);
    bool active(const std::string& speaker_id) const;
    const std::vector<Line>& active_lines() const { return _active; }

    // A ready text for menus: "ui.vela_says" around one of Vela's lines for the situation, or "".
    static std::string vela_line(const GameContent& content, const Translations& texts,
                                 const std::string& situation, Pcg32& stream);

    const Json& data;

private:
    struct Record
    {
        std::string key;
        int priority = 0;
        double cooldown_s = -1.0;
    };

    std::map<std::string, std::vector<Record>> _groups;
    std::map<std::string, double> _ready_at;
    std::vector<Line> _active;
    Pcg32 _rng;
    int _max_on_screen = 2;
    double _bubble_s = 2.4;
};
