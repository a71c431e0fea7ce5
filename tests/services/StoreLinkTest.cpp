/*
 * Runs a store link over a fake client in three set-ups (no client, one that refuses to start, one
 * that starts) and checks that the unlock is kept locally each time but reaches the client just in
 * the last.
 */
#include "services/StoreLink.hpp"
#include "support/FakeStoreClient.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

TEST(StoreLink, ReportsToTheStoreOnlyWhenItsClientStarts)
{
    GameContent content;
    content.achievement_ids = {"FIRST_SHIFT"};
    content.achievements["FIRST_SHIFT"] = Json{{"id", "FIRST_SHIFT"}};
    struct Case
    {
        const char* name;
        bool binding;
        bool starts;
        const char* line;
    };
    const Case cases[] = {
        {"no binding", false, false, "Steam: no client binding in this build; achievements stay local"},
        {"client down", true, false,
         "Steam: init failed (the client did not start); achievements stay local"},
        {"client up", true, true, "Steam: client started; achievements are reported to the store"},
    };
    for (const Case& c : cases)
    {
        TempDir dir;
        SaveSystem save(dir.path());
        Achievements achievements(save, content, [] { return std::int64_t{1}; });
        auto client = std::make_unique<FakeStoreClient>();
        client->starts = c.starts;
        // The link takes the client over below, so this plain pointer is the way to read what the
        // fake recorded; it owns nothing.
        FakeStoreClient* seen = client.get();
        LogCapture log;
        StoreLink link(achievements, c.binding ? std::move(client) : nullptr);
        EXPECT_EQ(link.start(), c.starts) << c.name;
        EXPECT_EQ(link.active(), c.starts) << c.name;
        EXPECT_TRUE(log.contains(c.line)) << c.name;
        achievements.unlock("FIRST_SHIFT");
        EXPECT_TRUE(achievements.is_unlocked("FIRST_SHIFT")) << c.name << ": local either way";
        // Without a binding the fake was never handed to the link, so there is nothing to learn
        // from it.
        if (c.binding)
        {
            EXPECT_EQ(seen->achieved.count("FIRST_SHIFT"), c.starts ? 1u : 0u) << c.name;
        }
        link.shutdown();
        EXPECT_FALSE(link.active());
    }
}
