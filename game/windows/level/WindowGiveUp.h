#pragma once
// WindowGiveUp: the player quits a level after the first move: a life is lost (unless lives are
// unlimited at the tap) and the map opens; with a mission at risk the first press only shows what
// the mission would lose.

#include "engine/core/Ref.h"
#include "game/windows/WindowBase.h"
#include "game/windows/level/LivesLedger.h"
#include "game/windows/level/LossAversion.h"

namespace engine {
class GameObject;
}

// Responsibility: confirms quitting a started level and takes its life.
class WindowGiveUp : public WindowBase {
public:
    static WindowGiveUp* Build(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> livePanel;
    // Where quitting leads; without one the level is left for the map.
    engine::Ref<engine::GameObject> levelFailedWindow;
    LossAversion lossAversion;

    // Both run also while the window closes; Quit acts once per opening.
    void QuitLevelClicked();
    void BackToGameClicked();
    std::string TypeName() const override { return "WindowGiveUp"; }

protected:
    void OnOpening() override;
    void WindowUpdate() override { lossAversion.Update(); }

private:
    LivesLedger ledger;
    bool showLossAversion = false;
    bool settled = false;
};
