#pragma once
// WindowGameOver: the board had to be reshuffled ten times in a row and the level is lost. Opening
// records a life as owed; its one button takes it and goes on to the level-failed window.

#include "engine/core/Ref.h"
#include "game/windows/WindowBase.h"
#include "game/windows/level/LivesLedger.h"

namespace engine {
class GameObject;
}

// Responsibility: ends a level the board could not go on with.
class WindowGameOver : public WindowBase {
public:
    static WindowGameOver* Build(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> levelFailedWindow; // none yet: the level is left

    // Runs also while the window closes, once per opening.
    void ContinueClicked();
    bool InfinityLives() const { return ledger.infinityLives; }
    std::string TypeName() const override { return "WindowGameOver"; }

protected:
    void OnOpening() override;

private:
    LivesLedger ledger;
    bool settled = false;
};
