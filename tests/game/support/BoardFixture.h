#pragma once
// Boards as small text grids for the board's tests, and a host that records what the board reports.

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/BoardController.h"
#include "game/foundation/LevelDefinition.h"

// One token per cell, separated by blanks:
//   .   a hole            _   an empty cell          ?   a random piece (-1)
//   N   the piece code N (1, 101, 451, 803 for a red mushroom, 813 for a red thief, ...)
// followed by any of these suffixes after a colon: c creator, f fruits catcher, G grass, M monster
// tile (a 2x2 block with the monster on it), T green tile, g<N> gold, i<N> ice, k<N> cage, s<N> stone, j<N> jelly (e.g. "3:i2", "_:c").
LevelDefinition MakeLevel(const std::vector<std::string>& rows, std::vector<int> colours = {1, 2, 3, 4, 5});

// The pieces as a grid of the same kind: "." hole, "_" empty, else the code (mushrooms and thieves
// back in level form, 8xx and 81x).
std::vector<std::string> Pieces(const BoardController& board);

class TestHost : public IGameController {
public:
    struct Objective {
        int id;
        int param;
    };

    bool IsLevelStarted() const override { return levelStarted; }
    bool IsLevelFinished() const override { return levelFinished; }
    bool IsLevelFinishedAndFinisherSkiped() const override { return finisherSkipped; }
    bool AnyWindowActive() const override { return windowActive; }
    bool IsAllObjectivesAchieved() const override { return allObjectivesAchieved; }
    bool FruitsObjectiveAchieved() const override { return fruitsAchieved; }
    bool ShuldCheckBoostersOnStartup() const override { return boostersToLaunch; }
    void GenerateCaption() override { ++captions; }
    void CheckObjective(int objective, const BoardVector&, float, int param) override { objectives.push_back({objective, param}); }
    void MakeCoinsCharger(const BoardVector&) override { ++coinChargers; }
    void DecraseMoves(bool) override { ++movesSpent; }
    void GeneratePointsCaption(int points, const BoardVector&, int) override { score += points; }
    bool LockTile(int r, int c) const override;
    bool AllTipsDone() const override { return allTipsDone; }

    // Hand power-ups, thieves, grass and the no-move check.
    int ActiveHandPowerupId() const override { return activePowerup; }
    BoardVector GetPowerupButtonPosition(int) const override { return powerupButton; }
    void DeselectPowerupButtons() override { ++deselects; }
    void UpdatePowerupButtons() override { ++buttonUpdates; }
    void IncreasePowerupUses() override { ++powerupUses; }
    void LogPowerupUse(int id) override { loggedUses.push_back(id); }
    void SetTutorialFlagPowerupUsed() override { tutorialFlagPowerupUsed = true; }
    void LongMoveTipTime() override { ++longTipTimes; }
    BoardVector GetThiefChargerStartPosition() const override { return thiefStart; }
    void StoleMove() override
    {
        ++stolenMoves;
        movesLeft = movesLeft > 0 ? movesLeft - 1 : 0;
    }
    void IncreaseObjective(int objective) override { increasedObjectives.push_back(objective); }
    bool IsObjectiveOfTypeActive(int objective) const override
    {
        return std::find(activeObjectives.begin(), activeObjectives.end(), objective) != activeObjectives.end();
    }
    void GenerateCounterCaption(int number) override { counterCaptions.push_back(number); }

    bool levelStarted = true;
    bool levelFinished = false;
    bool finisherSkipped = false;
    bool windowActive = false;
    bool fruitsAchieved = false;
    // The level's side of the praise caption's gates: a running level past its tutorial tips and
    // start-of-level boosters, with objectives still open.
    bool allObjectivesAchieved = false;
    bool boostersToLaunch = false;
    bool allTipsDone = true;
    std::vector<std::pair<int, int>> lockedTiles;
    std::vector<Objective> objectives;
    int captions = 0;
    int coinChargers = 0;
    int movesSpent = 0;
    int score = 0;
    int activePowerup = 0;
    BoardVector powerupButton{0.0f, 5.0f, 0.0f};
    BoardVector thiefStart{-3.0f, 5.0f, 0.0f};
    int deselects = 0;
    int buttonUpdates = 0;
    int powerupUses = 0;
    std::vector<int> loggedUses;
    bool tutorialFlagPowerupUsed = false;
    int longTipTimes = 0;
    int stolenMoves = 0;
    int movesLeft = 100;
    std::vector<int> increasedObjectives;
    // Objective kinds with a count still to collect.
    std::vector<int> activeObjectives;
    std::vector<int> counterCaptions;
};

constexpr float FRAME = 1.0f / 60.0f;

// Runs board frames at 60 fps from the given game time; returns the frames run until the board is
// idle (Busy false), or -1 when it is not idle within maxFrames.
int RunUntilIdle(BoardController& board, double& now, int maxFrames = 600);

// Builds a board from rows with a seeded generator.
void LoadBoard(BoardController& board, const std::vector<std::string>& rows, std::vector<int> colours = {1, 2, 3, 4, 5});
