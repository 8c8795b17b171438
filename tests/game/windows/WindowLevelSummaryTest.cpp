/*
 * Checks the level summary window: which score badges show, how its stars appear in turn and when
 * the mission step runs. A test hands a result to Prepare, calls Open and runs frames until the
 * part of the sequence it needs has played. Missions are played by functions placed in
 * MissionSeam, which outlives a single test and so is reset on tear-down.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/SoundManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/level/GameController.h"
#include "game/windows/MissionSeam.h"
#include "game/windows/level/WindowLevelSummary.h"

namespace {

class WindowLevelSummaryTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
        summary = WindowLevelSummary::Build(canvas);
    }
    void TearDown() override
    {
        // The scripted functions hold references to a test's local variables. Resetting here also
        // covers a test that a failed ASSERT ends early.
        MissionSeam::Reset();
        FlowFixture::TearDown();
    }

    // The level's record of a running mission, without a level.
    GameController* MakeController()
    {
        engine::GameObject* go = engine::GameObject::Create("GameController");
        auto* c = go->AddComponent<GameController>();
        go->SetActive(false); // no level to start
        return c;
    }

    // Null from Find is read as hidden. A path that matches no object gives null as well, so paths
    // must follow the built names exactly.
    bool Shown(const std::string& path) const { return engine::GameObject::Find("Canvas/WindowLevelSummary/Area/" + path) != nullptr; }

    engine::GameObject* canvas = nullptr;
    WindowLevelSummary* summary = nullptr;
};

TEST_F(WindowLevelSummaryTest, Badges)
{
    struct Case {
        const char* what;
        int points;
        int bestScore;
        int oldBestScore;
        bool bestShown;
        bool smallBadge;
        bool oldScore;
        bool bigBadge;
    };
    // The second row fixes the boundary: 3000 points against an old best of 3000 get the small
    // badge, not the display for a worse score.
    const Case cases[] = {
        {"worse than the record", 1500, 5000, 5000, true, false, false, false},
        {"equal to the old best", 3000, 3000, 3000, false, true, true, false},
        {"a new best", 4000, 4000, 3000, false, true, true, false},
        {"first win, no old score", 2500, 2500, 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument is true only for the row without an old score, the one that expects
        // the big badge.
        summary->Prepare(12, c.oldBestScore == 0, 1, 2, c.points, c.bestScore, 2, c.oldBestScore);
        summary->Open();
        engine->Step();
        EXPECT_EQ(Shown("BestScore"), c.bestShown);
        EXPECT_EQ(Shown("BestStars"), c.bestShown);
        EXPECT_EQ(Shown("NewHighscore"), c.smallBadge);
        EXPECT_EQ(Shown("LastBestScore"), c.oldScore);
        EXPECT_EQ(Shown("NewHighscoreBig"), c.bigBadge);
        // Hidden directly, so the same window can be prepared and opened for the next row with no
        // fade-out in progress.
        summary->GetGameObject()->SetActive(false);
        engine::GameObject* big = summary->GetGameObject()->FindChild("Area/NewHighscoreBig");
        big->SetActive(false); // as the scene sets it
    }
}

TEST_F(WindowLevelSummaryTest, StarsAppearOneAfterAnotherWithTheirSounds)
{
    auto* mixer = engine::audio::AudioSystem::Instance().Headless();
    ASSERT_NE(mixer, nullptr);
    // Drops sounds played earlier, so the counts of 1 below belong to this opening.
    mixer->ClearHistory();
    summary->Prepare(12, false, 1, 3, 3100, 3100, 3, 1200);
    summary->Open();
    // Continue is refused while a star is due or appearing.
    gametest::ButtonClicker::Click(*engine, "Canvas/WindowLevelSummary/Area/Continue");
    EXPECT_FALSE(summary->StarsDone());
    int frames = 0;
    std::vector<int> startedAt;
    // The cap of 600 frames ends the loop if the stars never finish; the ASSERT after it then
    // reports the failure.
    while (!summary->StarsDone() && frames < 600) {
        engine->Step();
        ++frames;
        size_t shown = 0;
        for (const auto& star : summary->star) {
            shown += star->ActiveSelf() ? 1 : 0;
        }
        // Adds at most one entry a frame. If two stars came up together at frame 50, the list
        // would hold 50 and 51, and the spacing check would fail.
        if (shown > startedAt.size()) {
            startedAt.push_back(frames);
        }
    }
    ASSERT_TRUE(summary->StarsDone());
    ASSERT_EQ(startedAt.size(), 3u);
    // About 600 ms apart.
    EXPECT_NEAR(startedAt[1] - startedAt[0], 37, 2);
    EXPECT_NEAR(startedAt[2] - startedAt[1], 37, 2);
    EXPECT_EQ(mixer->Count("levelSummaryStar1"), 1);
    EXPECT_EQ(mixer->Count("levelSummaryStar2"), 1);
    EXPECT_EQ(mixer->Count("levelSummaryStar3"), 1);
    // The last star's particles still play when the sequence ends, while those of the first,
    // started some 74 frames earlier, have run out.
    EXPECT_TRUE(summary->starParticles[2]->IsPlaying());
    EXPECT_FALSE(summary->starParticles[0]->IsPlaying());
}

TEST_F(WindowLevelSummaryTest, NoStarsMeansTheMissionStepRightAfterTheOpenClip)
{
    // The fourth argument, the stars just won, is 0, so no star delays the mission step.
    summary->Prepare(12, false, 0, 0, 100, 5000, 3, 5000);
    summary->Open();
    engine->RunFrames(30);
    EXPECT_TRUE(summary->StarsDone());
    EXPECT_TRUE(summary->MissionChecked());
    EXPECT_FALSE(Shown("Stars/Slot1/Star"));
}

} // namespace

namespace {

// A running mission scripted through the seam: stars the record lacked fly to a collect-stars
// indicator; without a mission nothing flies, the indicator stays hidden and the step is skipped.
TEST_F(WindowLevelSummaryTest, StarTrailsAndTheMissionStepFollowTheScriptedMission)
{
    struct Case {
        bool mission;
        MISSION_TYPE type;
        int trails;
    };
    // The middle row separates the two effects: a mission of another type still shows the
    // indicator and runs the step, but no star flies.
    for (Case c : {Case{true, MISSION_TYPE::COLLECT_STARS, 2}, Case{true, MISSION_TYPE::FIRE_RAINBOWS, 0},
                   Case{false, MISSION_TYPE::COLLECT_STARS, 0}}) {
        // Removes the functions of the round before, whose captured counters no longer exist.
        MissionSeam::Reset();
        GameController* controller = GameController::instance != nullptr ? GameController::instance : MakeController();
        int prepared = 0, counted = 0, flights = 0, updates = 0;
        MissionSeam::Scripted().missionType = [&] { return c.type; };
        // Adds 1 only when the level matches, so a call with a wrong level leaves the count at 0
        // and fails.
        MissionSeam::Scripted().prepareIndicator = [&](engine::GameObject*, int level) { prepared += level == 12; };
        MissionSeam::Scripted().processPassedLevel = [&](int, bool, int stars, int oldStars, const std::array<int, 6>&,
                                                         int, int) {
            // Prepare's third and fourth arguments must arrive here as old stars 1 and new stars
            // 3. The difference of 2 is the number of trails expected for a collecting mission.
            counted += stars == 3 && oldStars == 1;
            return true;
        };
        MissionSeam::Scripted().updateActValue = [&] { ++updates; };
        MissionSeam::Scripted().prepareStarTrail = [&](engine::GameObject* trail, engine::GameObject*,
                                                       engine::GameObject* target) {
            // A flight counts only with a real trail object that heads for the summary's own
            // anchor.
            flights += trail != nullptr && target == summary->missionIndicatorTargetAnchor.Get();
        };
        // Set before Prepare and Open, so the window meets this round's value in both.
        controller->isMissionActive = c.mission;
        summary->Prepare(12, false, 1, 3, 3100, 3100, 3, 1200);
        summary->Open();
        EXPECT_EQ(summary->missionIndicator->ActiveSelf(), c.mission);
        // Three stars about 37 frames apart need well over 74 frames; the rest is left for the
        // trails and the mission step.
        engine->RunFrames(200);
        ASSERT_TRUE(summary->StarsDone());
        EXPECT_EQ(summary->StarTrails(), c.trails) << c.mission << static_cast<int>(c.type);
        EXPECT_EQ(flights, c.trails);
        EXPECT_EQ(prepared, c.mission ? 1 : 0);
        EXPECT_EQ(counted, c.mission ? 1 : 0);
        EXPECT_EQ(updates, c.mission ? 1 : 0);
        summary->GetGameObject()->SetActive(false);
    }
    // The last round's functions refer to locals that are gone after the loop.
    MissionSeam::Reset();
}

// The friends' strip stays empty and hidden through the whole opening.
TEST_F(WindowLevelSummaryTest, TheEmptyFriendsStripNeverSlidesIn)
{
    summary->Prepare(12, false, 0, 0, 100, 5000, 3, 5000);
    summary->Open();
    engine->RunFrames(60);
    EXPECT_FALSE(summary->strip.leaderboardLoaded);
    // Compared exactly, since the slide must not have begun at all; Offset() then stays at 0.2.
    EXPECT_EQ(summary->strip.dPer, 0.0f);
    EXPECT_FLOAT_EQ(summary->strip.Offset(), 0.2f);
}

} // namespace
