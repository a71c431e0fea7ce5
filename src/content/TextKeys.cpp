/*
 * Builds the list of text keys the game needs and measures the loaded text tables against it.
 * `required` joins the literal keys with those made by putting content ids from `ids_of` into each
 * pattern, and `check` uses that sorted list to find missing texts. `check` then compares each
 * other language with the fallback one in both directions, placeholders included, and looks up the
 * pictures the texts show. Problems are collected as messages, so one run reports many; without a
 * fallback table only the loading problems come back.
 */
#include "content/TextKeys.hpp"

#include "content/GlyphSet.hpp"
#include "content/JsonRead.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"
#include "content/Translations.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace
{
// Turns the `what` of a pattern into the ids found in the content. The names are matched as plain
// strings, and one that no branch knows gives an empty list without an error, so a new `what` in
// `patterns` needs its branch here. The result may hold an id twice; `required` merges repeats.
std::vector<std::string> ids_of(const GameContent& c, const std::string& what)
{
    std::vector<std::string> out;
    // Shared by the branches whose content is a plain map of records, where the map key is the id.
    auto keys = [&](const GameContent::Records& r)
    {
        for (const auto& [id, rec] : r)
            out.push_back(id);
    };
    if (what == "guests")
        for (const auto& [id, g] : c.guests)
            out.push_back(id);
    else if (what == "drinks")
        out = c.drink_ids;
    else if (what == "events")
        keys(c.events);
    else if (what == "house_moves")
        keys(c.house_moves);
    else if (what == "cities")
        keys(c.cities);
    else if (what == "bars")
        keys(c.bars);
    else if (what == "upgrades")
        out = c.upgrade_ids;
    else if (what == "relics")
        out = c.relic_ids;
    else if (what == "bonus_rules")
        keys(c.bonus_rules);
    else if (what == "curses")
    {
        // The `contains` test must come first, because looking up an absent key in a const Json
        // object is not allowed. With no "run" section an empty object stands in, and the next
        // test then finds no curses.
        const Json& run = c.tuning.contains("run") ? c.tuning["run"] : Json::object();
        if (run.is_object() && run.contains("curses") && run["curses"].is_array())
            for (const Json& id : run["curses"])
                if (id.is_string())
                    out.push_back(id.get<std::string>());
    }
    else if (what == "card_sets")
        out = c.card_sets;
    else if (what == "event_rules")
        keys(c.event_rules);
    else if (what == "intro_events")
    {
        // The two level rules among the events are introduced as rules.
        for (const auto& [id, rec] : c.events)
            if (c.event_rules.count(id) == 0)
                out.push_back(id);
    }
    else if (what == "rules")
    {
        // A bar names its rule inside its record, while a bonus rule is known by its own id, so
        // the two sources are read differently. Bars without a rule add nothing, and two bars with
        // the same rule add it twice.
        for (const auto& [id, rec] : c.bars)
            if (std::string rule = JsonRead::opt_string(rec, "rule"); !rule.empty())
                out.push_back(rule);
        for (const auto& [id, rec] : c.bonus_rules)
            out.push_back(id);
    }
    else if (what == "named_keys")
        out = GlyphSet::named_keys();
    else if (what == "pad_buttons")
        out = GlyphSet::pad_buttons();
    else if (what == "barks")
    {
        // A bark holds its complete text key, not an id to build one from. That is why its pattern
        // is the bare "{id}": the key passes through unchanged.
        for (const Json& b : JsonRead::opt_array(c.barks, "barks"))
            if (std::string key = JsonRead::opt_string(b, "key"); !key.empty())
                out.push_back(key);
    }
    else if (what == "talents")
        out = c.talent_ids;
    else if (what == "talent_branches" || what == "cosmetic_kinds")
    {
        // Both lists are gathered the same way, from one field of each record: "branch" for
        // talents, "kind" for cosmetics. Three talents with the branches "a", "b" and "a" give
        // just "a" and "b".
        const bool talents = what == "talent_branches";
        for (const auto& [id, rec] : talents ? c.talents : c.cosmetics)
        {
            // A record without the field yields a null value, which the string test below skips.
            // The choice between a stored value and a fresh one makes a temporary, and binding it
            // to this reference keeps it alive to the end of the loop body.
            const Json& v =
                rec.contains(talents ? "branch" : "kind") ? rec[talents ? "branch" : "kind"] : Json();
            if (v.is_string() && std::find(out.begin(), out.end(), v.get<std::string>()) == out.end())
                out.push_back(v.get<std::string>());
        }
    }
    else if (what == "cosmetics")
        out = c.cosmetic_ids;
    else if (what == "achievements")
        out = c.achievement_ids;
    else if (what == "starter_packs")
        out = c.starter_pack_ids;
    else if (what == "bar_rules")
    {
        // Unlike the "rules" branch, this one takes bars only and adds each rule once. The tests
        // run from left to right: the field must exist and be a string before its text is read.
        for (const auto& [id, bar] : c.bars)
            if (bar.contains("rule") && bar["rule"].is_string() && !bar["rule"].get<std::string>().empty() &&
                std::find(out.begin(), out.end(), bar["rule"].get<std::string>()) == out.end())
                out.push_back(bar["rule"].get<std::string>());
    }
    else if (what == "difficulties")
    {
        // The ids are the member names of the "profiles" object; what each profile contains plays
        // no part. Each name is used by three patterns, so adding a profile asks for three more
        // texts in every language.
        if (c.tuning.contains("profiles") && c.tuning["profiles"].is_object())
            for (const auto& [id, rec] : c.tuning["profiles"].items())
                out.push_back(id);
    }
    else if (what == "teams")
    {
        // Teams have no table of their own here; they are collected from the events that list
        // them. Entries that are not strings are passed over, and a team shared by two events
        // appears twice.
        for (const auto& [id, rec] : c.events)
            if (rec.contains("teams") && rec["teams"].is_array())
                for (const Json& t : rec["teams"])
                    if (t.is_string())
                        out.push_back(t.get<std::string>());
    }
    return out;
}
} // namespace

