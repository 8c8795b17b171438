/*
 * Shows the end of a level whose board has no moves left. Opening it records the loss, and OK
 * closes it and leaves the level.
 */
#include "game/windows/level/WindowGameOver.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/level/GameController.h"
#include "game/windows/level/LevelWindowArt.h"

WindowGameOver* WindowGameOver::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = LevelWindowArt::Panel(canvas, "GameOverWindow", "Game over");
    auto* w = window->AddComponent<WindowGameOver>();
    LevelWindowArt::Body(window)->text = "No more moves on the board.";
    LevelWindowArt::AddButton(window, "OK", "OK", "button_blue", 0, [w] { w->OkClicked(); });
    return w;
}

void WindowGameOver::OnEnable()
{
    LevelFlowWindow::OnEnable();
    if (GameController* level = Level()) {
        // The loss is recorded on opening, not on OK, so it does not depend on the player pressing
        // the button.
        RecordLoss(level->Rules().levelNumber);
    }
}

void WindowGameOver::OkClicked()
{
    if (!Acts()) {
        return;
    }
    Close();
    LeaveLevel();
}
