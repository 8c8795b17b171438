#pragma once
// WindowLevelSummary: the level-complete window (a plain stand-in): the level, the points, the best
// and old scores, the stars; Continue leads to the map.

#include "game/windows/level/LevelFlowWindow.h"

namespace engine {
class GameObject;
}

// Responsibility: shows a won level's result and leads on.
class WindowLevelSummary : public LevelFlowWindow {
public:
    static WindowLevelSummary* Build(engine::GameObject* canvas);

    void Prepare(int level, bool firstPass, int starsOld, int starsNew, int points, int bestScore, int bestStars,
                 int oldBestScore);
    void ContinueClicked();
    std::string TypeName() const override { return "WindowLevelSummary"; }

    int level = 0;
    int starsNew = 0;
    int points = 0;
    int bestScore = 0;
    bool newHighscore = false;
};
