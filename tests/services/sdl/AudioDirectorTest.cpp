/*
 * Checks which sounds a director starts, on which voice, at what level and for how long. The tests
 * work through a Rig, which joins a real mixer to a hand-written audio map, a loader that makes
 * tones in memory and a clock moved by hand. Sound time moves on when a test renders, so a test
 * asks for sounds, renders a chosen number of seconds and then reads voice counts or the peak of a
 * bus. The hush on menu sounds follows the clock instead.
 */
#include "services/sdl/AudioDirector.hpp"

#include "content/JsonRead.hpp"
#include "engine/Button.hpp"
#include "engine/Mixer.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "run/AssetTable.hpp"
#include "sim/SimEvent.hpp"
#include "sim/SimEvents.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double PI = 3.14159265358979323846;

// One channel of sine at the mixer's own rate. The default 440 Hz is what the pitch test counts
// on, and the music's 4 s at 220 Hz is 880 whole cycles, so its loop has no jump at the seam.
std::shared_ptr<const Sound> tone(double seconds, double amp, double hz = 440.0)
{
    std::vector<float> s(size_t(seconds * Mixer::RATE));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(amp * std::sin(2.0 * PI * hz * double(i) / Mixer::RATE));
    return std::make_shared<const Sound>(1, Mixer::RATE, std::move(s));
}

// The pool holds 3 voices. hit and alarm allow 8 each, so just the pool limits them, while
// glass_launch reaches its own limit of 2 first. The music bus ducks for SFX and Alerts but does
// not list UI.
const char* const AUDIO = R"({
  "max_voices": 3,
  "pitch_variation": 0.03,
  "sfx_peak_dbfs": -6.0, "duck_db": -6.0, "duck_release_s": 0.4,
  "crossfade_s": 0.5, "fade_floor_db": -40.0,
  "buses": {"Music": {"volume_db": 0.0, "compressor": {"ratio": 4.0, "attack_ms": 5.0, "keys": ["SFX", "Alerts"]}}},
  "music": {"main_menu": "lounge", "route": "travel", "canal": "harbour", "victory": "fanfare", "defeat": "dirge",
            "nebula_cup": "anthem"},
  "sfx": {
    "hit": {"polyphony": 8, "bus": "SFX"},
    "alarm": {"polyphony": 8, "bus": "Alerts"},
    "glass_launch": {"polyphony": 2, "bus": "SFX"},
    "never": {"polyphony": 0, "bus": "SFX"},
    "broken": {"polyphony": 1, "bus": "SFX"},
    "ui_move": {"polyphony": 1, "bus": "UI"},
    "ui_confirm": {"polyphony": 1, "bus": "UI"},
    "run_victory": {"polyphony": 1, "bus": "UI"},
    "run_defeat": {"polyphony": 1, "bus": "UI"},
    "serve_ale": {"polyphony": 3, "bus": "SFX"},
    "peak": {"polyphony": 1, "bus": "SFX"}
  }
})";

// A director over a hand-made audio map, its sounds made in memory: effects ring for 10 s (so
// they stay busy until a test renders), "peak" is 1 s at sfx_peak_dbfs, music is a steady tone.
class Rig
{
public:
    explicit Rig(const char* audio = AUDIO, double clock_ms = 1000.0) : clock_ms(clock_ms)
    {
        content.audio = JsonRead::parse(audio);
        content.drink_ids = {"ale"};
        // Both lambdas hold the Rig's address, so a Rig must stay where it was built. The clock
        // needs this-> because the constructor's parameter hides the member that tests change
        // later.
        director = std::make_unique<AudioDirector>(
            content, mixer,
            [this](const std::string& path, std::string& error) -> std::shared_ptr<const Sound>
            {
                loaded.push_back(path);
                if (path == AssetTable::sfx("broken"))
                {
                    error = "not a RIFF/WAVE file";
                    return nullptr;
                }
                if (path == AssetTable::sfx("peak"))
                    return tone(1.0, Mixer::to_linear(-6.0f));
                if (path.find("/music/") != std::string::npos)
                    return tone(4.0, 0.1, 220.0);
                return tone(10.0, 0.05);
            },
            [this] { return this->clock_ms; });
    }

    void render(double seconds)
    {
        // Two floats a frame, left and right. The samples are thrown away; what matters is that
        // the mixer's voices, fades and peaks move on.
        std::vector<float> out(size_t(seconds * Mixer::RATE) * 2);
        mixer.render(out.data(), int(out.size() / 2));
    }