// Literal keys, grouped by the screen that shows them. Order does not matter and a key may stand
// in more than one group, as "app.title" does, because `required` puts them into a set.
const std::vector<std::string>& TextKeys::code_keys()
{
    static const std::vector<std::string> KEYS = {
        // HUD and level banners.
        "hud.score", "hud.guests", "hud.chain", "ui.target", "touch.catch", "pause.title", "pause.resume",
        "pause.hint", "pause.restart", "pause.abandon", "pause.main_menu", "pause.restart_confirm",
        "pause.abandon_confirm", "game.shift_clear", "game.out_of_lives", "game.target_missed",
        "game.life_spill", "game.life_glass_missed", "boss.banner", "team.wave", "soundcheck.done",
        "double_order.done", "upgrade.joker_round.name", "pause.controls", "pause.settings", "pause.confirm",
        "ui.vela_says",
        // The tutorial's notes.
        "tutorial.move", "tutorial.serve", "tutorial.orders", "tutorial.correct", "tutorial.wrong",
        "tutorial.catch", "tutorial.catch_auto", "tutorial.danger", "tutorial.house",
        // Cues in the room.
        "game.stormed_out", "game.chain_broken", "game.clear_bonus", "hud.not_ready",
        // Menu toolkit and dialogs.
        "ui.back", "ui.yes", "ui.no", "ui.seed", "ui.none", "ui.ok", "ui.on", "ui.off", "ui.label_value",
        // Player notices.
        "save.restored_backup", "save.reset_corrupt", "save.browser_failed", "save.browser_stored",
        "achievement.unlocked",
        // Card and relic faces, and the lists in card texts.
        "rarity.common", "rarity.rare", "rarity.very_rare", "relic.ribbon", "card.new", "card.level",
        "card.set", "ui.and",
        // Main menu, new run and the attract demo.
        "app.title", "app.tagline", "menu.play", "menu.continue", "menu.continue_line", "menu.new_run",
        "menu.repertoire", "menu.collection", "menu.settings", "menu.quit", "menu.quit_confirm",
        "menu.discard_confirm", "menu.best", "menu.version", "newrun.title", "newrun.hint", "newrun.start",
        "newrun.more", "newrun.more_open", "newrun.recommended", "newrun.fresh_shift", "newrun.seed",
        "newrun.seed_random", "newrun.seed_invalid", "newrun.daily", "newrun.daily_line", "newrun.daily_hint",
        "attract.press_start", "attract.tap_to_start",
        // The route map; one name and one reward line per kind of route node.
        "node.shift", "node.event_shift", "node.hard_shift", "node.bonus", "node.finale", "node.reward.shift",
        "node.reward.event_shift", "node.reward.hard_shift", "node.reward.bonus", "node.reward.finale",
        "node.reward.supply_stop", "node.reward.break_room", "route.city_of", "route.curse", "route.events",
        "route.go", "route.go_in", "route.go_shift", "route.risk", "route.risk_1", "route.risk_2",
        "route.risk_3", "route.stop_title", "set.count", "tutorial.route", "ui.house_move",
        // The run screens: pre-level, tally, reward, supply stop, break room and results.
        "prelevel.goal", "prelevel.start", "prelevel.target", "house.how", "ui.events", "ui.level_card",
        "ui.tally", "ui.tips_earned", "ui.best_chain", "ui.continue", "ui.lives", "ui.tips",
        "ui.choose_reward", "ui.choose_relic", "ui.relic_hint", "ui.bonus_life", "ui.skip", "ui.reroll",
        "ui.upgrades_last", "node.supply_stop", "shop.short", "ui.buy", "ui.leave", "ui.patch_up",
        "ui.reroll_stock", "node.break_room", "break.hint", "ui.break_life", "ui.break_tips",
        "ui.break_upgrade", "results.score_big", "results.new_best", "results.cards", "results.best_label",
        "results.affordable", "results.achievements", "ui.victory", "ui.defeat", "ui.levels_cleared",
        "ui.difficulty", "ui.reputation", "ui.rep_breakdown", "ui.new_run",
        // The interface sample.
        "sample.title", "sample.body", "sample.rich", "sample.volume", "sample.name", "sample.name_hint",
        "sample.music", "sample.confirm", "sample.tab_controls", "sample.tab_texts", "sample.tip",
        "sample.card", "sample.item", "sample.tile", "settings.language", "language.en", "language.da",
        // The settings screen: tabs, rows and their values, the controls, the data tab.
        "settings.title", "settings.audio", "settings.display", "settings.controls", "settings.gameplay",
        "settings.accessibility", "settings.data", "settings.audio.master", "settings.audio.music",
        "settings.audio.sfx", "settings.audio.ui", "settings.display.fullscreen", "settings.display.vsync",
        "settings.display.pause_unfocused", "settings.rebind_hint", "settings.keyboard", "settings.pad",
        "settings.press_key", "settings.press_button", "settings.conflict", "settings.reset_bindings",
        "settings.reset_bindings_confirm", "settings.touch", "settings.controls.left_handed",
        "settings.controls.button_size", "settings.controls.large_note", "settings.controls.haptics",
        "settings.value.normal", "settings.value.large", "settings.value.off", "settings.value.low",
        "settings.value.full", "settings.gameplay.difficulty", "settings.accessibility.screen_shake",
        "settings.accessibility.reduce_flashing", "settings.accessibility.reduce_flashing.hint",
        "settings.accessibility.high_contrast", "settings.accessibility.high_contrast.hint",
        "settings.accessibility.auto_catch", "settings.accessibility.auto_catch.hint",
        "settings.accessibility.always_show_orders", "settings.accessibility.always_show_orders.hint",
        "settings.accessibility.game_speed", "settings.accessibility.game_speed.hint",
        "settings.game_speed.100", "settings.game_speed.90", "settings.game_speed.80",
        "settings.game_speed.70", "settings.general.language", "settings.language.en", "settings.language.da",
        "settings.replay_tutorial", "settings.replay_tutorial_confirm", "settings.reset_profile",
        "settings.reset_profile_confirm", "settings.reset_profile_confirm2", "settings.developer",
        "settings.dev_reset_achievements",
        // Input actions, the control tips and the credits.
        "action.move_up", "action.move_down", "action.serve_1", "action.serve_2", "action.serve_3",
        "action.catch_glass", "action.house_move", "action.pause", "tips.title", "tips.rules", "tips.1",
        "tips.2", "tips.3", "tips.4", "tips.5", "tips.6", "tips.7", "tips.8", "credits.title",
        "credits.credits", "credits.licenses", "credits.game", "credits.producer", "credits.made_by",
        "credits.art_audio", "credits.thanks", "credits.built_on", "credits.rights", "pause.settings",
        "pause.controls", "touch.house",
        // The boot splash and the profile screens: collection, repertoire, archive.
        "app.title", "boot.loading", "boot.presents", "menu.collection", "menu.repertoire", "menu.archive",
        "menu.credits", "collection.upgrades", "collection.guests", "collection.bars", "collection.cosmetics",
        "collection.achievements", "collection.found", "collection.locked", "collection.not_found",
        "collection.set", "collection.unknown", "collection.not_met", "collection.not_visited",
        "collection.hidden", "collection.equip", "collection.equipped", "collection.mods", "rule.none",
        "repertoire.balance", "repertoire.talents", "repertoire.unlocks", "repertoire.talent_hint",
        "repertoire.kind.card", "repertoire.kind.pack", "repertoire.kind.cosmetic", "repertoire.owned",
        "repertoire.cost", "repertoire.needs_previous", "repertoire.confirm", "archive.normal",
        "archive.fresh", "archive.longest", "archive.empty", "archive.fresh_short", "archive.daily_short",
        "archive.slowed", "archive.replay", "archive.watch_best", "archive.watch_last", "ui.victory",
        // Watching a level again.
        "replay.pause", "replay.play", "replay.speed", "replay.watching", "replay.finished",
        "replay.mismatch", "replay.unreadable", "replay.other_content"};
    // Keys built from a language code: "language.<code>" for each table.
    return KEYS;
}

