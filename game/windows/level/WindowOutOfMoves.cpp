#include "game/windows/level/WindowOutOfMoves.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/SoundManager.h"
#include "game/level/GameController.h"
#include "game/level/ObjectiveLosePanel.h"
#include "game/services/AnalyticsManager.h"
#include "game/windows/level/LevelWindowArt.h"

WindowOutOfMoves* WindowOutOfMoves::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = LevelWindowArt::Panel(canvas, "OutOfMovesWindow", "Out of moves");
    auto* w = window->AddComponent<WindowOutOfMoves>();
    LevelWindowArt::AddButton(window, "PlayOn", "Play on +5", "button_green", -100, [w] { w->PlayOnClicked(); });
    LevelWindowArt::AddButton(window, "GiveUp", "Give up", "button_red", 100, [w] { w->GiveUpClicked(); });
    const float xs[6] = {-125, 0, 125, -70, 70, 0};
    const int groupOf[6] = {0, 0, 0, 1, 1, 2};
    const char* names[3] = {"Objectives3", "Objectives2", "Objectives1"};
    for (int g = 0; g < 3; ++g) {
        engine::GameObject* group = engine::GameObject::Create(names[g], window);
        group->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 20}, {400, 120});
        w->objectiveGroups[static_cast<size_t>(g)] = group;
    }
    for (size_t i = 0; i < 6; ++i) {
        ObjectiveLosePanel* view = ObjectiveLosePanel::Build(w->objectiveGroups[static_cast<size_t>(groupOf[i])], "Objective" + std::to_string(i), 104);
        view->GetGameObject()->GetComponent<engine::RectTransform>()->anchoredPosition = {xs[i], 0};
        w->objective[i] = view;
    }
    return w;
}

void WindowOutOfMoves::Prepare()
{
    GameController* level = Level();
    if (level == nullptr) {
        return;
    }
    const LevelDefinition& definition = level->PlayedLevel();
    const std::vector<int>* targets[3] = {&definition.objective1, &definition.objective2, &definition.objective3};
    int n = 0;
    for (const std::vector<int>* t : targets) {
        n += !t->empty() && (*t)[0] > 0 ? 1 : 0;
    }
    for (int g = 0; g < 3; ++g) {
        if (objectiveGroups[static_cast<size_t>(g)] != nullptr) {
            objectiveGroups[static_cast<size_t>(g)]->SetActive(g == 3 - n);
        }
    }
    const int first = n == 3 ? 0 : (n == 2 ? 3 : 5);
    const int monster = definition.monsterParams.empty() ? 0 : definition.monsterParams[0];
    // The shown rows take the used slots in order (an empty slot between two used ones gets no row).
    int row = first;
    for (int k = 0; k < 3; ++k) {
        const std::vector<int>& t = *targets[k];
        if (t.empty() || t[0] <= 0) {
            continue;
        }
        ObjectiveState o = level->Rules().GetObjectiveState(k);
        if (ObjectiveLosePanel* view = objective[static_cast<size_t>(row++)]) {
            view->Prepare(t[0], monster, o.count, t.size() > 1 ? t[1] : 0);
        }
    }
    if (engine::TextLabel* body = LevelWindowArt::Body(GetGameObject())) {
        body->text.clear();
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
