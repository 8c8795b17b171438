// The map's whole way, headless, from a fresh data folder: the story skipped, the first visit's
// glide, a level won, its stars flying in and the avatar walking on, a photograph and its reward.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/IntroScene.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/TitleScreenController.h"
#include "game/foundation/TitleScreenScene.h"
#include "game/level/GameController.h"
#include "game/level/LevelScene.h"
#include "game/map/Animal.h"
#include "game/map/MapController.h"
#include "game/map/MapLevel.h"
#include "game/map/MapScene.h"
#include "game/map/PinBoardScene.h"
#include "game/map/PinBoardSceneController.h"
#include "game/map/PlayerAvatar.h"
#include "game/support/ButtonClicker.h"
#include "game/support/MapDriver.h"
#include "game/support/foundation/StartupFixture.h"
#include "game/windows/level/WindowLevelSummary.h"

namespace {

// Runs the real scenes one after another on the headless engine. The test acts only through
// clicks, taps and one cheat, and waits on conditions, not fixed times, wherever a scene or an
// animation decides when it is done.
class MapEndToEndIntegrationTest : public gametest::StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        // The flag is static and may have been changed by an earlier test; the opening glide
        // depends on it.
        MapController::sceneFirstRun = true;
        MapScene::Register();
        PinBoardScene::Register();
        IntroScene::Register();
        LevelScene::Register(); // the whole level scene, in place of the fixture's board-only one
    }
    // The condition is tested before each step, so one that already holds uses no frame, and once
    // more after the last step. False means the limit ran out.
    bool StepUntil(const std::function<bool()>& done, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            engine->Step();
        }
        return done();
    }
    bool UntilScene(const char* name) { return StepUntil([name] { return engine::SceneManager::ActiveSceneName() == name; }); }
    // Null counts as not still, so this can be polled before a fader exists.
    static bool CurtainStill() { return Fader::instance != nullptr && Fader::instance->FadedOut(); }
    static float CameraY() { return engine::Camera::Main()->GetTransform().Position().y; }
};

