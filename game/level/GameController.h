#pragma once
// GameController: the level scene's controller ("CoreGame"). It owns the level's rules (LevelRules),
// hands them each frame's clocks and input after the board's frame, and shows them: both layout
// copies of the HUD, captions, flights, the end-of-level caption and skip button, the windows, and
// the layout of the screen in portrait and landscape.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/LevelDefinition.h"
#include "game/level/ILevelView.h"
#include "game/level/LevelRules.h"

class BoardBehaviour;
class FinisherCharger;
class MovesPanel;
class Objective;
class PointsLabel;
class PointsProgress;
class PowerupButton;
class Star;
class ThiefCharger;
class UIOverlay;
class WindowActivateBoosters;
class WindowGameOver;
class WindowBuyPowerupsNew;
class WindowGetMoreMoves;
class WindowGiveUp;
class WindowLevelSummary;
class WindowOutOfMoves;
class WindowSettings;

namespace engine {
class Camera;
class GameObject;
class RectTransform;
} // namespace engine

// Responsibility: runs the level's rules in the scene and shows them.
class GameController : public engine::Component, public ILevelView {
    // First: the level's fields below refer into it.
    std::unique_ptr<LevelRules> rules;

public:
    static constexpr int EXECUTION_ORDER = 0;
    // Half the view's height in world units, in both layouts.
    static constexpr float ORTHOGRAPHIC_SIZE = 5.0f;

    // How autoplay starts with each level (command line, bots).
    enum class AutoplayStart { OFF, HINTS, QUEUE };
    static AutoplayStart autoplayAtStart;

    // The live controller; null outside the level scene.
    static GameController* instance;

    GameController();
    ~GameController() override;

    LevelRules& Rules() { return *rules; }
    const LevelRules& Rules() const { return *rules; }

    int ExecutionOrder() const override { return EXECUTION_ORDER; }
    std::string TypeName() const override { return "GameController"; }

    // ---- the level played: set by the builder (else the cross-scene object's active level) ----
    std::optional<LevelDefinition> level;
    std::optional<int> levelNumberToPlay;
    // The definition being played, once the level has started (the windows read its targets).
    const LevelDefinition& PlayedLevel() const { return playedLevel; }

