#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using enginetest::EngineFixture;

namespace {

class TimeTest : public EngineFixture {};

TEST_F(TimeTest, FixedFramesAdvanceEveryClock)
{
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    engine->RunFrames(60);
    EXPECT_EQ(engine::Time::FrameCount(), 60);
    EXPECT_NEAR(engine::Time::DeltaTime(), 1.0f / 60.0f, 1e-7f);
    EXPECT_NEAR(engine::Time::GameTimeAsDouble(), 1.0, 1e-9);
    // Headless, real time counts frame times unless a source is injected.
    EXPECT_NEAR(engine::Time::RealTimeSinceStartup(), 1.0f, 1e-5f);
    EXPECT_NEAR(engine::Time::FixedTime(), 1.0f, 1e-5f);
}

TEST_F(TimeTest, FixedStepClockMovesInWholeSteps)
{
    // 1/60 s frames against 0.02 s steps: after frame n the clock is floor(n/60/0.02) steps.
    const struct {
        int frames;
        float fixed;
    } cases[] = {{1, 0.0f}, {2, 0.02f}, {3, 0.04f}, {5, 0.08f}, {6, 0.10f}, {30, 0.50f}};
    int done = 0;
    for (const auto& c : cases) {
        engine->RunFrames(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(engine::Time::FixedTime(), c.fixed, 1e-6f) << "after " << c.frames << " frames";
    }
}

TEST_F(TimeTest, TimeScaleSlowsGameTimeNotRealTime)
{
    engine::Time::SetTimeScale(0.5f);
    engine->RunFrames(60);
    EXPECT_NEAR(engine::Time::GameTimeAsDouble(), 0.5, 1e-9);
    EXPECT_NEAR(engine::Time::UnscaledGameTime(), 1.0f, 1e-5f);
    engine::Time::SetTimeScale(-3.0f); // nonsense stops game time rather than reversing it
    engine->Step();
    EXPECT_NEAR(engine::Time::GameTimeAsDouble(), 0.5, 1e-9);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TimeTest, InjectedSourcesDriveRealTimeAndMeasuredFrames)
{
    double fake = 100.0;
    engine::Time::SetRealTimeSource([&] { return fake; });
    engine->SetFrameTime(0.0); // measure
    engine->Step();            // the first measured frame starts from the switch
    fake += 0.05;
    engine->Step();
    EXPECT_NEAR(engine::Time::DeltaTime(), 0.05f, 1e-6f);
    fake += 5.0; // a stall counts as the maximum frame time
    engine->Step();
    EXPECT_NEAR(engine::Time::DeltaTime(), static_cast<float>(engine::Time::MAXIMUM_DELTA_TIME), 1e-6f);
    double realBefore = engine::Time::RealTimeAsDouble();
    fake += 2.0;
    EXPECT_NEAR(engine::Time::RealTimeAsDouble() - realBefore, 2.0, 1e-9);
    engine::Time::SetRealTimeSource(nullptr);
}

} // namespace
