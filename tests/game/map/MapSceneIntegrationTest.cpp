/*
 * Drives the map scene as a player would: tapping pins, dragging, turning the wheel and rotating
 * the screen. The fixture prepares a profile, loads the map and steps the engine in frames of 1/60
 * s until the curtain has gone. The tests then compare the state of pins, windows, camera and
 * sections with what the profile or the input calls for. Several load the map repeatedly with a
 * changed profile, because the state they check is expected right after a load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/foundation/Fader.h"
#include "game/foundation/MyScrollRect.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MapController.h"
#include "game/map/MapLevel.h"
#include "game/map/MapScene.h"
#include "game/map/MapSection.h"
#include "game/support/FlowFixture.h"
#include "game/support/MapDriver.h"
#include "game/windows/level/NoticeWindows.h"
#include "game/windows/level/WindowOutOfLives.h"
#include "game/windows/level/WindowStartLevelNew.h"

namespace {

// Helpers here move the game clock by whole frames, so a glide, a closing window or the curtain
// takes the same number of steps on each run.
class MapSceneIntegrationTest : public gametest::FlowFixture {
protected:
    // The scene has to be registered before it can be loaded by name, and levelStats is sized here
    // because Pass writes into it by index.
    void SetUp() override
    {
        FlowFixture::SetUp();
        MapScene::Register();
        MapController::sceneFirstRun = true;
        persistence = MakePersistence();
        persistence->SetReady(true);
        ProfileManager::instance().profile.levelStats.resize(Profile::levelStatsCount);
    }

    // Both ends are included, so Pass(1, 0) marks nothing, which the first case of the opening
    // rule relies on.
    void Pass(int from, int to, int stars = 3)
    {
        for (int n = from; n <= to; ++n) {
            ProfileManager::instance().profile.levelStats[static_cast<size_t>(n)] = LevelStats{true, stars, 1000, 1};
        }
    }

    // Returns the controller once the curtain has gone. A failed wait is reported without ending
    // the test, as a fatal assertion cannot be used in a function that returns a value; callers
    // therefore check the pointer for null.
    MapController* LoadMap()
    {
        engine::SceneManager::LoadScene(MapScene::NAME);
        Frames(1); // the scene changes at the end of the frame
        EXPECT_TRUE(Until([] { return Fader::instance != nullptr && Fader::instance->FadedOut() && MapController::instance != nullptr; }));
        return MapController::instance;
    }

    // The condition is tested before each frame and once after the last, so the limit of 600
    // frames is ten seconds of game time.
    bool Until(const std::function<bool()>& done, int frames = 600)
    {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Advance(1.0 / 60);
            engine->Step();
        }
    }
    static float CameraY() { return engine::Camera::Main()->GetTransform().Position().y; }
    // Null until a pre-level window exists. A window that was closed may still be found, so the
    // tests also ask IsOpen.
    static WindowStartLevelNew* PreLevel() { return engine::FindObjectOfType<WindowStartLevelNew>(); }

    gametest::TestPersistence* persistence = nullptr;
};

// A pin is open when it is passed or directly follows the last passed one, unless a gate in front
// of it still lacks photographs. With five levels passed pin 6 is open and 7 is locked.
TEST_F(MapSceneIntegrationTest, TheOpeningRuleOpensPassedPinsAndTheOneAfter)
{
    struct Case {
        int passedUpTo;
        int photographs;
        std::vector<int> open;
        std::vector<int> locked;
        int lastUnlocked;
    } cases[] = {
        {0, 0, {1}, {2, 3, 820}, 1},
        {5, 0, {1, 2, 3, 4, 5, 6}, {7, 9}, 6},
        // The gate on 58 asks for 3 photographs: 2 keep it closed though 57 is passed.
        {57, 2, {57}, {58}, 57},
        {57, 3, {57, 58}, {59}, 58},
        {820, 114, {1, 400, 820}, {}, 820},
    };
    for (const Case& c : cases) {
        // Clearing also discards the sized stats, so they are resized before Pass writes to them.
        // The map is loaded afresh for each case so that the pins take the new profile.
        ProfileManager::instance().ClearProfile();
        ProfileManager::instance().profile.levelStats.resize(Profile::levelStatsCount);
        Pass(1, c.passedUpTo);
        for (int id = 1; id <= c.photographs; ++id) {
            ProfileManager::instance().profile.animals.push_back(id);
        }
        MapController* map = LoadMap();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->levels.size(), 820u);
        for (int n : c.open) {
            EXPECT_FALSE(map->Level(n)->locked) << "passed to " << c.passedUpTo << ", pin " << n;
        }
        for (int n : c.locked) {
            EXPECT_TRUE(map->Level(n)->locked) << "passed to " << c.passedUpTo << ", pin " << n;
        }
        EXPECT_EQ(map->lastUnlockedLevel, c.lastUnlocked);
    }
}

// With levels 1 to 3 passed, pin 4 is the open one and those from 5 on are locked. In the table -1
// means no power-up picture and 0 no monster, whereas power-up 0 is a real one, shown on pin 8.
TEST_F(MapSceneIntegrationTest, PinLooksFollowTheirState)
{
    Pass(1, 3, 2);
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    struct Case {
        int pin;
        bool passed, available, lockedDisc, number, tapArea;
        int powerup, monster;
    } cases[] = {
        {2, true, false, false, true, true, -1, 0},   // passed: green disc, its stars
        {4, false, true, false, true, true, -1, 0},   // open: orange disc with its number
        {5, false, false, true, true, false, -1, 0},  // locked: grey disc with its number, no tap
        {8, false, false, false, false, true, 0, 0},  // a locked power-up pin still explains itself
        {14, false, false, false, false, false, -1, 4}, // a locked monster pin does not react
    };
    for (const Case& c : cases) {
        const MapLevel::Look& look = map->Level(c.pin)->CurrentLook();
        EXPECT_EQ(look.passedSprite, c.passed) << c.pin;
        EXPECT_EQ(look.availableSprite, c.available) << c.pin;
        EXPECT_EQ(look.lockedSprite, c.lockedDisc) << c.pin;
        EXPECT_EQ(look.number, c.number) << c.pin;
        EXPECT_EQ(look.tapArea, c.tapArea) << c.pin;
        EXPECT_EQ(look.powerupSprite, c.powerup) << c.pin;
        EXPECT_EQ(look.monsterSprite, c.monster) << c.pin;
    }
    const MapLevel::Look& passed = map->Level(2)->CurrentLook();
    // Stars fill from the first, so a two-star result leaves the third one empty.
    EXPECT_TRUE(passed.star[0] && passed.star[1] && !passed.star[2]);
    EXPECT_TRUE(map->Level(8)->showPowerupWindow);
}

// Taps go to pins in turn: an open one, one covered by a window, a locked plain one and a locked
// power-up one. TapLevel returns true even where no window follows, so each outcome is read from
// the windows themselves.
TEST_F(MapSceneIntegrationTest, TappingPinsOpensTheirWindowsAndNothingElse)
{
    Pass(1, 3);
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    // An open pin: its pre-level window.
    ASSERT_TRUE(gametest::MapDriver::TapLevel(*engine, 1));
    ASSERT_NE(PreLevel(), nullptr);
    EXPECT_TRUE(PreLevel()->IsOpen());
    EXPECT_EQ(PreLevel()->LevelNumber(), 1);
    // Nothing on the map reacts while a window is up.
    Frames(20);
    ASSERT_TRUE(gametest::MapDriver::TapLevel(*engine, 8));
    auto* powerup = engine::FindObjectOfType<WindowUnavailablePowerupInfo>();
    // Either no such window was made or it is not open; both mean that the tap did not get
    // through.
    EXPECT_TRUE(powerup == nullptr || !powerup->IsOpen());
    PreLevel()->CloseClicked();
    // The closing window needs time to go. While it is up the map ignores taps, and the next
    // checks would then prove nothing about the pins.
    Frames(40);
    // The locked power-up pin explains its power-up; a locked plain pin does nothing.
    ASSERT_TRUE(gametest::MapDriver::TapLevel(*engine, 6));
    Frames(2);
    // Pin 6 is locked and has no power-up to explain, so its tap opens no window.
    EXPECT_TRUE(PreLevel() == nullptr || !PreLevel()->IsOpen());
    ASSERT_TRUE(gametest::MapDriver::TapLevel(*engine, 8));
    powerup = engine::FindObjectOfType<WindowUnavailablePowerupInfo>();
    ASSERT_NE(powerup, nullptr);
    EXPECT_EQ(powerup->Id(), 0);
}

// LevelPressed is called directly, past the tap handling. Level 821 lies beyond the last pin and
// opens nothing; level 1 without lives brings up the out-of-lives window in place of the pre-level
// one.
TEST_F(MapSceneIntegrationTest, LevelPressedChecksLivesAndTheLastLevel)
{
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    map->LevelPressed(821);
    Frames(2);
    EXPECT_EQ(PreLevel(), nullptr);
    ProfileManager::instance().profile.lives = 0;
    map->LevelPressed(1);
    Frames(2);
    EXPECT_EQ(PreLevel(), nullptr);
    auto* out = engine::FindObjectOfType<WindowOutOfLivesMap>();
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->IsOpen());
}

// The press starts 1.5 units beside the pin and only the release is on it. A tap counts for the
// pin where the finger went down, so this slide must open nothing.
TEST_F(MapSceneIntegrationTest, APressThatSlidesOntoAPinDoesNotOpenIt)
{
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(gametest::MapDriver::ShowLevel(*engine, 1));
    engine::Vec3 pin = map->Level(1)->GetPosition();
    engine::Input::InjectPressWorld({pin.x + 1.5f, pin.y});
    Frames(1);
    engine::Input::InjectMoveWorld({pin.x, pin.y});
    Frames(2);
    engine::Input::InjectReleaseWorld({pin.x, pin.y});
    Frames(2);
    EXPECT_EQ(PreLevel(), nullptr);
}

// Screen y grows upwards, so a finger going from 300 to 88 moves down the screen and the camera
// rises.
TEST_F(MapSceneIntegrationTest, DragsFollowTheFingerAndAHeldPinStopsTheCamera)
{
    Pass(1, 40);
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    map->SetPositionOnLevel(20);
    Frames(2);
    float before = CameraY();
    // A drag down the screen on empty ground shows what lies above, one to one.
    engine::Input::InjectPress({40, 300});
    Frames(1);
    engine::Input::InjectMove({40, 288}); // past the drag threshold: from here it follows
    Frames(1);
    engine::Input::InjectMove({40, 188});
    Frames(1);
    engine::Input::InjectMove({40, 88});
    Frames(1);
    float pixelsPerUnit = 960.0f / 10.0f;
    // Of the 212 pixels moved, the first 12 go into passing the threshold. The remaining 200 at 96
    // pixels per unit are about 2.08 units, and the sign is negative because the camera ends
    // higher than before.
    EXPECT_NEAR(before - CameraY(), -200.0f / pixelsPerUnit, 0.05f);
    engine::Input::InjectRelease({40, 100});
    Frames(1);
    // A pin held under the finger: the map does not move under it.
    map->scrollViewScrollRect->StopMovement();
    ASSERT_TRUE(gametest::MapDriver::ShowLevel(*engine, 20));
    Frames(1);
    engine::Vec3 pin = map->Level(20)->GetPosition();
    float held = CameraY();
    engine::Input::InjectPressWorld({pin.x, pin.y});
    Frames(2);
    // 0.04 units are about 4 pixels, a small slip of the finger that must not turn the hold into a
    // drag.
    engine::Input::InjectMoveWorld({pin.x, pin.y - 0.04f});
    Frames(2);
    EXPECT_FLOAT_EQ(CameraY(), held);
    EXPECT_GT(map->Level(20)->per, 0.0f); // it grows while held
}

// One wheel step is sampled after 2 frames and again after 60 more. The camera has to be between
// start and goal at the first sample and at rest by the second.
TEST_F(MapSceneIntegrationTest, WheelStepsGlideAndTheMapReachesBothEnds)
{
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    float start = CameraY();
    engine::Input::InjectMove({270, 480});
    engine::Input::InjectWheel(1);
    Frames(2);
    float early = CameraY();
    Frames(60);
    float settled = CameraY();
    EXPECT_GT(early, start);
    EXPECT_LT(early, settled); // still on its way after a frame: a glide, not a jump
    EXPECT_TRUE(!map->scrollViewScrollRect->IsGliding());
    // The two ends.
    map->scrollViewScrollRect->SetVerticalNormalizedPositionDirty(1);
    Frames(1);
    EXPECT_NEAR(CameraY(), map->ScrollHigh(), 1e-3);
    map->scrollViewScrollRect->SetVerticalNormalizedPositionDirty(0);
    Frames(1);
    EXPECT_NEAR(CameraY(), map->ScrollLow(), 1e-3);
}

// Rotation changes the scale of the map and with it the length of the scroll. The normalized
// position is what survives, so a view at the top stays at the top, and one at the bottom stays
// there on the way back.
TEST_F(MapSceneIntegrationTest, ATurnWhileAtTheTopKeepsThePositionAndBothEndsStayInReach)
{
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    map->scrollViewScrollRect->SetVerticalNormalizedPositionDirty(1);
    Frames(2);
    engine->SetScreenSize(960, 540);
    // A few frames pass so that the new layout is in place before mode and camera are read.
    Frames(3);
    EXPECT_EQ(map->GuiMode(), GUI_MODE::LANDSCAPE_NARROW);
    EXPECT_NEAR(map->scrollViewScrollRect->VerticalNormalizedPosition(), 1.0f, 1e-3);
    EXPECT_NEAR(CameraY(), map->ScrollHigh(), 1e-2);
    // The content is the whole travel in this orientation: a fling reaches the bottom.
    map->scrollViewScrollRect->SetVerticalNormalizedPositionDirty(0);
    Frames(1);
    EXPECT_NEAR(CameraY(), map->ScrollLow(), 1e-2);
    EXPECT_GT(map->scrollViewScrollRect->ScrollRange(), 1000.0f);
    engine->SetScreenSize(540, 960);
    Frames(3);
    EXPECT_EQ(map->GuiMode(), GUI_MODE::PORTRAIT);
    EXPECT_NEAR(CameraY(), map->ScrollLow(), 1e-2);
}

// Only sections near the view are built, which is why pin 1 has a view and pin 500 has none at the
// start. Both are still in the level list and can be asked for their state.
TEST_F(MapSceneIntegrationTest, SectionsAreBuiltNearTheViewOneAFrameAndReleasedFarAway)
{
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    auto built = [map] {
        int n = 0;
        for (MapSection* s : map->sections) {
            n += s->IsBuilt() ? 1 : 0;
        }
        return n;
    };
    EXPECT_TRUE(map->sections.front()->IsBuilt());
    EXPECT_FALSE(map->sections.back()->IsBuilt());
    EXPECT_LE(built(), 3);
    EXPECT_TRUE(map->Level(1)->HasView());
    EXPECT_FALSE(map->Level(500)->HasView());
    map->SetPositionOnLevel(500);
    // Counted after the jump but before a frame has run, so the next step may add one section at
    // most, even though several may be needed around level 500.
    int before = built();
    Frames(1);
    EXPECT_LE(built(), before + 1);
    // Half a second of frames is enough to build the surroundings of level 500 and to release the
    // first section.
    Frames(30);
    EXPECT_FALSE(map->sections.front()->IsBuilt());
    EXPECT_TRUE(map->Level(500)->HasView());
    EXPECT_FALSE(map->Level(1)->HasView());
}

// A last played level outside the map, whether 0, negative or 9999, falls back to level 1 and does
// not scroll past an end.
TEST_F(MapSceneIntegrationTest, TheMapOpensAtTheLastPlayedLevelAndADamagedValueAtOne)
{
    struct Case {
        int lastPlayed;
        int shown;
    } cases[] = {{30, 30}, {0, 1}, {-4, 1}, {9999, 1}};
    for (const Case& c : cases) {
        ProfileManager::instance().profile.lastPlayedLevel = c.lastPlayed;
        MapController* map = LoadMap();
        ASSERT_NE(map, nullptr);
        // The normalized height of the pin is spread over the camera's travel: 0 gives ScrollLow,
        // 1 gives ScrollHigh and 0.25 a quarter of the way up. This also holds near the ends,
        // where a pin cannot be centred.
        float expected = map->ScrollLow() + (map->ScrollHigh() - map->ScrollLow()) *
                                                map->NormalizedOfWorldY(map->Level(c.shown)->GetPosition().y);
        EXPECT_NEAR(CameraY(), expected, 0.05f) << c.lastPlayed;
    }
}

TEST_F(MapSceneIntegrationTest, TheStartupBlockerFallsOnceTheCurtainIsStill)
{
    Fader::firstRun = false; // a later scene of the run: its curtain opens
    // The scene is loaded by hand because LoadMap would return only after the curtain has gone,
    // too late to see the blocker active.
    engine::SceneManager::LoadScene(MapScene::NAME);
    Frames(2);
    ASSERT_NE(MapController::instance, nullptr);
    EXPECT_TRUE(MapController::instance->startupRaycastBlockerActive);
    EXPECT_TRUE(MapController::instance->AnyWindowActive()); // the curtain moves
    ASSERT_TRUE(Until([] { return Fader::instance->FadedOut(); }));
    // The blocker is given one more frame after the curtain reports that it is done; only then
    // must the map be free for input.
    Frames(1);
    EXPECT_FALSE(MapController::instance->startupRaycastBlockerActive);
    EXPECT_FALSE(MapController::instance->AnyWindowActive());
}

} // namespace
