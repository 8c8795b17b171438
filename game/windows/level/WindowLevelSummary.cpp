#include "game/windows/level/WindowLevelSummary.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/SoundManager.h"
#include "game/level/GameController.h"
#include "game/windows/level/LevelWindowArt.h"

WindowLevelSummary* WindowLevelSummary::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = LevelWindowArt::Panel(canvas, "LevelSummaryWindow", "Level");
    auto* summary = window->AddComponent<WindowLevelSummary>();
    LevelWindowArt::AddButton(window, "Continue", "Continue", "button_green", 0, [summary] { summary->ContinueClicked(); });
    return summary;
}

void WindowLevelSummary::Prepare(int levelNumber, bool /*firstPass*/, int /*starsOld*/, int stars, int score, int best,
                                 int bestStars, int oldBestScore)
{
    level = levelNumber;
    starsNew = stars;
    points = score;
    bestScore = best;
    newHighscore = score >= best;
    if (engine::GameObject* title = GetGameObject()->FindChild("Title")) {
        title->GetComponent<engine::TextLabel>()->text = "Level " + std::to_string(levelNumber);
    }
    std::string starsRow;
    for (int i = 0; i < 3; ++i) {
        starsRow += i < stars ? "\u2B50" : "\u2606";
    }
    std::string best3;
    for (int i = 0; i < bestStars; ++i) {
        best3 += "\u2B50";
    }
    std::string text = starsRow + "\n" + std::to_string(score) + (newHighscore ? "  NEW!" : "") + "\nBest Score " +
                       std::to_string(best) + " " + best3;
    if (oldBestScore != 0) {
        text += "\nOld Score " + std::to_string(oldBestScore);
    }
    if (GameController* level = Level(); level != nullptr && level->Rules().isMissionActive) {
        text += "\nMission \u23F1";
    }
    if (engine::TextLabel* body = LevelWindowArt::Body(GetGameObject())) {
        body->text = text;
    }
}

void WindowLevelSummary::ContinueClicked()
{
    if (!Acts()) {
        return;
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->uiButton);
    }
    Close();
    LeaveLevel();
}
