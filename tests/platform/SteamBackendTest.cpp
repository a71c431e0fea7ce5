/*
 * Drives SteamBackend against a scripted store client and checks what reaches the store, what
 * stays pending and what is logged. An unlock goes through two steps that can fail separately:
 * setting the achievement, then storing the stats. The tests keep these apart, since a refused set
 * is tried again while a failed store waits for a new unlock. The fake client records its calls as
 * text, which is how the number of attempts is counted.
 */
#include "platform/SteamBackend.hpp"
#include "platform/NullStoreClient.hpp"
#include "support/FakeStoreClient.hpp"
#include "support/LogCapture.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
int count(const std::vector<std::string>& calls, const std::string& call)
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}
} // namespace

TEST(SteamBackend, RefusedUnlockIsRetriedAtEveryFlushAndWarnedOnce)
{
    LogCapture log;
    FakeStoreClient client;
    SteamBackend steam(client);
    // The refusal is by id and stays until the set is cleared below, so both unlocks and the flush
    // meet it. The id must still be pending once, not twice.
    client.refuse_set = {"MOONSHOT"};

    steam.unlock("MOONSHOT");
    steam.unlock("MOONSHOT");
    steam.flush();
    EXPECT_EQ(steam.pending(), std::vector<std::string>{"MOONSHOT"});
    EXPECT_EQ(count(client.calls, "storeStats"), 0) << "nothing was set, nothing to store";
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) {
                                return l.find("Steam: setAchievement(MOONSHOT) failed, will retry") !=
                                       std::string::npos;
                            }),
              1);

    client.refuse_set.clear();
    steam.flush();
    EXPECT_TRUE(steam.pending().empty());
    EXPECT_EQ(client.stored, std::set<std::string>{"MOONSHOT"});
    // The total covers the refused tries and the later success, so the success must not log a line
    // either.
    EXPECT_EQ(log.lines.size(), 1u) << "no second warning";
}

TEST(SteamBackend, FailedStoreIsLoggedAndNotRepeatedUntilSomethingNew)
{
    LogCapture log;
    FakeStoreClient client;
    SteamBackend steam(client);
    client.refuse_store = true;
    steam.unlock("FIRST_SHIFT");
    steam.flush();
    // With nothing newly set, this second flush must not reach the store again: the count stays at
    // 1.
    steam.flush();
    EXPECT_EQ(count(client.calls, "storeStats"), 1);
    EXPECT_TRUE(log.contains("Steam: storeStats failed"));

    client.refuse_store = false;
    steam.unlock("MOONSHOT");
    steam.flush();
    EXPECT_EQ(count(client.calls, "storeStats"), 2);
    // FIRST_SHIFT was set before the failed store and is not unlocked again, so the second store
    // has to carry both ids.
    EXPECT_EQ(client.stored, (std::set<std::string>{"FIRST_SHIFT", "MOONSHOT"}));
}

TEST(SteamBackend, CatchUpSetsOnlyWhatTheStoreLacksAndStoresOnce)
{
    FakeStoreClient client;
    client.achieved = {"A", "B", "C"};
    SteamBackend steam(client);
    // No flush follows, so catch_up itself has to set D and E and make the single storeStats call.
    steam.catch_up({"A", "B", "C", "D", "E"});
    EXPECT_EQ(count(client.calls, "setAchievement(D)") + count(client.calls, "setAchievement(E)"), 2);
    EXPECT_EQ(count(client.calls, "setAchievement(A)"), 0);
    EXPECT_EQ(count(client.calls, "storeStats"), 1);

    // An answer of the wrong shape never counts as set.
    FakeStoreClient garbled;
    garbled.garbled_get = true;
    garbled.achieved = {"A"};
    SteamBackend other(garbled);
    EXPECT_FALSE(other.is_unlocked("A"));
}

TEST(SteamBackend, WithoutAStoreEverythingStaysPending)
{
    LogCapture log;
    NullStoreClient none;
    EXPECT_FALSE(none.start());
    SteamBackend steam(none);
    steam.catch_up({"A", "B"});
    steam.flush();
    EXPECT_EQ(steam.pending(), (std::vector<std::string>{"A", "B"}));
    // Two ids leave two lines after both catch_up and flush, so the warnings do not pile up with
    // each call.
    EXPECT_EQ(log.lines.size(), 2u);
}