TEST_F(MapEndToEndIntegrationTest, FromAFreshFolderToTheFirstPhotographsReward)
{
    Start(0);
    // Both parts are needed: the scene's name can change while the curtain still covers it.
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == TitleScreenScene::NAME && CurtainStill(); }));
    engine::FindObjectOfType<TitleScreenController>()->PlayClicked();
    ASSERT_TRUE(UntilScene(IntroScene::NAME));
    ASSERT_TRUE(StepUntil(CurtainStill));
    Step(30);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "IntroCanvas/SkipPortrait"));
    ASSERT_TRUE(UntilScene(MapScene::NAME));
    Step(1); // the map starts

    // A new profile opens at level 50 and glides to the bottom once the curtain has lifted.
    MapController* map = MapController::instance;
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->autoscrollStartup);
    // The pin's height as a share of the map is laid onto the camera's range: a share of 0.25
    // gives the low end plus a quarter of the way to the high end.
    float at50 = map->ScrollLow() + (map->ScrollHigh() - map->ScrollLow()) * map->NormalizedOfWorldY(map->Level(50)->GetPosition().y);
    EXPECT_NEAR(CameraY(), at50, 0.1f);
    ASSERT_TRUE(StepUntil(CurtainStill));
    // Counts the frames of the glide. The cap of 400 ends the loop if the glide never finishes,
    // and the expectation after it then fails.
    int glide = 0;
    while (map->autoscrollStartup && glide < 400) {
        engine->Step();
        ++glide;
    }
    EXPECT_NEAR(glide, 200, 6);
    EXPECT_NEAR(CameraY(), map->ScrollLow(), 1e-3);
    // Taps on the map are held back while the blocker is active, so the first tap has to wait for
    // it to go.
    ASSERT_TRUE(StepUntil([map] { return !map->startupRaycastBlockerActive; }, 10));

    // Pin 1, its pre-level window, the level, won by the cheat.
    ASSERT_TRUE(gametest::MapDriver::TapLevel(*engine, 1));
    Step(30);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowStartLevelNew/Area/Inner/Play"));
    ASSERT_TRUE(UntilScene(LevelScene::NAME));
    // Loading the scene is not enough, as the level starts some time later; the cheat is held
    // until it has. The longer limit leaves room for that opening.
    ASSERT_TRUE(StepUntil([] { return GameController::instance != nullptr && GameController::instance->IsLevelStarted(); }, 3000))
        << engine::SceneManager::ActiveSceneName();
    GameController::instance->TriggerCheat(CHEAT_CODE::WIN);
    // The window is looked up anew on each frame because it does not exist until the win has
    // played out.
    ASSERT_TRUE(StepUntil([] {
        auto* s = engine::FindObjectOfType<WindowLevelSummary>();
        return s != nullptr && s->StarsDone();
    }, 3000));
    Step(30);
    // Read once the stars are done, so this is the full sum the map's counter has to reach.
    int tokens = ProfileManager::instance().profile.tokens;
    ASSERT_GT(tokens, 0);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowLevelSummary/Area/Continue"));
    ASSERT_TRUE(UntilScene(MapScene::NAME));
    Step(1);

    // The new stars fly into the counter; the avatar walks on to pin 2.
    map = MapController::instance;
    // The profile already holds the new stars while the counter still shows fewer; it catches up
    // as they arrive.
    EXPECT_LT(map->tokensCount, tokens);
    EXPECT_TRUE(map->playerAvatar->IsMoveing());
    EXPECT_EQ(map->playerAvatar->levelNumber, 2);
    // The counter and the avatar finish independently, so both are awaited before the avatar's
    // place is compared with the pin.
    ASSERT_TRUE(StepUntil([map, tokens] { return map->tokensCount == tokens && !map->playerAvatar->IsMoveing(); }, 600));
    engine::Vec3 pin2 = map->Level(2)->GetTransform().LocalPosition();
    EXPECT_NEAR(map->playerAvatar->GetTransform().LocalPosition().x, pin2.x, 1e-4);

    // Level 5 passed and ten tokens: the shark's photograph, its flash, the gallery and its reward.
    Profile& profile = ProfileManager::instance().profile;
    // Set directly in the profile in place of playing levels 2 to 5. The shark stands by pin 5 and
    // costs 10 tokens, so both conditions are just met.
    for (int n = 1; n <= 5; ++n) {
        profile.levelStats[static_cast<size_t>(n)].passed = true;
    }
    profile.tokens = 10;
    // The map is loaded again so that its pins and animals are built from the changed profile.
    ASSERT_TRUE(Fader::instance->LoadScene(MapScene::NAME));
    ASSERT_TRUE(StepUntil([] { return MapController::instance != nullptr && MapController::instance->levels[0]->passed && CurtainStill(); }));
    map = MapController::instance;
    ASSERT_TRUE(StepUntil([map] { return !map->startupRaycastBlockerActive; }, 10));
    Animal* shark = map->firstAnimalScript;
    ASSERT_NE(shark, nullptr);
    ASSERT_EQ(shark->action, 1);
    // Brings the pin into view, since the press that follows is aimed at a point in the world.
    ASSERT_TRUE(gametest::MapDriver::ShowLevel(*engine, 5));
    engine::Vec3 at = shark->GetTransform().Position();
    // Press and release fall in separate frames, so that the map sees a complete tap.
    engine::Input::InjectPressWorld({at.x, at.y});
    Step(1);
    engine::Input::InjectReleaseWorld({at.x, at.y});
    Step(1);
    // The ten tokens are spent at the tap, before the gallery opens.
    EXPECT_EQ(profile.tokens, 0);
    // The flash may be over or still running at this frame; either shows that the photograph was
    // started.
    EXPECT_TRUE(map->PhotoWasTaken() || !map->PhotoFinished());
    ASSERT_TRUE(UntilScene(PinBoardScene::NAME));
    ASSERT_TRUE(StepUntil([] {
        auto* g = PinBoardSceneController::instance;
        return g != nullptr && g->claimButtonPanel->ActiveSelf() && CurtainStill();
    }));
    // Taken before the claim, so that coins earned earlier in the run do not affect the check of
    // the reward.
    int coins = profile.coins;
    Step(20);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/ClaimButtonPanel/Body/Claim"));
    EXPECT_EQ(profile.coins, coins + Constans::rewardForPictureBig);
    EXPECT_EQ(profile.animals, std::vector<int>{1});
    // What the folder keeps.
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_EQ(ProfileManager::instance().profile.animals, std::vector<int>{1});
}

} // namespace
