#pragma once
// The board in a scene: runs the board's frame once per engine frame, before the HUD and the level.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "game/board/BoardController.h"

// Responsibility: drives the board's rules from the engine's frame, with the board's placement and
// the pointer's state.
class BoardBehaviour : public engine::Component {
public:
    // After the sound manager, before the HUD and the level controller (order 0), so that what
    // they read of Busy is this frame's state.
    static constexpr int EXECUTION_ORDER = -100;

    explicit BoardBehaviour(IGameController* host = nullptr);
    ~BoardBehaviour() override;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }
    std::string TypeName() const override { return "BoardBehaviour"; }

    BoardController& Board() { return *board; }
    const BoardController& Board() const { return *board; }

    // Whether the primary pointer is held; the engine's pointer unless a test or bot replaces it.
    std::function<bool()> pointerHeld;
    // Whether the primary pointer was released this frame (hand power-ups act on it); likewise.
    std::function<bool()> pointerReleased;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<BoardController> board;
};
