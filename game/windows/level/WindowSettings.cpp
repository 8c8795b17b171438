#include "game/windows/level/WindowSettings.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/level/GameController.h"
#include "game/services/AnalyticsManager.h"
#include "game/windows/level/LevelWindowArt.h"

WindowSettings* WindowSettings::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = LevelWindowArt::Panel(canvas, "SettingsWindow", "Paused");
    auto* w = window->AddComponent<WindowSettings>();
    LevelWindowArt::Body(window)->text = "Quitting after a move costs a life.";
    LevelWindowArt::AddButton(window, "Resume", "Resume", "button_green", -100, [w] { w->ResumeClicked(); });
    LevelWindowArt::AddButton(window, "Quit", "Quit", "button_red", 100, [w] { w->QuitClicked(); });
    return w;
}

void WindowSettings::ResumeClicked()
{
    if (Acts()) {
        Close();
    }
}

void WindowSettings::QuitClicked()
{
    if (!Acts()) {
        return;
    }
    Close();
    if (GameController* level = Level()) {
        LevelRules& rules = level->Rules();
        if (rules.IsLevelFinished()) {
            // A won level is recorded before it is left.
            rules.FinishNow();
        } else if (rules.WasFirstMove()) {
            RecordLoss(rules.levelNumber);
        }
    }
    LeaveLevel();
}
