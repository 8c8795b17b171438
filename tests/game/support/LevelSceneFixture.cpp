/*
 * Loads the real level scene on a chosen level and plays it through injected pointer input.
 * LoadLevelScene must run first, since it sets the controller through which Board, Cell and Swap
 * reach the board.
 */
#include "game/support/LevelSceneFixture.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/BoardController.h"
#include "game/board/CoreGameScene.h"
#include "game/board/Tile.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/level/LevelScene.h"

namespace gametest {

void LevelSceneFixture::LoadLevelScene(const LevelDefinition& level, uint64_t seed, bool lockTutorials)
{
    engine::Random::Seed(seed);
    if (lockTutorials) {
        ProfileManager::instance().profile.lockTutorialForLevels = {1, 1000};
    }
    // The level is set before the scene loads and cleared after three frames, so it doesn't carry
    // over into a later load.
    CoreGameScene::SetLevel(level);
    LevelScene::Register();
    engine::SceneManager::LoadScene(LevelScene::NAME);
    engine->RunFrames(3);
    CoreGameScene::SetLevel(std::nullopt);
    controller = LevelScene::Controller();
    ASSERT_NE(controller, nullptr);
}

BoardController& LevelSceneFixture::Board() { return controller->board->Board(); }

engine::Vec2 LevelSceneFixture::Cell(int r, int c)
{
    BoardVector w = Board().GetTile(r, c)->GetWorldPosition();
    return {w.x, w.y};
}

void LevelSceneFixture::Swap(int r1, int c1, int r2, int c2)
{
    engine::Input::InjectPressWorld(Cell(r1, c1));
    // A step after the press lets the engine handle it before the pointer moves. The drag then
    // gets two frames before the release on the target cell.
    engine->Step();
    engine::Input::InjectMoveWorld(Cell(r2, c2));
    engine->RunFrames(2);
    engine::Input::InjectReleaseWorld(Cell(r2, c2));
    engine->Step();
}

bool LevelSceneFixture::RunUntil(const std::function<bool()>& done, int frames)
{
    for (int i = 0; i < frames && !done(); ++i) {
        engine->Step();
    }
    // Asking again covers a condition met in the last frame, so done may be called once more after
    // it has held.
    return done();
}

} // namespace gametest
