#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Presentation.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/BoardView.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/Fader.h"
#include "game/support/BoardFixture.h"

namespace {

// A level scene after the first has its curtain closed for a few frames, swallowing every tap.
void RunUntilCurtainIsOpen(engine::Engine& engine)
{
    engine.RunFrames(5);
    for (int i = 0; i < 120 && Fader::instance != nullptr && !Fader::instance->FadedOut(); ++i) {
        engine.Step();
    }
}

engine::Vec2 Cell(const BoardController& board, int r, int c)
{
    BoardVector w = board.GetTile(r, c)->GetWorldPosition();
    return {w.x, w.y};
}

// The mouse through the engine's input: a drag onto a neighbour swaps; a tap, a release and a tap on
// the neighbour swaps too, with the marker shown in between.
TEST(BoardInputIntegrationTest, MouseDragAndTapTapSwapPiecesInTheScene)
{
    engine::Engine engine;
    engine::PresentationOptions presentation;
    presentation.buildArt = false;
    engine::Presentation::Install(engine, presentation);
    engine::Random::Seed(4);
    CoreGameScene::SetLevel(MakeLevel({"1 2 3 4", "2 3 4 4", "3 4 1 2", "4 1 2 3"}));
    CoreGameScene::Register();
    engine::SceneManager::LoadScene(CoreGameScene::NAME);
    RunUntilCurtainIsOpen(engine);
    CoreGameScene::SetLevel(std::nullopt);
    BoardController& board = CoreGameScene::Board()->Board();
    ASSERT_FALSE(board.Busy());

    engine::Input::InjectPressWorld(Cell(board, 0, 0));
    engine.Step();
    engine::Input::InjectMoveWorld(Cell(board, 0, 1));
    engine.Step();
    engine.Step();
    EXPECT_EQ(Pieces(board)[0], "2 1 3 4");
    engine::Input::InjectReleaseWorld(Cell(board, 0, 1));
    engine.RunFrames(30);
    EXPECT_EQ(Pieces(board)[0], "1 2 3 4") << "no line: swapped back";

    engine::Input::InjectPressWorld(Cell(board, 3, 3));
    engine.Step();
    engine::Input::InjectReleaseWorld(Cell(board, 3, 3));
    engine.RunFrames(2);
    EXPECT_TRUE(board.SelectorActive());
    engine::GameObject* boardObject = CoreGameScene::Board()->GetGameObject();
    EXPECT_TRUE(boardObject->GetComponent<BoardView>()->Selector()->ActiveSelf());
    engine::Input::InjectPressWorld(Cell(board, 2, 3));
    engine.RunFrames(2);
    EXPECT_EQ(Pieces(board)[2], "3 4 1 3");
    EXPECT_EQ(Pieces(board)[3], "4 1 2 2");
    engine::Input::InjectReleaseWorld(Cell(board, 2, 3));
    engine.RunFrames(30);
    EXPECT_EQ(Pieces(board)[3], "4 1 2 3") << "no line: swapped back";
}

// Quick taps and a quick drag (press, move and release within one frame, as a fast touch or a
// synthetic click gives) select and swap like slow ones: each press is seen held for a frame.
TEST(BoardInputIntegrationTest, QuickTapsAndAQuickDragSwapPieces)
{
    engine::Engine engine;
    engine::PresentationOptions presentation;
    presentation.buildArt = false;
    engine::Presentation::Install(engine, presentation);
    engine::Random::Seed(4);
    CoreGameScene::SetLevel(MakeLevel({"1 2 3 4", "2 3 4 4", "3 4 1 2", "4 1 2 3"}));
    CoreGameScene::Register();
    engine::SceneManager::LoadScene(CoreGameScene::NAME);
    RunUntilCurtainIsOpen(engine);
    CoreGameScene::SetLevel(std::nullopt);
    BoardController& board = CoreGameScene::Board()->Board();
    ASSERT_FALSE(board.Busy());

    engine::Input::InjectPressWorld(Cell(board, 3, 3));
    engine::Input::InjectReleaseWorld(Cell(board, 3, 3));
    engine.RunFrames(3);
    EXPECT_TRUE(board.SelectorActive()) << "the tap selected the piece";
    engine::Input::InjectPressWorld(Cell(board, 2, 3));
    engine::Input::InjectReleaseWorld(Cell(board, 2, 3));
    engine.RunFrames(2);
    EXPECT_EQ(Pieces(board)[2], "3 4 1 3");
    EXPECT_EQ(Pieces(board)[3], "4 1 2 2");
    engine.RunFrames(30);
    ASSERT_EQ(Pieces(board)[3], "4 1 2 3") << "no line: swapped back";

    engine::Input::InjectPressWorld(Cell(board, 0, 0));
    engine::Input::InjectMoveWorld(Cell(board, 0, 1));
    engine::Input::InjectReleaseWorld(Cell(board, 0, 1));
    engine.RunFrames(3);
    EXPECT_EQ(Pieces(board)[0], "2 1 3 4");
}

} // namespace
