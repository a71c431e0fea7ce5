/*
 * Tests how a screen host swaps screens, passes on cancel and back requests, reacts to lost focus
 * and stacks toasts. Most tests build a Shell, whose host makes FakeScreens; hooks and screens
 * write to one shared journal, which a test compares with the exact entries and order it expects.
 * A screen change is only requested at first and takes effect in end_frame, so a test must call
 * that before it looks for the new screen. Screens write to the journal even from their
 * destructors, so it has to outlive the host.
 */
#include "ui/ScreenHost.hpp"
#include "engine/InputMap.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A screen that records what the host does to it, into a journal the test outlives.
struct FakeScreen : Screen
{
    FakeScreen(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal)
    {
        // The parameter has been moved from by now, so the entry must use the member; a bare name
        // here would mean the emptied parameter.
        journal.push_back("made " + this->name);
    }
    ~FakeScreen() override { journal.push_back("freed " + name); }

    void fixed_update(double) override
    {
        // Calling an empty std::function throws, and a screen starts without a handler.
        if (on_tick)
            on_tick();
    }
    bool cancel() override
    {
        journal.push_back("cancel " + name);
        return takes_cancel;
    }
    // An open pause menu makes the level count as not running, so level_running and paused are
    // never both true.
    bool level_running() const override { return level && !pause_open; }
    bool paused() const override { return pause_open; }
    bool open_pause() override
    {
        // A refused call leaves no entry, so "pause game" in a journal means that the menu really
        // went from closed to open.
        if (!level || pause_open)
            return false;
        pause_open = true;
        journal.push_back("pause " + name);
        return true;
    }
    bool ask_quit() override
    {
        journal.push_back("ask_quit " + name);
        return quit_question;
    }

    std::string name;
    std::vector<std::string>& journal;
    std::function<void()> on_tick;
    bool takes_cancel = false;
    bool level = false;
    bool pause_open = false;
    bool quit_question = false;
};

// A host with fake screens for every place of the table and hooks that write to the journal.
struct Shell
{
    // The hooks capture this, so a Shell must stay where it was built and not be copied. The 3.0
    // is the toast time that the toast test counts on. Without with_input the host gets no input
    // map, and injected presses would not reach it.
    explicit Shell(bool with_input = false) : host(hooks(), 3.0, nullptr, with_input ? &input : nullptr)
    {
        input.bind_defaults();
        for (const std::string& name : ScreenHost::screen_names())
            host.set_factory(name,
                             [this, name](const Json& args) -> std::unique_ptr<Screen>
                             {
                                 if (name == "archive")
                                     return nullptr; // a place whose screen fails to build
                                 auto screen = std::make_unique<FakeScreen>(name, journal);
                                 // These defaults depend on the place and are set before setup
                                 // runs, so a test's setup has the last word over them.
                                 screen->level = name == "game";
                                 screen->quit_question = name == "main_menu";
                                 last_args = args;
                                 // Looked up when a screen is built, not when its factory is
                                 // registered, so a test may assign setup after making the Shell,
                                 // but before go().
                                 if (setup)
                                     setup(*screen);
                                 return screen;
                             });
    }
    ScreenHost::Hooks hooks()
    {
        ScreenHost::Hooks h;
        h.save_run = [this] { journal.push_back("save"); };
        // The attempt is recorded whatever the answer. can_continue is read at the call, so a test
        // can change it on a finished Shell.
        h.continue_run = [this]
        {
            journal.push_back("continue");
            return can_continue;
        };
        h.start_run = [this](const Json& opts)
        { journal.push_back("start " + opts.value("difficulty", "")); };
        h.play_sound = [this](const std::string& s) { journal.push_back("sound " + s); };
        // Hands back the key itself, with the name argument joined on, so that a toast's text
        // shows which key and argument reached the hook: key "a" with name "b" gives "a:b".
        h.translate = [](const std::string& key, const Json& args)
        { return args.contains("name") ? key + ":" + args["name"].get<std::string>() : key; };
        h.pause_unfocused = [this] { return pause_unfocused; };
        return h;
    }
    // Brings a screen up at once by ending the frame, then drops the entries this made, so the
    // journal holds only what the test does next.
    void go(const std::string& name)
    {
        host.show_screen(name);
        host.end_frame();
        journal.clear();
    }
    // The cast holds because the Shell's factories build nothing but FakeScreens. It needs a
    // screen to be up already, so call go() first.
    FakeScreen& current() { return static_cast<FakeScreen&>(*host.current()); }

