// Pictures of the map and the gallery in both orientations, for a look by eye: run with
// --gtest_also_run_disabled_tests --gtest_filter='*MapScreenshots*'; they go to $GAME_SHOTS (else
// the temporary folder).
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
#include "game/map/MapController.h"
#include "game/map/MapScene.h"
#include "game/map/PinBoardScene.h"
#include "game/support/ScreenshotDriver.h"
#include "support/QuietLog.h"

namespace {

// Each picture comes from Take, which starts a fresh drawing engine, writes a fixed save into the
// profile, loads the shot's scene, runs it for 90 frames and saves the result under the shot's
// name. `before` runs once the new PersistenceObject exists but ahead of the load, so it can set
// what the scene reads at its start. `after` runs on the loaded scene and must step the engine
// itself if its change needs frames to show. The test takes each shot in portrait, then in
// landscape.
struct Shot {
    const char* name;
    const char* scene;
    std::function<void()> before;
    std::function<void(engine::Engine&)> after;
};

void Take(const Shot& shot, int w, int h, const std::filesystem::path& folder)
{
    auto engine = gametest::DrawingEngine(w, h);
    // This static pointer carries over from one picture to the next, so it is cleared before this
    // picture's own object is made.
    PersistenceObject::instance = nullptr;
    engine::GameObject::Create("PersistenceObject")->AddComponent<PersistenceObject>();
    ProfileManager::instance().ClearProfile();
    Profile& profile = ProfileManager::instance().profile;
    profile.levelStats.resize(Profile::levelStatsCount);
    for (int n = 1; n <= 24; ++n) {
        // 1 + n % 3 cycles 2, 3, 1 from level 1 on, so the pins show all three star counts.
        profile.levelStats[static_cast<size_t>(n)] = LevelStats{true, 1 + n % 3, 1000, 1};
    }
    profile.animals = {1, 2};
    profile.tokens = 60;
    profile.lastPlayedLevel = 17;
    shot.before();
    MapScene::Register();
    PinBoardScene::Register();
    engine::SceneManager::LoadScene(shot.scene);
    engine->RunFrames(90);
    shot.after(*engine);
    gametest::SaveShot(*engine, shot.name, folder);
}

TEST(MapScreenshotsIntegrationTest, DISABLED_TheMapAndTheGallery)
{
    QuietLog quiet;
    std::filesystem::path folder = gametest::ShotsFolder("map-shots-data");
    auto nothing = [] {};
    auto still = [](engine::Engine&) {};
    const Shot shots[] = {
        {"map", MapScene::NAME, nothing, still},
        {"map_section2", MapScene::NAME, nothing,
         [](engine::Engine& e) {
             // The position changes only after the scene has settled; the 30 frames that follow
             // draw the map there before the picture.
             MapController::instance->SetPositionOnLevel(40);
             e.RunFrames(30);
         }},
        {"map_top", MapScene::NAME, nothing,
         [](engine::Engine& e) {
             MapController::instance->SetPositionOnLevel(812);
             e.RunFrames(30);
         }},
        {"gallery", PinBoardScene::NAME, nothing, still},
        {"gallery_new", PinBoardScene::NAME, [] {
             PersistenceObject::instance->focusOnPicture = 2;
             PersistenceObject::instance->bigRewardForPicture = true;
         }, [](engine::Engine& e) { e.RunFrames(60); }},
    };
    for (const Shot& shot : shots) {
        Take(shot, 540, 960, folder);
        Take(shot, 960, 540, folder);
    }
}

} // namespace