    // ---- scene settings (the builder fills them in) ----
    engine::Camera* mainCamera = nullptr;
    BoardBehaviour* board = nullptr;
    engine::RectTransform* safeAreaUIContainer = nullptr;
    engine::RectTransform* safeAreaUICoverLeft = nullptr;
    engine::RectTransform* safeAreaUICoverRight = nullptr;
    engine::RectTransform* safeAreaUICoverUp = nullptr;
    engine::RectTransform* safeAreaUICoverDown = nullptr;
    engine::GameObject* mainPanelPortrait = nullptr;
    engine::GameObject* mainPanelLandscape = nullptr;
    engine::GameObject* powerupPanelPortrait = nullptr;
    engine::GameObject* powerupPanelLandscape = nullptr;
    MovesPanel* movesPortrait = nullptr;
    MovesPanel* movesLandscape = nullptr;
    PointsLabel* pointsLabelPortrait = nullptr;
    PointsLabel* pointsLabelLandscape = nullptr;
    PointsProgress* pointsProgressPortrait = nullptr;
    PointsProgress* pointsProgressLandscape = nullptr;
    engine::GameObject* finisherStartPositionPortrait = nullptr;
    engine::GameObject* finisherStartPositionLandscape = nullptr;
    engine::GameObject* thiefChargerStartPositionPortrait = nullptr;
    engine::GameObject* thiefChargerStartPositionLandscape = nullptr;
    engine::GameObject* starsAreaPortrait = nullptr;
    engine::GameObject* starsAreaLandscape = nullptr;
    std::array<Star*, 3> starsPortrait{};
    std::array<Star*, 3> starsLandscape{};
    engine::GameObject* objectivesAreaPortrait = nullptr;
    engine::GameObject* objectivesAreaLandscape = nullptr;
    std::array<Objective*, 3> objectivesPortrait{};
    std::array<Objective*, 3> objectivesLandscape{};
    std::array<PowerupButton*, 5> powerupButtonsPortrait{};
    std::array<PowerupButton*, 5> powerupButtonsLandscape{};
    engine::GameObject* powerupToolTipPortrait = nullptr;
    engine::GameObject* powerupToolTipPortraitFlip = nullptr;
    engine::GameObject* powerupToolTipLandscape = nullptr;
    engine::GameObject* portraitBumperTop = nullptr;
    engine::GameObject* portraitBumperBottom = nullptr;
    engine::GameObject* landscapeBumperTop = nullptr;
    engine::GameObject* landscapeBumperLeft = nullptr;
    engine::GameObject* landscapeBumperRight = nullptr;
    UIOverlay* uiOverlay = nullptr;
    WindowLevelSummary* levelSummaryWindow = nullptr;
    WindowOutOfMoves* outOfMovesWindow = nullptr;
    WindowGameOver* gameOverWindow = nullptr;
    WindowSettings* settingsWindow = nullptr;
    WindowGetMoreMoves* getMoreMovesWindow = nullptr;
    // The power-up buy window the buttons open when none is owned.
    WindowBuyPowerupsNew* buyPowerupsWindow = nullptr;
    void OpenBuyPowerups(int powerupId);
    WindowActivateBoosters* rewardWindow = nullptr;
    WindowGiveUp* giveUpWindow = nullptr;
    engine::GameObject* levelCompletedCaption = nullptr;
    engine::GameObject* skipFinisherButton = nullptr;
    engine::GameObject* cheatsConsole = nullptr;
    engine::GameObject* cheatsButton = nullptr;
    // Holds the tutorial's overlay.
    engine::GameObject* tutorial = nullptr;
    engine::GameObject* coinsPanelCoin = nullptr;
    engine::GameObject* livesPanelLive = nullptr;
    // The backdrop canvas (drawn behind the world) that holds the two background copies.
    engine::GameObject* canvasBackground = nullptr;
    // One decoration per background id along each HUD panel's edge, all inactive in the scene.
    std::vector<engine::GameObject*> decorsTopPortrait;
    std::vector<engine::GameObject*> decorsBottomPortrait;
    std::vector<engine::GameObject*> decorsTopLandscape;
    std::vector<engine::GameObject*> decorsBottomLandscape;
    engine::GameObject* backgroundPortrait = nullptr;
    engine::GameObject* backgroundLandscape = nullptr;
    // Makes both background copies of the level's background id, stretched over `canvasBackground`.
    void LoadBackground();
    // Shows the level's decorations: bottom and top portrait, then bottom and top landscape.
    void EnablePropperDecors();

    // ---- layout ----
    engine::Vec2 lastScreenSize{-1, -1};
    GUI_MODE guiMode = GUI_MODE::PORTRAIT;
    void Resize();
    bool CheckScreenResolutionChange();

    // ---- the level's fields and operations, as the windows, map and tools use them ----
    int& levelNumber;
    bool& isMissionActive;
    int& outOfMovesCount;
    std::array<int, 6>& stats_destroyedChips;
    int& stats_firedSuperAnimals;
    int& stats_firedRainbows;
    bool& shuldCheckBoostersOnStartup;
    Tutorial& tutorialScript;
    bool IsLevelStarted() const { return rules->IsLevelStarted(); }
    bool IsLevelFinished() const { return rules->IsLevelFinished(); }
    bool AnyWindowActive() const override;
    bool WasFirstMove() const { return rules->WasFirstMove(); }
    ObjectiveState GetObjectiveState(int n) const { return rules->GetObjectiveState(n); }
    int CountStars() const { return rules->CountStars(); }
    void GetFreeMoves(int count) { rules->GetFreeMoves(count); }
    void MovesBought(int count) { rules->MovesBought(count); }
    void MovesBought2(int count) { rules->MovesBought2(count); }
    void IncraseMoves() { rules->IncraseMoves(); }
    void UpdatePowerupButtons() { rules->UpdatePowerupButtons(); }
    void LogPowerupBought(int id, int count, int price) { rules->LogPowerupBought(id, count, price); }
    void AfterProfileMerge(bool powerupsChanged, bool levelsProgressUpdate, bool boostersChanged)
    {
        rules->AfterProfileMerge(powerupsChanged, levelsProgressUpdate, boostersChanged);
    }
    void UpdateProfile() { rules->UpdateProfile(); }
    void TriggerCheat(CHEAT_CODE code) { rules->TriggerCheat(code); }
    void AutoplayClicked() { rules->AutoplayClicked(); }
    void AutoplayWithQueueClicked() { rules->AutoplayWithQueueClicked(); }
    void UpdateAutoplay() { rules->UpdateAutoplay(); }
    engine::Vec3 GetCoinsIconPosition() const;
    engine::Vec3 GetLivesIconPosition() const;
    // Screen-pixel centres of the lives-and-coins strip's icons while it shows (the reward flights'
    // targets); nothing while the strip is hidden or has no such icon.
    std::optional<engine::Vec2> CoinsIconScreenPosition() const;
    std::optional<engine::Vec2> LivesIconScreenPosition() const;

