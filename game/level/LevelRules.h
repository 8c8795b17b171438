#pragma once
// LevelRules: the rules of a running level, without any view: moves, points, stars and objectives,
// the frame's decision, the end sequence with the finisher, the result written to the profile, the
// losses, idle hints and reminders, autoplay and cheats, and the flights the decisions wait for.
// Everything that decides the game runs on the clocks handed to each frame; what is shown goes
// through an ILevelView, which may show nothing.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/board/IGameController.h"
#include "game/board/TilePosition.h"
#include "game/devtools/AutoplayerQueue.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/LevelDefinition.h"
#include "game/level/ChargerFlight.h"
#include "game/level/ILevelView.h"
#include "game/level/ObjectiveState.h"
#include "game/level/Tutorial.h"

class BoardController;

// One frame's clocks and input as the rules see them.
struct LevelFrame {
    // Game seconds since the previous frame.
    float frameTime = 1.0f / 60.0f;
    // The game time and the fixed-step game time (seconds), and the real-time clock (seconds).
    double gameTime = 0.0;
    double fixedTime = 0.0;
    double realTime = 0.0;
    bool pointerPressed = false;
    bool pointerHeld = false;
    bool pointerReleased = false;
    // The curtain has uncovered the screen (or there is none).
    bool screenUncovered = true;
};

// Responsibility: the level's counts and decisions, reported to and asked of by the board.
class LevelRules : public IGameController {
public:
    static constexpr int finisherMovesAtOneCycle = 5;
    static constexpr int finisherMinMovesAtOneCycle = 3;
    // The level-complete clip's length; its rule passes 0.8 of it.
    static constexpr double LEVEL_COMPLETE_CLIP_SECONDS = 2.0;
    // Which of the three level tunes plays next; kept across levels.
    static int musicNumber;

    LevelRules();
    ~LevelRules() override;
    LevelRules(const LevelRules&) = delete;
    LevelRules& operator=(const LevelRules&) = delete;

    void SetView(ILevelView* levelView) { view = levelView != nullptr ? levelView : &noView; }
    ILevelView& View() const { return *view; }

    // The start of the level: everything is prepared from the definition, the board is made and
    // loaded. `frame` gives the clocks at the start.
    void StartLevel(const LevelDefinition& definition, int number, BoardController& board, const LevelFrame& frame);
    // One frame of the level, after the board's frame.
    void Step(const LevelFrame& frame);
    BoardController* Board() const { return board; }

    // ---- queries (IGameController and the windows) ----
    bool IsLevelStarted() const override { return startLevelStep == 0; }
    bool IsLevelFinished() const override { return finishLevelStep > 0; }
    bool IsLevelFinishedAndFinisherSkiped() const override { return finishLevelStep > 0 && skipFinisher; }
    bool AnyWindowActive() const override { return view->AnyWindowActive(); }
    bool IsAllObjectivesAchieved() const override;
    bool FruitsObjectiveAchieved() const override;
    bool ShuldCheckBoostersOnStartup() const override { return shuldCheckBoostersOnStartup; }
    bool LockTile(int r, int c) const override { return tutorialScript.LockTile(r, c); }
    bool AllTipsDone() const override { return tutorialScript.AllTipsDone(); }
    bool LockPowerup(int id) const override { return tutorialScript.LockPowerup(id); }
    bool WasFirstMove() const { return powerupUsesCount > 0 || wasFirstMove; }
    ObjectiveState GetObjectiveState(int n) const;
    bool IsObjectiveOfTypeActive(int objectiveId) const override;
    int ActiveHandPowerupId() const override { return view->SelectedPowerupId(); }
    BoardVector GetPowerupButtonPosition(int id) const override;
    BoardVector GetThiefChargerStartPosition() const override;
    int CountStars() const;

    // The hold rule's extra conditions of the HUD buttons (with the shared ones).
    bool CanHoldMovesCounter() const;
    bool CanHoldPowerupButton(int id) const;
    bool CanHoldMenuButton() const;

