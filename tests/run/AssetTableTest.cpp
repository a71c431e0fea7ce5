/*
 * Checks the list of assets that the game's content asks for, and the check that compares such a
 * list with a directory. AssetTable::build turns content into entries, each with a kind, a path,
 * sometimes an animation, and the places that want it. AssetTable::check returns one line of text
 * per entry it cannot satisfy, so an empty result means that all were found. The shipped tree goes
 * through both steps; the other tests take one step each, with files in a temporary directory or a
 * small content object.
 */
#include "run/AssetTable.hpp"
#include "run/SoundCues.hpp"

#include "content/ResourceRoot.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Kind = AssetTable::Kind;

// Matches path and animation together, because a frame set and its animations share one path. With
// the default empty animation only the entry without one is found. The pointer refers into the
// caller's vector, so the table must outlive it.
const AssetTable::Entry* find(const std::vector<AssetTable::Entry>& table, const std::string& path,
                              const std::string& animation = {})
{
    for (const AssetTable::Entry& e : table)
        if (e.path == path && e.animation == animation)
            return &e;
    return nullptr;
}
} // namespace

TEST(AssetTable, ShippedTreeHoldsEveryAssetTheGameAsksFor)
{
    GameContent content = GameContent::standard();
    std::vector<AssetTable::Entry> table = AssetTable::build(content);
    // Each line becomes its own failure, so one run names every missing asset.
    for (const std::string& line : AssetTable::check(table, ResourceRoot::path()))
        ADD_FAILURE() << line;

    // What was once missing while the check said nothing.
    const AssetTable::Entry* bot = find(table, "assets/art/generated/icons/upg_helper_bot.png");
    // Stops the test on null, as the next line reads through the pointer.
    ASSERT_TRUE(bot);
    EXPECT_NE(bot->wanted_by.front().find("the helper at the counter"), std::string::npos);
    // The teams are animations inside the one badge set, not files of their own, so the name goes
    // in the second argument.
    for (const char* team : {"orbiters", "comets"})
        EXPECT_TRUE(find(table, AssetTable::badge_set(), team)) << team;
    for (const std::string& id : content.upgrade_ids)
        EXPECT_TRUE(find(table, AssetTable::icon("upg_" + id))) << id;
    for (const std::string& kind : AssetTable::node_kinds())
        EXPECT_TRUE(find(table, AssetTable::ui("node_" + kind))) << kind;
    // The main menu's pictures, once shown as empty circles and a title in type.
    for (const std::string& path :
         {AssetTable::logo(AssetTable::WORDMARK), AssetTable::logo(AssetTable::KEYART),
          AssetTable::ui("star"), AssetTable::ui("gear"), AssetTable::ui("power"), AssetTable::ui("lock")})
    {
        const AssetTable::Entry* e = find(table, path);
        ASSERT_TRUE(e) << path;
        EXPECT_NE(e->wanted_by.front().find("main menu"), std::string::npos) << path;
    }
    // The sounds of audio.json, effects and music.
    EXPECT_TRUE(find(table, AssetTable::sfx("ui_move")));
    EXPECT_TRUE(find(table, AssetTable::music("main_menu")));
}