    // ---- bound to buttons ----
    void MenuClicked();
    void MovesClicked();
    void SkipFinisherClicked() { rules->SkipFinisherClicked(); }
    void WinCheat();
    void WinCheat2();
    void CheatsClicked();
    void CloseCheatsConsoleClicked();

    // ---- for the booster launch ----
    FinisherCharger* MakeFinisherChargerObject(engine::Vec3 worldPosition, bool attachToBoard);
    // A thief's stolen-move flight ("-1") at the thief start of the current layout, attached to the board.
    ThiefCharger* MakeThiefChargerObject();
    engine::Vec3 BoosterStartPosition() const;
    engine::Vec3 MovesCounterPosition() const override;

    // ---- ILevelView ----
    void ShowMoves(int moves) override;
    void ShowPoints(int points, bool immediately) override;
    void ShowPointsProgress(float fill, bool immediately) override;
    void LightStar(int index, bool immediately) override;
    void PrepareObjective(int slot, int id, int count, int monsterId) override;
    void ShowObjective(int slot, int count) override;
    void PlayObjectiveCollected(int slot) override;
    void PlaceObjectivesAndStars(const ObjectiveState* slots, const int* thresholds) override;
    engine::Vec3 ObjectiveTargetPosition(int slot) const override;
    engine::Vec3 FinisherStartPosition() const override;
    engine::Vec3 ThiefChargerStartPosition() const override;
    void FlightLaunched(const std::shared_ptr<ChargerFlight>& flight) override;
    void SetPowerupButtons(const std::vector<int>& counts) override;
    void RefreshPowerupButtons() override;
    void DeselectPowerupButtons() override;
    int SelectedPowerupId() const override;
    engine::Vec3 PowerupButtonPosition(int id) const override;
    std::vector<int> UnlockedPowerups() const override;
    engine::GameObject* TutorialCircleReference(CircleTarget target, int index, bool landscape) const override;
    void StartPowerupReminder(int index) override;
    void StopPowerupReminders() override;
    void ShowPowerupToolTip(int index) override;
    void HidePowerupToolTips() override;
    void ShowPointsCaption(int points, const BoardVector& localPosition, int chipId) override;
    void ShowPraiseCaption() override;
    void ShowCoinsCaption(const BoardVector& localPosition) override;
    void ShowMonsterCaption(const std::string& text, int seconds) override;
    void ShowCounterCaption(int number) override;
    void FadeOutCounterCaption() override;
    void DestroyCounterCaption() override;
    void ShowLevelCompletedCaption() override;
    void ShowSkipFinisherButton() override;
    void HideSkipFinisherButton() override;
    void OpenLevelSummary(const LevelSummaryValues& values) override;
    void OpenOutOfMoves(const LevelFailedValues& values) override;
    void OpenGameOver() override;
    void OpenBoosterLaunch(const std::vector<int>& boosters) override;
    void OpenSettings() override;
    void ShowCheatsButton(bool shown) override;


protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    int mergeListener = 0;
    LevelFrame Frame() const;
    // A hidden caption object with its label, pinned to the board; the caller adds its parts.
    engine::GameObject* MakeCaptionObject(const char* name, const BoardVector& localPosition, float size);
    engine::GameObject* MakeCaption(const std::string& text, const BoardVector& localPosition, float size,
                                    engine::Color color, float lifetime);
    void MoveOutOfView(engine::GameObject* object);

    engine::Ref<engine::GameObject> counterCaptionObject;
    LevelDefinition playedLevel;
    // The bumpers' x and y (their z is parked out of view).
    bool startedLevel = false;
};
