/*
 * Builds a menu page from the saved profile: a table of best scores, the longest run, then a
 * scrolling list with one row per archived run. Each entry is read through lenient JSON getters
 * with defaults, so damaged data costs a field and not the page. Rows lead on through `navigate`,
 * either to a run on the same seed or to a stored replay. Button closures hold their own copies of
 * seed and file.
 */
#include "ui/ArchiveScreen.hpp"

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollBox.hpp"
#include "engine/VBox.hpp"
#include "run/DailySeed.hpp"
#include "services/CardTexts.hpp"
#include "services/SaveSystem.hpp"
#include "services/TextArgs.hpp"
#include "ui/UiKit.hpp"

#include <fmt/format.h>
#include <tuple>

namespace
{
constexpr const char* DASH = "\u2014";
constexpr size_t DATE_CHARS = 10;
} // namespace

ArchiveScreen::ArchiveScreen(UiServices services, Parts parts)
    : MenuScreen(std::move(services)), _p(std::move(parts))
{
    back_target = "collection";
}

const Translations& ArchiveScreen::texts() const
{
    static const Translations none;
    return _s.texts ? *_s.texts : none;
}

std::string ArchiveScreen::utf8_prefix(const std::string& text, size_t n)
{
    size_t at = 0;
    for (size_t count = 0; count < n && at < text.size(); ++count)
    {
        auto lead = static_cast<unsigned char>(text[at]);
        // The high bits of the first byte give the length of the sequence; 0 marks a byte that
        // can't start one. The length is checked against the end of the text before the following
        // bytes are read.
        size_t len = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (len == 0 || at + len > text.size())
            break;
        bool whole = true;
        for (size_t i = 1; i < len; ++i)
            whole = whole && (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
        if (!whole)
            break;
        at += len;
    }
    return text.substr(0, at);
}

std::string ArchiveScreen::cards_text(const Json& entry) const
{
    std::string out;
    for (const auto& [id, level] : JsonRead::opt_object(entry, "upgrades").items())
        out += (out.empty() ? "" : ", ") + CardTexts::name(texts(), id);
    return out;
}

std::string ArchiveScreen::strip_text(const Json& entry) const
{
    const Translations& t = texts();
    std::string difficulty = JsonRead::opt_string(entry, "difficulty", ContentIds::Difficulties::STANDARD);
    std::string fresh = JsonRead::opt_bool(entry, "fresh") ? " " + t.tr("archive.fresh_short") : "";
    // Today's run keeps its day; an older entry without it is told by its seed and its date.
    const std::string seed = JsonRead::opt_string(entry, "seed");
    if (DailySeed::is_daily(JsonRead::opt_string(entry, DailySeed::RUN_KEY), seed) ||
        DailySeed::is_daily(JsonRead::opt_string(entry, "date"), seed))
        fresh += " " + t.tr("archive.daily_short");
    int speed = JsonRead::opt_int(entry, "game_speed_pct", 100);
    // Only a slowed run is marked: a missing speed reads as 100 and shows nothing, and neither
    // does zero or a negative value.
    if (speed > 0 && speed < 100)
        fresh += " " + TextArgs::fill_text(t.tr("archive.slowed"), {{"pct", std::to_string(speed)}});
    std::string result;
    // A win takes precedence over the level reached. An id the content doesn't know falls through
    // to the dash.
    if (JsonRead::opt_bool(entry, "won"))
        result = t.tr("ui.victory");
    else if (const Defs::LevelDef* level = _p.content.level(JsonRead::opt_string(entry, "reached")))
        result = t.tr("bar." + level->bar);
    else
        result = DASH;
    return fmt::format("{}  {}  {}{}  {}  {}", utf8_prefix(JsonRead::opt_string(entry, "date"), DATE_CHARS),
                       JsonRead::opt_string(entry, "seed"), t.tr("difficulty." + difficulty), fresh,
                       TextArgs::amount(JsonRead::opt_int(entry, "score"), t.language()), result);
}

void ArchiveScreen::build()
{
    header("menu.archive");
    records();
    const ProfileData& profile = _p.saves.profile();
    auto& longest =
        UiKit::label(*col,
                     TextArgs::fill_text(texts().tr("archive.longest"),
                                         {{"levels", std::to_string(profile.longest_run_levels)}}),
                     "neutral_4");
    longest.name = "longest";
    longest.align = Label::TextAlign::CENTER;
    // The kind is tested first because the loop below expects an array; anything else is shown as
    // an empty archive.
    if (!profile.archive.is_array() || profile.archive.empty())
    {
        auto& empty = UiKit::label(*col, texts().tr("archive.empty"), "neutral_3", true);
        empty.name = "empty";
        empty.align = Label::TextAlign::CENTER;
        return;
    }
    ScrollBox& box = scroll_box();
    auto& list = box.add<VBox>(3);
    list.name = "runs";
    static const Json NONE = Json::object();
    int index = 0;
    for (const Json& raw : profile.archive)
    {
        // Both sides are const references, so no entry is copied. One that isn't an object still
        // gets a row, filled with defaults.
        const Json& entry = raw.is_object() ? raw : NONE;
        std::string cards = cards_text(entry);
        auto& row =
            line(list, strip_text(entry), "neutral_4", "", nullptr, cards.empty() ? "" : "   " + cards);
        row.parent()->name = "Run" + std::to_string(index);
        row.parent()->tooltip = cards;
        std::string seed = JsonRead::opt_string(entry, "seed");
        auto& b = UiKit::button(row, texts().tr("archive.replay"),
                                [this, seed]
                                {
                                    if (!navigate)
                                        return;
                                    // Asked when the button is pressed, not while building. Both
                                    // targets get the same seed argument.
                                    bool screen = _p.has_screen && _p.has_screen("new_run");
                                    navigate(screen ? "new_run" : "start_run", Json{{"seed", seed}});
                                });
        b.name = "Replay" + std::to_string(index);
        b.v_align = Align::CENTER;
        // Without a seed there is nothing to replay, but the button stays in its place.
        b.disabled = seed.empty();
        b.tooltip = cards;
        // The level watched again: the run's best-scoring one and its last.
        const Json& replays = JsonRead::opt_object(entry, "replays");
        for (const auto& [key, label, element] : {std::tuple{"best", "archive.watch_best", "WatchBest"},
                                                  std::tuple{"last", "archive.watch_last", "WatchLast"}})
        {
            std::string name = JsonRead::opt_string(replays, key);
            // The lookup runs only for a named replay and only if the callback is set; an empty
            // result drops the button.
            std::string file = name.empty() || !_p.replay_file ? "" : _p.replay_file(name);
            if (file.empty())
                continue;
            auto& watch = UiKit::button(row, texts().tr(label),
                                        [this, file]
                                        {
                                            if (navigate)
                                                navigate("replay", Json{{"file", file}, {"back", "archive"}});
                                        });
            watch.name = element + std::to_string(index);
            watch.v_align = Align::CENTER;
        }
        // Counts every row, even one without watch buttons, so Run3, Replay3 and WatchBest3 belong
        // to the same entry.
        ++index;
    }
}

void ArchiveScreen::records()
{
    const Translations& t = texts();
    const ProfileData& profile = _p.saves.profile();
    std::vector<std::string> difficulties;
    // The columns come from the tuning's profiles, so a difficulty added there gets its own
    // column. Header and rows walk this same list, which keeps them in step.
    for (const auto& [id, rec] : JsonRead::opt_object(_p.content.tuning, "profiles").items())
        difficulties.push_back(id);
    auto& table = col->add<VBox>(2);
    table.name = "records";
    table.h_align = Align::CENTER;
    auto cell = [](HBox& row, const std::string& text, const std::string& color)
    {
        auto& l = UiKit::label(row, text, color);
        // Each row is a box of its own, so the shared minimum width is what lines the columns up;
        // the empty first header cell holds the place above the row names.
        l.min_size = {CELL_W, 0};
        l.align = Label::TextAlign::CENTER;
    };
    auto& head = table.add<HBox>(4);
    cell(head, "", "amber_2");
    for (const std::string& d : difficulties)
        cell(head, t.tr("difficulty." + d), "amber_2");
    for (bool fresh : {false, true})
    {
        auto& row = table.add<HBox>(4);
        row.name = fresh ? "records_fresh" : "records_normal";
        cell(row, t.tr(fresh ? "archive.fresh" : "archive.normal"), "amber_2");
        for (const std::string& d : difficulties)
        {
            // A missing record reads as 0, and 0 is drawn as a dash, so a best score of 0 looks
            // like no record.
            int best = JsonRead::opt_int(profile.records, ProfileData::record_key(d, fresh), 0);
            cell(row, best > 0 ? TextArgs::amount(best, t.language()) : DASH, "neutral_4");
        }
    }
}
