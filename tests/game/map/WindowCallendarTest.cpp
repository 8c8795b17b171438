// The calendar windows, driven as a player does: the week's slots, today's present opened and
// claimed a second later (and kept if the game ends right after), the flights, doubling once, and
// the calendar turning claimable the frame a present falls due.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/TimeEventsManager.h"
#include "game/map/DaylyRewardFlyAnimation.h"
#include "game/map/WindowCallendar.h"
#include "game/map/WindowDaylyReward.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/windows/WindowParts.h"

namespace {

using T = DAYLY_REWARD_TYPE;

// Builds the calendar, the reward pop-up and the flight animation on one canvas, wires them
// together and plays them frame by frame against a controlled clock. A click in the calendar opens
// the pop-up, which claims the present into the shared profile, then shows its buttons and hands
// the icons to the flight. SetUp leaves day 3 waiting with days 1 and 2 claimed, and tests that
// need another state change the profile before opening the calendar. Checks read the profile, the
// visible objects and the label texts, so the frame counts between steps are part of what is
// tested.
class WindowCallendarTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        // Four hours before midnight, which the countdown check in the first test relies on.
        now = platform::DateTime::FromParts(2026, 6, 10, 20, 0, 0);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
        coins = WindowParts::Box(canvas, "Coins", {0.8f, 0.92f}, {0.95f, 0.98f});
        lives = WindowParts::Box(canvas, "Lives", {0.05f, 0.92f}, {0.2f, 0.98f});
        calendar = WindowCallendar::Build(canvas);
        popup = WindowDaylyReward::Build(canvas);
        engine::GameObject* flyObject = WindowParts::Box(canvas, "DaylyRewardFlyAnimation", {0, 0}, {1, 1});
        // Starts hidden, so seeing it active after the Claim click shows that the click launched
        // the flight.
        flyObject->SetActive(false);
        fly = flyObject->AddComponent<DaylyRewardFlyAnimation>();
        // Portrait and landscape share one target, so the flight ends at the same box whichever
        // layout is in use.
        fly->coinIconPortrait = fly->coinIconLandscape = coins;
        fly->liveIconPortrait = fly->liveIconLandscape = lives;
        // The flight uses the pop-up's own icons, so the pop-up has to be built first.
        fly->rewardIconDay1To6 = popup->rewardIconDay1To6;
        fly->rewardIconsDay7 = popup->rewardIconsDay7;
        calendar->daylyRewardWindow = popup->GetGameObject();
        popup->daylyRewardFlyAnimation = fly;
        Profile& p = P();
        for (int l = 1; l <= 10; ++l)
            p.levelStats[static_cast<size_t>(l)].passed = true;
        p.lives = 5;
        p.coins = 0;
        p.daylyRewardDay = 3;
        p.daylyRewardSet = 0;
        p.daylyRewardAvailable = true;
        // The first two entries are the grants of days 1 and 2, matching daylyRewardDay = 3; the
        // zeros are slots not granted yet.
        p.daylyRewardGranted = {R(T::COINSx5), R(T::BOOSTER_MOVESx3), 0, 0, 0, 0, 0, 0, 0};
        // Sized and zeroed so that tests can index entry 0 and read the amount granted directly.
        p.powerups.assign(5, 0);
        p.boosters.assign(5, 0);
        // Saved so that a Load in the middle of a test returns to this state unless a claim has
        // been saved since.
        ProfileManager::instance().Save();
    }
    static Profile& P() { return ProfileManager::instance().profile; }
    static int R(T t) { return ToInt(t); }
    // Moves the clock by a sixtieth of a second per frame. The reward update runs before the
    // engine step, so the windows see a present that has just fallen due within the same frame.
    void Frames(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            Advance(1.0 / 60);
            TimeEventsManager::UpdateDaylyRewards();
            engine->Step();
        }
    }
    // Paths here are relative to the canvas, as in Shown and Text; the clicker wants the canvas
    // name in front.
    bool Click(const std::string& path) { return gametest::ButtonClicker::Click(*engine, "Canvas/" + path); }
    // False covers both a hidden object and a path that does not exist.
    bool Shown(const std::string& path)
    {
        engine::GameObject* o = canvas->FindChild(path);
        return o != nullptr && o->ActiveInHierarchy();
    }
    // Returns "?" when there is no label, so a failed lookup cannot pass for an empty text.
    std::string Text(const std::string& path)
    {
        const engine::TextLabel* label = WindowParts::LabelOf(canvas->FindChild(path));
        return label != nullptr ? label->text : "?";
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* coins = nullptr;
    engine::GameObject* lives = nullptr;
    WindowCallendar* calendar = nullptr;
    WindowDaylyReward* popup = nullptr;
    DaylyRewardFlyAnimation* fly = nullptr;
};