    InputMap input;
    std::vector<std::string> journal;
    Json last_args;
    bool can_continue = true;
    bool pause_unfocused = true;
    std::function<void(FakeScreen&)> setup;
    // Must stay the last member. It is built from hooks() and the address of input, and it is
    // destroyed first, while the journal that the dying screen writes "freed" into still exists.
    ScreenHost host;
};

using Journal = std::vector<std::string>;
} // namespace

TEST(ScreenHost, AChangeAskedForInsideAHandlerWaitsForTheEndOfTheFrame)
{
    Shell s;
    s.go("route");
    // The route screen asks for two screens from inside its own tick; the last one counts.
    s.current().on_tick = [&]
    {
        s.host.show_screen("shop");
        s.host.show_screen("pre_level", Json{{"node", "c0s1"}});
        s.journal.push_back("tick done");
    };
    s.host.fixed_update(1.0 / 60);
    EXPECT_EQ(s.host.current_name(), "route");
    EXPECT_EQ(s.host.pending_name(), "pre_level");
    EXPECT_EQ(s.journal, (Journal{"tick done"}));
    s.host.end_frame();
    EXPECT_EQ(s.host.current_name(), "pre_level");
    EXPECT_EQ(s.last_args, (Json{{"node", "c0s1"}}));
    // The new screen is made before the old one is freed, and the old one only after its handler.
    EXPECT_EQ(s.journal, (Journal{"tick done", "made pre_level", "freed route"}));
    EXPECT_EQ(s.host.pending_name(), "");
}

TEST(ScreenHost, PlacesWithoutAScreenAreRefusedAndTheCurrentOneStays)
{
    Shell s;
    s.go("main_menu");
    // Has to exist before the refused calls below, as their messages are checked at the end.
    LogCapture log;
    EXPECT_FALSE(s.host.show_screen("lobby"));
    EXPECT_FALSE(s.host.set_factory("lobby", [](const Json&) { return std::unique_ptr<Screen>(); }));
    // This host has no factories registered, so it has nothing to build a screen with and refuses
    // the request.
    ScreenHost bare({}, 3.0);
    EXPECT_FALSE(bare.show_screen("credits"));
    // A factory that cannot build leaves the player where they were.
    EXPECT_TRUE(s.host.show_screen("archive"));
    s.host.end_frame();
    EXPECT_EQ(s.host.current_name(), "main_menu");
    EXPECT_TRUE(log.contains("\"lobby\"")) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(log.contains("\"archive\" could not be made"));
    // An empty journal shows that main_menu was neither freed nor built anew when archive failed
    // in end_frame, although show_screen had accepted the request.
    EXPECT_TRUE(s.journal.empty()) << ::testing::PrintToString(s.journal);
}

TEST(ScreenHost, NavigationCommandsOfMenuScreens)
{
    struct Case
    {
        const char* command;
        bool can_continue;
        Journal journal;
        const char* next;
    };
    // A successful continue leaves new_run in place, as the hook is then in charge of what
    // follows; a failed one falls back to main_menu. A command that is no special word, such as
    // settings, is taken as the name of a screen.
    const Case cases[] = {
        {"", true, {}, "new_run"},
        {"continue", true, {"continue"}, "new_run"},
        {"continue", false, {"continue", "made main_menu", "freed new_run"}, "main_menu"},
        {"start_run", true, {"start relaxed"}, "new_run"},
        {"settings", true, {"made settings", "freed new_run"}, "settings"},
    };
    for (const Case& c : cases)
    {
        Shell s;
        s.go("new_run");
        s.can_continue = c.can_continue;
        // The same arguments go along with each command, but only start_run makes them visible, as
        // "start relaxed" from the start_run hook.
        s.host.navigate(c.command, Json{{"difficulty", "relaxed"}});
        s.host.end_frame();
        EXPECT_EQ(s.journal, c.journal) << c.command;
        EXPECT_EQ(s.host.current_name(), c.next) << c.command;
    }
}

