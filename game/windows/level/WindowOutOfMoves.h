#pragma once
// WindowOutOfMoves: the out-of-moves window (a plain stand-in): what is still missing, "Play on" for
// five more moves, "Give up" to lose the level.

#include "game/level/ILevelView.h"
#include "game/windows/level/LevelFlowWindow.h"

namespace engine {
class GameObject;
}

// Responsibility: offers more moves when they ran out, or records the loss.
class WindowOutOfMoves : public LevelFlowWindow {
public:
    static constexpr int EXTRA_MOVES = 5;

    static WindowOutOfMoves* Build(engine::GameObject* canvas);

    // Fills the rows of the objectives still missing from the running level.
    void Prepare();
    void SetLogLevelFailedParams(int levelNumber, int points, int time, int stars, int objective1Left,
                                 int objective2Left, int objective3Left, int powerupUsesCount, int add5MovesCount,
                                 int movesSpent, bool coinNotCollected);
    void PlayOnClicked();
    void GiveUpClicked();
    std::string TypeName() const override { return "WindowOutOfMoves"; }

    LevelFailedValues failed;
};
