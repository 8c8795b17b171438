/*
 * Checks the stateless helpers of Library against hand-worked numbers: stepping a value towards a
 * target, turning a duration into a step, flight curves, random picks, membership tests and
 * joining lists into text. The step helpers are tested as a pair, since TimeToPerStep yields the
 * step that UpdatePer consumes once per frame. Random picks draw from the engine's shared
 * generator, so that test seeds it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "game/foundation/Library.h"

namespace {

// UpdatePer scales its step by dt relative to a 60 fps frame. A step of 0.05 moves 0.05 in 1/60 s
// and 0.1 in 1/30 s, which the second case below relies on.
constexpr float frame60 = 1.0f / 60.0f;
constexpr float frame30 = 1.0f / 30.0f;

TEST(LibraryTest, UpdatePerMovesTowardTargetAndLandsOnIt)
{
    struct Case {
        float per, dPer, sPer, dt, expected;
    };
    const Case cases[] = {
        {0.98f, 1.0f, 0.05f, frame60, 1.0f},  // lands exactly, no overshoot
        {0.0f, 1.0f, 0.05f, frame30, 0.1f},   // a 30 fps frame moves twice as far
        {1.0f, 0.0f, 0.05f, frame60, 0.95f},  // moves down
        {0.02f, 0.0f, 0.05f, frame60, 0.0f},  // and lands going down
        {0.5f, 0.5f, 0.3f, frame60, 0.5f},    // at the target it stays
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Library::UpdatePer(c.per, c.dPer, c.sPer, c.dt), c.expected) << c.per << "->" << c.dPer;

    // Twenty 60 fps frames at 0.05 take 0 to exactly 1, so callers may test arrival with ==.
    float per = 0.0f;
    int frames = 0;
    // The exact comparison with 1 only ends if UpdatePer lands on the target, and the cap of 100
    // turns a miss into a failed check instead of an endless loop.
    while (per != 1.0f && frames < 100) {
        per = Library::UpdatePer(per, 1.0f, 0.05f, frame60);
        ++frames;
    }
    EXPECT_EQ(per, 1.0f);
    EXPECT_NEAR(frames, 20, 1);
}

TEST(LibraryTest, NonFiniteStepArrivesAtOnceEvenOnAZeroFrame)
{
    // A duration of zero has no finite step. On a frame of dt 0, infinity times 0 is NaN, so plain
    // scaling would spoil the value; the loop demands the target itself for both frame lengths and
    // also for a NaN step.
    const float infinite = Library::TimeToPerStep(0, 60.0f);
    ASSERT_TRUE(std::isinf(infinite));
    for (float dt : {0.0f, frame60}) {
        EXPECT_EQ(Library::UpdatePer(0.0f, 1.0f, infinite, dt), 1.0f);
        EXPECT_EQ(Library::UpdatePer(1.0f, 0.0f, infinite, dt), 0.0f);
        EXPECT_EQ(Library::UpdatePer(0.3f, 0.7f, std::numeric_limits<float>::quiet_NaN(), dt), 0.7f);
    }
}

TEST(LibraryTest, TimeToPerStep)
{
    EXPECT_FLOAT_EQ(Library::TimeToPerStep(1000, 60.0f), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Library::TimeToPerStep(500, 60.0f), 1.0f / 30.0f);
    // A step from a duration takes that long at 60 fps.
    float per = 0.0f;
    int frames = 0;
    // 250 ms is a quarter of a second, or 15 frames at 60 fps, so the step is 1/15. Rounding in
    // the sum may cost or save a frame, hence the tolerance of 1.
    const float step = Library::TimeToPerStep(250, 60.0f);
    while (per != 1.0f && frames < 100) {
        per = Library::UpdatePer(per, 1.0f, step, frame60);
        ++frames;
    }
    EXPECT_NEAR(frames, 15, 1);
}

TEST(LibraryTest, CurvesOfFlights)
{
    EXPECT_FLOAT_EQ(Library::UpdateBezier(2.0f, 10.0f, 4.0f, 0.0f), 2.0f);
    // The arguments are start, end, control, then time. Halfway, a quadratic curve weighs them
    // 1/4, 1/4 and 1/2: (2 + 2*4 + 10) / 4 = 5. Times past 1 stay at the end point.
    EXPECT_FLOAT_EQ(Library::UpdateBezier(2.0f, 10.0f, 4.0f, 0.5f), (2.0f + 8.0f + 10.0f) / 4.0f);
    EXPECT_FLOAT_EQ(Library::UpdateBezier(2.0f, 10.0f, 4.0f, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Library::UpdateBezier(2.0f, 10.0f, 4.0f, 1.7f), 10.0f);

    // From (0,0) to (2,0): the midpoint (1,0) pushed by 1 to the left (+1) or the right (-1).
    engine::Vec3 left = Library::MiddleOnCircle({0.0f, 0.0f}, {2.0f, 0.0f}, -5.0f, 1.0f);
    EXPECT_NEAR(left.x, 1.0f, 1e-5f);
    EXPECT_NEAR(left.y, 1.0f, 1e-5f);
    EXPECT_EQ(left.z, -5.0f);
    engine::Vec3 right = Library::MiddleOnCircle({0.0f, 0.0f}, {2.0f, 0.0f}, 0.0f, -1.0f);
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    EXPECT_NEAR(right.y, -1.0f, 1e-5f);
}

TEST(LibraryTest, RandomPicks)
{
    engine::Random::Seed(11);
    EXPECT_EQ(Library::RandFromList(std::vector<int>{}), 0);
    EXPECT_EQ(Library::RandFromList(std::vector<VectorGeneric2<int>>{}), VectorGeneric2<int>(0, 0));
    EXPECT_EQ(Library::RandFromIntListWithout({}, 3), 0);
    // Only the excluded value: it comes back after the draws run out.
    EXPECT_EQ(Library::RandFromIntListWithout({4, 4, 4}, 4), 4);

    const std::vector<int> list{1, 2, 3};
    bool seen[4] = {};
    // The fixed seed makes the 300 draws repeatable. They must never give the excluded 2, yet must
    // reach both 1 and 3, so a pick stuck on one value fails too.
    for (int i = 0; i < 300; ++i) {
        int v = Library::RandFromIntListWithout(list, 2);
        ASSERT_NE(v, 2);
        seen[v] = true;
        int any = Library::RandFromList(list);
        ASSERT_TRUE(any >= 1 && any <= 3);
    }
    EXPECT_TRUE(seen[1] && seen[3]);
}

TEST(LibraryTest, MembershipAndText)
{
    EXPECT_FALSE(Library::IsOneOf(5));
    EXPECT_TRUE(Library::IsOneOf(5, 1, 5));
    EXPECT_FALSE(Library::IsOneOf(5, 1, 2, 3));
    EXPECT_TRUE(Library::ArrayContains(std::vector<int>{3, 9}, 9));
    EXPECT_FALSE(Library::ArrayContains(std::vector<int>{}, 0));

    EXPECT_EQ(Library::ListToString(std::vector<int>{1, 5, 9}, ","), "1,5,9");
    EXPECT_EQ(Library::ListToString(std::vector<int>{}, ","), "");
    EXPECT_EQ(Library::ArrayToString(std::vector<double>{0.5, 2.0}, "; "), "0.5; 2");

    Array2D<bool> flags(2, 2, false);
    // The text runs through the second index fastest: (0,0), (0,1), (1,0), (1,1). Setting (0,1)
    // therefore puts the 1 in second place.
    flags(0, 1) = true;
    EXPECT_EQ(Library::Array2DToString(flags), "0|1|0|0");
    Array2D<int> numbers(1, 3, 7);
    EXPECT_EQ(Library::Array2DToString(numbers), "7|7|7");
}

} // namespace