TEST(ScreenHost, CancelOnRunScreensLeavesForTheMainMenu)
{
    struct Case
    {
        const char* screen;
        bool screen_takes_it;
        bool used;
        Journal journal;
        const char* next;
    };
    // The screen is asked first in each case, so "cancel NAME" leads every journal. Sound and save
    // follow inside cancel() itself, while the "made" and "freed" entries come from end_frame.
    const Case cases[] = {
        // Every run screen but the results saves the run on the way out.
        {"route",
         false,
         true,
         {"cancel route", "sound ui_back", "save", "made main_menu", "freed route"},
         "main_menu"},
        {"tally",
         false,
         true,
         {"cancel tally", "sound ui_back", "save", "made main_menu", "freed tally"},
         "main_menu"},
        {"results",
         false,
         true,
         {"cancel results", "sound ui_back", "made main_menu", "freed results"},
         "main_menu"},
        // A dialog open on a run screen answers cancel itself.
        {"shop", true, true, {"cancel shop"}, "shop"},
        // Menu screens and the level handle cancel themselves or not at all.
        {"main_menu", false, false, {"cancel main_menu"}, "main_menu"},
        {"game", false, false, {"cancel game"}, "game"},
    };
    for (const Case& c : cases)
    {
        Shell s;
        s.setup = [&](FakeScreen& screen) { screen.takes_cancel = c.screen_takes_it; };
        s.go(c.screen);
        EXPECT_EQ(s.host.cancel(), c.used) << c.screen;
        s.host.end_frame();
        EXPECT_EQ(s.journal, c.journal) << c.screen;
        EXPECT_EQ(s.host.current_name(), c.next) << c.screen;
    }
}

TEST(ScreenHost, TheCancelKeyReachesTheHostOncePerPress)
{
    Shell s(true);
    s.go("break_room");
    s.input.inject(ScreenHost::CANCEL_ACTION, true);
    s.host.handle_input();
    // The key is still held here. Since break_room stays current until end_frame, reacting to the
    // held state instead of the press would add a second "cancel break_room".
    s.host.handle_input();
    s.host.end_frame();
    EXPECT_EQ(s.journal,
              (Journal{"cancel break_room", "sound ui_back", "save", "made main_menu", "freed break_room"}));
}

TEST(ScreenHost, TheBackRequestPausesALevelAndIsACancelElsewhere)
{
    Shell s(true);
    s.go("game");
    // Pausing happens within the request itself, with no handle_input needed; the cancel route
    // further down does need one, because it goes through the input map.
    s.host.back_request();
    EXPECT_TRUE(s.current().pause_open);
    EXPECT_EQ(s.journal, (Journal{"pause game"}));
    // With the pause menu open the second back request reaches it as a cancel.
    s.journal.clear();
    s.host.back_request();
    s.host.handle_input();
    EXPECT_EQ(s.journal, (Journal{"cancel game"}));
    // The fed press is released on the next frame, so a later back request presses again.
    s.host.handle_input();
    EXPECT_FALSE(s.input.is_pressed(ScreenHost::CANCEL_ACTION));

    s.go("main_menu");
    s.host.back_request();
    s.host.handle_input();
    // The Shell lets main_menu answer ask_quit with true, which uses up the request, so no cancel
    // entry follows.
    EXPECT_EQ(s.journal, (Journal{"ask_quit main_menu"}));

    s.go("reward");
    s.host.back_request();
    s.host.handle_input();
    s.host.end_frame();
    EXPECT_EQ(s.journal,
              (Journal{"cancel reward", "sound ui_back", "save", "made main_menu", "freed reward"}));
}

TEST(ScreenHost, LosingFocusSavesTheRunAndPausesALevelOnce)
{
    Shell s;
    s.go("game");
    // Both losses save, but the second finds the pause menu open already and adds no further pause
    // entry.
    s.host.focus_lost();
    s.host.focus_lost();
    EXPECT_EQ(s.journal, (Journal{"save", "pause game", "save"}));

    Shell off;
    // Turning the option off stops only the pausing; the run is still saved.
    off.pause_unfocused = false;
    off.go("game");
    off.host.focus_lost();
    EXPECT_EQ(off.journal, (Journal{"save"}));
    EXPECT_FALSE(off.current().pause_open);

    Shell menu;
    menu.go("route");
    menu.host.focus_lost();
    EXPECT_EQ(menu.journal, (Journal{"save"}));
}

