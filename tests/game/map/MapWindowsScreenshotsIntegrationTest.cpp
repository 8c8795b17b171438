// Pictures of the calendar and mission windows in both orientations, for a look by eye: run with
// --gtest_also_run_disabled_tests --gtest_filter='*MapWindowsScreenshots*'; they go to $GAME_SHOTS
// (else the temporary folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/map/MapController.h"
#include "game/map/MapScene.h"
#include "game/map/MissionRewardsPopup.h"
#include "game/map/MissionViews.h"
#include "game/map/MissionsManager.h"
#include "game/map/WindowCallendar.h"
#include "game/map/WindowDaylyReward.h"
#include "game/map/WindowMission.h"
#include "game/windows/MissionSeam.h"
#include "game/windows/level/WindowLevelSummary.h"
#include "game/windows/level/WindowStartLevelNew.h"
#include "platform/clock/DateTime.h"
#include "game/support/ScreenshotDriver.h"
#include "support/QuietLog.h"

namespace {

// Two tests take the pictures, each picture in a new drawing engine. Take builds one window by
// hand on the canvas of a level scene, runs the shot's frames and, where the shot has a second
// step, does it and runs some more. TakeMap instead fills in a save, loads the map and lets the
// map's own start-up queue bring the pop-up. Both reset MissionSeam at the end, since it is static
// and would carry over into the next picture.
struct Shot {
    const char* name;
    std::function<void()> open;
    int frames = 90;
    // Done after those frames, then this many more before the picture.
    std::function<void()> then = {};
    // Read only when `then` is set; without a second step the picture is taken right after
    // `frames`.
    int thenFrames = 0;
};

// Looked up on each call, because each picture has its own engine and scene and a kept pointer
// would belong to an earlier one.
engine::GameObject* Canvas() { return engine::GameObject::Find("Canvas"); }

void Take(const Shot& shot, int w, int h, const std::filesystem::path& folder)
{
    auto engine = gametest::DrawingEngine(w, h);
    ProfileManager::instance().ClearProfile();
    Profile& p = ProfileManager::instance().profile;
    for (int l = 1; l <= 30; ++l)
        p.levelStats[static_cast<size_t>(l)].passed = true;
    p.lives = 4;
    MissionsManager::LoadMissions();
    // Called twice because the windows should show the mission that the second call leaves active.
    MissionsManager::TriggerMission();
    MissionsManager::TriggerMission(); // the stars mission
    // One short of the threshold of 5, so the summary shots, which add 3 stars, end at 7 and cross
    // it.
    p.actMissionValue = 4;
    MissionViews::Register();
    // The level scene supplies the Canvas the shots build on and the GameController the summary
    // shots use, so it must be up before `open` runs.
    gametest::StartLevelScene(*engine, 60);
    shot.open();
    engine->RunFrames(shot.frames);
    if (shot.then) {
        shot.then();
        engine->RunFrames(shot.thenFrames);
    }
    gametest::SaveShot(*engine, shot.name, folder);
    MissionSeam::Reset();
}

TEST(MapWindowsScreenshotsIntegrationTest, DISABLED_EachWindow)
{
    QuietLog quiet;
    std::filesystem::path folder = gametest::ShotsFolder("map-window-shots-data");
    auto calendar = [](bool available, int day) {
        Profile& p = ProfileManager::instance().profile;
        p.daylyRewardDay = day;
        p.daylyRewardAvailable = available;
        // Five hours ahead, which gives the shot without an available present something to count
        // down.
        p.daylyRewardTimestamp = platform::DateTime::Now().AddHours(5);
        p.daylyRewardGranted = {5, 6, 9, 0, 7, 10, 4, 8, 12};
        auto* c = WindowCallendar::Build(Canvas());
        auto* popup = WindowDaylyReward::Build(Canvas());
        // Both windows are built here by hand, so the link the map would otherwise provide is set
        // before the calendar can be clicked.
        c->daylyRewardWindow = popup->GetGameObject();
        c->Open();
        // Returned so that a shot can click the present straight after opening; those shots run
        // 100 frames to catch the pop-up.
        return c;
    };
    const Shot shots[] = {
        {"calendar", [&] { calendar(true, 4); }},
        {"calendar_countdown", [&] { calendar(false, 7); }},
        {"calendar_present", [&] { calendar(true, 4)->RewardClicked(); }, 100},
        {"calendar_present_day7", [&] { calendar(true, 7)->RewardClicked(); }, 100},
        {"mission_start",
         [] {
             auto* w = WindowMission::Build(Canvas());
             w->Open();
         }},
        {"mission_button",
         [] {
             auto* w = WindowMission::Build(Canvas());
             // Set before Open, so that the window opens in the form it has when called up by the
             // mission button.
             w->fromMissionButton = true;
             w->Open();
         }},
        {"pre_level_mission",
         [] {
             PersistenceObject::instance = nullptr;
             // The pre-level window needs an active level, so a new persistence object is given
             // one before the window is built.
             auto* p = engine::GameObject::Create("PersistenceObject")->AddComponent<PersistenceObject>();
             EXPECT_TRUE(p->SetActiveLevel(4));
             auto* w = WindowStartLevelNew::Build(Canvas());
             w->Prepare(2);
             w->Open();
         }},
        {"summary_mission",
         [] {
             GameController& c = *GameController::instance;
             // Set before Prepare, so that the summary is made up with the mission's part in it.
             c.isMissionActive = true;
             c.levelSummaryWindow->Prepare(12, true, 0, 3, 3150, 3150, 3, 0);
             c.levelSummaryWindow->Open();
         },
         260},
        // The threshold's rewards (4 + 3 stars crosses 5) on their way to the strip's coin and heart.
        {"summary_mission_flight",
         [] {
             GameController& c = *GameController::instance;
             c.isMissionActive = true;
             c.levelSummaryWindow->Prepare(12, true, 0, 3, 3150, 3150, 3, 0);
             c.levelSummaryWindow->Open();
         },
         200,
         [] {
             // Once the rewards are out, they are sent off.
             MissionRewardsPopup* popup = nullptr;
             // When the rewards appear depends on the summary's animation, so up to 600 more
             // frames are stepped until the pop-up exists, is active and has stopped moving.
             for (int i = 0; i < 600; ++i) {
                 popup = engine::FindObjectOfType<MissionRewardsPopup>();
                 if (popup != nullptr && popup->GetGameObject()->ActiveSelf() && !popup->Animating())
                     break;
                 // `then` is not handed the engine, so it steps the current one, which is the one
                 // Take created.
                 engine::Engine::Current()->Step();
             }
             // A failure here leaves only this lambda: the test is marked as failed, but Take goes
             // on and still saves the picture.
             ASSERT_NE(popup, nullptr);
             // Hiding the pop-up sends its rewards off, and the 44 frames run afterwards catch
             // them in flight.
             popup->Hide();
         },
         44},
    };
    for (const Shot& shot : shots) {
        Take(shot, 540, 960, folder);
        Take(shot, 960, 540, folder);
    }
}


// The map itself with its start-up pop-ups: the first visit's tip, a section guide, the calendar,
// a new mission's window.
void TakeMap(const char* name, const std::function<void(Profile&, PersistenceObject&)>& state, int frames, int w, int h,
             const std::filesystem::path& folder)
{
    // Each picture from a new player's save.
    std::filesystem::remove_all(engine::Application::Settings().dataDir);
    // The removal takes the folder itself along with its contents, so it is made again before the
    // engine starts.
    std::filesystem::create_directories(engine::Application::Settings().dataDir);
    auto engine = gametest::DrawingEngine(w, h);
    // The profile lives in memory and outlasts both the engine and the emptied folder, so it has
    // to be cleared as well.
    ProfileManager::instance().ClearProfile();
    MissionsManager::LoadMissions();
    MissionViews::Register();
    PersistenceObject::instance = nullptr;
    auto* persistence = engine::GameObject::Create("PersistenceObject")->AddComponent<PersistenceObject>();
    // Runs before the load, because the map decides its pop-ups from this state at scene start,
    // and after the persistence object is made, because some shots put rewards on it.
    state(ProfileManager::instance().profile, *persistence);
    // A static flag, so it is set again for each picture to make each one a first run of the
    // scene.
    MapController::sceneFirstRun = true;
    MapScene::Register();
    engine::SceneManager::LoadScene(MapScene::NAME);
    engine->RunFrames(frames);
    gametest::SaveShot(*engine, name, folder);
    MissionSeam::Reset();
}

TEST(MapWindowsScreenshotsIntegrationTest, DISABLED_TheMapsStartupPopUps)
{
    QuietLog quiet;
    std::filesystem::path folder = gametest::ShotsFolder("map-startup-shots-data");
    // Sets the last played level too: a section's guide comes only when the level just played is
    // the section's last.
    auto passed = [](Profile& p, int upTo) {
        for (int n = 1; n <= upTo; ++n)
            p.levelStats[static_cast<size_t>(n)] = LevelStats{true, 3, 1000, 0};
        p.lastPlayedLevel = upTo;
    };
    struct MapShot {
        const char* name;
        std::function<void(Profile&, PersistenceObject&)> state;
        // Frames until the pop-up stands fully open: 200 for the windows, 260 for the presents,
        // whose claim has to be showing.
        int frames;
    };
    // The number of passed levels picks the pop-up. After 16 the next section's guide is due; 12
    // is too few for a mission, so the calendar comes without one; 20 is past the 17 a mission
    // needs.
    const MapShot shots[] = {
        {"map_guide_tip", [&](Profile& p, PersistenceObject&) { passed(p, 16); }, 200},
        {"map_calendar",
         [&](Profile& p, PersistenceObject&) {
             passed(p, 12);
             p.daylyRewardAvailable = true;
             p.daylyRewardDay = 3;
             p.daylyRewardGranted = {5, 6, 0, 0, 0, 0, 0, 0, 0};
         },
         200},
        {"map_mission",
         [&](Profile& p, PersistenceObject&) { passed(p, 20); }, 200},
        // Push and web-hook rewards in the map's chest pop-up, its claim shown.
        {"map_push_present",
         [&](Profile& p, PersistenceObject& o) {
             passed(p, 12);
             p.lockTutorialForMap.push_back(10013);
             // Waiting push and web-hook rewards are served ahead of the map's other start-up
             // pop-ups, so the present is what the picture shows.
             o.notificationRewardList = {{NOTIFICATION_REWARD_TYPE::PWP_SHUFFLER, 3}, {NOTIFICATION_REWARD_TYPE::COINS, 50}};
             o.shuldGrantNotificationReward = true;
         },
         260},
        {"map_social_present",
         [&](Profile& p, PersistenceObject&) {
             passed(p, 12);
             WebhookRewardsSet set;
             set.rewards = {{1, 2}, {8, 1}, {9, 100}};
             p.pendingWebhookRewards = {set};
         },
         260},
    };
    for (const MapShot& shot : shots) {
        TakeMap(shot.name, shot.state, shot.frames, 540, 960, folder);
        TakeMap(shot.name, shot.state, shot.frames, 960, 540, folder);
    }
}

} // namespace
