#include "sim/RngStreams.hpp"

#include <gtest/gtest.h>
#include <vector>

TEST(RngStreams, SameKeySameSequenceAndStreamsIndependent)
{
    Pcg32 a = RngStreams::make("0000-0001", "spawns", "canal_1");
    Pcg32 b = RngStreams::make("0000-0001", "spawns", "canal_1");
    Pcg32 other = RngStreams::make("0000-0001", "events", "canal_1");
    std::vector<std::uint32_t> sa, so;
    for (int i = 0; i < 100; ++i)
    {
        sa.push_back(a.next_u32());
        EXPECT_EQ(sa.back(), b.next_u32());
    }
    // Drawing a lot from one stream leaves a fresh generator of another stream where it was.
    for (int i = 0; i < 1000; ++i)
        a.next_u32();
    Pcg32 other_again = RngStreams::make("0000-0001", "events", "canal_1");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(other.next_u32(), other_again.next_u32());
    EXPECT_NE(RngStreams::make("0000-0001", "spawns", "canal_2").next_u32(), sa[0]);
}

TEST(RngStreams, KnownSequenceIsStable)
{
    // Pinned so a change of generator, hash or draw kind, which would change every seeded run on
    // some machine, is noticed. The values come from one build; every build must match them.
    EXPECT_EQ(RngStreams::key("ABCD-EFGH", "route", "R1"), "ABCD-EFGH:route:R1");
    struct Case
    {
        const char* seed;
        const char* stream;
        const char* node;
        std::vector<std::uint32_t> first;
    };
    const std::vector<Case> cases = {
        {"ABCD-EFGH", "route", "R1", {3558148175u, 205795251u, 4057666188u, 1056331078u}},
        {"TEST-0000", "spawns", "canal_1", {214729119u, 2713287290u, 118961835u, 1035386553u}},
        {"0000-0001", "bot", "c1_s1_a", {3396254068u, 2149532452u, 3559066161u, 2774796403u}},
    };
    for (const Case& c : cases)
    {
        Pcg32 rng = RngStreams::make(c.seed, c.stream, c.node);
        std::vector<std::uint32_t> got;
        for (size_t i = 0; i < c.first.size(); ++i)
            got.push_back(rng.next_u32());
        EXPECT_EQ(got, c.first) << RngStreams::key(c.seed, c.stream, c.node);
    }
    // The derived draws, bit for bit: a real from 53 bits, a whole number without bias.
    Pcg32 rng = RngStreams::make("TEST-0000", "rewards", "start");
    EXPECT_EQ(rng.next_real(), 0x1.801881270a644p-2);
    EXPECT_EQ(rng.range_int(1, 6), 6);
    EXPECT_EQ(rng.range_int(-1000000, 1000000), 405384);
    EXPECT_EQ(rng.symmetric(2.0), -0x1.9f709679fa26cp+0);
}

TEST(RngStreams, DrawKindsStayInRange)
{
    Pcg32 rng(42);
    for (int i = 0; i < 10000; ++i)
    {
        double r = rng.next_real();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        auto n = rng.range_int(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LE(n, 3);
        EXPECT_EQ(rng.range_int(5, 5), 5);
    }
    EXPECT_EQ(Pcg32(7).range_int(3, 1) >= 1, true);
}

TEST(RngStreams, PickWeightedSortsKeysAndSkipsNonPositive)
{
    // With {"b": 1, "a": 1} the first half of [0, 1) picks "a".
    for (std::uint64_t seed = 0; seed < 200; ++seed)
    {
        Pcg32 probe(seed);
        double r = probe.next_real();
        Pcg32 rng(seed);
        EXPECT_EQ(RngStreams::pick_weighted(rng, {{"b", 1}, {"a", 1}}), r < 0.5 ? "a" : "b");
    }
    Pcg32 rng(1);
    EXPECT_EQ(RngStreams::pick_weighted(rng, {{"a", 0}, {"b", -3}}), "");
    EXPECT_EQ(rng.draws(), 0u) << "no draw when nothing is positive";
    EXPECT_EQ(RngStreams::pick_weighted(rng, {}), "");
    for (int i = 0; i < 100; ++i)
        EXPECT_NE(RngStreams::pick_weighted(rng, {{"x", -1}, {"y", 2}, {"z", 0}}), "x");

    // Whole-number keys are walked numerically: "2" before "10".
    int seen_small = 0;
    for (std::uint64_t seed = 0; seed < 400; ++seed)
    {
        Pcg32 probe(seed);
        double r = probe.next_real();
        Pcg32 pick(seed);
        std::string got = RngStreams::pick_weighted(pick, {{"10", 1}, {"2", 3}});
        EXPECT_EQ(got, r * 4 < 3 ? "2" : "10");
        seen_small += got == "2";
    }
    EXPECT_GT(seen_small, 200);
}
