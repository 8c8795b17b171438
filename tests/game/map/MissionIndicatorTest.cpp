// The mission indicator through the windows' seam: filling, counting up to new progress, the
// rewards granted at the crossing and shown one pop-up at a time, the tooltips' places.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MissionIndicator.h"
#include "game/map/MissionRewardsPopup.h"
#include "game/map/MissionViews.h"
#include "game/map/MissionsManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/windows/MissionSeam.h"
#include "game/windows/WindowParts.h"

namespace {

// Drives the mission indicator frame by frame from a known start: one mission with thresholds 5,
// 10 and 20, progress 4, no coins and no powerups. The tests change the profile and then call
// MissionSeam, which works on the indicator in box; results are read back from the indicator, the
// profile and the pop-up it opens. The layout test needs no running mission. The seam, the mission
// lists and the grant hook are static, so TearDown resets them for the next test.
class MissionIndicatorTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        MissionsManager::LoadMissions(
            R"({"missions": [{"id": 1, "type": 3, "tresholds": [5, 10, 20], "rewardsSets": [1, 2, 3], "time": 30}]})",
            R"({"sets": [{"id": 1, "rewards": [{"type": 9, "value": 50}]},
                         {"id": 2, "rewards": [{"type": 1, "value": 2}, {"type": 9, "value": 100}]},
                         {"id": 3, "rewards": [{"type": 10, "value": 90}]}]})");
        MissionViews::Register();
        Profile& p = P();
        p.coins = 0;
        p.powerups.assign(5, 0);
        MissionsManager::TriggerMission();
        // Set after TriggerMission, which puts the progress back to 0. The value 4 is one short of
        // the first threshold, so nothing is due yet.
        p.actMissionValue = 4;
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
        box = WindowParts::Box(canvas, "MissionIndicator", {0.75f, 0.45f}, {0.95f, 0.75f});
    }
    void TearDown() override
    {
        MissionSeam::Reset();
        MissionsManager::afterRewardsGranted = nullptr;
        MissionsManager::missionsList = MissionsList();
        MissionsManager::rewardsList = RewardsSetsList();
        FlowFixture::TearDown();
    }
    static Profile& P() { return ProfileManager::instance().profile; }
    void Frames(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            Advance(1.0 / 60);
            engine->Step();
        }
    }
    MissionIndicator* Indicator() { return box->GetComponent<MissionIndicator>(); }
    std::string Text(const std::string& path)
    {
        const engine::TextLabel* label = WindowParts::LabelOf(box->FindChild(path));
        // A label that is not found reads "?", so a wrong path shows up as a failed comparison and
        // not as a null access.
        return label != nullptr ? label->text : "?";
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* box = nullptr;
};

TEST_F(MissionIndicatorTest, FilledFromTheRunningMission)
{
    MissionSeam::PrepareIndicator(box, 12);
    MissionIndicator* m = Indicator();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(box->ActiveSelf());
    // Mission type 3 lights the icon at index 2, one below the type number.
    EXPECT_TRUE(m->icons[2]->ActiveSelf());
    EXPECT_FALSE(m->icons[0]->ActiveSelf());
    EXPECT_EQ(m->ShownValue(), 4);
    // The bar measures against the last threshold: 4 / 20 = 0.2, not 4 / 5.
    EXPECT_FLOAT_EQ(m->Progress(), 0.2f);
    EXPECT_EQ(Text("Timer"), "30:00:00");
    EXPECT_EQ(Text("Bar/Number2/Text"), "10");
    EXPECT_FALSE(m->cautionButton->ActiveSelf()) << "an unpassed level counts";
    P().levelStats[12].passed = true;
    P().levelStats[12].stars = 3;
    // Filled again, because the profile changed after the first filling. Level 12 now has all 3
    // stars and cannot add to this mission, so the caution appears.
    MissionSeam::PrepareIndicator(box, 12);
    EXPECT_TRUE(m->cautionButton->ActiveSelf());
    EXPECT_EQ(WindowParts::LabelOf(m->cautionText.Get())->text,
              "Only levels with fewer than 3 stars count towards this mission");

    // A damaged goal of 0 shows a full bar.
    P().missionTresholds = {0, 0, 0};
    MissionSeam::PrepareIndicator(box, 12);
    EXPECT_FLOAT_EQ(m->Progress(), 1.0f);
}

