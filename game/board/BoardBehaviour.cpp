/*
 * Hands the board controller its placement and pointer state and then steps it, so that the step
 * works with values of the same frame.
 */
#include "game/board/BoardBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

BoardBehaviour::BoardBehaviour(IGameController* host) : board(std::make_unique<BoardController>(host)) {}

BoardBehaviour::~BoardBehaviour() = default;

void BoardBehaviour::Awake() { board->SetBoardObject(GetGameObject()); }

void BoardBehaviour::OnDestroy() { board->SetBoardObject(nullptr); }

void BoardBehaviour::Update()
{
    const engine::Transform& t = GetTransform();
    engine::Vec3 origin = t.Position();
    engine::Vec3 scale = t.LossyScale();
    // Only the x scale is passed on, since the board takes one uniform scale; a stretched y has no
    // effect.
    board->SetPlacement({origin.x, origin.y, origin.z}, scale.x);
    board->SetPointerHeld(pointerHeld ? pointerHeld() : engine::Input::GetPointer());
    board->SetPointerReleased(pointerReleased ? pointerReleased() : engine::Input::GetPointerUp());
    board->Update(engine::Time::DeltaTime(), engine::Time::GameTimeAsDouble());
}
