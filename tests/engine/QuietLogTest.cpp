/*
 * Checks that QuietLog keeps log lines off stderr until the outermost guard ends, however its
 * scope is left, while log sinks still receive them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/QuietLog.h"

namespace {

// What one log line writes to stderr.
std::string StderrOf(const char* line)
{
    testing::internal::CaptureStderr();
    engine::log::Warning("{}", line);
    return testing::internal::GetCapturedStderr();
}

TEST(QuietLogTest, AnEarlyReturnEndsTheSilenceAndNestedGuardsEndWithTheOutermost)
{
    std::string inside;
    std::string innerEnded;
    engine::log::Capture capture;
    // The lambda gives the early return a scope of its own, so both guards are gone before the
    // checks below.
    [&] {
        QuietLog quiet;
        {
            QuietLog nested;
            inside = StderrOf("inside");
        }
        innerEnded = StderrOf("inner ended");
        return; // as a failed ASSERT returns from a test body
    }();
    EXPECT_EQ(inside, "");
    EXPECT_EQ(innerEnded, "") << "still inside the outer guard";
    EXPECT_NE(StderrOf("after").find("after"), std::string::npos);
    EXPECT_TRUE(capture.Contains("inside")) << "sinks get every line";
}

} // namespace
