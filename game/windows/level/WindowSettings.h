#pragma once
// WindowSettings: the level's menu (a plain stand-in): "Resume" goes back to the board, "Quit" leaves
// the level (a life is lost once a move was made; a won level is recorded first).

#include "game/windows/level/LevelFlowWindow.h"

namespace engine {
class GameObject;
}

// Responsibility: pauses the level and lets the player leave it.
class WindowSettings : public LevelFlowWindow {
public:
    static WindowSettings* Build(engine::GameObject* canvas);
    void ResumeClicked();
    void QuitClicked();
    std::string TypeName() const override { return "WindowSettings"; }
};
