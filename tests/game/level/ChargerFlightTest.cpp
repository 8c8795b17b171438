// Flights: the same length at any frame rate, one arrival, the thief's phases, long and zero frames.

#include <gtest/gtest.h>

#include <cmath>

#include "game/level/ChargerFlight.h"

namespace {

// Returns the number of the frame, counted from 1, on which Step() reports the arrival, or -1
// after 1000 frames. It replaces onEnd with a callback that holds a reference to calls, so calls
// must live as long as the flight is stepped.
int FramesToArrive(ChargerFlight& flight, float dt, int& calls)
{
    flight.onEnd = [&calls] { ++calls; };
    for (int frame = 1; frame <= 1000; ++frame) {
        if (flight.Step(dt)) {
            return frame;
        }
    }
    return -1;
}

TEST(ChargerFlightTest, FlightsLastTheirNominalFramesAtSixtyAndThirtyFps)
{
    struct Case {
        ChargerFlight::Kind kind;
        int framesAt60;
    };
    // No thief delay is set here, so its 50 frames are flight alone. At 30 fps the count is halved
    // and rounded up: 29 frames become (29 + 1) / 2 = 15.
    const Case cases[] = {{ChargerFlight::Kind::OBJECTIVE, 20}, {ChargerFlight::Kind::FINISHER, 10},
                          {ChargerFlight::Kind::THIEF, 50}, {ChargerFlight::Kind::TOKEN, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        int calls = 0;
        ChargerFlight at60(c.kind, {0, 0, -50}, {4, 2, -50}, 1);
        // Within a frame of the nominal count (the steps add up in single precision).
        EXPECT_NEAR(FramesToArrive(at60, 1.0f / 60.0f, calls), c.framesAt60, 1);
        ChargerFlight at30(c.kind, {0, 0, -50}, {4, 2, -50}, 1);
        EXPECT_NEAR(FramesToArrive(at30, 1.0f / 30.0f, calls), (c.framesAt60 + 1) / 2, 1);
        EXPECT_EQ(calls, 2) << "each arrives once";
        // After landing, a further step reports nothing, calls nothing and leaves the flight on
        // its target.
        EXPECT_FALSE(at60.Step(1.0f / 60.0f));
        EXPECT_EQ(calls, 2);
        EXPECT_FLOAT_EQ(at60.Position().x, 4.0f);
        EXPECT_FLOAT_EQ(at60.Position().y, 2.0f);
    }
}

TEST(ChargerFlightTest, TheArcBendsHalfWayByItsSignAndIsStraightAtZero)
{
    for (float direction : {1.0f, -1.0f, 0.0f}) {
        // A finisher takes 10 frames, so five steps bring it half way, to x = 1 of 2. There the
        // bend is 0.75 up or down by the sign.
        ChargerFlight f(ChargerFlight::Kind::FINISHER, {0, 0, -50}, {2, 0, -50}, direction);
        for (int i = 0; i < 5; ++i) {
            f.Step(1.0f / 60.0f);
        }
        EXPECT_NEAR(f.Position().x, 1.0f, 1e-4f);
        EXPECT_NEAR(f.Position().y, 0.75f * direction, 1e-4f);
    }
}

TEST(ChargerFlightTest, ALongFrameLandsAtOnceAndAZeroFrameChangesNothing)
{
    int calls = 0;
    ChargerFlight f(ChargerFlight::Kind::OBJECTIVE, {0, 0, -50}, {1, 1, -50}, 1);
    f.onEnd = [&calls] { ++calls; };
    EXPECT_FALSE(f.Step(0.0f));
    EXPECT_FLOAT_EQ(f.Progress(), 0.0f);
    // Five seconds is far beyond the 20 frames of this flight, yet it gives one arrival.
    EXPECT_TRUE(f.Step(5.0f));
    EXPECT_FALSE(f.Step(5.0f));
    EXPECT_EQ(calls, 1);
}

TEST(ChargerFlightTest, AThiefWaitsStealsOnceThenFliesAndItsLabelShrinksAtTheEnd)
{
    struct Case {
        int delay;
        int framesBeforeSteal;
    };
    // A wait shorter than a frame, or none (or a negative one, which would never end), flies at once.
    const Case cases[] = {{1000, 60}, {5, 1}, {0, 1}, {-200, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        int steals = 0;
        int arrivals = 0;
        ChargerFlight f(ChargerFlight::Kind::THIEF, {0, 0, -50}, {3, 0, -50}, -1);
        f.SetThiefDelay(c.delay);
        f.onStart = [&steals] { ++steals; };
        f.onEnd = [&arrivals] { ++arrivals; };
        int frame = 0;
        while (steals == 0 && frame < 1000) {
            f.Step(1.0f / 60.0f);
            ++frame;
        }
        EXPECT_NEAR(frame, c.framesBeforeSteal, 1);
        EXPECT_GT(f.Progress(), 0.0f) << "the first flight step is on the frame of the steal";
        // With the flight step made on the frame of the steal this is 44 of 50 frames, or 88 %,
        // just short of where the label starts to shrink.
        for (int i = 0; i < 43; ++i) {
            f.Step(1.0f / 60.0f);
        }
        EXPECT_FLOAT_EQ(f.LabelScale(), 1.0f) << "full size until 90 % of the flight";
        while (f.Active()) {
            f.Step(1.0f / 60.0f);
        }
        EXPECT_LT(f.LabelScale(), 0.5f);
        EXPECT_EQ(steals, 1);
        EXPECT_EQ(arrivals, 1);
    }
}

} // namespace
