/*
 * Works out which art and sound files the fixed screens and the catalogue ask for, then tests for
 * them under a root folder. build() sends its requests through a local Table, which merges repeats
 * and remembers who asked. check() takes the finished list, applies the test that suits each
 * entry's kind and turns a fault into one line naming the askers. Nothing is kept between calls,
 * so the list is all that joins the two steps.
 */
#include "run/AssetTable.hpp"

#include "content/GlyphSet.hpp"
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "run/RouteBuilder.hpp"
#include "run/SoundCues.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace
{
using Kind = AssetTable::Kind;
using Entry = AssetTable::Entry;

// Collects entries once per asset, keeping every asker in the order met.
class Table
{
public:
    // Finds the entry by kind, path and animation, or makes it, then adds the asker unless already
    // there. The "lock" picture is wanted by the main menu's tiles and again by the route map's
    // badges, so it ends up as one entry with both askers.
    void add(Kind kind, const std::string& path, const std::string& who, const std::string& animation = {})
    {
        auto key = std::make_tuple(int(kind), path, animation);
        auto it = _index.find(key);
        if (it == _index.end())
        {
            it = _index.emplace(key, entries.size()).first;
            entries.push_back({kind, path, animation, {}});
        }
        // Taken only after the push, which can move the entries and would leave an earlier
        // reference dangling.
        std::vector<std::string>& askers = entries[it->second].wanted_by;
        if (std::find(askers.begin(), askers.end(), who) == askers.end())
            askers.push_back(who);
    }
    void picture(const std::string& path, const std::string& who) { add(Kind::PICTURE, path, who); }

    std::vector<Entry> entries;

private:
    // Positions in entries, not pointers, because the vector moves its elements as it grows. They
    // hold only as long as entries is appended to and not sorted or erased from.
    std::map<std::tuple<int, std::string, std::string>, size_t> _index;
};

std::string named(const char* what, const std::string& id, const char* use)
{
    return fmt::format("{} \"{}\" ({})", what, id, use);
}

// The default room passes false for the backdrop, so a backdrop missing there is no fault; the
// catalogue's bars pass true.
void room_of(Table& t, const std::string& bar, const std::string& who, bool backdrop)
{
    const std::string dir = AssetTable::room(bar);
    t.picture(dir + "room.png", who);
    for (int lane = 0; lane < 4; ++lane)
        t.picture(fmt::format("{}counter{}.png", dir, lane), who);
    t.picture(dir + "front.png", who);
    t.picture(dir + "door.png", who);
    t.add(Kind::FILE, dir + "door.json", who);
    if (backdrop)
        t.picture(dir + "backdrop.png", who);
}

// Ids in the catalogue's file order where it keeps one, else in key order.
std::vector<std::string> ids_of(const GameContent::Records& records, const std::vector<std::string>& order)
{
    // A non-empty order list is returned without a look at the records, so it has to name every
    // record whose picture should be checked.
    if (!order.empty())
        return order;
    std::vector<std::string> ids;
    for (const auto& [id, record] : records)
        ids.push_back(id);
    return ids;
}

bool is_png(const std::string& bytes)
{
    static const char SIGNATURE[] = "\x89PNG\r\n\x1a\n";
    return bytes.size() > 8 && bytes.compare(0, 8, SIGNATURE, 8) == 0;
}
} // namespace

std::vector<std::string> AssetTable::node_kinds()
{
    // A linear search rather than a set keeps the kinds in the order the slots first mention them.
    std::vector<std::string> kinds;
    for (const auto& slot : RouteBuilder::slot_table())
        for (const RouteBuilder::SlotNode& node : slot)
            if (std::find(kinds.begin(), kinds.end(), node.kind) == kinds.end())
                kinds.push_back(node.kind);
    return kinds;
}

std::string AssetTable::kind_name(Kind kind)
{
    switch (kind)
    {
    case Kind::PICTURE:
        return "picture";
    case Kind::FILE:
        return "file";
    case Kind::FRAMES:
        return "frame set";
    case Kind::ANIMATION:
        return "animation";
    case Kind::SOUND:
        return "sound";
    }
    return "asset";
}

