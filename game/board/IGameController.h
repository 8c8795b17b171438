#pragma once
// The board's seam to the level: what the board asks of and reports to the level controller and
// its tutorial. The level controller implements it; board tests use a small test host.

#include "game/board/BoardSpace.h"

// Responsibility: the calls the board makes to the level around it.
class IGameController {
public:
    virtual ~IGameController() = default;

    virtual bool IsLevelStarted() const = 0;
    virtual bool IsLevelFinished() const = 0;
    virtual bool IsLevelFinishedAndFinisherSkiped() const = 0;
    virtual bool AnyWindowActive() const = 0;
    virtual bool IsAllObjectivesAchieved() const = 0;
    virtual bool FruitsObjectiveAchieved() const = 0;
    // The start-of-level boosters have not yet been launched.
    virtual bool ShuldCheckBoostersOnStartup() const = 0;

    virtual void GenerateCaption() = 0;
    virtual void CheckObjective(int objective, const BoardVector& worldPosition, float boardScale, int param) = 0;
    virtual void MakeCoinsCharger(const BoardVector& localPosition) = 0;
    virtual void DecraseMoves(bool byUser) = 0;
    virtual void GeneratePointsCaption(int points, const BoardVector& localPosition, int chipId) = 0;

    // The tutorial: a locked cell cannot be selected; all its tips have been shown.
    virtual bool LockTile(int r, int c) const = 0;
    virtual bool AllTipsDone() const = 0;

    // ---- Matching and special pieces ----
    // The idle time before a move hint: short after two bad swaps in a row, back to long once a
    // piece is destroyed.
    virtual void ShortMoveTipTime() {}
    virtual void LongMoveTipTime() {}
    // The level's counts of fired line destroyers and bombs, and of fired rainbows.
    virtual void IncreaseFiredSuperAnimals() {}
    virtual void IncreaseFiredRainbows() {}

    // ---- Hand power-ups, thieves, the monster and the no-move check ----
    // The id (1..5) of the selected power-up button of the current layout, 0 when none.
    virtual int ActiveHandPowerupId() const { return 0; }
    // The world position of the power-up button with that id; (1, 1, 1) when none has it.
    virtual BoardVector GetPowerupButtonPosition(int /*id*/) const { return {1.0f, 1.0f, 1.0f}; }
    virtual void DeselectPowerupButtons() {}
    // The buttons show the profile's counts again.
    virtual void UpdatePowerupButtons() {}
    virtual void IncreasePowerupUses() {}
    virtual void LogPowerupUse(int /*id*/) {}
    // A hand power-up was used (the tutorial's tips wait for it).
    virtual void SetTutorialFlagPowerupUsed() {}
    // The world start point of a thief's stolen-move flight.
    virtual BoardVector GetThiefChargerStartPosition() const { return {}; }
    // A thief's flight has taken one move.
    virtual void StoleMove() {}
    // The board made a new element of an objective's kind (grass, gold, ice, cage).
    virtual void IncreaseObjective(int /*objective*/) {}
    virtual bool IsObjectiveOfTypeActive(int /*objective*/) const { return false; }
    // The countdown of reshuffles in a row (5 down to 1).
    virtual void GenerateCounterCaption(int /*number*/) {}
    // The tutorial locks a power-up button.
    virtual bool LockPowerup(int /*id*/) const { return false; }
};
