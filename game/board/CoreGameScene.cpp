/*
 * Builds the level scene: it picks a level, creates the board object with its views, loads the
 * level into the board, then sets up the camera, the music and the fader. Build runs by name once
 * Register has handed it to the scene manager. Two function-level statics carry state between
 * calls: the level left by SetLevel, which Build reads without clearing, and a reference to the
 * board built last, which Board returns.
 */
#include "game/board/CoreGameScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/BoardEffectsView.h"
#include "game/board/BoardToolsView.h"
#include "game/board/BoardView.h"
#include "game/board/MonsterView.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/SoundManager.h"

namespace {

std::optional<LevelDefinition>& Pending()
{
    static std::optional<LevelDefinition> level;
    return level;
}

engine::Ref<BoardBehaviour>& BuiltBoard()
{
    static engine::Ref<BoardBehaviour> board;
    return board;
}

} // namespace

LevelDefinition CoreGameScene::OpenBoard(int dim)
{
    LevelDefinition level(dim);
    level.availableChips = {1, 2, 3, 4, 5};
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            level.isTile(r, c) = true;
            level.chipId(r, c) = -1;
            // Only row 0 gets creators, so on an 8 x 8 board 8 of the 64 cells make new pieces.
            level.chipCreator(r, c) = r == 0;
        }
    }
    return level;
}

const std::optional<LevelDefinition>& CoreGameScene::PendingLevel() { return Pending(); }

// The behaviour is added first because each view is given the address of the board it holds.
BoardBehaviour* CoreGameScene::BuildBoard(IGameController* host)
{
    engine::GameObject* boardObject = engine::GameObject::Create("Board");
    auto* behaviour = boardObject->AddComponent<BoardBehaviour>(host);
    auto* view = boardObject->AddComponent<BoardView>();
    view->SetBoard(&behaviour->Board());
    boardObject->AddComponent<BoardEffectsView>()->SetBoard(&behaviour->Board());
    boardObject->AddComponent<BoardToolsView>()->SetBoard(&behaviour->Board());
    boardObject->AddComponent<MonsterView>()->SetBoard(&behaviour->Board());
    BuiltBoard() = behaviour;
    return behaviour;
}

void CoreGameScene::Register() { engine::SceneManager::Register(NAME, Build); }

// The level stays pending for later builds too, until another call replaces it or clears it with
// an empty optional.
void CoreGameScene::SetLevel(std::optional<LevelDefinition> level) { Pending() = std::move(level); }

BoardBehaviour* CoreGameScene::Board() { return BuiltBoard().Get(); }

void CoreGameScene::Build(engine::Scene& /*scene*/)
{
    // An existing sound manager is kept, so building the scene again does not create a second one.
    if (SoundManager::instance == nullptr) {
        engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }

    // The active level of the cross-scene object; a level set here (tests, tools) when there is none.
    std::optional<LevelDefinition> level;
    if (PersistenceObject* persistence = PersistenceObject::instance) {
        level = persistence->level;
    }
    if (!level) {
        level = PendingLevel();
    }
    if (!level) {
        level = LevelManager::LoadLevel("level1");
    }
    if (!level) {
        engine::log::Warning("CoreGame: no level to play; an open board stands in");
        level = OpenBoard(8);
    }

    BoardBehaviour* behaviour = BuildBoard(nullptr);
    BoardController& board = behaviour->Board();
    board.SetDim(level->boardDim);
    board.CreateBoard();
    // The fallback repeats all three steps, since the grid was sized for the level that failed to
    // load and the open board may need another size.
    if (!board.LoadBoard(*level)) {
        LevelDefinition open = OpenBoard(8);
        board.SetDim(open.boardDim);
        board.CreateBoard();
        board.LoadBoard(open);
    }

    // The camera frames the used area of the grid with half a cell to spare, in either orientation.
    auto [rows, cols] = board.NormalizedDims();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // The camera moves half a cell per unit of shift: shifts of 1 column and 2 rows put it at x
    // -0.5, y 1.
    cameraObject->GetTransform().SetLocalPosition(
        {static_cast<float>(board.ShiftCols()) / -2.0f, static_cast<float>(board.ShiftRows()) / 2.0f, -100.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::Vec2 screen = engine::Camera::ScreenSize();
    float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    float halfHeight = static_cast<float>(rows) / 2.0f + 0.6f;
    float halfWidth = static_cast<float>(cols) / 2.0f + 0.6f;
    // The size is half the visible height, so the half width is divided by the aspect before the
    // two are compared. For 8 x 8 cells both halves are 4.6: an aspect of 0.5 gives 9.2, an aspect
    // of 2 gives 4.6. The floor of 0.01 avoids a division by zero.
    camera->orthographicSize = std::max(halfHeight, halfWidth / std::max(aspect, 0.01f));

    if (SoundManager* sound = SoundManager::instance) {
        sound->PlayMusic(sound->level1);
    }
    Fader::AddToScene();
}
