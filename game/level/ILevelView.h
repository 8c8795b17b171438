#pragma once
// ILevelView: what the level's rules show. The level scene's controller implements it with the HUD,
// captions, windows and chargers of both layouts; without views (benchmarks, rule tests) the base
// shows nothing and the game is the same.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/board/BoardSpace.h"

class ChargerFlight;
enum class CircleTarget : int;
namespace engine {
class GameObject;
}
class ObjectiveState;

// The values the level-complete window is prepared with.
struct LevelSummaryValues {
    int level = 0;
    bool firstPass = false;
    int starsOld = 0;
    int starsNew = 0;
    int points = 0;
    int bestScore = 0;
    int bestStars = 0;
    int oldBestScore = 0;
};

// The values of a failed-level report: -1 for an empty objective slot.
struct LevelFailedValues {
    int levelNumber = 0;
    int points = 0;
    int time = 0;
    int stars = 0;
    int objective1Left = -1;
    int objective2Left = -1;
    int objective3Left = -1;
    int powerupUsesCount = 0;
    int add5MovesCount = 0;
    int movesSpent = 0;
    bool coinNotCollected = false;
};

// Responsibility: the seam from the level's rules to everything the player sees of them.
class ILevelView {
public:
    virtual ~ILevelView() = default;

    // Counters (both layout copies).
    virtual void ShowMoves(int /*moves*/) {}
    virtual void ShowPoints(int /*points*/, bool /*immediately*/) {}
    virtual void ShowPointsProgress(float /*fill*/, bool /*immediately*/) {}
    virtual void LightStar(int /*index*/, bool /*immediately*/) {}
    virtual void PrepareObjective(int /*slot*/, int /*id*/, int /*count*/, int /*monsterId*/) {}
    virtual void ShowObjective(int /*slot*/, int /*count*/) {}
    virtual void PlayObjectiveCollected(int /*slot*/) {}
    // Places the objective slots and the stars once the level's objectives and thresholds are known.
    virtual void PlaceObjectivesAndStars(const ObjectiveState* /*slots*/, const int* /*thresholds*/) {}

    // Where flights start and land, in the current layout (world positions).
    virtual engine::Vec3 ObjectiveTargetPosition(int /*slot*/) const { return {0, 0, -50}; }
    virtual engine::Vec3 FinisherStartPosition() const { return {0, 0, -50}; }
    virtual engine::Vec3 ThiefChargerStartPosition() const { return {0, 0, -50}; }
    virtual engine::Vec3 MovesCounterPosition() const { return {0, 0, -50}; }
    // A flight has started: a charger follows it until it lands.
    virtual void FlightLaunched(const std::shared_ptr<ChargerFlight>& /*flight*/) {}

    // Power-up buttons of both layouts: counts, unlocks, selection, reminders and tooltips.
    virtual void SetPowerupButtons(const std::vector<int>& /*counts*/) {}
    virtual void RefreshPowerupButtons() {}
    virtual void DeselectPowerupButtons() {}
    virtual int SelectedPowerupId() const { return 0; }
    virtual engine::Vec3 PowerupButtonPosition(int /*id*/) const { return {1, 1, 1}; }
    // The indices 0..4 of the unlocked power-ups (the reminder's and the tooltip's candidates).
    virtual std::vector<int> UnlockedPowerups() const { return {}; }
    // The element a tutorial tip circles (the first objective slot, power-up button `index`), in the
    // landscape or the portrait layout; none without views.
    virtual engine::GameObject* TutorialCircleReference(CircleTarget /*target*/, int /*index*/, bool /*landscape*/) const
    {
        return nullptr;
    }
    virtual void StartPowerupReminder(int /*index*/) {}
    virtual void StopPowerupReminders() {}
    virtual void ShowPowerupToolTip(int /*index*/) {}
    virtual void HidePowerupToolTips() {}

    // Captions over the board (board-local positions).
    virtual void ShowPointsCaption(int /*points*/, const BoardVector& /*localPosition*/, int /*chipId*/) {}
    virtual void ShowPraiseCaption() {}
    virtual void ShowCoinsCaption(const BoardVector& /*localPosition*/) {}
    virtual void ShowMonsterCaption(const std::string& /*text*/, int /*seconds*/) {}
    virtual void ShowCounterCaption(int /*number*/) {}
    virtual void FadeOutCounterCaption() {}
    virtual void DestroyCounterCaption() {}

    // The end sequence and the windows.
    virtual void ShowLevelCompletedCaption() {}
    virtual void ShowSkipFinisherButton() {}
    virtual void HideSkipFinisherButton() {}
    virtual void OpenLevelSummary(const LevelSummaryValues& /*values*/) {}
    virtual void OpenOutOfMoves(const LevelFailedValues& /*values*/) {}
    virtual void OpenGameOver() {}
    virtual void OpenBoosterLaunch(const std::vector<int>& /*boosters*/) {}
    virtual void OpenSettings() {}
    virtual void ShowCheatsButton(bool /*shown*/) {}
    // A window of the scene's overlay, or the booster launch window, is open.
    virtual bool AnyWindowActive() const { return false; }
};
