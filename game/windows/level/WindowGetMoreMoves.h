#pragma once
// WindowGetMoreMoves: five more moves for coins during play (a plain stand-in), opened from the
// moves counter: "Buy" or "Close".

#include "game/windows/level/LevelFlowWindow.h"

namespace engine {
class GameObject;
}

// Responsibility: sells five moves for coins during play.
class WindowGetMoreMoves : public LevelFlowWindow {
public:
    static constexpr int EXTRA_MOVES = 5;

    static WindowGetMoreMoves* Build(engine::GameObject* canvas);
    void BuyClicked();
    void CloseClicked();
    std::string TypeName() const override { return "WindowGetMoreMoves"; }
};
