// Level 1's tutorial end to end, headless: the level scene with its overlay, swaps pressed and dragged
// through the engine's input, only the tip's cells answering, and a tap closing the last tip.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/board/BoardController.h"
#include "game/board/Tile.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/level/LevelScene.h"
#include "game/support/LevelSceneFixture.h"

namespace {

// Each test starts with level 1 loaded as a scene. T() and UntilTipShown() go through controller,
// so it has to point at the scene now running.
class TutorialIntegrationTest : public gametest::LevelSceneFixture {
protected:
    void SetUp() override
    {
        LevelSceneFixture::SetUp();
        std::optional<LevelDefinition> one = LevelManager::LoadLevel("level1");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // controller.
        ASSERT_TRUE(one.has_value());
        LoadLevelScene(*one, 11, false);
    }
    // Looked up through controller on each call, so it follows when a test loads another scene and
    // replaces controller.
    Tutorial& T() { return controller->Rules().tutorialScript; }
    bool UntilTipShown(int id)
    {
        return RunUntil([&] {
            // The test for actTip >= 0 must come first: a negative index cast to size_t would read
            // far outside tips. Waiting for an alpha of exactly 1 means the fade-in is over, so
            // input sent afterwards meets a fully shown tip.
            return T().actTip >= 0 && T().tips[static_cast<size_t>(T().actTip)].id == id && T().Overlay().Alpha() == 1.0f;
        }, 900);
    }
};

TEST_F(TutorialIntegrationTest, LevelOnePlaysItsThreeTipsThroughTheInput)
{
    LevelRules& rules = controller->Rules();
    ASSERT_TRUE(UntilTipShown(1));
    EXPECT_FALSE(T().Overlay().Pieces().empty());
    // Kept to tell a refused swap from a made one: the count must be the same after the first swap
    // and one lower after the second.
    const int moves = rules.moves;
    Swap(5, 1, 6, 1);
    engine->RunFrames(30);
    EXPECT_EQ(rules.moves, moves) << "a cell outside the tip does not answer";
    EXPECT_TRUE(T().tips[0].active);

    Swap(4, 2, 5, 2);
    // active drops as soon as the match is made, while the overlay still has to fade out. The wait
    // for tip 2 below covers that fade, the settling board and the next fade-in.
    ASSERT_TRUE(RunUntil([&] { return !T().tips[0].active; }, 60));
    EXPECT_EQ(rules.moves, moves - 1);
    ASSERT_TRUE(UntilTipShown(2));
    EXPECT_FALSE(Board().Busy());
    Swap(2, 3, 2, 4);
    ASSERT_TRUE(RunUntil([&] { return !T().tips[1].active; }, 60));

    ASSERT_TRUE(UntilTipShown(3));
    ASSERT_FALSE(T().Overlay().Pieces().empty());
    EXPECT_EQ(T().Overlay().Pieces()[0].kind, OverlayGeometry::Kind::CIRCLE) << "the first objective slot is circled";
    EXPECT_EQ(T().Overlay().Bubble(), "down");
    // Press and release get a frame each, so the engine sees two separate events; the tip closes
    // on the release.
    engine::Input::InjectPressWorld({0.0f, 0.0f});
    engine->Step();
    engine::Input::InjectReleaseWorld({0.0f, 0.0f});
    engine->Step();
    ASSERT_TRUE(RunUntil([&] { return T().AllTipsDone(); }, 120));
    EXPECT_EQ(T().executedTips, (std::vector<int>{1, 2, 3}));
}


// The hammer's tutorial: the tip circles the hammer's button, which is pressed by its name; the next
// tip waits for the hammer to strike a cell.
TEST_F(TutorialIntegrationTest, TheHammerTipIsPlayedByPressingItsButtonByName)
{
    gametest::TestPersistence* persistence = MakePersistence();
    // Level 1's board is served under number 8, so level 8's script runs on a board already known.
    // All of this has to be in place before LoadScene, which builds the level from it.
    persistence->level = LevelManager::LoadLevel("level1");
    persistence->levelNumber = 8;
    ProfileManager::instance().profile.levelStats[7].passed = true;
    engine::SceneManager::LoadScene(LevelScene::NAME);
    engine->RunFrames(3);
    // SetUp's controller belongs to the scene just replaced, so it is fetched again before T() is
    // used.
    controller = LevelScene::Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(UntilTipShown(1));
    ASSERT_FALSE(T().Overlay().Pieces().empty());
    EXPECT_EQ(T().Overlay().Pieces()[0].kind, OverlayGeometry::Kind::CIRCLE);
    EXPECT_GE(ProfileManager::instance().profile.powerups[0], 1) << "the tutorial tops the hammer up";

    // Finds an object by its path and taps at its world position, so the press takes the same way
    // through the input as a player's. An ASSERT that fails in here leaves only the lambda, not
    // the test.
    auto pressObject = [this](const char* path) {
        engine::GameObject* o = engine::GameObject::Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path;
        const engine::Vec3 at = o->GetTransform().Position();
        engine::Input::InjectPressWorld({at.x, at.y});
        engine->Step();
        engine::Input::InjectReleaseWorld({at.x, at.y});
        engine->Step();
    };
    // The wrong button goes first and gets ten frames to show an effect; only then is the circled
    // one pressed.
    pressObject("PowerupPanelPortrait/PowerupHolder2/PowerupButton");
    engine->RunFrames(10);
    EXPECT_TRUE(T().tips[0].active) << "another power-up's button does not answer the tip";
    pressObject("PowerupPanelPortrait/PowerupHolder1/PowerupButton");
    ASSERT_TRUE(RunUntil([&] { return !T().tips[0].active; }, 60));
    ASSERT_TRUE(UntilTipShown(2));
    // Read once the second tip is shown, so the top-up is already in the count and the strike must
    // cost exactly one.
    const int hammers = ProfileManager::instance().profile.powerups[0];
    engine::Input::InjectPressWorld(Cell(4, 4));
    engine->Step();
    engine::Input::InjectReleaseWorld(Cell(4, 4));
    engine->Step();
    // (A coin tip may still wait for a coin on the board.)
    ASSERT_TRUE(RunUntil([&] { return !T().tips[1].active && T().actTip < 0; }, 300));
    EXPECT_EQ(T().executedTips, (std::vector<int>{1, 2}));
    EXPECT_EQ(ProfileManager::instance().profile.powerups[0], hammers - 1);
}

} // namespace
