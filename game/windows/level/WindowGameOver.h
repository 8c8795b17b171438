#pragma once
// WindowGameOver: the game-over window after ten reshuffles in a row (a plain stand-in); it records
// the loss itself, and OK leads out of the level.

#include "game/windows/level/LevelFlowWindow.h"

namespace engine {
class GameObject;
}

// Responsibility: ends a level the board could not go on with.
class WindowGameOver : public LevelFlowWindow {
public:
    static WindowGameOver* Build(engine::GameObject* canvas);
    void OkClicked();
    std::string TypeName() const override { return "WindowGameOver"; }

protected:
    void OnEnable() override;
};
