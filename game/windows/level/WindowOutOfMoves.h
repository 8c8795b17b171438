#pragma once
// WindowOutOfMoves: moves are used up with objectives still open: five more moves for coins (free
// the first times on a few levels) or give in. Opening records a life as owed, so quitting the
// application here still costs it; moves granted give it back, declining takes it.

#include <array>

#include "engine/core/Ref.h"
#include "game/foundation/Closeable.h"
#include "game/level/ILevelView.h"
#include "game/windows/WindowBase.h"
#include "game/windows/level/LivesLedger.h"
#include "game/windows/level/LossAversion.h"

namespace engine {
class GameObject;
}

class ObjectiveLosePanel;

// Responsibility: sells five more moves when they ran out, or records the loss.
class WindowOutOfMoves : public WindowBase, public Closeable {
public:
    static constexpr int EXTRA_MOVES = 5;

    static WindowOutOfMoves* Build(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> levelFailedWindow; // none yet: declining leaves the level
    engine::Ref<engine::GameObject> shopWindow;
    engine::Ref<engine::GameObject> movesPriceText;
    engine::Ref<engine::GameObject> free5MovesGO;
    std::array<ObjectiveLosePanel*, 6> objective{};
    engine::Ref<engine::GameObject> objectivesPanel;
    LossAversion lossAversion;
    engine::Ref<engine::GameObject> editorButton;

    // Runs also while the window closes, once per opening.
    void GetMovesClicked();
    void ContinueClicked();
    void EditorClicked();
    void SetLogLevelFailedParams(int levelNumber, int points, int time, int stars, int objective1Left,
                                 int objective2Left, int objective3Left, int powerupUsesCount, int add5MovesCount,
                                 int movesSpent, bool coinNotCollected);
    void Close() override { WindowBase::Close(); }

    bool Free5Moves() const { return free5Moves; }
    bool InfinityLives() const { return ledger.infinityLives; }
    std::string TypeName() const override { return "WindowOutOfMoves"; }

    LevelFailedValues failed;

protected:
    void Awake() override;
    void OnOpening() override;
    void WindowUpdate() override { lossAversion.Update(); }

private:
    void Prepare();

    int priceForMoves = 90;
    LivesLedger ledger;
    bool free5Moves = false;
    bool showLossAversion = false;
    bool settled = false; // coins and lives are settled once per opening
};