// Everything goes through Table::add, so the order of these blocks sets the order of both entries
// and askers. A screen or record type that draws something new needs its own request here, or
// check() cannot notice that its file is missing.
std::vector<AssetTable::Entry> AssetTable::build(const GameContent& c)
{
    Table t;
    // Pictures every level draws, whatever the data says.
    t.add(Kind::FRAMES, frames("vela"), "the bartender");
    t.add(Kind::FRAMES, frames("glass_empty"), "empty glasses and the HUD's catch chip");
    t.add(Kind::FRAMES, frames("fx_splash"), "the lane effects");
    for (const char* anim : {"splash", "spill", "shatter"})
        t.add(Kind::ANIMATION, frames("fx_splash"), "the lane effects", anim);
    for (const char* stem : {"tip", "life_full", "life_empty", "hud_chip", "event_banner"})
        t.picture(ui(stem), "the HUD");
    for (const char* stem : {"order_bubble", "icon_unknown", "twin_link", "ribbon_x2"})
        t.picture(ui(stem), "guest figures");
    t.add(Kind::FRAMES, badge_set(), "guest figures (badges)");
    t.add(Kind::ANIMATION, badge_set(), "marked guests", MARKED_BADGE);
    room_of(t, "default", "the default room", false);
    t.picture(room("ferry_bar") + "room.png", "the menu screens' background");
    t.picture(logo(PRODUCER_LOGO), "the boot splash");
    t.picture(logo(WORDMARK), "the main menu (word mark)");
    t.picture(logo(KEYART), "the main menu (key art)");
    for (const char* glyph : {"lock", "star", "gear", "power"})
        t.picture(ui(glyph), "the main menu's tiles");
    t.add(Kind::FILE, room("default") + "geometry.json", "the room projection");
    for (const std::string& stem : GlyphSet::all())
        t.picture(GlyphSet::path(stem), "input prompts (HUD tray, tutorial, settings, control tips)");

    // A drink with id "x" needs the frame sets drink_x and glass_x and the pictures icon_x and
    // icon_x_hc. The empty glass belongs to no drink, so it is among the fixed requests above.
    for (const std::string& id : c.drink_ids)
    {
        const std::string who = fmt::format("drink \"{}\"", id);
        t.add(Kind::FRAMES, frames("drink_" + id), who);
        t.add(Kind::FRAMES, frames("glass_" + id), who);
        t.picture(ui("icon_" + id), who + " (order icon, HUD tray)");
        t.picture(ui("icon_" + id + "_hc"), who + " (high-contrast order icon)");
    }
    for (const auto& [id, guest] : c.guests)
        if (!guest.sprite.empty())
            t.add(Kind::FRAMES, frames(guest.sprite), fmt::format("guest type \"{}\"", id));
    for (const auto& [id, bar] : c.bars)
    {
        room_of(t, id, fmt::format("bar \"{}\" (room)", id), true);
        const std::string rule = JsonRead::opt_string(bar, "rule");
        for (const std::string& badge : JsonRead::opt_strings(bar, "badges"))
            t.add(Kind::ANIMATION, badge_set(),
                  fmt::format("bar \"{}\" (fan badges{})", id, rule.empty() ? "" : ", rule " + rule), badge);
    }
    for (const auto& [id, event] : c.events)
    {
        const std::string icon = JsonRead::opt_string(event, "icon");
        // Only a bare stem suits ui(), which adds folder and extension itself: "tip.png" would
        // become ui/tip.png.png. A value with a slash or a dot is therefore passed over.
        if (!icon.empty() && icon.find_first_of("/.") == std::string::npos)
            t.picture(ui(icon), named("event", id, "pre-level events row"));
        for (const std::string& team : JsonRead::opt_strings(event, "teams"))
            t.add(Kind::ANIMATION, badge_set(), named("event", id, "team waves"), team);
        if (id == "nebula_cup")
            t.picture(ui("nebula_cup_bunting"), named("event", id, "bar decoration"));
    }
    // Levels can name teams in their own events, apart from the events catalogue, so both are
    // read. A team named in both shares one entry.
    for (const auto& [id, level] : c.levels)
        for (const Json& event : level.events)
            for (const std::string& team : JsonRead::opt_strings(event, "teams"))
                t.add(Kind::ANIMATION, badge_set(), named("level", id, "team waves"), team);
    for (const auto& [id, move] : c.house_moves)
        t.picture(icon("house_" + id + "_hud"), named("house move", id, "HUD, touch button"));

    for (const std::string& id : ids_of(c.upgrades, c.upgrade_ids))
        t.picture(icon("upg_" + id), named("card", id,
                                           id == "helper_bot" ? "shelf, card face, the helper at the counter"
                                                              : "shelf, card face"));
    for (const std::string& id : c.card_sets)
        t.picture(icon("set_" + id), named("card set", id, "set chips"));
    for (const std::string& id : ids_of(c.relics, c.relic_ids))
        t.picture(icon("relic_" + id), named("relic", id, "shelf, relic face"));
    for (const std::string& id : ids_of(c.starter_packs, c.starter_pack_ids))
        t.picture(icon("pack_" + id), named("starter pack", id, "new run, repertoire"));
    for (const std::string& id : ids_of(c.talents, c.talent_ids))
        t.picture(icon("talent_" + id), named("talent", id, "repertoire"));
    for (const std::string& id : ids_of(c.cosmetics, c.cosmetic_ids))
        t.picture(icon("cos_" + id), named("cosmetic", id, "repertoire"));
    for (const std::string& id : ids_of(c.achievements, c.achievement_ids))
        t.picture(icon("ach_" + id), named("achievement", id, "collection"));
    for (const std::string& kind : node_kinds())
        t.picture(ui("node_" + kind), named("route node kind", kind, "route map"));
    for (const auto& [id, city] : c.cities)
        t.picture(city_map(id), named("city", id, "route map"));
    for (const char* glyph : {"check", "lock"})
        t.picture(ui(glyph), "the route map's token badges");
    // The marker takes "front" where the set has one and falls back on "idle", which it must have.
    t.add(Kind::ANIMATION, frames("vela"), "the route map's bartender marker", "idle");

    // Sounds: every effect and music role the game can ask for, then anything else audio.json can
    // play. A catalogue without audio.json asks for none (a bare test folder stays silent).
    if (!c.audio.empty())
    {
        for (const SoundCues::Ref& r : SoundCues::sfx_refs(c))
            t.add(Kind::SOUND, sfx(r.id), r.asker);
        for (const auto& [id, record] : JsonRead::opt_object(c.audio, "sfx").items())
            t.add(Kind::SOUND, sfx(id), fmt::format("audio.json: sfx \"{}\"", id));
        const Json& music_map = JsonRead::opt_object(c.audio, "music");
        // The file is named after the cue, not the role, so each role is first looked up in
        // audio.json's music map. Two roles with the same cue share an entry, and a role without a
        // cue adds none, as there is no path to test.
        for (const SoundCues::Ref& r : SoundCues::music_refs(c))
            if (const std::string cue = JsonRead::opt_string(music_map, r.id); !cue.empty())
                t.add(Kind::SOUND, music(cue), fmt::format("music role \"{}\" ({})", r.id, r.asker));
        // Values that are not strings are skipped, because get<std::string>() would throw on them.
        for (const auto& [role, cue] : music_map.items())
            if (cue.is_string())
                t.add(Kind::SOUND, music(cue.get<std::string>()),
                      fmt::format("audio.json: music \"{}\"", role));
    }
    return t.entries;
}