TEST(ScreenHost, ToastsStackWithoutOverlapWaitTheirTurnAndExpireOnFrameTime)
{
    Shell s;
    s.go("game");
    s.current().pause_open = true;
    s.host.toast_key("save.restored_backup");
    s.host.toast_key("achievement.unlocked", Json{{"name", "achievement.first_shift.name"}});
    s.host.toast("third");
    s.host.toast("fourth");
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run if
    // it is too short.
    ASSERT_EQ(s.host.toasts_shown(), ScreenHost::TOAST_MAX);
    EXPECT_EQ(s.host.toasts_waiting(), 1) << "the fourth waits for a place";
    EXPECT_EQ(s.host.toasts()[0].text, "save.restored_backup");
    EXPECT_EQ(s.host.toasts()[1].text, "achievement.unlocked:achievement.first_shift.name");
    // Compares vertical ranges only. Edges that just touch count as apart: with y 100 and height
    // 40, a neighbour at y 140 passes, since 140 < 140 is false.
    auto apart = [&]
    {
        const auto& t = s.host.toasts();
        for (size_t i = 0; i < t.size(); ++i)
            for (size_t j = i + 1; j < t.size(); ++j)
                if (t[i].box.y < t[j].box.y + t[j].box.h && t[j].box.y < t[i].box.y + t[i].box.h)
                    return false;
        return true;
    };
    EXPECT_TRUE(apart());
    // The standard place is the bottom centre, the first nearest the edge.
    EXPECT_NEAR(s.host.toasts()[0].box.x + s.host.toasts()[0].box.w / 2, 640, 1e-6);
    EXPECT_NEAR(s.host.toasts()[0].box.y + ScreenHost::TOAST_H, 720 - Screen::TOAST_EDGE, 1e-6);

    // They run on frame time, paused level or not; the waiting one starts its time when shown.
    s.host.frame_update(2.0, 0.0);
    ASSERT_EQ(s.host.toasts_shown(), 3);
    // The total is now 3.0, so the first three expire together and the fourth moves up with its
    // full time still ahead.
    s.host.frame_update(1.0, 0.0);
    ASSERT_EQ(s.host.toasts_shown(), 1);
    EXPECT_EQ(s.host.toasts()[0].text, "fourth");
    EXPECT_EQ(s.host.toasts_waiting(), 0);
    // An expired toast's place closes up: a fifth never lands on the fourth.
    s.host.toast("fifth");
    EXPECT_TRUE(apart());
    EXPECT_NEAR(s.host.toasts()[0].box.y + ScreenHost::TOAST_H, 720 - Screen::TOAST_EDGE, 1e-6);
    // Exactly the toast time after both were shown, so the fourth and fifth go together.
    s.host.frame_update(3.0, 0.0);
    EXPECT_EQ(s.host.toasts_shown(), 0);
}

TEST(ScreenHost, TheSoundHooksHearAScreenBeforeItIsMadeAndOnceItIsShown)
{
    Journal journal;
    ScreenHost::Hooks hooks;
    // The director hushes the menu sounds before a screen takes its first focus, and picks the
    // music once the screen is current.
    hooks.screen_opening = [&](const std::string& name) { journal.push_back("opening " + name); };
    hooks.screen_shown = [&](const std::string& name) { journal.push_back("shown " + name); };
    // Declared after journal so that it is destroyed first; its last screen still writes a "freed"
    // entry.
    ScreenHost host(hooks, 3.0);
    for (const char* name : {"main_menu", "archive"})
        host.set_factory(name,
                         [&, name = std::string(name)](const Json&) -> std::unique_ptr<Screen>
                         {
                             if (name == "archive")
                                 return nullptr;
                             return std::make_unique<FakeScreen>(name, journal);
                         });
    host.show_screen("main_menu");
    host.end_frame();
    EXPECT_EQ(journal, (Journal{"opening main_menu", "made main_menu", "shown main_menu"}));
    journal.clear();
    LogCapture log;
    host.show_screen("archive");
    host.end_frame();
    EXPECT_EQ(journal, (Journal{"opening archive"})) << "a screen that failed is never shown";
    // The capture began after main_menu was up, so the single error belongs to archive.
    EXPECT_EQ(log.errors().size(), 1u);
}