TEST_F(MissionIndicatorTest, CrossingTwoThresholdsPaysAtOnceAndShowsTwoPopUpsInOrder)
{
    MissionSeam::PrepareIndicator(box, 12);
    P().actMissionValue = 12; // what counting the won level did
    // Going from 4 to 12 passes 5 and 10 but not 20. Sets 1 and 2 are due together: 50 + 100 = 150
    // coins and two of reward type 1, which land in powerups[0].
    MissionSeam::UpdateActValue();
    // Paid the moment the crossing is known, and saved.
    EXPECT_EQ(P().coins, 150);
    EXPECT_EQ(P().powerups[0], 2);
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_EQ(P().coins, 150);
    EXPECT_TRUE(MissionSeam::IndicatorAnimating());

    Frames(1);
    EXPECT_EQ(Indicator()->ShownValue(), 4) << "counting starts from the old value";
    auto* popup = Indicator()->missionRewardsPopup.Get();
    ASSERT_NE(popup, nullptr);
    int frames = 1;
    // The bound of 200 frames turns a pop-up that never opens into a failure, not an endless loop.
    // The count starts at 1 for the frame already run above.
    while (!popup->GetGameObject()->ActiveSelf() && frames < 200) {
        EXPECT_TRUE(MissionSeam::IndicatorAnimating());
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 34, 2) << "the bar takes about 33 frames";
    EXPECT_EQ(Indicator()->ShownValue(), 12);
    EXPECT_EQ(popup->PresentNumber(), 0);
    EXPECT_TRUE(MissionSeam::IndicatorAnimating()) << "the second threshold still waits";

    Frames(130); // the rewards pop out, then a tap anywhere
    ASSERT_FALSE(popup->Animating());
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/MissionRewardsPopup/RaycastBlocker"));
    frames = 0;
    while (popup->PresentNumber() != 1 && frames < 200) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(popup->PresentNumber(), 1);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(MissionSeam::IndicatorAnimating()) << "Continue may go once the last pop-up has opened";
    EXPECT_EQ(P().coins, 150) << "closing grants nothing more";
}

TEST_F(MissionIndicatorTest, TooltipPlacesAndThePopUpsSpacing)
{
    const float third = 0.16665f, half = 0.5f;
    struct Case {
        int n, p;
        float centre;
    };
    // Tooltips stand in rows of three, with centres at 0.16665 + 0.33333 * column: p = 2 gives
    // 0.83331. A last row that is not full is centred by itself, so the fourth of four sits at 0.5
    // and the fifth of five at 0.66666. The seventh has no place and answers 0.
    const Case cases[] = {
        {1, 0, half},        {2, 0, 0.33333f},   {2, 1, 0.66666f}, {3, 1, 0.49998f}, {4, 2, 0.83331f},
        {4, 3, half},        {5, 4, 0.66666f},   {6, 3, third},    {6, 5, 0.83331f}, {7, 6, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MissionIndicator::TooltipCentre(c.n, c.p), c.centre, 1e-5) << c.n << " " << c.p;

    MissionRewardsPopup* popup = MissionRewardsPopup::Build(canvas);
    popup->Prepare(2, std::vector<MissionsManager::Reward>(7, {MISSION_REWARD_TYPE::COINS, 5}));
    EXPECT_FLOAT_EQ(popup->Space(), 1.6f);
    EXPECT_FLOAT_EQ(popup->RewardScale(), 1.05f);
    popup->Prepare(0, std::vector<MissionsManager::Reward>(5, {MISSION_REWARD_TYPE::COINS, 5}));
    // Five rewards stand wider apart than the seven before; preparing again replaces the earlier
    // spacing.
    EXPECT_FLOAT_EQ(popup->Space(), 1.8f);
    // Width over height, at most 1: 1080 / 1920 = 0.5625, while 1920 / 1080 is cut to 1.
    EXPECT_FLOAT_EQ(MissionRewardsPopup::FitScale(1080, 1920), 0.5625f);
    EXPECT_FLOAT_EQ(MissionRewardsPopup::FitScale(1920, 1080), 1.0f);
}

} // namespace