    // ---- moves ----
    void UpdateMoves(int count);
    void DecraseMoves(bool byUser) override;
    void StoleMove() override;
    void IncraseMoves();
    void GetFreeMoves(int count);
    void MovesBought(int count);
    void MovesBought2(int count);

    // ---- points and stars ----
    void UpdatePoints(int count);
    void IncreasePoints(int value);
    void IncreasePointsImmediately(int value);
    void PrepareStars(int star1, int star2, int star3);
    void GeneratePointsCaption(int value, const BoardVector& localPosition, int chipId) override;

    // ---- captions ----
    void GenerateCaption() override;
    void GenerateMonsterCaption(const std::string& text, int seconds);
    void GenerateCounterCaption(int number) override;

    // ---- objectives ----
    void PrepareObjective(int number, int id, int count, int monsterId);
    void UpdateGreenTileObjectives();
    void CheckObjective(int id, const BoardVector& worldPosition, float boardScale, int param) override;
    void ChargeObjective(int id);
    void IncreaseObjective(int id) override;

    // ---- coins, power-ups and reports ----
    void MakeCoinsCharger(const BoardVector& localPosition) override;
    void IncreasePowerupUses() override { ++powerupUsesCount; }
    void SetTutorialFlagPowerupUsed() override { tutorialFlag_powerupUsed = true; }
    void LogPowerupUse(int id) override;
    void LogPowerupBought(int id, int count, int price);
    void IncreaseFiredSuperAnimals() override { ++stats_firedSuperAnimals; }
    void IncreaseFiredRainbows() override { ++stats_firedRainbows; }
    void UpdatePowerupButtons() override;
    void RefreshPowerupButtons() { view->RefreshPowerupButtons(); }
    void DeselectPowerupButtons() override { view->DeselectPowerupButtons(); }
    void AfterProfileMerge(bool powerupsChanged, bool levelsProgressUpdate, bool boostersChanged);

    // ---- idle hints ----
    void ShortMoveTipTime() override;
    void LongMoveTipTime() override;
    void ResetTipTimer() { tipTimer = realTime; }
    void ResetPwpReminderTimer() { pwpReminderTimer = realTime; }

    // ---- the end ----
    void SkipFinisherClicked();
    // A finisher flight has landed on (r, c): the piece becomes special piece `pwp`.
    void FinisherChargerEnd(int r, int c, int pwp);
    void UpdateProfile();
    // The game is being paused or left during the end sequence's steps 1 to 3: the rest is skipped
    // and the result recorded now, so a won level is never lost.
    void FinishNow();

    // ---- flights ----
    // Starts a flight: the view gets a charger to follow it, the rules step it and call `onEnd` once.
    ChargerFlight& LaunchFlight(ChargerFlight flight);
    // Takes over a flight a charger started itself (the booster launch, the hand power-ups).
    void AdoptFlight(std::shared_ptr<ChargerFlight> flight);
    const std::vector<std::shared_ptr<ChargerFlight>>& Flights() const { return flights; }
    // Drops every flight without calling back (the scene is ending).
    void DropFlights();

    // ---- developer hooks ----
    void TriggerCheat(CHEAT_CODE code);
    void TriggerCheat(int code);
    void WinCheat();
    // Marks the level passed with three stars and leaves for the map (returns whether it did).
    bool WinCheat2();
    void AutoplayClicked() { autoplay = !autoplay; }
    void AutoplayWithQueueClicked();
    void UpdateAutoplay();

    // How many moves the next finisher wave spends: five, or all that are left when fewer than
    // three would remain after five.
    static int FinisherWaveSize(int movesLeft);
    // The level's background id (the smallest section whose last level is at least this one).
    static int BackgroundIdFor(int level);

