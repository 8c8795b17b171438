// The two developer overlays' lines: the build identification and the smoothed frame time.

#include <gtest/gtest.h>

#include "game/devtools/FPSDisplay.h"
#include "game/devtools/InternalBuildVersionDisplay.h"

// Only the last digit follows the sign-in flag; the version passed in leads the line unchanged.
TEST(DeveloperOverlaysTest, BuildLineSaysWhetherAPlayerIsSignedIn)
{
    EXPECT_EQ(InternalBuildVersionDisplay::Text("1.9.5", true), "1.9.5_146_GP_GS1");
    EXPECT_EQ(InternalBuildVersionDisplay::Text("1.9.5", false), "1.9.5_146_GP_GS0");
}

TEST(DeveloperOverlaysTest, FrameTimeLine)
{
    // The time is in seconds: 1/60 s is 16.7 ms and 60 fps. Zero has to be handled apart, as the
    // rate is its reciprocal.
    struct Case {
        float deltaTime;
        const char* text;
    };
    const Case cases[] = {
        {1.0f / 60.0f, "1080x1920 16.7 ms (60 fps)"},
        {0.0f, "1080x1920 0.0 ms (0 fps)"}, // before the first measured frame
        {0.025f, "1080x1920 25.0 ms (40 fps)"},
        {0.04f, "1080x1920 40.0 ms (25 fps)"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(FPSDisplay::Text(1080, 1920, k.deltaTime), k.text) << k.deltaTime;
    }
}

TEST(DeveloperOverlaysTest, TheAverageStartsAtZeroAndRisesTowardTheFrameTime)
{
    FPSDisplay fps;
    fps.Step(1.0f / 60.0f);
    // Each step covers a tenth of the gap to the new time, so from 0 the first gives 0.1 / 60.
    EXPECT_NEAR(fps.deltaTime, 0.1f / 60.0f, 1e-7);
    float last = fps.deltaTime;
    for (int i = 0; i < 200; ++i) {
        fps.Step(1.0f / 60.0f);
        EXPECT_GT(fps.deltaTime, last - 1e-9f);
        last = fps.deltaTime;
    }
    // After 201 steps the gap left is 0.9 to the power 201, far below the tolerance.
    EXPECT_NEAR(fps.deltaTime, 1.0f / 60.0f, 1e-6);
}
