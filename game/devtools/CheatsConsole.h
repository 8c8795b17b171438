#pragma once
// CheatsConsole: the developer's panel in the level scene (win, lose, autoplay, editor, viewer).

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}
class GameController;

// Responsibility: ends or autoplays the running level on a click, and keeps its buttons locked
// while the board is busy, the level is not running or a scene change is under way.
class CheatsConsole : public engine::Component {
public:
    // Builds the inactive panel and the button that opens it under a canvas; only with the
    // developer tools on (else nothing is built and both stay null in the controller).
    static void Build(engine::GameObject* parent, GameController* controller);
    // Whether the buttons are locked for this board and level state.
    static bool ShouldLock(bool boardBusy, bool levelFinished, bool levelStarted);

    GameController* controller = nullptr;
    bool locked = false;
    std::vector<engine::Button*> buttons;

    void WinClicked();
    void Win1MoveClicked();
    void LoseClicked();
    void EditLevelClicked();
    void AutoplayClicked();
    void ProfileViewerlClicked();

    std::string TypeName() const override { return "CheatsConsole"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetLocked(bool lock);
    // A scene change is under way (the curtain), so no button acts.
    bool Curtained() const;
    bool started = false;
};
