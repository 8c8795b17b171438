#include "platform/kit/KitScript.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/kit/KitScripts.h"

namespace {

TEST(KitScriptTest, FaultsAreConsumedKeyFirstThenOperationThenAny)
{
    platform::kit::KitScript s;
    s.FailNext("UPDATE_PROFILE", 1, "down");
    s.FailNext("SendEvent", 1);
    s.DropNext("*", 1, platform::kit::DropWhen::AFTER_APPLY);
    s.DelayNext("SendEvent", 2, 10);
    // The fault planned for the key wins, and the one for the operation is left for the next call.
    // Drops and delays are counted apart from failures, so this decision also takes the "*" drop
    // and a delay: 2 frames of base latency plus 10 make 12.
    auto d1 = s.Next("SendEvent", "UPDATE_PROFILE");
    EXPECT_TRUE(d1.fail);
    EXPECT_EQ(d1.error, "down");
    EXPECT_TRUE(d1.drop);
    EXPECT_EQ(d1.dropWhen, platform::kit::DropWhen::AFTER_APPLY);
    EXPECT_EQ(d1.latencyFrames, 12);
    auto d2 = s.Next("SendEvent", "UPDATE_PROFILE");
    EXPECT_TRUE(d2.fail);
    EXPECT_TRUE(d2.error.empty());
    EXPECT_FALSE(d2.drop);
    EXPECT_EQ(d2.latencyFrames, 12);
    // Both failures, the drop and both delays are used up, so only the base latency of 2 is left.
    auto d3 = s.Next("SendEvent", "UPDATE_PROFILE");
    EXPECT_FALSE(d3.fail || d3.drop);
    EXPECT_EQ(d3.latencyFrames, 2);
    s.SetOffline(true);
    EXPECT_TRUE(s.Next("Login").offline);
}

TEST(KitScriptTest, AFileAppliesWhatIsValidAndNamesThePlaceOfTheRest)
{
    engine::log::SetQuiet(true);
    engine::log::Capture capture;
    platform::kit::KitScripts::Reset();
    // A bad member makes the result false but does not stop the valid ones: the latency, the two
    // Fetch failures and the number below still apply.
    bool clean = platform::kit::KitScripts::LoadText(
        R"({"thing": {"latencyFrames": 5, "fail": {"Fetch": 2, "Bad": "x"}, "delay": {"Fetch": {"count": 1}},
                      "values": {"ecpm": 2.5}, "colour": 1}})",
        "kits.json");
    EXPECT_FALSE(clean);
    EXPECT_FALSE(platform::kit::KitScripts::LoadText("{\"a\": [1,", "broken.json"));
    engine::log::SetQuiet(false);
    auto s = platform::kit::KitScripts::For("thing");
    EXPECT_EQ(s->Latency(), 5);
    EXPECT_DOUBLE_EQ(s->Number("ecpm", 1.15), 2.5);
    EXPECT_TRUE(s->Next("Fetch").fail);
    EXPECT_TRUE(s->Next("Fetch").fail);
    EXPECT_FALSE(s->Next("Fetch").fail);
    EXPECT_TRUE(capture.Contains("kits.json: thing.fail.Bad"));
    EXPECT_TRUE(capture.Contains("kits.json: thing.delay.Fetch"));
    EXPECT_TRUE(capture.Contains("kits.json: thing.colour: unknown member"));
    EXPECT_TRUE(capture.Contains("broken.json: not JSON at byte"));
    platform::kit::KitScripts::Reset();
    // Reset reaches the script that was already handed out, so holders of the pointer see the
    // default latency of 2 again.
    EXPECT_EQ(s->Latency(), 2);
}

} // namespace
