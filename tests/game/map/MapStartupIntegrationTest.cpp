// The map's start-up pop-ups end to end, headless: back from the last level of the first section,
// the next guide's tip, then the calendar (claimed, its present flying), then the next level's
// pre-level window by itself; after the next win, the first mission's window; a day later, the
// calendar again.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/foundation/Fader.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/TimeEventsManager.h"
#include "game/level/TutorialOverlay.h"
#include "game/map/MapController.h"
#include "game/map/MapScene.h"
#include "game/map/Animal.h"
#include "game/map/MapTutorial.h"
#include "game/map/MissionViews.h"
#include "game/map/MissionsManager.h"
#include "game/map/WindowCallendar.h"
#include "game/map/WindowMission.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/windows/MissionSeam.h"
#include "game/windows/level/WindowStartLevelNew.h"

namespace {

// Plays whole map visits headless and checks which pop-up comes up, and which must still wait.
// SetUp leaves levels 1 to 16 won and a calendar present due; BackFromWinning writes what a
// finished level hands to the map and loads the scene; Until and Frames then step the engine, so
// each wait is a budget of frames and not of real time. The first test keeps one profile through
// three visits, so each visit builds on what the one before it changed.
class MapStartupIntegrationTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        MapScene::Register();
        MissionViews::Register();
        MissionsManager::LoadMissions();
        MapController::sceneFirstRun = true;
        persistence = MakePersistence();
        persistence->SetReady(true);
        Profile& p = P();
        // Level 17 stays unplayed: it is the next level, and a mission needs it won.
        for (int n = 1; n <= 16; ++n)
            p.levelStats[static_cast<size_t>(n)] = LevelStats{true, 3, 1000, 0};
        // Three lives leave room for the calendar's first present, a life, which the first test
        // expects to bring them to 4.
        p.lives = 3;
        p.coins = 0;
        p.daylyRewardAvailable = true;
        p.daylyRewardDay = 1;
        p.daylyRewardSet = 0;
    }
    void TearDown() override
    {
        // The seam and the mission lists are static and outlive the fixture, so they are emptied
        // here lest the next test start with them.
        MissionSeam::Reset();
        MissionsManager::afterRewardsGranted = nullptr;
        MissionsManager::missionsList = MissionsList();
        MissionsManager::rewardsList = RewardsSetsList();
        FlowFixture::TearDown();
    }
    static Profile& P() { return ProfileManager::instance().profile; }
    // Back on the map after winning `level`.
    MapController* BackFromWinning(int level)
    {
        // Only the hand-over from the level is written here. The level's own stats are left alone,
        // so a caller that needs a further level counted as won must set levelStats first, as the
        // first test does for 17.
        P().lastPlayedLevel = level;
        persistence->lastPassedLevel = level;
        // Equal to the current tokens, so the map finds no difference between the two.
        persistence->lastTokens = P().tokens;
        // "CoreGame" as the previous scene is what makes the visit a return from a level.
        persistence->previousScene = "CoreGame";
        engine::SceneManager::LoadScene(MapScene::NAME);
        Frames(1);
        EXPECT_TRUE(Until([] { return Fader::instance != nullptr && MapController::instance != nullptr; }));
        // The controller belongs to the scene just loaded, so a test must take the new pointer on
        // each visit and drop the old one.
        return MapController::instance;
    }
    // Asks `done` before each frame, so a condition that already holds costs no frame, and once
    // more at the end, so one met by the very last frame still counts. The default of 600 frames
    // is 10 seconds of game time.
    bool Until(const std::function<bool()>& done, int frames = 600)
    {
        for (int i = 0; i < frames && !done(); ++i)
            Frames(1);
        return done();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            // Time moves before the step, so the frame already sees its new time.
            Advance(1.0 / 60);
            engine->Step();
        }
    }
    bool Click(const std::string& path) { return gametest::ButtonClicker::Click(*engine, "Canvas/" + path); }
    static bool Open(const engine::Ref<engine::GameObject>& window)
    {
        // A window whose reference is empty counts as closed, so the negative checks also hold
        // when there is no object at all.
        return window.Get() != nullptr && window->ActiveSelf();
    }

    gametest::TestPersistence* persistence = nullptr;
};