    // ---- state (named as the level's design names it) ----
    bool shuldCheckBoostersOnStartup = true;
    int backgroundId = 0;
    std::array<ObjectiveState, 3> objectivesState{};
    int moves = 0;
    int movesSpent = 0;
    int points = 0;
    std::array<int, 3> stars{};
    int finishLevelStep = 0;
    int startLevelStep = -1;
    int lastStars = 0;
    int lastBestScore = 0;
    bool firstPass = false;
    int pointsBeforeFinisher = 0;
    int movesBeforeFinisher = 0;
    int time = 0;
    int powerupUsesCount = 0;
    int add5MovesCount = 0;
    bool wasFirstMove = false;
    bool shortFinisher = false;
    bool skipFinisher = false;
    bool lockUpdate = false;
    int objectiveChargersCount = 0;
    int finisherChargersCount = 0;
    bool boom = false;
    float boomPer = 0.0f;
    bool autoplay = false;
    std::optional<AutoplayerQueue> autoplayerQueue;
    size_t autoplayerQueueIndex = 0;
    double autoplayerQueueTimestamp = 0.0;
    bool shouldChangeAutoplayerQueueTimestamp = false;
    double tipTimer = 0.0;
    double tipShowTime = 20.0;
    double pwpReminderTimer = 0.0;
    bool pwpReminderPlaying = false;
    bool pwpToolTipShown = false;
    int outOfMovesCount = 0;
    bool shuldAnimateChips = false;
    int levelNumber = 0;
    Tutorial tutorialScript;
    bool tutorialFlag_matchMaked = false;
    bool tutorialFlag_powerupSelected = false;
    bool tutorialFlag_powerupUsed = false;
    std::array<std::string, 8> captionsTexts{"WOW",        "NICE",       "WILD",       "FIERCE",
                                             "FEROCIOUS",  "FLYING FUR", "BEAST MODE", "AWESOME"};
    bool isMissionActive = false;
    std::array<int, 6> stats_destroyedChips{};
    int stats_firedSuperAnimals = 0;
    int stats_firedRainbows = 0;
    // A countdown caption is shown.
    bool counterCaption = false;
    // The level's monster type (the monster objective's picture).
    int monsterId = 0;
    // Draws that only change the look or the sound; never the board's generator.
    engine::RandomGenerator cosmeticRandom{0x1e7e1c0de5ULL};
    // Level numbers a profile keeps a record for.
    static constexpr int MIN_RECORDED_LEVEL = 1;
    static constexpr int MAX_RECORDED_LEVEL = 999;

private:
    // Waits on the game clock that decide the game (finisher delays, the countdown, the caption).
    struct Pending {
        double due = 0.0;
        int serial = 0;
        std::function<void()> action;
    };
    void After(double seconds, std::function<void()> action);
    void RunDueWaits();
    void StepFlights(float frameTime);

    void UpdateFinishLevel();
    void FinisherWave();
    void FinishResult();
    void MakeFinisherCharger(int delayMs, const TilePosition& tile);
    void LoseLevel();
    LevelFailedValues ReportValues() const;
    int SecondsSinceStart() const;
    void CheckBoostersAndPwpToolTip();
    void LogBoosterUse(int id);
    void CheckMoveTip();
    void CheckPowerupReminder();
    void HidePowerupReminder();
    void HidePowerupToolTip();
    void ShowPowerupToolTip();
    void AnimateChipsAfterMove();
    void UpdateBlink();
    void CheckDailyCoin();
    bool BoardBusy() const;
    // Whether the board's piece at (r, c) can be swapped by autoplay (cells on the board with pieces).
    bool AutoplaySwapUsable(int r1, int c1, int r2, int c2) const;
    // The network's best-ranked productive swap; false when none (the hint plays instead).
    bool PlayNetworkMove();
    void SetStars(bool immediately);
    static std::string PowerupName(int id);

    ILevelView noView;
    ILevelView* view = &noView;
    BoardController* board = nullptr;
    std::vector<std::shared_ptr<ChargerFlight>> flights;
    int flightSerial = 0;
    std::vector<Pending> pending;
    int pendingSerial = 0;
    double gameTime = 0.0;
    double fixedTime = 0.0;
    double realTime = 0.0;
    float frameTime = 0.0f;
    bool pointerHeld = false;
    // The level-complete caption's clip started at this game time.
    double levelCompleteStart = 0.0;
    // The next chip blink's game time.
    double nextBlink = 0.0;
    bool started = false;
};
