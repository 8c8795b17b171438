// The mission window in its two modes (from the button; as a mission starts, with the reward rows
// taking turns) and the map's mission button hiding when the mission ends.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MissionsManager.h"
#include "game/map/WindowMission.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/windows/WindowParts.h"

namespace {

class WindowMissionTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        // Rows one and two both pay set 1, and the third pays set 2, which has two rewards. The
        // thresholds 2, 5 and 10 let one progress value fall below, on or above a row. The time of
        // 2 gives the two hours that the timer counts down.
        MissionsManager::LoadMissions(
            R"({"missions": [{"id": 1, "type": 5, "tresholds": [2, 5, 10], "rewardsSets": [1, 1, 2], "time": 2}]})",
            R"({"sets": [{"id": 1, "rewards": [{"type": 9, "value": 50}]},
                         {"id": 2, "rewards": [{"type": 1, "value": 1}, {"type": 9, "value": 100}]}]})");
        MissionsManager::TriggerMission();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
        window = WindowMission::Build(canvas);
    }
    void TearDown() override
    {
        // The mission lists are static and outlive the fixture, so they are emptied here, or the
        // next test would start with this mission loaded.
        MissionsManager::missionsList = MissionsList();
        MissionsManager::rewardsList = RewardsSetsList();
        FlowFixture::TearDown();
    }
    // Moves the fixture's clock a sixtieth of a second before each engine step, so 30 frames are
    // also half a second for the mission timer.
    void Frames(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            Advance(1.0 / 60);
            engine->Step();
        }
    }
    bool Shown(engine::GameObject* o) { return o != nullptr && o->ActiveInHierarchy(); }

    engine::GameObject* canvas = nullptr;
    WindowMission* window = nullptr;
};

TEST_F(WindowMissionTest, FromTheButtonAllRowsAndACloseButton)
{
    // With 5 out of 10, rows one (2) and two (5) are ticked, row three (10) is not, and the bar
    // stands at 5 / 10 = 0.5.
    ProfileManager::instance().profile.actMissionValue = 5;
    window->fromMissionButton = true;
    window->Open();
    Frames(30);
    EXPECT_TRUE(Shown(window->closeButton.Get()));
    EXPECT_FALSE(Shown(window->playButton.Get()));
    for (int g = 0; g < 3; ++g)
        EXPECT_FLOAT_EQ(window->GroupAlpha(g), 1.0f) << g;
    EXPECT_TRUE(Shown(window->checkmarks[0].Get()));
    EXPECT_TRUE(Shown(window->checkmarks[1].Get())) << "progress equal to a threshold ticks it";
    EXPECT_FALSE(Shown(window->checkmarks[2].Get()));
    EXPECT_EQ(WindowParts::LabelOf(window->headerText.Get())->text, "Pot of\nGold");
    EXPECT_TRUE(Shown(window->splashes[1].Get()));
    EXPECT_TRUE(Shown(window->characters[5].Get()));
    EXPECT_TRUE(Shown(window->decors[4].Get()));
    // Thirty frames take half a second from two hours, and the remaining 1:59:59.5 is shown
    // without its fraction.
    EXPECT_EQ(WindowParts::LabelOf(window->timer.Get())->text, "01:59:59");
    EXPECT_FLOAT_EQ(window->progressBar->GetComponent<engine::Image>()->fillAmount, 0.5f);
    // The last row has two rewards: one hammer (no label) and 100 coins.
    EXPECT_EQ(window->rewardsContents[2]->Children().size(), 2u);
}

TEST_F(WindowMissionTest, AsAMissionStartsTheRowsTakeTurnsAndPlayCloses)
{
    window->fromMissionButton = false;
    window->Open();
    Frames(1);
    EXPECT_FALSE(Shown(window->closeButton.Get()));
    EXPECT_TRUE(Shown(window->playButton.Get()));
    EXPECT_FLOAT_EQ(window->GroupAlpha(0), 1.0f);
    EXPECT_FLOAT_EQ(window->GroupAlpha(1), 0.0f);
    EXPECT_FLOAT_EQ(window->indicator->GetComponent<engine::RectTransform>()->anchorMin.x, 0.0f);
    // The first row holds 1.5 s, fades out over ~10 frames, then the second fades in.
    Frames(85);
    // This is frame 86, about 1.43 s in, so the first row is still within its 90 frames.
    EXPECT_EQ(window->VisibleRewardsGroup(), 0);
    // Frame 106 lies past the 90 held frames and the 10 of the fade, so the second row has its
    // turn.
    Frames(20);
    EXPECT_EQ(window->VisibleRewardsGroup(), 1);
    Frames(12);
    EXPECT_FLOAT_EQ(window->GroupAlpha(1), 1.0f);
    // This reaches frame 190. A hold of 60 frames and a fade of 10 have passed since the second
    // row came in, whereas a hold of 1.5 s would still show that row.
    Frames(60 + 12);
    EXPECT_EQ(window->VisibleRewardsGroup(), 2) << "later turns hold 1 s";

    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowMission/Area/Play"));
    Frames(30);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
}

TEST_F(WindowMissionTest, TheButtonHidesJustAfterTheEnd)
{
    engine::GameObject* hud = WindowParts::Box(canvas, "Hud", {0.02f, 0.7f}, {0.18f, 0.78f});
    int taps = 0;
    MissionButton* button = MissionButton::Build(hud, [&taps] { ++taps; });
    Frames(1);
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/Hud/MissionButton"));
    EXPECT_EQ(taps, 1);
    // Frames moves the clock before it steps, so starting one frame early makes the button update
    // exactly at the end timestamp. There it still shows, with zero time left, and the frame after
    // it is the first one past the end.
    now = MissionsManager::MissionEndTimestamp().AddSeconds(-1.0 / 60); // the next frame is the end
    Frames(1);
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf()) << "a mission ending this second is still on";
    EXPECT_EQ(WindowParts::LabelOf(button->timer.Get())->text, "00:00:00");
    Frames(1);
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf());

    // A scene started with no mission running has no button.
    MissionButton* late = MissionButton::Build(hud, [] {});
    Frames(1);
    EXPECT_FALSE(late->GetGameObject()->ActiveSelf());
}

} // namespace