TEST_F(MapStartupIntegrationTest, GuideThenCalendarThenTheNextLevelThenTheFirstMission)
{
    P().animals = {1, 2, 3}; // the animals of levels 5, 10 and 15, photographed
    MapController* map = BackFromWinning(16);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->mapTutorial, nullptr);
    // A guide's id is 10000 plus the first level of the section it opens: back from 16, the next
    // level is 17, hence 10017.
    ASSERT_TRUE(Until([map] { return map->mapTutorial->ActualTipId() == 10017; }));
    EXPECT_EQ(map->mapTutorial->Overlay()->ShownAvatar(), AVATAR_TYPE::HAWAI_GIRL);
    EXPECT_FALSE(Open(map->calendarWindow)) << "the guide comes first";
    // A tap is ignored while the tip fades in, so the test waits for full alpha before it presses.
    ASSERT_TRUE(Until([map] { return map->mapTutorial->Overlay()->Alpha() == 1.0f; }));
    // Press and release fall in separate frames, so the engine sees both; the tip goes on the
    // release.
    engine::Input::InjectPress({270, 480});
    Frames(1);
    engine::Input::InjectRelease({270, 480});
    Frames(1);
    ASSERT_TRUE(Until([map] { return !map->mapTutorial->AnyTipActive(); }, 120));

    // The calendar next: today's present claimed and flown to the coins.
    ASSERT_TRUE(Until([map] { return Open(map->calendarWindow); }, 60));
    EXPECT_FALSE(Open(map->missionWindow)) << "no mission before level 17";
    ASSERT_TRUE(Until([map] { return !map->calendarWindow->GetComponent<WindowCallendar>()->IsClosing(); }, 30));
    Frames(30);
    ASSERT_TRUE(Click("WindowCallendar/Area/Claim"));
    // 80 frames are about 1.3 seconds, time for the present to reach its own pop-up, whose Claim
    // is clicked further down.
    Frames(80);
    EXPECT_EQ(P().lives, 4) << "day 1 of the first week: a life";
    EXPECT_EQ(P().daylyRewardDay, 2);
    ASSERT_TRUE(Click("WindowDaylyReward/Container/Claim"));
    Frames(90);
    // The calendar is still up behind the present, and an open window holds back the rest of the
    // queue until it is closed.
    ASSERT_TRUE(Click("WindowCallendar/Area/Close"));

    // Then the next level's pre-level window opens by itself.
    ASSERT_TRUE(Until([map] { return map->startLevelWindow->IsOpen(); }, 120));
    EXPECT_EQ(persistence->levelNumber, 17);

    // Level 17 won: the first mission starts and its window shows, Play closes it.
    P().levelStats[17] = LevelStats{true, 2, 1000, 0};
    // The win is written before the load because the map decides its start-up pop-ups at scene
    // start, and the first mission needs level 17 won.
    map = BackFromWinning(17);
    ASSERT_TRUE(Until([map] { return Open(map->missionWindow); }));
    EXPECT_TRUE(MissionsManager::IsMissionActive());
    EXPECT_EQ(MissionsManager::MissionId(), 1);
    Frames(30);
    EXPECT_TRUE(engine::GameObject::Find("Canvas/WindowMission/Area/Play")->ActiveInHierarchy());
    ASSERT_TRUE(Click("WindowMission/Area/Play"));
    ASSERT_TRUE(Until([map] { return !Open(map->missionWindow); }, 60));
    const engine::GameObject* button =
        engine::GameObject::Find("Canvas/SafeAreaUIContainer/Portrait/ButtonsPanel/MissionButtonPortrait");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveSelf()) << "the mission begun on this visit shows its button";
    // Autoplay was decided along with the mission but had to wait until the mission's window was
    // gone.
    ASSERT_TRUE(Until([map] { return map->startLevelWindow->IsOpen(); }, 120));
    EXPECT_EQ(persistence->levelNumber, 18);
    ASSERT_TRUE(ProfileManager::instance().Save());

    // Just after midnight the calendar opens again; the running mission (a day long) goes on.
    now = now.Date().AddDays(1).AddMinutes(30);
    TimeEventsManager::UpdateDaylyRewards();
    ASSERT_TRUE(P().daylyRewardAvailable);
    map = BackFromWinning(18);
    ASSERT_TRUE(Until([map] { return Open(map->calendarWindow); }));
    EXPECT_EQ(MissionsManager::MissionId(), 1);

    // Left for later and the game sent to the background: back in front, the calendar reopens.
    Frames(30);
    // Closed without a claim, so today's present is still waiting and gives the calendar a reason
    // to come back.
    map->calendarWindow->GetComponent<WindowCallendar>()->CloseClicked();
    ASSERT_TRUE(Until([map] { return !map->AnyWindowActive(false); }, 60));
    engine->SetPaused(true);
    // Frames are stepped on both sides of the switch, so that the map goes through the pause and
    // then the return.
    Frames(2);
    engine->SetPaused(false);
    Frames(2);
    EXPECT_TRUE(Open(map->calendarWindow));
}

TEST_F(MapStartupIntegrationTest, TheFirstAnimalsPhotoIconBringsThePhotoTipBeforeAnyPopUp)
{
    // Takes back the wins above 5, so that level 5 is the last one passed and its animal, with the
    // photographs cleared below, still waits for its picture.
    for (int n = 6; n <= 16; ++n)
        P().levelStats[static_cast<size_t>(n)] = LevelStats{};
    P().animals.clear();
    MapController* map = BackFromWinning(5);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->firstAnimalScript != nullptr && map->firstAnimalScript->IconShown());
    ASSERT_TRUE(Until([map] { return map->mapTutorial->AnyTipActive(); }));
    // This is the photo tip and not a section guide; it shares the queue's first place and so
    // comes ahead of the calendar that SetUp made due.
    EXPECT_EQ(map->mapTutorial->ActualTipId(), MapTutorial::PHOTO_TIP);
    EXPECT_FALSE(Open(map->calendarWindow)) << "the tip comes first";
    EXPECT_FALSE(map->startLevelWindow->IsOpen()) << "a photograph waits: no next level by itself";
}

} // namespace