TEST_F(WindowCallendarTest, TodaysPresentIsClaimedOnceAndFliesToTheCoins)
{
    calendar->Open();
    Frames(30);
    // Claimed days, today glowing, later days waiting.
    for (int d : {1, 2}) {
        SCOPED_TRACE(d);
        const std::string day = "WindowCallendar/Area/Day" + std::to_string(d);
        EXPECT_TRUE(Shown(day + "/Checkmark"));
        EXPECT_TRUE(Shown(day + "/Reward"));
        EXPECT_FALSE(Shown(day + "/Present"));
    }
    EXPECT_TRUE(Shown("WindowCallendar/Area/Day3/GreenBase/Glow"));
    EXPECT_TRUE(Shown("WindowCallendar/Area/Day3/RewardButton"));
    EXPECT_TRUE(Shown("WindowCallendar/Area/Day5/YellowBase"));
    EXPECT_FALSE(Shown("WindowCallendar/Area/Day5/RewardButton"));
    EXPECT_EQ(Text("WindowCallendar/Area/DescText"), "You have a new\nreward to collect!");
    EXPECT_FALSE(Shown("WindowCallendar/Area/TimeText"));
    EXPECT_FALSE(Click("WindowCallendar/Area/Day5/RewardButton")) << "a later day cannot be opened";

    ASSERT_TRUE(Click("WindowCallendar/Area/Day3/RewardButton"));
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Click("WindowCallendar/Area/Claim")); // under the pop-up's blocker: nothing more opens
    Frames(43); // ~0.8 s: not claimed yet; a game ended now has the present still waiting
    EXPECT_FALSE(popup->Claimed());
    // Load replaces the profile in memory with the saved one, so the next two checks look at what
    // would survive a restart.
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_TRUE(P().daylyRewardAvailable);
    EXPECT_EQ(P().coins, 0);
    Frames(15);
    ASSERT_TRUE(popup->Claimed());
    EXPECT_EQ(P().coins, 10);
    EXPECT_EQ(P().daylyRewardDay, 4);
    // Loading again proves the claim reached the save: without it the coins would fall back to 0.
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_EQ(P().coins, 10) << "claimed and saved before any button shows";
    EXPECT_FALSE(Shown("WindowDaylyReward/Container/Claim"));
    Frames(16);
    EXPECT_TRUE(Shown("WindowDaylyReward/Container/Claim"));
    EXPECT_FALSE(Shown("WindowDaylyReward/Container/Double")) << "no video loaded";

    ASSERT_TRUE(Click("WindowDaylyReward/Container/Claim"));
    EXPECT_TRUE(fly->GetGameObject()->ActiveSelf());
    Frames(70);
    EXPECT_EQ(fly->Arrived(), 1);
    EXPECT_FALSE(fly->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_EQ(P().coins, 10) << "granted once";
    // The calendar now counts down to midnight and shows day 3 claimed.
    EXPECT_TRUE(Shown("WindowCallendar/Area/Day3/Checkmark"));
    EXPECT_EQ(Text("WindowCallendar/Area/DescText"), "Come back tomorrow\nfor your next reward");
    EXPECT_TRUE(Shown("WindowCallendar/Area/TimeText"));
    // Just hours and minutes are compared, because a few seconds have passed since 20:00 and the
    // seconds depend on the frame counts above.
    EXPECT_EQ(Text("WindowCallendar/Area/TimeText").substr(0, 5), "03:59");
    EXPECT_FALSE(Click("WindowCallendar/Area/Day4/RewardButton"));
}

