#include <gtest/gtest.h>

#include "game/services/AnalyticsManager.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/analytics/RecordingAnalyticsKit.h"

namespace {

using platform::analytics::AnalyticsRegistry;
using platform::analytics::RecordingAnalyticsKit;

TEST(AnalyticsManagerTest, CoinAppearanceSendsOneDesignEventToTheRegisteredKit)
{
    auto kit = std::make_unique<RecordingAnalyticsKit>();
    RecordingAnalyticsKit* recorder = kit.get();
    auto previous = AnalyticsRegistry::Set(std::move(kit));

    AnalyticsManager::LogCustomCoinApear();
    AnalyticsManager::LogCustomCoinApear();

    ASSERT_EQ(recorder->Events().size(), 2u);
    EXPECT_EQ(recorder->Events()[0].id, "DailyReward:Coin:Appeared");
    EXPECT_FALSE(recorder->Events()[0].value.has_value());
    AnalyticsRegistry::Set(std::move(previous));
}

} // namespace