// Each row makes one key per id of its kind. Two rows may share a form with different id lists, as
// "event.{id}.name" does for events and event rules, and an id found in both still gives one key.
// Each form must contain "{id}", since `required` cuts the string at that spot without testing
// that it was found.
const std::vector<TextKeys::Pattern>& TextKeys::patterns()
{
    static const std::vector<Pattern> PATTERNS = {
        {"guest.{id}.name", "guests"},
        {"event.{id}.name", "events"},
        {"house.{id}.name", "house_moves"},
        {"team.{id}", "teams"},
        {"drink.{id}.name", "drinks"},
        {"city.{id}", "cities"},
        {"bar.{id}", "bars"},
        {"upgrade.{id}.name", "upgrades"},
        {"upgrade.{id}.desc", "upgrades"},
        {"relic.{id}.name", "relics"},
        {"relic.{id}.desc", "relics"},
        {"set.{id}.name", "card_sets"},
        {"settings.difficulty.{id}", "difficulties"},
        {"set.{id}.bonus2", "card_sets"},
        {"set.{id}.bonus3", "card_sets"},
        {"talent.{id}.name", "talents"},
        {"talent.{id}.desc", "talents"},
        {"talent.branch.{id}", "talent_branches"},
        {"cosmetic.{id}.name", "cosmetics"},
        {"cosmetic.kind.{id}", "cosmetic_kinds"},
        {"achievement.{id}.name", "achievements"},
        {"achievement.{id}.desc", "achievements"},
        {"callout.guest.{id}", "guests"},
        {"rule.{id}", "bar_rules"},
        {"pack.{id}.name", "starter_packs"},
        {"pack.{id}.desc", "starter_packs"},
        {"difficulty.{id}", "difficulties"},
        {"newrun.card.{id}", "difficulties"},
        {"curse.{id}.name", "curses"},
        {"curse.{id}.desc", "curses"},
        {"callout.event.{id}", "intro_events"},
        {"callout.rule.{id}", "rules"},
        {"{id}", "barks"},
        {"event.{id}.name", "event_rules"},
        {"key.{id}", "named_keys"},
        {"pad.{id}", "pad_buttons"},
    };
    return PATTERNS;
}