std::vector<std::string> AssetTable::check(const std::vector<Entry>& entries, const std::string& root)
{
    std::vector<std::string> problems;
    // Frame sets by path, with an empty optional for one that failed, so a set wanted by many
    // animations is read once, good or bad. References handed out by set_of stay valid as more are
    // added, since std::map does not move its elements.
    std::map<std::string, std::optional<Json>> sets;
    auto set_of = [&](const std::string& path) -> const std::optional<Json>&
    {
        auto it = sets.find(path);
        if (it != sets.end())
            return it->second;
        std::optional<Json> doc;
        if (auto text = TextFile::read(root + "/" + path + ".json"))
        {
            Json parsed = JsonRead::parse(*text);
            const std::string atlas = JsonRead::opt_string(parsed, "atlas");
            // The atlas is named relative to its description: assets/art/generated/frames/badge
            // gives assets/art/generated/frames/. Without a slash, npos + 1 wraps to 0 and the
            // folder is empty.
            const std::string dir = path.substr(0, path.rfind('/') + 1);
            if (parsed.is_object() && !atlas.empty() && atlas.find("..") == std::string::npos &&
                TextFile::exists(root + "/" + dir + atlas))
                doc = std::move(parsed);
        }
        return sets.emplace(path, std::move(doc)).first->second;
    };
    for (const Entry& e : entries)
    {
        std::string fault;
        switch (e.kind)
        {
        case Kind::PICTURE:
        {
            auto bytes = TextFile::read(root + "/" + e.path);
            if (!bytes)
                fault = "picture missing";
            else if (!is_png(*bytes))
                fault = "picture is not a PNG file";
            break;
        }
        case Kind::FILE:
            if (!TextFile::exists(root + "/" + e.path))
                fault = kind_name(e.kind) + " missing";
            break;
        case Kind::SOUND:
        {
            // The magic of the file's kind; whether it decodes is the game's to find out (logged once).
            auto bytes = TextFile::read(root + "/" + e.path, FileCaps::ASSET_BYTES);
            // The extension picks the test: .ogg must start with OggS, anything else must have
            // RIFF at byte 0 and WAVE at byte 8. The 12-byte length test has to come before the
            // compare at 8, which throws when its start lies past the end.
            const bool ogg = e.path.size() > 4 && e.path.compare(e.path.size() - 4, 4, ".ogg") == 0;
            if (!bytes)
                fault = "sound missing";
            else if (ogg ? bytes->compare(0, 4, "OggS") != 0
                         : bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 ||
                               bytes->compare(8, 4, "WAVE") != 0)
                fault = ogg ? "sound is not an Ogg file" : "sound is not a WAV file";
            break;
        }
        case Kind::FRAMES:
            if (!set_of(e.path))
                fault = "frame set missing (description or atlas)";
            break;
        case Kind::ANIMATION:
        {
            const auto& set = set_of(e.path);
            // A set that failed is not reported here. build() adds a FRAMES entry for each set it
            // takes animations from, and that entry reports it; otherwise one lost badge set would
            // give a line for every badge.
            if (set && !JsonRead::opt_object(*set, "animations").contains(e.animation))
                fault = fmt::format("animation \"{}\" missing", e.animation);
            break;
        }
        }
        if (fault.empty())
            continue;
        std::string askers;
        for (const std::string& who : e.wanted_by)
            askers += (askers.empty() ? "" : "; ") + who;
        problems.push_back(fmt::format("{}: {}, wanted by {}", e.path, fault, askers));
    }
    return problems;
}