TEST(AssetTable, EachMissingAssetIsNamedWithWhoAsksForIt)
{
    TempDir root;
    // The eight bytes of the PNG signature and some filler: enough for the check, which does not
    // need a picture that decodes.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";
    root.write("assets/art/generated/ui/tip.png", png);
    // The right name with the wrong content, so it must be reported as no PNG file and not as
    // missing.
    root.write("assets/art/generated/ui/fake.png", "GIF89a not a png");
    root.write("assets/art/generated/frames/badge.json",
               R"({"atlas": "badge.png", "animations": {"marked": {}}})");
    root.write("assets/art/generated/frames/badge.png", png);
    // The description is written but lost.png is not. A frame set needs both files, so this half
    // counts as missing.
    root.write("assets/art/generated/frames/lost.json", R"({"atlas": "lost.png", "animations": {}})");
    // A WAV file has RIFF at byte 0 and WAVE at byte 8, with four size bytes between them.
    root.write("assets/audio/generated/sfx/hit.wav", "RIFF$..-WAVEfmt ");
    root.write("assets/audio/generated/sfx/fake.wav", "OggS, not a wave");
    root.write("assets/audio/generated/music/theme.ogg", "OggS page");
    // A believable WAV start under an .ogg name: the file is judged by what its name promises, not
    // by being some kind of sound.
    root.write("assets/audio/generated/music/fake.ogg", "RIFF....WAVE");

    struct Case
    {
        // Frame sets and animations give their path without an extension, since it stands for both
        // the .json and the .png file. Pictures and sounds name the exact file.
        AssetTable::Entry entry;
        std::string line; // "" when present
    } cases[] = {
        {{Kind::PICTURE, "assets/art/generated/ui/tip.png", "", {"the HUD"}}, ""},
        {{Kind::PICTURE,
          "assets/art/generated/icons/upg_x.png",
          "",
          {"card \"x\" (shelf)", "card \"y\" (shelf)"}},
         "assets/art/generated/icons/upg_x.png: picture missing, wanted by card \"x\" (shelf); card \"y\" "
         "(shelf)"},
        {{Kind::PICTURE, "assets/art/generated/ui/fake.png", "", {"a test"}},
         "assets/art/generated/ui/fake.png: picture is not a PNG file, wanted by a test"},
        {{Kind::FRAMES, "assets/art/generated/frames/badge", "", {"guest figures"}}, ""},
        {{Kind::ANIMATION, "assets/art/generated/frames/badge", "marked", {"marked guests"}}, ""},
        {{Kind::ANIMATION,
          "assets/art/generated/frames/badge",
          "comets",
          {"event \"nebula_cup\" (team waves)"}},
         "assets/art/generated/frames/badge: animation \"comets\" missing, wanted by event \"nebula_cup\" "
         "(team waves)"},
        {{Kind::FRAMES, "assets/art/generated/frames/lost", "", {"guest type \"lost\""}},
         "assets/art/generated/frames/lost: frame set missing (description or atlas), wanted by guest type "
         "\"lost\""},
        {{Kind::SOUND, "assets/audio/generated/sfx/serve.wav", "", {"audio.json: sfx \"serve\""}},
         "assets/audio/generated/sfx/serve.wav: sound missing, wanted by audio.json: sfx \"serve\""},
        {{Kind::SOUND, "assets/audio/generated/sfx/hit.wav", "", {"the game"}}, ""},
        {{Kind::SOUND, "assets/audio/generated/sfx/fake.wav", "", {"the game"}},
         "assets/audio/generated/sfx/fake.wav: sound is not a WAV file, wanted by the game"},
        {{Kind::SOUND, "assets/audio/generated/music/theme.ogg", "", {"the menus"}}, ""},
        {{Kind::SOUND, "assets/audio/generated/music/fake.ogg", "", {"the menus"}},
         "assets/audio/generated/music/fake.ogg: sound is not an Ogg file, wanted by the menus"},
    };
    for (const Case& c : cases)
    {
        // One entry at a time, so a line can only come from the case being tested.
        std::vector<std::string> lines = AssetTable::check({c.entry}, root.path());
        if (c.line.empty())
            EXPECT_TRUE(lines.empty()) << c.entry.path << ": " << (lines.empty() ? "" : lines.front());
        else
            EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

TEST(AssetTable, SoundsComeFromTheAudioFileOnce)
{
    GameContent content;
    // The milestone 5 becomes part of an effect name, chain_milestone_5, although the audio data
    // below does not list it.
    content.tuning = Json::parse(R"({"chain": {"milestones": [5]}})");
    // menu and canal share one track and must give one entry between them. The number under neon
    // is no track name and adds no entry.
    content.audio = Json::parse(R"({"sfx": {"serve": {"polyphony": 2, "bus": "SFX"}, "ui_back": {}},
                                    "music": {"menu": "theme", "canal": "theme", "neon": 3}})");
    std::vector<AssetTable::Entry> table = AssetTable::build(content);
    std::vector<std::string> sounds;
    for (const AssetTable::Entry& e : table)
        if (e.kind == Kind::SOUND)
            sounds.push_back(e.path);
    // Every effect the game can ask for, then what else audio.json can play, then the cues.
    std::vector<std::string> expected;
    // ui_back is in this fixed list and in the audio data as well, so it is not added again below;
    // serve comes from the audio data alone.
    for (const std::string& id : SoundCues::fixed_sfx())
        expected.push_back(AssetTable::sfx(id));
    expected.push_back(AssetTable::sfx("chain_milestone_5"));
    expected.push_back(AssetTable::sfx("serve"));
    expected.push_back(AssetTable::music("theme"));
    // Compares whole vectors, so a repeated path or a changed order fails too.
    EXPECT_EQ(sounds, expected);
    // Merging entries must not lose who asked: the two cues that play theme are both kept.
    EXPECT_EQ(find(table, AssetTable::music("theme"))->wanted_by.size(), 2u);
    // One request comes from the game's fixed list and one from the audio data.
    EXPECT_EQ(find(table, AssetTable::sfx("ui_back"))->wanted_by.size(), 2u);
}