std::vector<std::string> TextKeys::required(const GameContent& content)
{
    // The set both drops repeats and sorts the keys. `check` relies on that order for its binary
    // search, so a container without it would not do here.
    std::set<std::string> all(code_keys().begin(), code_keys().end());
    for (const Pattern& p : patterns())
    {
        std::string form = p.form;
        size_t at = form.find("{id}");
        // The 4 is the length of "{id}". For "guest.{id}.name" the mark is at 6, so the id "brute"
        // gives "guest." + "brute" + ".name". A kind without ids adds no keys.
        for (const std::string& id : ids_of(content, p.what))
            all.insert(form.substr(0, at) + id + form.substr(at + 4));
    }
    return {all.begin(), all.end()};
}

std::vector<std::string> TextKeys::check(const GameContent& content, const std::string& text_dir)
{
    return check(content, std::vector<std::string>{text_dir});
}

std::vector<std::string> TextKeys::check(const GameContent& content,
                                         const std::vector<std::string>& text_dirs)
{
    std::vector<std::string> errors;
    // With no folder there is nothing to hold the content against, and the call to `front` below
    // needs at least one entry.
    if (text_dirs.empty())
        return errors;
    // The messages written below all start with this folder and the language code.
    const std::string& text_dir = text_dirs.front();
    Translations tr;
    tr.load_dir(text_dir, errors);
    for (size_t i = 1; i < text_dirs.size(); ++i)
        if (TextFile::exists(text_dirs[i]))
            tr.load_dir(text_dirs[i], errors);
    // The fallback table is the yardstick for the comparisons below. Without it they cannot run,
    // so the caller gets only what loading has reported.
    const TextTable* en = tr.find_table(Translations::FALLBACK);
    if (!en)
        return errors;
    std::vector<std::string> langs = tr.languages();
    // Computed once, as it is walked in the first loop and searched again for each unmatched key
    // further down. It depends on the content alone, not on the tables.
    const std::vector<std::string> needed = required(content);
    // The fallback language is tested here like the others. Going by key first puts the messages
    // for one key next to each other, one for each language that lacks it. The table pointer is
    // used without a test, so each code from `languages` must have a table.
    for (const std::string& key : needed)
        for (const std::string& lang : langs)
            if (!tr.find_table(lang)->has(key))
                errors.push_back(fmt::format("{}/{}: no text for \"{}\"", text_dir, lang, key));
    for (const std::string& lang : langs)
    {
        if (lang == Translations::FALLBACK)
            continue;
        const TextTable& other = *tr.find_table(lang);
        // Walks the fallback texts, which may include keys that `required` does not list. The loop
        // after it goes the other way, and both are needed to find keys that just one side has.
        for (const auto& [key, text] : en->texts())
        {
            const std::string* t = other.find(key);
            if (!t)
            {
                // A required key that is missing was already reported by the first loop, so only
                // the others are reported here. This keeps a missing "hud.score" to one message
                // per language.
                if (!std::binary_search(needed.begin(), needed.end(), key))
                    errors.push_back(fmt::format("{}/{}: no text for \"{}\"", text_dir, lang, key));
                // There is no second text to compare placeholders with.
                continue;
            }
            auto a = TextTable::placeholders(text);
            auto b = TextTable::placeholders(*t);
            // The lists are sorted and free of repeats, so a translation may change the word order
            // or use a name twice: "{n} of {max}" agrees with "{max}: {n}". In the message, names
            // n and max are shown as "{max} {n}", since the doubled braces in the format print as
            // single ones.
            if (a != b)
                errors.push_back(fmt::format("{}/{}: \"{}\" has placeholders {{{}}} where {} has {{{}}}",
                                             text_dir, lang, key, fmt::join(b, "} {"), Translations::FALLBACK,
                                             fmt::join(a, "} {")));
        }
        // A key found only here is often a misspelt or outdated one. If it is also required, the
        // first loop has reported the fallback table for lacking it, so the same key gives two
        // messages.
        for (const auto& [key, text] : other.texts())
            if (!en->has(key))
                errors.push_back(fmt::format("{}/{}: \"{}\" is not in the {} table", text_dir, lang, key,
                                             Translations::FALLBACK));
    }
    // Inline pictures in texts must exist and stay inside the asset tree.
    for (const std::string& lang : langs)
        for (const auto& [key, text] : tr.find_table(lang)->texts())
            for (size_t at = text.find("[img="); at != std::string::npos; at = text.find("[img=", at + 1))
            {
                // The path stands between the tags. In "[img=24]assets/ui/heart.png[/img]" the
                // opening tag ends at 7 and the closing one starts at 27, so the path is the 19
                // characters from 8 on.
                size_t open_end = text.find(']', at);
                size_t close = open_end == std::string::npos ? open_end : text.find("[/img]", open_end);
                // A tag that is never closed is not reported. The loop still moves on, because its
                // next search starts one character after this tag.
                if (close == std::string::npos)
                    continue;
                std::string path = text.substr(open_end + 1, close - open_end - 1);
                // `rfind` with position 0 tests only the start of the string. Two dots in a row
                // are refused anywhere, even inside a file name such as "a..b.png".
                bool inside = path.rfind("assets/", 0) == 0 && path.find("..") == std::string::npos;
                // The path already begins with "assets/", so it is joined to the data root and not
                // to `assets_dir`. The file is looked up only when the path has passed the test
                // above.
                if (!inside || !TextFile::exists(ResourceRoot::path() + "/" + path))
                    errors.push_back(
                        fmt::format("{}/{}: \"{}\" shows the picture \"{}\", which is not in the assets",
                                    text_dir, lang, key, path));
            }
    return errors;
}
