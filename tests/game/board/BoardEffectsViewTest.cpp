/*
 * Runs powerup combinations in the real level scene, rendered offscreen, and checks that their
 * views appear while the board is busy and vanish afterwards. The level is handed over before the
 * scene loads, the board is driven by forced swaps, and the engine is stepped frame by frame
 * between the checks.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/image/Png.h"
#include "engine/render/Presentation.h"
#include "engine/render/ScreenshotSystem.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/BoardEffectsView.h"
#include "game/board/CoreGameScene.h"
#include "game/support/BoardFixture.h"

namespace {

// A combination in the level scene: the sweeps, blasts and bolts get views that travel with them,
// the bursts show, and every view is gone once the board is at rest again.
TEST(BoardEffectsViewTest, CombinationsAreShownWhileTheyRunAndLeaveNothingBehind)
{
    engine::EngineOptions options;
    options.offscreen = true;
    options.width = 270;
    options.height = 480;
    engine::Engine engine(options);
    engine::PresentationOptions presentation;
    presentation.buildArt = false;
    engine::Presentation::Install(engine, presentation);
    engine::Random::Seed(8);
    CoreGameScene::SetLevel(MakeLevel({"?:c ?:c ?:c ?:c ?:c ?:c ?:c", "? ? ? ? ? ? ?", "? ? ?:i1 ? ? ? ?", "? 104 203 ? ? ? ?",
                                        "? ? ? ? 303 304 ?", "? ? 401 3 ? ? ?", "? ? ? ? ? ? ?"},
        {1, 2, 3, 4, 5}));
    CoreGameScene::Register();
    engine::SceneManager::LoadScene(CoreGameScene::NAME);
    engine.RunFrames(90);
    // The level is held outside the scene, so it is cleared once the scene has loaded, to keep it
    // from leaking into later tests.
    CoreGameScene::SetLevel(std::nullopt);
    BoardBehaviour* behaviour = CoreGameScene::Board();
    ASSERT_NE(behaviour, nullptr);
    BoardController& board = behaviour->Board();
    auto* view = behaviour->GetGameObject()->GetComponent<BoardEffectsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(board.Busy());

    board.ForceSwap(3, 1, 3, 2);
    // Ten frames go to the swap itself; the rest let the sweeps start without giving them time to
    // finish.
    engine.RunFrames(16);
    EXPECT_EQ(view->DestroyerViewCount(), 4u) << "the four sweeps of a liner pair";
    // The frame limit ends the wait even if the board never comes to rest.
    for (int f = 0; f < 600 && board.Busy(); ++f) {
        engine.Step();
    }
    // The cascades may have moved the bombs: make two there again.
    board.MakePowerupOnChip(4, 4, 3);
    board.MakePowerupOnChip(4, 5, 3);
    board.ForceSwap(4, 4, 4, 5);
    engine.RunFrames(40);
    EXPECT_GT(view->DestroyerViewCount(), 0u);
    engine::art::SurfacePtr shot = engine::ScreenshotSystem::Capture(engine.Renderer());
    // Fatal, because the next line reads through the pointer.
    ASSERT_TRUE(shot);
    EXPECT_TRUE(engine::image::Png::Save(shot.get(), "CoreGameSpecialsScreenshot.png"));
    EXPECT_FALSE(view->Effects()->Effects().empty()) << "bursts of the destroyed pieces";

    for (int f = 0; f < 1200 && board.Busy(); ++f) {
        engine.Step();
    }
    ASSERT_FALSE(board.Busy());
    // Bursts outlive the board's activity. At 60 frames a second this is a little more than the
    // two seconds a piece burst lasts.
    engine.RunFrames(130);
    EXPECT_EQ(view->DestroyerViewCount(), 0u);
    EXPECT_TRUE(view->Effects()->Effects().empty());
}

} // namespace
