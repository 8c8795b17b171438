/*
 * Drives the lives, coins and tokens displays through whole engine frames and reads back what
 * their labels show. Each test changes the profile or the clock, steps the engine and then looks
 * at texts, active flags or anchors. How many frames are stepped matters, because some displays
 * follow the profile at once and others a frame later. The profile and the map controller are the
 * sources the panels read, and the tests write to them directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/CoinsPanel.h"
#include "game/foundation/LivesCoinsPanel.h"
#include "game/foundation/LivesPanel.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/TokensPanel.h"
#include "game/map/MapController.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"

namespace {

class LivesPanelTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // Returns a reference into the shared ProfileManager, so assignments through it are what the
    // panels see on the next step.
    Profile& P() { return ProfileManager::instance().profile; }
    static std::string Text(const engine::GameObject* o) { return o->GetComponent<engine::TextLabel>()->text; }

    engine::GameObject* canvas = nullptr;
};

TEST_F(LivesPanelTest, CountdownTexts)
{
    struct Row {
        long long elapsed;
        const char* text;
    };
    // A life takes 15 minutes, or 900 seconds. 475 elapsed leaves 425, which is 7 minutes and 5
    // seconds. Past 900 the text stays at zero, while a timestamp 120 seconds in the future adds
    // to the wait: 1020 seconds, or 17:00.
    for (const Row& row : std::vector<Row>{{0, "15:00"}, {475, "07:05"}, {899, "00:01"}, {900, "00:00"},
                                           {5000, "00:00"}, {-120, "17:00"}}) {
        EXPECT_EQ(LivesPanel::RefillCountdown(row.elapsed), row.text) << row.elapsed;
    }
    struct Unlimited {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded, so 61.9 seconds read 00:01:01. Hours do not wrap into days,
    // and they may grow to three digits.
    for (const Unlimited& row : std::vector<Unlimited>{{30 * 3600, "30:00:00"}, {6 * 3600 - 1, "05:59:59"},
                                                       {61.9, "00:01:01"}, {100 * 3600 + 5, "100:00:05"}}) {
        EXPECT_EQ(LivesPanel::UnlimitedCountdown(platform::TimeSpan::FromSeconds(row.seconds)), row.text);
    }
}

TEST_F(LivesPanelTest, LivesCounterShowsFullCountdownOrInfinity)
{
    P().lives = 5;
    LivesPanel* panel = LivesPanel::Build(canvas);
    engine::GameObject* window = engine::GameObject::Create("OutOfLives", canvas);
    // The window starts hidden, so its active flag later tells whether the add button opened it.
    window->SetActive(false);
    panel->outOflivesWindow = window;
    engine->Step();
    EXPECT_EQ(panel->counter->text, "5");
    EXPECT_EQ(panel->timer->text, "FULL");

    P().lives = 4;
    // 100 of the 900 seconds are gone, which leaves 800, or 13:20. The text is exact because
    // stepping frames does not move now; only Advance does. The second step is there for the lives
    // counter, which trails the profile by a frame.
    P().loseLiveTimestamp = now.AddSeconds(-100);
    engine->Step();
    engine->Step();
    EXPECT_EQ(panel->counter->text, "4");
    EXPECT_EQ(panel->timer->text, "13:20");
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/LivesPanel/Add"));
    EXPECT_FALSE(window->ActiveSelf()) << "with lives left the add button does nothing";

    P().unlimitedLivesTimestamp = now.AddHours(30);
    engine->Step();
    engine->Step();
    EXPECT_FALSE(panel->counter->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(panel->infinityImage->ActiveSelf());
    EXPECT_EQ(panel->timer->text, "30:00:00");

    // The unlimited time ends; a change of lives meanwhile shows one frame later.
    P().lives = 0;
    // The first step after the time runs out swaps the infinity image back for the counter, which
    // still holds the old 4; the second step brings the 0.
    Advance(30 * 3600);
    engine->Step();
    EXPECT_TRUE(panel->counter->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->counter->text, "4");
    engine->Step();
    EXPECT_EQ(panel->counter->text, "0");
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/LivesPanel/Add"));
    EXPECT_TRUE(window->ActiveSelf()) << "no life left: the out-of-lives window";
}

TEST_F(LivesPanelTest, StripReadsLivesOfFiveAndStaysAnchoredByOrientation)
{
    P().lives = 0;
    P().coins = 1234567;
    LivesCoinsPanel* strip = LivesCoinsPanel::Build(canvas);
    strip->GetGameObject()->SetActive(true);
    engine->Step();
    EXPECT_EQ(Text(strip->livesText.Get()), "0/5");
    EXPECT_EQ(Text(strip->coinsText.Get()), "1234567");
    auto* rect = strip->GetGameObject()->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.937514f);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.1f);

    // 960 by 540 is wider than high, so the strip must take its landscape height on the next step,
    // without being built again.
    engine->SetScreenSize(960, 540);
    engine->Step();
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.91f);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.1f) << "the lower anchor's x stays";

    P().unlimitedLivesTimestamp = now.AddHours(1);
    engine->Step();
    EXPECT_EQ(Text(strip->livesText.Get()), "");
    EXPECT_TRUE(strip->infinityImage->ActiveSelf());
}

TEST_F(LivesPanelTest, CoinsWaitForRewardWindowsAndTokensCountDownStepByStep)
{
    P().coins = 100;
    P().tokens = 120;
    CoinsPanel* coins = CoinsPanel::Build(canvas);
    TokensPanel* tokens = TokensPanel::Build(canvas);
    engine->Step();
    EXPECT_EQ(coins->coinsText->text, "100");
    EXPECT_EQ(tokens->tokensText->text, "120");

    // Without a map the counters follow the profile.
    P().coins = 150;
    P().tokens = 0;
    engine->Step();
    EXPECT_EQ(coins->coinsText->text, "150");
    int steps = 0;
    // The display falls by at most one token per frame and never rises on the way. The frame limit
    // only guards against a count that stops falling; the 120 changes are spread over at least 120
    // * 0.05 = 6 seconds of fixed time.
    for (int frame = 0; frame < 1000 && tokens->tokensCount > 0; ++frame) {
        int before = tokens->tokensCount;
        engine->Step();
        steps += before != tokens->tokensCount ? 1 : 0;
        EXPECT_GE(before - tokens->tokensCount, 0);
        EXPECT_LE(before - tokens->tokensCount, 1) << "one at a time";
    }
    EXPECT_EQ(steps, 120);
    EXPECT_GE(engine::Time::FixedTime(), 120 * 0.05f);

    // On the map: the map's count, reward windows hold the coins back, a merge jumps at once.
    auto* map = engine::GameObject::Create("Map")->AddComponent<MapController>();
    map->tokensCount = 50;
    // While a reward window is active the coins label keeps 150 although the profile already holds
    // 300; closing it lets the next step show 300. Tokens are not held back.
    map->SetRewardWindowActive(true);
    P().coins = 300;
    engine->Step();
    EXPECT_EQ(coins->coinsText->text, "150");
    EXPECT_EQ(tokens->tokensText->text, "50") << "rises at once";
    map->SetRewardWindowActive(false);
    map->tokensCount = 10;
    // A fall from 50 to 10 would normally take 40 single steps. With this flag set the panel jumps
    // in one frame and then clears the flag, so later falls count down again.
    map->tokensCountChangedAfterProfileMerge = true;
    engine->Step();
    EXPECT_EQ(coins->coinsText->text, "300");
    EXPECT_EQ(tokens->tokensText->text, "10");
    EXPECT_FALSE(map->tokensCountChangedAfterProfileMerge);
}

} // namespace