    GameContent content;
    Mixer mixer;
    std::unique_ptr<AudioDirector> director;
    std::vector<std::string> loaded;
    double clock_ms;
};
} // namespace

TEST(AudioDirector, VoiceStealingFollowsTheRule)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> before; // played in this order into a pool of 3
        std::string play;
        int voice; // the pool voice it goes to, -1 dropped
    };
    // Nothing is rendered here, so no voice ends and the sounds in before take voices 0, 1, 2 in
    // order. After alarm, hit, hit the next hit takes voice 1; after glass_launch, hit,
    // glass_launch a third launch goes back to voice 0.
    const Case cases[] = {
        {"an idle voice first, in pool order", {"hit"}, "hit", 1},
        {"a full pool gives the oldest voice that is not an alert", {"alarm", "hit", "hit"}, "hit", 1},
        {"the oldest plain voice even when an alert is older", {"alarm", "alarm", "hit"}, "glass_launch", 2},
        {"an alert over a pool of alerts takes the oldest", {"alarm", "alarm", "alarm"}, "alarm", 0},
        {"an alert over a mixed pool still spares the alerts", {"alarm", "hit", "alarm"}, "alarm", 1},
        {"a plain sound over a pool of alerts is dropped", {"alarm", "alarm", "alarm"}, "hit", -1},
        {"at its limit a sound restarts its own oldest voice",
         {"glass_launch", "hit", "glass_launch"},
         "glass_launch",
         0},
        {"the limit holds with idle voices left", {"glass_launch", "glass_launch"}, "glass_launch", 0},
        {"a polyphony of 0 never plays", {}, "never", -1},
        {"an id without a record is silent", {}, "nothing", -1},
    };
    for (const Case& c : cases)
    {
        Rig rig;
        for (const std::string& id : c.before)
            rig.director->play(id);
        const int glass_before = rig.director->voices_playing("glass_launch");
        rig.director->play(c.play);
        EXPECT_EQ(rig.director->last_voice(), c.voice) << c.name;
        if (c.play == "glass_launch" && c.voice >= 0 && glass_before == 2)
        {
            EXPECT_EQ(rig.director->voices_playing("glass_launch"), 2) << c.name;
        }
    }
}

TEST(AudioDirector, VoicesFreeWhenTheirSoundEnds)
{
    Rig rig;
    rig.director->play("peak");
    rig.director->play("hit");
    EXPECT_EQ(rig.director->voices_playing("peak"), 1);
    // Past the 1 s of peak even at the slowest pitch (1 / 0.97 is about 1.03 s), and far short of
    // the 10 s of hit.
    rig.render(1.1);
    EXPECT_EQ(rig.director->voices_playing("peak"), 0);
    EXPECT_EQ(rig.director->voices_playing("hit"), 1);
    rig.director->stop_sfx();
    rig.render(0.02);
    EXPECT_EQ(rig.director->voices_playing("hit"), 0);
}

TEST(AudioDirector, BrokenSoundsAreSilentAndLoggedOnce)
{
    Rig rig;
    LogCapture log;
    // Three plays must give one line, so the failed load has to be remembered.
    for (int i = 0; i < 3; ++i)
        rig.director->play("broken");
    EXPECT_EQ(rig.director->last_voice(), -1);
    EXPECT_EQ(rig.director->voices_playing("broken"), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("sfx/broken.wav is silent (not a RIFF/WAVE file)"));
}