TEST_F(WindowCallendarTest, AnOpenCalendarTurnsClaimableJustAfterMidnight)
{
    P().daylyRewardAvailable = false;
    P().daylyRewardTimestamp = platform::DateTime::FromParts(2026, 6, 11, 0, 0, 0);
    // Two seconds before the present is due. After 2 frames about 1.97 s remain, shown as
    // 00:00:01; after 62 frames about 0.97 s, shown as 00:00:00; after 122 frames the time has
    // passed and the present is claimable.
    now = platform::DateTime::FromParts(2026, 6, 10, 23, 59, 58);
    calendar->Open();
    Frames(2);
    EXPECT_FALSE(calendar->RewardAvailable());
    EXPECT_EQ(Text("WindowCallendar/Area/TimeText"), "00:00:01");
    Frames(60);
    EXPECT_EQ(Text("WindowCallendar/Area/TimeText"), "00:00:00");
    Frames(60);
    EXPECT_TRUE(calendar->RewardAvailable());
    EXPECT_TRUE(Shown("WindowCallendar/Area/Day3/RewardButton"));
    EXPECT_TRUE(Shown("WindowCallendar/Area/Claim"));
    EXPECT_FALSE(Shown("WindowCallendar/Area/TimeText"));
}

TEST_F(WindowCallendarTest, DoublingOnceInTheEditorAndNeverWithALife)
{
    engine::ApplicationSettings settings = engine::Application::Settings();
    // With the editor platform the Double button appears, whereas the first test, which leaves the
    // platform alone, finds it hidden.
    settings.platform = engine::PlatformKind::EDITOR;
    engine::Application::Configure(settings);
    // Day 7 of set 2 pays three rewards at once, so doubling has to repeat all of them.
    P().daylyRewardDay = 7;
    P().daylyRewardSet = 2;
    calendar->Open();
    Frames(30);
    ASSERT_TRUE(Click("WindowCallendar/Area/Claim"));
    Frames(80);
    // Moves booster, 10 coins, hammer; then all again.
    EXPECT_EQ(P().coins, 10);
    ASSERT_TRUE(Shown("WindowDaylyReward/Container/Double"));
    ASSERT_TRUE(Click("WindowDaylyReward/Container/Double"));
    // Doubling pays at once, with no frames in between: 10 + 10 coins, and 1 + 1 of the booster
    // and the hammer.
    EXPECT_EQ(P().coins, 20);
    EXPECT_EQ(P().boosters[0], 2);
    EXPECT_EQ(P().powerups[0], 2);
    EXPECT_FALSE(Shown("WindowDaylyReward/Container/Double"));
    EXPECT_TRUE(Shown("WindowDaylyReward/Container/Stage/Reward7_2/Doubled"));
    EXPECT_FALSE(Click("WindowDaylyReward/Container/Double"));
    EXPECT_EQ(P().coins, 20);
    // The new week starts with every slot shown claimed.
    for (int d = 1; d <= 7; ++d)
        EXPECT_TRUE(Shown("WindowCallendar/Area/Day" + std::to_string(d) + "/Checkmark")) << d;
    ASSERT_TRUE(Click("WindowDaylyReward/Container/Claim"));
    Frames(120);
    // One flight per reward, not per unit: three arrive although each was granted twice.
    EXPECT_EQ(fly->Arrived(), 3);

    // Unlimited lives (set 1, day 2) are not offered for doubling.
    calendar->CloseClicked();
    Frames(30);
    P().daylyRewardDay = 2;
    P().daylyRewardSet = 1;
    // Has to be set again, since the claim above used up the available present.
    P().daylyRewardAvailable = true;
    P().lives = 3;
    calendar->Open();
    Frames(30);
    ASSERT_TRUE(Click("WindowCallendar/Area/Claim"));
    Frames(80);
    // The claim also fills the lives from 3 to 5.
    EXPECT_EQ(P().lives, 5);
    EXPECT_TRUE(Shown("WindowDaylyReward/Container/Claim"));
    EXPECT_FALSE(Shown("WindowDaylyReward/Container/Double"));
}

TEST_F(WindowCallendarTest, ADamagedDayOpensNoPresent)
{
    // Day 0 lies before the first slot, while SetUp still marks a present as available, so the day
    // alone must stop it.
    P().daylyRewardDay = 0;
    calendar->Open();
    Frames(30);
    // Calls the handler directly instead of clicking a button, so the refusal has to come from the
    // handler and not from a hidden button.
    calendar->RewardClicked();
    Frames(2);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_EQ(P().coins, 0);
}

} // namespace
