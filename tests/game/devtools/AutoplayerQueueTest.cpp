// The autoplay queue's JSON: elements by index, and damaged files refused with their cause.

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/devtools/AutoplayerQueue.h"
#include "support/QuietLog.h"

namespace {

// A queue is read by counting up until Get returns null, here at index 2 of a queue of two. An
// element without a delay reads as 0.
TEST(AutoplayerQueueTest, ElementsByIndexAndNoneAtTheEnd)
{
    std::string error;
    auto queue = AutoplayerQueue::Parse(R"({"queue": [{"tile1": [1, 2], "tile2": [1, 3], "delay": 1500},
                                                      {"tile1": [4, 4], "tile2": [5, 4]}]})",
                                        error);
    ASSERT_TRUE(queue) << error;
    ASSERT_NE(queue->Get(0), nullptr);
    EXPECT_EQ(queue->Get(0)->tile1.x, 1);
    EXPECT_EQ(queue->Get(0)->tile2.y, 3);
    EXPECT_EQ(queue->Get(0)->delay, 1500);
    EXPECT_EQ(queue->Get(1)->delay, 0);
    EXPECT_EQ(queue->Get(2), nullptr);
}

TEST(AutoplayerQueueTest, DamagedQueuesAreRefusedWithTheirCause)
{
    struct Case {
        const char* json;
        // A fragment of the expected message; it is searched for, so the rest of the wording may
        // change.
        const char* cause;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"queue\": 3}", "no \"queue\" array"},
        {"{\"queue\": [{\"tile1\": [1], \"tile2\": [1, 2]}]}", "element 0 needs"},
        {"{\"queue\": [{\"tile1\": [1, 2], \"tile2\": [1, \"x\"]}]}", "element 0 needs"},
        {"{\"queue\": [{\"tile1\": [1, 2], \"tile2\": [1, 3], \"delay\": -5}]}", "element 0 has a \"delay\""},
        {"{\"queue\": [", "not a JSON object"},
    };
    // Text cut off in the middle gives the same cause as a wrong top-level type. A pair that is
    // too short and a pair with a non-number share one too, and the message counts elements from
    // 0.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AutoplayerQueue::Parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    }
}

TEST(AutoplayerQueueTest, ALevelsQueueIsReadByItsResourceName)
{
    QuietLog quiet;
    // The level number ends the resource name, so registering text under AutoplayerQueue7 lets
    // Load(7) work without a file.
    engine::Resources::RegisterText("AutoplayerQueue/AutoplayerQueue7", R"({"queue": [{"tile1": [0, 0], "tile2": [0, 1]}]})");
    auto queue = AutoplayerQueue::Load(7);
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->Length(), 1u);
    // Taking the name away again sets up the missing case below and keeps the text from reaching
    // later tests.
    engine::Resources::Unregister("AutoplayerQueue/AutoplayerQueue7");
    EXPECT_FALSE(AutoplayerQueue::Load(7)) << "a missing queue: autoplay falls back to hint moves";
}

} // namespace
