#pragma once
// WindowOutOfMoves: the out-of-moves window (a plain stand-in): the objective rows of what is still missing, "Play on" for
// five more moves, "Give up" to lose the level.

#include <array>

#include "game/level/ILevelView.h"
#include "game/windows/level/LevelFlowWindow.h"

class ObjectiveLosePanel;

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
    // The objective rows: 0..2 the group of three, 3..4 the group of two, 5 the single one.
    std::array<ObjectiveLosePanel*, 6> objective{};
    std::array<engine::GameObject*, 3> objectiveGroups{};
};