TEST(AudioDirector, PitchVariesWithinTheLimitAndTheSameWayEveryRun)
{
    auto pitches = []
    {
        Rig rig;
        std::vector<float> out;
        for (int i = 0; i < 20; ++i)
        {
            rig.director->play("hit");
            // A 440 Hz tone at pitch p crosses zero 880 p times a second.
            std::vector<float> buf(size_t(Mixer::RATE) * 2);
            rig.mixer.render(buf.data(), Mixer::RATE);
            int crossings = 0;
            // Reads the left channel alone, at every second float. A pitch of 1.03 gives about 906
            // sign changes, and 906 / 880 is 1.03 again.
            for (size_t k = 1; k < buf.size() / 2; ++k)
                crossings += (buf[(k - 1) * 2] < 0.0f) != (buf[k * 2] < 0.0f) ? 1 : 0;
            out.push_back(float(crossings) / 880.0f);
            // hit may sound 8 times at once, so without this the next tone would be counted mixed
            // with the last.
            rig.director->stop_sfx();
            rig.render(0.02);
        }
        return out;
    };
    const std::vector<float> a = pitches();
    EXPECT_EQ(a, pitches());
    float lo = 2.0f, hi = 0.0f;
    for (float p : a)
    {
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
    // The count is a whole number and one crossing is worth 1 / 880, about 0.0011, so the limits
    // get 0.002 of slack.
    EXPECT_GE(lo, 0.97f - 0.002f);
    EXPECT_LE(hi, 1.03f + 0.002f);
    EXPECT_GT(hi - lo, 0.01f) << "the pitch does vary";
}

TEST(AudioDirector, MusicCrossfadesAndASwapInsideAFadeNeverSilencesIt)
{
    Rig rig;
    rig.director->play_music("main_menu");
    rig.render(1.0);
    EXPECT_EQ(rig.director->current_cue(), "lounge");
    const float settled = rig.mixer.last_peak("Music");
    EXPECT_NEAR(settled, 0.1f, 0.005f);

    // Asking again changes nothing; a role without a cue keeps the music.
    const size_t loads = rig.loaded.size();
    rig.director->play_music("main_menu");
    rig.director->play_music("neon");
    rig.render(0.1);
    EXPECT_EQ(rig.director->current_cue(), "lounge");
    EXPECT_EQ(rig.loaded.size(), loads);
    EXPECT_NEAR(rig.mixer.last_peak("Music"), settled, 0.005f) << "not restarted";

    // Three swaps inside one crossfade: the last cue must play on at full level.
    rig.director->play_music("route");
    // 0.1 + 0.1 + 0.05 s lie between the first and the last swap, half of crossfade_s, so earlier
    // fades are still running when the last begins.
    rig.render(0.1);
    rig.director->play_music("canal");
    rig.render(0.1);
    rig.director->play_music("main_menu");
    rig.render(0.05);
    rig.director->play_music("route");
    rig.render(2.0);
    EXPECT_EQ(rig.director->current_cue(), "travel");
    EXPECT_NEAR(rig.mixer.last_peak("Music"), settled, 0.005f);
    // With the 2 s before, this goes past the cue's 4 s, so it has had to start over.
    rig.render(3.0);
    EXPECT_NEAR(rig.mixer.last_peak("Music"), settled, 0.005f) << "the cue loops";
}

TEST(AudioDirector, MusicPerScreen)
{
    Defs::LevelDef canal;
    canal.city = "canal";
    Defs::LevelDef cup = canal;
    // The city stays canal, so the cup case shows that an event with a cue of its own wins over
    // the city.
    cup.events = {Json{{"id", "nebula_cup"}}};
    struct Case
    {
        const char* screen;
        const Defs::LevelDef* level;
        bool won;
        const char* cue;
        const char* effect; // played as well, or ""
    };
    // settings and shop have no entry in the music map; they share the cues of main_menu and
    // route. attract, and a game without a level, start no cue.
    const Case cases[] = {
        {"main_menu", nullptr, false, "lounge", ""},
        {"settings", nullptr, false, "lounge", ""},
        {"route", nullptr, false, "travel", ""},
        {"shop", nullptr, false, "travel", ""},
        {"game", &canal, false, "harbour", ""},
        {"game", &cup, false, "anthem", ""},
        {"game", nullptr, false, "", ""},
        {"attract", nullptr, false, "", ""},
        {"results", nullptr, true, "fanfare", "run_victory"},
        {"results", nullptr, false, "dirge", "run_defeat"},
    };
    for (const Case& c : cases)
    {
        Rig rig;
        rig.director->run_won = [won = c.won] { return won; };
        rig.director->music_for_screen(c.screen, c.level);
        EXPECT_EQ(rig.director->current_cue(), c.cue) << c.screen;
        for (const char* id : {"run_victory", "run_defeat"})
            EXPECT_EQ(rig.director->voices_playing(id), std::string(c.effect) == id ? 1 : 0) << c.screen;
    }
}

TEST(AudioDirector, MenuSoundsFollowKeysAndPadsButNotThePointerOrAHush)
{
    Rig rig;
    UiRoot ui(Theme::standard());
    rig.director->watch(ui);
    auto& a = ui.base().add<Button>("A");
    auto& b = ui.base().add<Button>("B");
    auto& back = ui.base().add<Button>("Back");
    back.marks.insert(AudioDirector::BACK_MARK);
    ui.update(0.0);

    ui.set_focus(&a, UiRoot::FocusCause::KEYS);
    EXPECT_EQ(rig.director->voices_playing("ui_move"), 0) << "a first focus from nowhere";
    rig.director->hush_ui();
    ui.set_focus(&b, UiRoot::FocusCause::KEYS);
    EXPECT_EQ(rig.director->voices_playing("ui_move"), 0) << "hushed";
    // One millisecond short of the end of the hush; the 2 ms added below end one past it. Focus
    // goes to the other button each time, so there is a real move to sound.
    rig.clock_ms += AudioDirector::HUSH_MS - 1.0;
    ui.set_focus(&a, UiRoot::FocusCause::KEYS);
    EXPECT_EQ(rig.director->voices_playing("ui_move"), 0) << "still hushed";
    rig.clock_ms += 2.0;
    ui.set_focus(&b, UiRoot::FocusCause::KEYS);
    EXPECT_EQ(rig.director->voices_playing("ui_move"), 1) << "after the hush";
    rig.director->stop_sfx();
    rig.render(0.02);
    ui.set_focus(&a, UiRoot::FocusCause::POINTER);
    EXPECT_EQ(rig.director->voices_playing("ui_move"), 0) << "a pointer's focus is silent";

    ui.set_focus(&a, UiRoot::FocusCause::KEYS);
    rig.director->stop_sfx();
    rig.render(0.02);
    ASSERT_TRUE(ui.accept());
    EXPECT_EQ(rig.director->voices_playing("ui_confirm"), 1);
    rig.director->stop_sfx();
    rig.render(0.02);
    ui.set_focus(&back, UiRoot::FocusCause::POINTER);
    ASSERT_TRUE(ui.accept());
    EXPECT_EQ(rig.director->voices_playing("ui_confirm"), 0) << "a back button plays its own sound";
}

TEST(AudioDirector, EffectsDuckTheMusicByDuckDbAndLetGoWithinTheRelease)
{
    Rig rig;
    rig.director->play_music("main_menu");
    rig.render(1.0);
    // The music's level, measured in 20 ms pieces.
    auto music_db = [&](double seconds)
    {
        // last_peak tells of the latest render, so the highest of the pieces is kept. A piece of
        // 20 ms holds over four cycles of the 220 Hz music and so contains its crest.
        float p = 0.0f;
        for (int i = 0; i < int(seconds / 0.02); ++i)
        {
            rig.render(0.02);
            p = std::max(p, rig.mixer.last_peak("Music"));
        }
        return Mixer::to_db(p);
    };
    const float open = music_db(0.2);
    // peak has the amplitude of sfx_peak_dbfs, the level at which the full duck_db is expected:
    // music at 0.1, about -20 dB, should fall to about -26. The measurement covers 0.2 to 0.7 s,
    // inside the effect's 1 s.
    rig.director->play("peak");
    rig.render(0.2);
    const float ducked = music_db(0.5);
    EXPECT_NEAR(ducked - open, -6.0f, 1.0f);
    // The effect ends at 1 s; within duck_release_s after it the music is back.
    rig.render(0.3 + 0.4);
    EXPECT_NEAR(music_db(0.1), open, 1.0f);
}

TEST(AudioDirector, SimulationEventsPlayTheirSounds)
{
    Rig rig;
    SimEvent serve(SimEvents::SERVE);
    // The drink's id picks the sound: serve with ale plays serve_ale.
    serve.set("drink", "ale");
    rig.director->on_sim_event(serve);
    EXPECT_EQ(rig.director->voices_playing("serve_ale"), 1);
}

TEST(AudioDirector, StopAllDropsEverySoundAndTheCache)
{
    Rig rig;
    rig.director->play_music("route");
    rig.director->play("hit");
    rig.director->stop_all();
    EXPECT_EQ(rig.director->current_cue(), "");
    // Read without a render, unlike after stop_sfx, so the voices must be free at once.
    EXPECT_EQ(rig.director->voices_playing("hit"), 0);
    // Taken after the stop, so the one added load is hit being fetched again; a kept cache would
    // have added none.
    const size_t loads = rig.loaded.size();
    rig.director->play("hit");
    EXPECT_EQ(rig.loaded.size(), loads + 1) << "the cache was emptied";
}
