/*
 * Sorts bark records into groups by speaker and situation, then answers each request with one
 * random line or with nothing. A request in pick() has to pass the group, cooldown, chance and
 * screen limit checks; only a line that passes them all starts a cooldown and joins the active
 * list. The chance and cooldown tables are read from the document at each request, so that
 * document must outlive the picker.
 */
#include "view/BarkPicker.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Translations.hpp"

#include <algorithm>

BarkPicker::BarkPicker(const Json& barks, Pcg32 stream) : data(barks), _rng(stream)
{
    for (const Json& rec : JsonRead::opt_array(barks, "barks"))
    {
        const std::string speaker = JsonRead::opt_string(rec, "speaker");
        const std::string situation = JsonRead::opt_string(rec, "situation");
        const std::string key = JsonRead::opt_string(rec, "key");
        if (speaker.empty() || situation.empty() || key.empty())
            continue;
        _groups[speaker + "." + situation].push_back(
            {key, JsonRead::opt_int(rec, "priority", 0), JsonRead::opt_number(rec, "cooldown_s", -1.0)});
    }
    _max_on_screen = JsonRead::opt_int(barks, "max_on_screen", 2);
    _bubble_s = JsonRead::opt_number(barks, "bubble_s", 2.4);
}

int BarkPicker::roll(int n)
{
    return int(_rng.range_int(0, std::max(0, n - 1)));
}

bool BarkPicker::active(const std::string& speaker_id) const
{
    return std::any_of(_active.begin(), _active.end(),
                       [&](const Line& l) { return l.speaker_id == speaker_id; });
}

// Frees the speaker's place on screen before the line's time is up; the cooldown keeps running.
void BarkPicker::release(const std::string& speaker_id)
{
    std::erase_if(_active, [&](const Line& l) { return l.speaker_id == speaker_id; });
}

std::optional<BarkPicker::Line> BarkPicker::pick(const std::string& speaker, const std::string& speaker_id,
                                                 const std::string& situation, double now)
{
    auto group = _groups.find(speaker + "." + situation);
    if (group == _groups.end() || group->second.empty())
        return std::nullopt;
    if (auto ready = _ready_at.find(speaker_id); ready != _ready_at.end() && now < ready->second)
        return std::nullopt;

    // A situation without an entry has chance 1.0 and takes no number from the stream; a lower
    // chance costs one draw whether or not it succeeds.
    const Json& chances = JsonRead::opt_object(data, "chance");
    const double chance = JsonRead::opt_number(chances, situation, 1.0);
    if (chance < 1.0 && !(_rng.next_real() < chance))
        return std::nullopt;

    // Finished lines must go before the count below, or they would still fill the limit. A line
    // ending exactly now is finished.
    std::erase_if(_active, [now](const Line& l) { return !(l.until > now); });
    const std::vector<Record>& pool = group->second;
    // Drawn before the limit is checked, because the line's priority decides whether it may bump
    // another.
    const Record& rec = pool[size_t(roll(int(pool.size())))];

    // A limit of 0 or less shows nothing: no division, no bumping of a line that is not there.
    if (_max_on_screen <= 0)
        return std::nullopt;
    if (int(_active.size()) >= _max_on_screen)
    {
        auto lowest = _active.begin();
        for (auto it = _active.begin(); it != _active.end(); ++it)
            if (it->priority < lowest->priority)
                lowest = it;
        // With priorities 1 and 3 on screen and a limit of 2, a line of priority 2 replaces the 1,
        // while another 1 is refused.
        if (rec.priority <= lowest->priority)
            return std::nullopt;
        _active.erase(lowest);
    }

    const Json& cooldowns = JsonRead::opt_object(data, "cooldown_s");
    // A record's own cooldown wins, even when it is 0; a negative one falls back to the table.
    const double cooldown =
        rec.cooldown_s >= 0.0 ? rec.cooldown_s
                              : JsonRead::opt_number(cooldowns, speaker == VELA_KEY ? "vela" : "guest", 0.0);
    _ready_at[speaker_id] = now + cooldown;
    Line line{rec.key, speaker_id, rec.priority, now + _bubble_s};
    _active.push_back(line);
    return line;
}

// Draws from the caller's stream and ignores chance, cooldowns and the screen limit.
std::string BarkPicker::vela_line(const GameContent& content, const Translations& texts,
                                  const std::string& situation, Pcg32& stream)
{
    std::vector<std::string> keys;
    for (const Json& rec : JsonRead::opt_array(content.barks, "barks"))
        if (JsonRead::opt_string(rec, "speaker") == VELA_KEY &&
            JsonRead::opt_string(rec, "situation") == situation)
            keys.push_back(JsonRead::opt_string(rec, "key"));
    if (keys.empty())
        return "";
    const std::string& key = keys[size_t(stream.range_int(0, int64_t(keys.size()) - 1))];
    return texts.tr("ui.vela_says", {{"line", texts.tr(key)}});
}
