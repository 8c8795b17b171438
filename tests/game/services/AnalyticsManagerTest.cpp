/*
 * Calls the static reporting functions with recording kits put into the analytics registry, then
 * reads from the kits which events arrived. Each test swaps its kits in first, keeps the ones they
 * replace and puts those back at the end, because the registry is shared by the whole process.
 */
#include <gtest/gtest.h>

#include "game/services/AnalyticsManager.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/analytics/RecordingAnalyticsKit.h"
#include "platform/analytics/RecordingEventAnalyticsKit.h"

namespace {

using platform::analytics::AnalyticsRegistry;
using platform::analytics::RecordingAnalyticsKit;
using platform::analytics::RecordingEventAnalyticsKit;

TEST(AnalyticsManagerTest, TitleAndSocialLoginReportsGoToTheirServices)
{
    auto kit = std::make_unique<RecordingAnalyticsKit>();
    // Ownership moves into the registry on the next line, so this plain pointer is the only way
    // left to read the recorded events. It is valid only until the kit is replaced.
    RecordingAnalyticsKit* design = kit.get();
    auto previous = AnalyticsRegistry::Set(std::move(kit));
    auto eventsKit = std::make_unique<RecordingEventAnalyticsKit>();
    RecordingEventAnalyticsKit* events = eventsKit.get();
    auto previousEvents = AnalyticsRegistry::SetEvents(std::move(eventsKit));

    AnalyticsManager::LogTitleScreenSceneLoaded();
    AnalyticsManager::LogTitleScreenPlayTapped();
    AnalyticsManager::LogTitleScreenFacebookLikeTapped(); // reports nothing
    AnalyticsManager::FacebookLoginSuccess();

    ASSERT_EQ(design->Events().size(), 3u);
    EXPECT_EQ(design->Events()[0].id, "TitleScreen:Show");
    EXPECT_EQ(design->Events()[1].id, "TitleScreen:PlayTapped");
    EXPECT_EQ(design->Events()[2].id, "FacebookLogin:Success");
    EXPECT_EQ(events->Count("custom", "TitleScreenShow"), 1);
    EXPECT_EQ(events->Count("custom", "FacebookLoginSuccess"), 1);
    EXPECT_EQ(events->Count("socialConnect"), 1);
    // Counting by kind alone takes in any name, so 2 means the two custom events checked above and
    // no third.
    EXPECT_EQ(events->Count("custom"), 2) << "nothing else for Play or Like";
    AnalyticsRegistry::Set(std::move(previous));
    AnalyticsRegistry::SetEvents(std::move(previousEvents));
}

TEST(AnalyticsManagerTest, CoinAppearanceSendsOneDesignEventToTheRegisteredKit)
{
    auto kit = std::make_unique<RecordingAnalyticsKit>();
    RecordingAnalyticsKit* recorder = kit.get();
    auto previous = AnalyticsRegistry::Set(std::move(kit));

    AnalyticsManager::LogCustomCoinApear();
    // The second, identical call must be recorded as well: repeats are not merged.
    AnalyticsManager::LogCustomCoinApear();

    ASSERT_EQ(recorder->Events().size(), 2u);
    EXPECT_EQ(recorder->Events()[0].id, "DailyReward:Coin:Appeared");
    // The event carries no value at all, which differs from a value of 0.
    EXPECT_FALSE(recorder->Events()[0].value.has_value());
    AnalyticsRegistry::Set(std::move(previous));
}

} // namespace
