/*
 * Checks the random generator's bounds and repeatability, with fixed seeds so that every run draws
 * the same numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(RandomTest, WholeRangeExcludesUpperBound)
{
    engine::RandomGenerator g(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = g.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow = sawLow || v == 3;
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower bound, and a range one wide has a single possible value.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(-4, -3), -4);
}

TEST(RandomTest, RealRangeStaysWithinBounds)
{
    engine::RandomGenerator g(7);
    for (int i = 0; i < 2000; ++i) {
        // Float arguments pick the other overload, where the upper bound itself is accepted.
        float v = g.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, SameSeedSameSequence)
{
    engine::RandomGenerator a(99);
    engine::RandomGenerator b(99);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.NextUInt(), b.NextUInt());
    }
}

} // namespace
