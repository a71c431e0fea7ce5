/*
 * Writes a small atlas and JSON descriptions into a temporary directory, loads them through
 * FrameSet and plays the result through FrameAnim. The first test follows one set from loading to
 * playback, with time moved on by hand; the second expects a null result and a log line for each
 * of three loads that fail.
 */
#include "engine/FrameSet.hpp"
#include "engine/FrameAnim.hpp"
#include "engine/PngWriter.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

TEST(FrameSet, LoadsAnimationsAndSkipsFramesOutsideTheAtlas)
{
    TempDir dir;
    Picture atlas(32, 16, {});
    dir.write("walk.png", PngWriter::encode(atlas));
    // The atlas is 32 pixels wide, so the rect at x 30 would end at 46 and is dropped; the two
    // frames before it stay.
    std::string json = R"({"atlas": "walk.png", "fps": 10, "animations": {
        "walk": {"frames": [{"rect": [0, 0, 16, 16]}, {"rect": [16, 0, 16, 16], "duration": 2},
                            {"rect": [30, 0, 16, 16]}]},
        "hit": {"fps": 5, "loop": false, "frames": [{"rect": [0, 0, 16, 16]}]},
        "broken": {"frames": "nope"}}})";
    dir.write("walk.json", json);
    LogCapture log;
    auto set = FrameSet::load(dir.path() + "/walk");
    ASSERT_TRUE(set);
    ASSERT_TRUE(set->find("walk"));
    EXPECT_EQ(set->find("walk")->frames.size(), 2u);
    EXPECT_TRUE(log.contains("walk frame 2 skipped"));
    EXPECT_FALSE(set->find("broken"));

    FrameAnim anim;
    anim.set_frames(set);
    anim.play("walk");
    anim.advance(0.05);
    EXPECT_EQ(anim.frame()->src.x, 0.0);
    // 0.05 + 0.06 = 0.11 s, just past the first frame's tenth of a second.
    anim.advance(0.06);
    EXPECT_EQ(anim.frame()->src.x, 16.0);
    anim.advance(0.15); // the second frame lasts two frames at 10 fps
    EXPECT_EQ(anim.frame()->src.x, 16.0);
    // 0.36 s in all, past the whole cycle of 0.1 + 0.2 s.
    anim.advance(0.1);
    EXPECT_EQ(anim.frame()->src.x, 0.0) << "loops";

    anim.play("hit");
    // One frame at 5 fps lasts 0.2 s, so a full second overruns it.
    anim.advance(1.0);
    EXPECT_TRUE(anim.finished());
    EXPECT_TRUE(anim.frame());
    anim.play("missing");
    EXPECT_FALSE(anim.frame());
}

TEST(FrameSet, RefusesMissingAndEscapingAtlases)
{
    TempDir dir;
    dir.write("a.json", R"({"atlas": "../outside.png", "animations": {}})");
    dir.write("b.json", "not json");
    LogCapture log;
    EXPECT_FALSE(FrameSet::load(dir.path() + "/a"));
    EXPECT_FALSE(FrameSet::load(dir.path() + "/b"));
    EXPECT_FALSE(FrameSet::load(dir.path() + "/none"));
    EXPECT_EQ(log.lines.size(), 3u);
}
