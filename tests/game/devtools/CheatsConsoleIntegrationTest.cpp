// The cheats console in the level scene on the editor platform, headless: the button stays shown,
// the lock follows the board and the level, Win, Lose and Autoplay end level 1.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/board/BoardBehaviour.h"
#include "game/devtools/CheatsConsole.h"
#include "game/devtools/ProfileViewer.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/level/LevelScene.h"
#include "game/windows/level/WindowOutOfMoves.h"
#include "game/support/ButtonClicker.h"
#include "game/support/LevelSceneFixture.h"

namespace {

class CheatsConsoleIntegrationTest : public gametest::LevelSceneFixture {
protected:
    void SetUp() override
    {
        LevelSceneFixture::SetUp();
        // The current settings are read, changed in one field and put back, so everything but the
        // platform stays as the base fixture left it. This must happen before Load, since the
        // level scene is built for the platform then in force.
        engine::ApplicationSettings settings = engine::Application::Settings();
        settings.platform = engine::PlatformKind::EDITOR;
        engine::Application::Configure(settings);
    }

    void Load(int number)
    {
        std::optional<LevelDefinition> level = LevelManager::LoadLevel("level" + std::to_string(number));
        ASSERT_TRUE(level);
        LoadLevelScene(*level, 3);
    }

    CheatsConsole* Console() { return controller->cheatsConsole->GetComponent<CheatsConsole>(); }
    // Both parts are needed: a started level whose board still moves would keep the console
    // locked, so the tests wait for this before they open it.
    bool Started() { return controller->IsLevelStarted() && !controller->board->Board().Busy(); }

};

} // namespace

// Any one of three causes locks: a busy board, a finished level or a level not yet started. Only
// the first row is free of them all, and the last row combines two.
TEST(CheatsConsoleTest, LockTable)
{
    struct Case {
        bool busy, finished, started, locked;
    };
    const Case cases[] = {
        {false, false, true, false}, {true, false, true, true}, {false, true, true, true},
        {false, false, false, true}, {true, true, true, true},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(CheatsConsole::ShouldLock(k.busy, k.finished, k.started), k.locked) << k.busy << k.finished << k.started;
    }
}

TEST_F(CheatsConsoleIntegrationTest, TheButtonStaysShownAndOpensTheConsole)
{
    Load(1);
    ASSERT_NE(controller->cheatsButton, nullptr);
    // The limit is in frames: if the level has not started and settled within 1200, the test fails
    // instead of waiting on.
    ASSERT_TRUE(RunUntil([&] { return Started(); }, 1200));
    EXPECT_TRUE(controller->cheatsButton->ActiveSelf()) << "the level's start does not hide it with the tools on";
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/SafeAreaUIContainer/CheatsButton"));
    EXPECT_TRUE(controller->cheatsConsole->ActiveSelf());
    EXPECT_FALSE(controller->cheatsButton->ActiveSelf());
    // One frame runs after the console opens, so that its lock is read after an update on the
    // resting board.
    engine->Step();
    EXPECT_FALSE(Console()->locked);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/SafeAreaUIContainer/CheatsConsole/CloseButton"));
    EXPECT_FALSE(controller->cheatsConsole->ActiveSelf());
    EXPECT_TRUE(controller->cheatsButton->ActiveSelf());
}

TEST_F(CheatsConsoleIntegrationTest, WinLocksForTheRestOfTheLevel)
{
    Load(1);
    ASSERT_TRUE(RunUntil([&] { return Started(); }, 1200));
    controller->CheatsClicked();
    engine->Step();
    // Checked before Win is pressed, so the lock seen afterwards must come from the win and not
    // from an earlier state.
    ASSERT_FALSE(Console()->locked);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/SafeAreaUIContainer/CheatsConsole/WinButton"));
    ASSERT_TRUE(RunUntil([&] { return controller->IsLevelFinished(); }, 600));
    // Through the finisher and after it, nothing unlocks again in this level.
    for (int i = 0; i < 600; ++i) {
        // The level already counts as finished here, yet the board may still move and settle while
        // the finisher plays. Each of the 600 frames is checked, both the flag and every button,
        // because a brief unlock would let a cheat act on a level that is over.
        engine->Step();
        ASSERT_TRUE(Console()->locked) << "frame " << i;
        for (engine::Button* b : Console()->buttons) {
            ASSERT_FALSE(b->interactable);
        }
    }
}

TEST_F(CheatsConsoleIntegrationTest, LoseEndsTheMovesAndABusyBoardLocks)
{
    Load(1);
    ASSERT_TRUE(RunUntil([&] { return Started(); }, 1200));
    controller->CheatsClicked();
    engine->Step();
    // A swap that lines up three: the board is busy, the console locks, and unlocks when it settles.
    auto moves = controller->board->Board().ListMoves(false);
    ASSERT_FALSE(moves.empty());
    // The swap is taken from the board's own list of possible moves, so it makes a match whatever
    // pieces the level was given.
    controller->board->Board().ForceSwap(moves[0].r1, moves[0].c1, moves[0].r2, moves[0].c2);
    // The lock has to follow within 30 frames, while the release may take up to 1200, because
    // matches can cascade before the board rests. Lose is pressed only after that.
    ASSERT_TRUE(RunUntil([&] { return Console()->locked; }, 30));
    ASSERT_TRUE(RunUntil([&] { return !Console()->locked; }, 1200));
    Console()->LoseClicked();
    // No moves left: the out-of-moves window offers more.
    ASSERT_TRUE(RunUntil([&] { return controller->outOfMovesWindow->GetGameObject()->ActiveSelf(); }, 600));
    // No moves left with objectives still open is what makes this a loss and not a finished level.
    EXPECT_EQ(controller->Rules().moves, 0);
    EXPECT_FALSE(controller->Rules().IsAllObjectivesAchieved());
}

TEST_F(CheatsConsoleIntegrationTest, AutoplayPlaysLevelOneToTheWin)
{
    Load(1);
    ASSERT_TRUE(RunUntil([&] { return Started(); }, 1200));
    controller->CheatsClicked();
    engine->Step();
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/SafeAreaUIContainer/CheatsConsole/AutoplayButton"));
    // The console plays many moves by itself, each with its own settling, hence the far higher
    // limit of 6000 frames.
    ASSERT_TRUE(RunUntil([&] { return controller->IsLevelFinished(); }, 6000));
    EXPECT_TRUE(controller->Rules().IsAllObjectivesAchieved()) << "won, not out of moves";
}

TEST_F(CheatsConsoleIntegrationTest, ProfileViewerOpensAndGoesBack)
{
    // The viewer's scene must be registered before its button is pressed, or there is no scene of
    // that name to load.
    ProfileViewer::Register();
    Load(1);
    ASSERT_TRUE(RunUntil([&] { return Started(); }, 1200));
    controller->CheatsClicked();
    engine->Step();
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/SafeAreaUIContainer/CheatsConsole/ProfileViewerButton"));
    ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::ActiveSceneName() == ProfileViewer::SCENE; }, 600));
    // The scene's name can be active before its objects have run, so a few frames pass before the
    // instance is asked for.
    engine->RunFrames(3);
    ASSERT_NE(ProfileViewer::instance, nullptr);
    // An empty scene stands in under the name Map, so leaving the viewer does not need the real
    // map. The check asks only that the viewer is no longer the active scene.
    engine::SceneManager::Register("Map", [](engine::Scene&) {});
    ProfileViewer::instance->BackClicked();
    EXPECT_TRUE(RunUntil([&] { return engine::SceneManager::ActiveSceneName() != ProfileViewer::SCENE; }, 600));
}
