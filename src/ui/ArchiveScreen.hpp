#pragma once

#include "content/Json.hpp"
#include "ui/MenuScreen.hpp"

#include <functional>
#include <string>

class GameContent;
class SaveSystem;

// The profile's past: the best score per difficulty and mode, the longest run, and the last runs
// newest first, each with a button that opens a new run on the same seed. An archive entry is read
// from a saved file, so every field may be missing or of the wrong kind: such a field shows its
// default and the strip is still drawn.
class ArchiveScreen : public MenuScreen
{
public:
    struct Parts
    {
        const GameContent& content;
        SaveSystem& saves;
        // Whether the new-run screen exists; else a seed starts the run at once.
        std::function<bool(const std::string& screen)> has_screen;
        // The file of a replay an entry names, "" when there is none to watch.
        std::function<std::string(const std::string& name)> replay_file;
    };

    static constexpr double CELL_W = 88.0;

    ArchiveScreen(UiServices services, Parts parts);
    void build() override;

    // The strip text of one archive entry ("2026-12-30  K7Q2-M9XD  Standard  1250  Victory").
    std::string strip_text(const Json& entry) const;
    // The names of the entry's cards joined by ", " (empty without cards).
    std::string cards_text(const Json& entry) const;
    // The first `n` characters of a UTF-8 text, never cutting inside a character; a broken
    // sequence ends the text there.
    static std::string utf8_prefix(const std::string& text, size_t n);

private:
    void records();
    const Translations& texts() const;

    Parts _p;
};
