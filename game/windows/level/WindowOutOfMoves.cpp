#include "game/windows/level/WindowOutOfMoves.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/SoundManager.h"
#include "game/level/GameController.h"
#include "game/services/AnalyticsManager.h"
#include "game/windows/level/LevelWindowArt.h"

WindowOutOfMoves* WindowOutOfMoves::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = LevelWindowArt::Panel(canvas, "OutOfMovesWindow", "Out of moves");
    auto* w = window->AddComponent<WindowOutOfMoves>();
    LevelWindowArt::AddButton(window, "PlayOn", "Play on +5", "button_green", -100, [w] { w->PlayOnClicked(); });
    LevelWindowArt::AddButton(window, "GiveUp", "Give up", "button_red", 100, [w] { w->GiveUpClicked(); });
    return w;
}

void WindowOutOfMoves::Prepare()
{
    GameController* level = Level();
    if (level == nullptr) {
        return;
    }
    std::string text = "Still to collect:";
    for (int i = 0; i < 3; ++i) {
        ObjectiveState o = level->Rules().GetObjectiveState(i);
        if (o.id != 0) {
            text += "\n" + std::to_string(o.id) + ": " + (o.count > 0 ? std::to_string(o.count) : "\u2714");
        }
    }
    if (engine::TextLabel* body = LevelWindowArt::Body(GetGameObject())) {
        body->text = text;
    }
}

void WindowOutOfMoves::SetLogLevelFailedParams(int levelNumber, int points, int time, int stars, int objective1Left,
                                               int objective2Left, int objective3Left, int powerupUsesCount,
                                               int add5MovesCount, int movesSpent, bool coinNotCollected)
{
    failed = {levelNumber, points, time, stars, objective1Left, objective2Left, objective3Left, powerupUsesCount,
              add5MovesCount, movesSpent, coinNotCollected};
}

void WindowOutOfMoves::PlayOnClicked()
{
    if (!Acts()) {
        return;
    }
    Close();
    if (GameController* level = Level()) {
        level->Rules().GetFreeMoves(EXTRA_MOVES);
    }
}

void WindowOutOfMoves::GiveUpClicked()
{
    if (!Acts()) {
        return;
    }
    Close();
    RecordLoss(failed.levelNumber);
    AnalyticsManager::LogLevelFailed(failed.levelNumber, failed.points, failed.time, failed.stars,
                                     failed.objective1Left, failed.objective2Left, failed.objective3Left,
                                     failed.powerupUsesCount, failed.add5MovesCount, failed.movesSpent);
    if (failed.coinNotCollected) {
        AnalyticsManager::LogCustomCoinNotCollected();
    }
    LeaveLevel();
}
