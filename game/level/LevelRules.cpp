/*
 * Runs one level from loading to its result and shows it through view. StartLevel comes first,
 * because Step does nothing until started is set. Each Step takes the frame's clocks, runs due
 * waits, steps the tutorial and then follows one path: the finish sequence, the win check, idle
 * help and autoplay, or the loss. Collected pieces become flights, and the objective counts fall
 * when those land. Counters of flights still in the air hold the decisions back until the last one
 * has arrived.
 */
#include "game/level/LevelRules.h"

#include "game/devtools/NeuralNetManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/board/BoardController.h"
#include "game/devtools/NeuralNetManager.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Library.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/map/MissionsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "platform/clock/DateTime.h"

// Static, so the music rotates from level to level: 0 plays level1, 1 plays level2, and any other
// value plays level3 and returns to 0.
int LevelRules::musicNumber = 0;

namespace {

// Plain ints, because objective states and level definitions store their ids as ints.
constexpr int POINTS = ToInt(OBJECTIVE_ID::POINTS);
constexpr int GREEN_TILES = ToInt(OBJECTIVE_ID::GREEN_TILES);
constexpr int FRUITS = ToInt(OBJECTIVE_ID::FRUITS);

// Returns a reference, so callers edit the shared profile in place and must ask ProfileManager to
// save it themselves.
Profile& CurrentProfile() { return ProfileManager::instance().profile; }

} // namespace

LevelRules::LevelRules() { tutorialScript.SetLevel(this); }

LevelRules::~LevelRules() = default;

// Finds the first entry that is not below the level, so each entry acts as the last level of its
// section and the list has to ascend. If the entries were 20, 40 and 60, level 20 would give 0 and
// level 21 would give 1.
int LevelRules::BackgroundIdFor(int level)
{
    for (size_t i = 0; i < Constans::backgrounds.size(); ++i) {
        if (Constans::backgrounds[i] >= level) {
            return static_cast<int>(i);
        }
    }
    return 0; // beyond the last section the first background stands in
}

// ---------------------------------------------------------------------------------------------
// The start of the level.

void LevelRules::StartLevel(const LevelDefinition& definition, int number, BoardController& boardController,
                            const LevelFrame& frame)
{
    // Until this is set, BoardBusy answers true, which keeps the moves counter and the power-up
    // buttons from being held.
    board = &boardController;
    board->SetHost(this);
    gameTime = frame.gameTime;
    fixedTime = frame.fixedTime;
    realTime = frame.realTime;

    isMissionActive = MissionsManager::IsMissionActive();
    levelNumber = number;
    CurrentProfile().lastPlayedLevel = levelNumber;
    backgroundId = BackgroundIdFor(levelNumber);
    tutorialScript.Prepare(levelNumber);

    monsterId = definition.monsterParams.empty() ? 0 : definition.monsterParams[0];
    const std::vector<int>* objectives[3] = {&definition.objective1, &definition.objective2, &definition.objective3};
    for (int i = 0; i < 3; ++i) {
        const std::vector<int>& o = *objectives[i];
        // Each list holds an id and then a count, and a missing value becomes 0. Id 0 marks an
        // empty slot, which counts as achieved.
        PrepareObjective(i, o.size() > 0 ? o[0] : 0, o.size() > 1 ? o[1] : 0, monsterId);
    }
    // The thresholds must be in place before UpdatePoints(0) below, which compares the points with
    // them to fill the bar and light the stars.
    PrepareStars(definition.star1, definition.star2, definition.star3);
    view->PlaceObjectivesAndStars(objectivesState.data(), stars.data());
    UpdateMoves(definition.moves);
    UpdatePoints(0);
    UpdatePowerupButtons();
    shortFinisher = definition.shortFinisher;

    board->SetDim(definition.boardDim);
    board->CreateBoard();
    if (!board->LoadBoard(definition)) {
        engine::log::Error("GameController: level {} could not be put on the board", levelNumber);
    }
    // Has to follow LoadBoard, since it subtracts the green tiles already on the loaded board.
    UpdateGreenTileObjectives();

    lockUpdate = false;
    boom = false;
    finishLevelStep = 0;
    // -1 means the level is not in view yet. Step raises it to 0 on the first frame with an
    // uncovered screen, and neither a win nor a loss is decided before that.
    startLevelStep = -1;
    objectiveChargersCount = 0;
    finisherChargersCount = 0;
    time = static_cast<int>(std::floor(fixedTime));
    tipTimer = realTime;
    pwpReminderTimer = realTime;
    view->ShowCheatsButton(false);

    if (SoundManager* sound = SoundManager::instance) {
        if (musicNumber == 0) {
            sound->PlayMusic(sound->level1);
            musicNumber = 1;
        } else if (musicNumber == 1) {
            sound->PlayMusic(sound->level2);
            musicNumber = 2;
        } else {
            sound->PlayMusic(sound->level3);
            musicNumber = 0;
        }
    }
    AnalyticsManager::LogLevelStarted(levelNumber);
    // The blink routine's first check comes before the level has started, so it never blinks.
    nextBlink = gameTime + cosmeticRandom.Range(0.5f, 2.0f);
    DatabaseManager::instance().mustCheckProfileOnServer = true;
    if (LocalizationManager* localization = LocalizationManager::instance) {
        // Each string is its own lookup key and is replaced in place by its translation.
        for (std::string& text : captionsTexts) {
            text = localization->LocalizeString(text);
        }
    }
    CheckDailyCoin();
    // Set last, so Step cannot run before the board, the counters and the clocks above are ready.
    started = true;
}

// Puts a coin on the board if the level is not excluded, its number is positive and at least
// secondsForNextCoin seconds have passed since the stamp in the profile.
void LevelRules::CheckDailyCoin()
{
    if (Library::ArrayContains(Constans::coinExcludedLevels, levelNumber) || levelNumber <= 0) {
        return;
    }
    Profile& profile = CurrentProfile();
    platform::DateTime now = platform::DateTime::Now();
    if ((now - profile.lastCoinTimestamp.Get()).TotalSeconds() < Constans::secondsForNextCoin) {
        return;
    }
    board->AssignCoin();
    // The wait starts when the coin is placed, not when it is collected, and it is saved at once.
    // Leaving the level without the coin therefore does not bring a new one early.
    profile.lastCoinTimestamp = now;
    ProfileManager::instance().Save();
    if (!Library::ArrayContains(profile.lockTutorialForLevels, TutorialScript::COIN_TIP_1)) {
        tutorialScript.AddCoinTip();
    }
}

// ---------------------------------------------------------------------------------------------
// The frame.

bool LevelRules::BoardBusy() const { return board == nullptr || board->Busy(); }

void LevelRules::Step(const LevelFrame& frame)
{
    if (!started) {
        return;
    }
    gameTime = frame.gameTime;
    fixedTime = frame.fixedTime;
    realTime = frame.realTime;
    frameTime = frame.frameTime;
    pointerHeld = frame.pointerHeld;
    // Needs the new gameTime from above. Running the waits before the decision lets a due finisher
    // charge lower the moves in this same frame.
    RunDueWaits();

    // Happens once per level. The idle timers restart here, so time spent behind a covered screen
    // does not count towards the first hint.
    if (startLevelStep < 0 && frame.screenUncovered) {
        startLevelStep = 0;
        ResetTipTimer();
        ResetPwpReminderTimer();
    }
    if (frame.pointerPressed) {
        ResetTipTimer();
        ResetPwpReminderTimer();
        HidePowerupReminder();
        HidePowerupToolTip();
    }
    // A busy board keeps pushing the idle timers forward, so the delay of a hint or reminder is
    // measured from the moment the board settles.
    if (BoardBusy()) {
        ResetTipTimer();
        ResetPwpReminderTimer();
    }
    UpdateBlink();
    tutorialScript.Step({frame.frameTime, frame.pointerReleased});
    // Flights move after the level's decision, so an arrival counts in the next frame.
    struct FlightsLast {
        LevelRules& rules;
        float frameTime;
        // Work in a destructor runs on each return below, so no early exit from Step leaves the
        // flights standing still.
        ~FlightsLast() { rules.StepFlights(frameTime); }
    } flightsLast{*this, frame.frameTime};

    // Set after a loss and cleared by GetFreeMoves or MovesBought. Waits, the tutorial and flights
    // go on meanwhile; only the decisions stop.
    if (lockUpdate) {
        return;
    }
    if (!BoardBusy() && counterCaption) {
        view->DestroyCounterCaption();
        counterCaption = false;
    }
    if (finishLevelStep > 0) {
        UpdateFinishLevel();
        return;
    }
    // A level is decided only once it is in view.
    if (!BoardBusy() && IsAllObjectivesAchieved()) {
        // The return also keeps a level whose objectives are met from reaching the loss check
        // below while the screen is still covered.
        if (startLevelStep != 0) {
            return;
        }
        // This only marks the win; UpdateFinishLevel handles step 1 in the next frame.
        finishLevelStep = 1;
        if (shortFinisher) {
            board->EnableControlledCreators();
        }
        return;
    }
    // A piece still flying may complete the last objective. With 0 moves left and one flight in
    // the air, deciding now would lose a level that is about to be won.
    if (BoardBusy() || objectiveChargersCount != 0) {
        return;
    }
    if (moves > 0 && !board->ShuffledMoreThan10Times()) {
        if (autoplay) {
            UpdateAutoplay();
        }
        if (startLevelStep == 0 && finishLevelStep == 0) {
            CheckBoostersAndPwpToolTip();
            CheckMoveTip();
            CheckPowerupReminder();
            AnimateChipsAfterMove();
        }
        return;
    }
    if (startLevelStep != 0) {
        return;
    }
    // Reached with no moves left or after too many reshuffles. The lock that follows stops the
    // next frames from opening the window again.
    LoseLevel();
    lockUpdate = true;
}

// Schedules an action on gameTime: called at 10.0 with 0.25, it runs in the first Step whose clock
// has reached 10.25. Negative delays count as 0. The serial keeps waits with the same due time in
// the order they were added.
void LevelRules::After(double seconds, std::function<void()> action)
{
    pending.push_back({gameTime + std::max(0.0, seconds), ++pendingSerial, std::move(action)});
}

void LevelRules::RunDueWaits()
{
    // In the order they fall due; a wait started by an action runs in a later frame at the earliest.
    std::vector<Pending> due;
    // Due entries are moved out before any action runs, because an action may call After, and
    // growing pending during this loop would invalidate the iterator.
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->due <= gameTime) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // After a long frame several waits can be due together: those for 10.0 and 10.25 still run in
    // that order, and equal times go by serial.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.serial < b.serial;
    });
    for (Pending& p : due) {
        p.action();
    }
}

void LevelRules::StepFlights(float frameTime)
{
    bool objectiveLanded = false;
    bool halfWay = false;
    // Flights launched by an arrival start moving in the next frame.
    size_t count = flights.size();
    for (size_t i = 0; i < count && i < flights.size(); ++i) {
        // Refers to the flight object and not to its slot in the vector, so it stays valid when a
        // landing callback launches another flight and the vector grows.
        ChargerFlight& f = *flights[i];
        if (f.Step(frameTime) && f.kind == ChargerFlight::Kind::OBJECTIVE) {
            objectiveLanded = true;
        }
        halfWay = halfWay || f.PassedHalfWayThisStep();
    }
    // Erased after the loop so the indices above stay right. A charger's own shared pointer keeps
    // a landed flight readable for its last placement.
    std::erase_if(flights, [](const std::shared_ptr<ChargerFlight>& f) { return !f->Active(); });
    if (SoundManager* sound = SoundManager::instance) {
        // The two flags fold several landings or half-way points of one frame into a single sound
        // each.
        if (objectiveLanded) {
            sound->PlaySound(sound->objectiveCharger);
            sound->LockSoundForThisFrame(sound->objectiveCharger);
        }
        if (halfWay) {
            sound->PlaySound(sound->finisherCharger);
        }
    }
}

// Numbers the flight and lists it before telling the view, so a charger made there can follow the
// very object that StepFlights moves. The returned reference is good only while the list or a
// charger still holds the flight.
ChargerFlight& LevelRules::LaunchFlight(ChargerFlight flight)
{
    flight.serial = ++flightSerial;
    flights.push_back(std::make_shared<ChargerFlight>(std::move(flight)));
    std::shared_ptr<ChargerFlight> f = flights.back();
    view->FlightLaunched(f);
    return *f;
}

// Takes over a flight that a charger started through Fly. The view is not told, because that
// charger already follows it and a second one would be drawn on the same path.
void LevelRules::AdoptFlight(std::shared_ptr<ChargerFlight> flight)
{
    flight->serial = ++flightSerial;
    flights.push_back(std::move(flight));
}

// Dropped flights are no longer stepped here, and neither charger counter is lowered; StartLevel
// sets both back to 0.
void LevelRules::DropFlights()
{
    flights.clear();
    pending.clear();
}

void LevelRules::UpdateBlink()
{
    if (gameTime < nextBlink) {
        return;
    }
    // A blocked blink is skipped, not postponed: the next try is drawn 0.5 to 2 seconds ahead
    // either way.
    if (startLevelStep >= 0 && finishLevelStep <= 0 && !tutorialScript.AnyTipActive() && !AnyWindowActive() &&
        !BoardBusy()) {
        board->AnimateChipsBlink(1);
    }
    nextBlink = gameTime + cosmeticRandom.Range(0.5f, 2.0f);
}

// ---------------------------------------------------------------------------------------------
// Boosters, hints, reminders and the idle pieces.

void LevelRules::CheckBoostersAndPwpToolTip()
{
    if (!shuldCheckBoostersOnStartup || !tutorialScript.AllTipsDone()) {
        return;
    }
    // Cleared before the work, so this runs once, in the first idle frame after all tutorial tips
    // are done.
    shuldCheckBoostersOnStartup = false;
    PersistenceObject* persistence = PersistenceObject::instance;
    bool showToolTip = false;
    if (persistence != nullptr) {
        // Read and cleared together, so one request shows at most one tooltip. If boosters launch
        // below, the request is dropped.
        showToolTip = persistence->shuldShowPowerupToolTip;
        persistence->shuldShowPowerupToolTip = false;
    }
    Profile& profile = CurrentProfile();
    std::vector<int> launched;
    static constexpr TQD KINDS[3] = {TQD::BOOSTER1, TQD::BOOSTER2, TQD::BOOSTER3};
    for (int i = 0; i < 3; ++i) {
        bool selected = persistence != nullptr && persistence->boosterSelected[static_cast<size_t>(i)];
        // A selected booster is spent only if the profile still owns one. The slot i counts from 0
        // while the logged id counts from 1, so slot 0 is reported as id 1, "Moves".
        if (selected && static_cast<size_t>(i) < profile.boosters.size() && profile.boosters[static_cast<size_t>(i)] > 0) {
            --profile.boosters[static_cast<size_t>(i)];
            DatabaseManager::instance().DeltaEvent(KINDS[i], -1);
            launched.push_back(i);
            LogBoosterUse(i + 1);
        }
    }
    if (!launched.empty()) {
        // The spent boosters are saved before the launch window opens, so quitting while it shows
        // does not give them back.
        ProfileManager::instance().Save();
        view->OpenBoosterLaunch(launched);
    } else if (showToolTip) {
        ShowPowerupToolTip();
    }
    if (persistence != nullptr) {
        // Selections are used up even when the booster was not owned, so none of them carries over
        // into the next level.
        persistence->boosterSelected = {false, false, false};
    }
}

void LevelRules::LogBoosterUse(int id)
{
    const char* name = id == 1 ? "Moves" : id == 2 ? "Liners" : id == 3 ? "Boombs" : "";
    AnalyticsManager::LogBoosterUse(levelNumber, name, id);
}

void LevelRules::CheckMoveTip()
{
    if (realTime - tipTimer <= tipShowTime) {
        return;
    }
    // Reset before the conditions are tested, so a hint blocked by a tip or a window waits the
    // full tipShowTime again instead of appearing as soon as the way is clear.
    ResetTipTimer();
    if (!board->TipShowed() && !tutorialScript.AnyTipActive() && !AnyWindowActive() && !BoardBusy()) {
        board->ShowTip();
    }
}

void LevelRules::CheckPowerupReminder()
{
    if (realTime - pwpReminderTimer <= Constans::secondsForPwpReminder) {
        return;
    }
    ResetPwpReminderTimer();
    // The timer has already been reset, so a blocked reminder also waits a whole period.
    // pwpReminderPlaying keeps a second button from starting until HidePowerupReminder, which Step
    // calls on a press, ends the first.
    if (pointerHeld || pwpReminderPlaying || tutorialScript.AnyTipActive() || AnyWindowActive() || BoardBusy()) {
        return;
    }
    std::vector<int> candidates = view->UnlockedPowerups();
    if (candidates.empty()) {
        return;
    }
    int index = candidates[static_cast<size_t>(cosmeticRandom.Range(0, static_cast<int>(candidates.size())))];
    view->StartPowerupReminder(index);
    pwpReminderPlaying = true;
}

void LevelRules::HidePowerupReminder()
{
    if (!pwpReminderPlaying) {
        return;
    }
    view->StopPowerupReminders();
    pwpReminderPlaying = false;
    view->HidePowerupToolTips();
}

// With nothing unlocked, no tooltip shows and the flag stays false. Otherwise the tooltip remains
// until Step sees the next press.
void LevelRules::ShowPowerupToolTip()
{
    std::vector<int> candidates = view->UnlockedPowerups();
    if (candidates.empty()) {
        return;
    }
    int index = candidates[static_cast<size_t>(cosmeticRandom.Range(0, static_cast<int>(candidates.size())))];
    view->ShowPowerupToolTip(index);
    pwpToolTipShown = true;
}

void LevelRules::HidePowerupToolTip()
{
    if (!pwpToolTipShown) {
        return;
    }
    pwpToolTipShown = false;
    view->HidePowerupToolTips();
}

// DecraseMoves sets the flag and Step gets here only once the board is idle, so the pieces react
// once per move. The flag is cleared even when a tip or window blocks the animation, which is then
// lost for that move.
void LevelRules::AnimateChipsAfterMove()
{
    if (!shuldAnimateChips) {
        return;
    }
    shuldAnimateChips = false;
    if (!tutorialScript.AnyTipActive() && !AnyWindowActive() && !BoardBusy()) {
        board->AnimateChipsAfterBusy();
    }
}

// Changes only the threshold that CheckMoveTip compares with. The timer runs on, so the hint can
// come at once if the shorter time has already passed.
void LevelRules::ShortMoveTipTime() { tipShowTime = Constans::secondsForTipShort; }

void LevelRules::LongMoveTipTime() { tipShowTime = Constans::secondsForTip; }

// ---------------------------------------------------------------------------------------------
// Queries.

bool LevelRules::IsAllObjectivesAchieved() const
{
    // Empty slots pass, so a level without objectives is won as soon as the board is idle. The
    // test is <= 0 because UpdateGreenTileObjectives can push a count below zero.
    return std::all_of(objectivesState.begin(), objectivesState.end(),
                       [](const ObjectiveState& o) { return o.id == 0 || o.count <= 0; });
}

bool LevelRules::FruitsObjectiveAchieved() const
{
    // Also true when the level has no fruit objective at all; IsObjectiveOfTypeActive tells
    // whether one is still open.
    return std::none_of(objectivesState.begin(), objectivesState.end(),
                        [](const ObjectiveState& o) { return o.id == FRUITS && o.count > 0; });
}

bool LevelRules::IsObjectiveOfTypeActive(int objectiveId) const
{
    return std::any_of(objectivesState.begin(), objectivesState.end(),
                       [objectiveId](const ObjectiveState& o) { return o.id == objectiveId && o.count > 0; });
}

ObjectiveState LevelRules::GetObjectiveState(int n) const
{
    // A slot outside 0 to 2 yields a default state instead of reading past the array.
    return n >= 0 && n < 3 ? objectivesState[static_cast<size_t>(n)] : ObjectiveState{};
}

BoardVector LevelRules::GetPowerupButtonPosition(int id) const
{
    engine::Vec3 p = view->PowerupButtonPosition(id);
    return {p.x, p.y, p.z};
}

BoardVector LevelRules::GetThiefChargerStartPosition() const
{
    engine::Vec3 p = view->ThiefChargerStartPosition();
    return {p.x, p.y, p.z};
}

// Tests from the highest threshold down, so the thresholds have to ascend. With 1000, 2000 and
// 3000, 2500 points give 2 stars, and exactly 3000 give 3.
int LevelRules::CountStars() const
{
    if (points >= stars[2]) {
        return 3;
    }
    if (points >= stars[1]) {
        return 2;
    }
    return points >= stars[0] ? 1 : 0;
}

bool LevelRules::CanHoldMovesCounter() const
{
    return !AnyWindowActive() && IsLevelStarted() && !IsLevelFinished() && !BoardBusy() &&
           !tutorialScript.AnyTipActive();
}

bool LevelRules::CanHoldPowerupButton(int id) const
{
    // Asks the tutorial about this one button instead of refusing during any tip, so the script
    // can decide button by button.
    return !AnyWindowActive() && IsLevelStarted() && !IsLevelFinished() && !BoardBusy() &&
           !tutorialScript.LockPowerup(id);
}

// Leaves out the busy test that the other two have, so the menu can be opened while pieces are
// still moving.
bool LevelRules::CanHoldMenuButton() const
{
    return !AnyWindowActive() && IsLevelStarted() && !IsLevelFinished() && !tutorialScript.AnyTipActive();
}

// ---------------------------------------------------------------------------------------------
// Moves.

void LevelRules::UpdateMoves(int count)
{
    moves = count;
    view->ShowMoves(moves);
}

// Only moves with byUser set count in movesSpent; the finisher passes false. At 0 moves it returns
// before touching the flags, so the count never goes negative here and no first move is noted.
void LevelRules::DecraseMoves(bool byUser)
{
    if (moves == 0) {
        return;
    }
    if (byUser) {
        ++movesSpent;
    }
    UpdateMoves(moves - 1);
    tutorialFlag_matchMaked = true;
    wasFirstMove = true;
    shuldAnimateChips = true;
}

// Takes a move without noting a spent move, a first move or a finished match, since the player did
// not make it.
void LevelRules::StoleMove()
{
    if (moves > 0) {
        UpdateMoves(moves - 1);
    }
}

void LevelRules::IncraseMoves() { UpdateMoves(moves + 1); }

// Replaces the moves left instead of adding to them, then lifts the lock that Step set with the
// loss, so the level goes on from the next frame.
void LevelRules::GetFreeMoves(int count)
{
    AnalyticsManager::LogGetFree5Moves(levelNumber);
    UpdateMoves(count);
    lockUpdate = false;
    ++add5MovesCount;
}

void LevelRules::MovesBought(int count)
{
    AnalyticsManager::LogBought5Moves(levelNumber, true);
    UpdateMoves(count);
    lockUpdate = false;
    ++add5MovesCount;
}

// Adds to the moves left and does not touch lockUpdate, for a purchase during play: 6 moves and a
// count of 5 give 11.
void LevelRules::MovesBought2(int count)
{
    AnalyticsManager::LogBought5Moves(levelNumber, false);
    UpdateMoves(moves + count);
    ++add5MovesCount;
}

// ---------------------------------------------------------------------------------------------
// Points and stars.

void LevelRules::SetStars(bool immediately)
{
    // With no third threshold the bar is full and every star is reached.
    float fill = stars[2] > 0 ? std::min(static_cast<float>(points) / static_cast<float>(stars[2]), 1.0f) : 1.0f;
    // With a third threshold of 3000, 1500 points fill half the bar, and anything above 3000
    // leaves it at 1.
    view->ShowPointsProgress(fill, immediately);
    for (int i = 0; i < 3; ++i) {
        if (points >= stars[static_cast<size_t>(i)]) {
            // Called again for stars already lit each time the points change, so a view has to
            // accept repeats.
            view->LightStar(i, immediately);
        }
    }
}

void LevelRules::UpdatePoints(int count)
{
    points = count;
    view->ShowPoints(points, false);
    SetStars(false);
}

// Points also count down a points objective: 500 left and a value of 80 leave 420, and a larger
// value stops at 0.
void LevelRules::IncreasePoints(int value)
{
    points += value;
    view->ShowPoints(points, false);
    SetStars(false);
    for (int i = 0; i < 3; ++i) {
        ObjectiveState& o = objectivesState[static_cast<size_t>(i)];
        if (o.id == POINTS && o.count > 0) {
            o.count = std::max(0, o.count - value);
            view->ShowObjective(i, o.count);
        }
    }
}

// Leaves points objectives alone. FinishResult uses it for the skipped finisher's estimate, when
// the win is already decided.
void LevelRules::IncreasePointsImmediately(int value)
{
    points += value;
    view->ShowPoints(points, true);
    SetStars(true);
}

void LevelRules::PrepareStars(int star1, int star2, int star3) { stars = {star1, star2, star3}; }

// Scores the value as well as showing it, so a caller must not add the same points again.
void LevelRules::GeneratePointsCaption(int value, const BoardVector& localPosition, int chipId)
{
    view->ShowPointsCaption(value, {localPosition.x, localPosition.y, -10.0f}, chipId);
    IncreasePoints(value);
}

// ---------------------------------------------------------------------------------------------
// Captions.

void LevelRules::GenerateCaption()
{
    view->ShowPraiseCaption();
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->caption[static_cast<size_t>(cosmeticRandom.Range(0, 3))], true);
    }
}

void LevelRules::GenerateMonsterCaption(const std::string& text, int seconds) { view->ShowMonsterCaption(text, seconds); }

void LevelRules::GenerateCounterCaption(int number)
{
    // The flag is raised when the caption appears, not when it is requested. For number 1 the fade
    // comes 0.6 seconds later, about 0.95 after the call; the flag is tested again then because
    // Step may have destroyed the caption once the board settled.
    After(number == 5 ? 0.25 : 0.35, [this, number] {
        counterCaption = true;
        view->ShowCounterCaption(number);
        if (number == 1) {
            After(0.6, [this] {
                if (counterCaption) {
                    view->FadeOutCounterCaption();
                }
            });
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Objectives.

void LevelRules::PrepareObjective(int number, int id, int count, int monster)
{
    ObjectiveState& o = objectivesState[static_cast<size_t>(number)];
    o.id = id;
    view->PrepareObjective(number, id, count, monster);
    o.count = count;
    view->ShowObjective(number, count);
}

// Tiles that are already green count towards the goal: 40 wanted with 6 on the board leaves 34.
// Since it subtracts on each call, it must run just once per loaded level.
void LevelRules::UpdateGreenTileObjectives()
{
    for (int i = 0; i < 3; ++i) {
        ObjectiveState& o = objectivesState[static_cast<size_t>(i)];
        if (o.id == GREEN_TILES) {
            o.count -= board->GetGreenTilesCount();
            view->ShowObjective(i, o.count);
        }
    }
}

void LevelRules::CheckObjective(int id, const BoardVector& worldPosition, float /*boardScale*/, int param)
{
    // Ids from 101 to 399 are reduced to their last two digits, so 203 counts for the same
    // objective and statistic as 3.
    if (id > 100 && id < 400) {
        id %= 100;
    }
    if (ChipCodes::IsAnimalColour(id)) {
        ++stats_destroyedChips[static_cast<size_t>(id - 1)];
    }
    for (int i = 0; i < 3; ++i) {
        const ObjectiveState& o = objectivesState[static_cast<size_t>(i)];
        // The count falls when a flight lands, not here. Three pieces collected while only 1 is
        // still needed therefore send three flights, and the surplus changes nothing in the
        // objective.
        if (o.id != id || o.count <= 0) {
            continue;
        }
        engine::Vec3 target = view->ObjectiveTargetPosition(i);
        ChargerFlight flight(ChargerFlight::Kind::OBJECTIVE, {worldPosition.x, worldPosition.y, -50.0f},
                             {target.x, target.y, -50.0f}, 1.0f);
        flight.id = id;
        flight.param = param;
        flight.onEnd = [this, id] { ChargeObjective(id); };
        // Raised before the launch and lowered once by the landing callback; Step decides no loss
        // and plays no automatic move until it is back at 0.
        ++objectiveChargersCount;
        LaunchFlight(std::move(flight));
    }
}

void LevelRules::ChargeObjective(int id)
{
    // Lowered even if the objective is already at 0, because each launch raised it. Otherwise a
    // surplus flight would leave Step waiting forever.
    --objectiveChargersCount;
    for (int i = 0; i < 3; ++i) {
        ObjectiveState& o = objectivesState[static_cast<size_t>(i)];
        if (o.id == id && o.count > 0) {
            --o.count;
            view->ShowObjective(i, o.count);
            view->PlayObjectiveCollected(i);
        }
    }
}

void LevelRules::IncreaseObjective(int id)
{
    for (int i = 0; i < 3; ++i) {
        ObjectiveState& o = objectivesState[static_cast<size_t>(i)];
        if (o.id == id) {
            // A finished objective opens again at 1: a count of -2 becomes 1 and not -1, so the
            // extra piece is really needed.
            o.count = std::max(o.count, 0) + 1;
            view->ShowObjective(i, o.count);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Coins, power-ups and reports.

void LevelRules::MakeCoinsCharger(const BoardVector& localPosition)
{
    Profile& profile = CurrentProfile();
    // The amount 5 appears in the profile, the delta event and the analytics report, so the three
    // have to change together.
    profile.coins += 5;
    ProfileManager::instance().Save();
    DatabaseManager::instance().DeltaEvent(TQD::COINS, 5);
    view->ShowCoinsCaption({localPosition.x, localPosition.y, -10.0f});
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->claimReward, true);
    }
    AnalyticsManager::LogCustomCoinCollected();
    AnalyticsManager::LogClaimCoinReward(5);
}

// Ids run from 1 to 5 here, while the view's UnlockedPowerups counts from 0. The names go into
// analytics calls, so a changed spelling changes the reported data.
std::string LevelRules::PowerupName(int id)
{
    switch (id) {
    case 1: return "Hammer";
    case 2: return "Shuffler";
    case 3: return "Infuse";
    case 4: return "Clonner";
    case 5: return "Rainbower";
    default: return "";
    }
}

void LevelRules::LogPowerupUse(int id) { AnalyticsManager::LogPowerupUse(levelNumber, PowerupName(id), id); }

void LevelRules::LogPowerupBought(int id, int count, int price)
{
    AnalyticsManager::LogBoughtPowerup(levelNumber, PowerupName(id), count, price);
    AnalyticsManager::LogCustomPowerupBuySuccess();
}

void LevelRules::UpdatePowerupButtons() { view->SetPowerupButtons(CurrentProfile().powerups); }

void LevelRules::AfterProfileMerge(bool powerupsChanged, bool levelsProgressUpdate, bool /*boostersChanged*/)
{
    if (powerupsChanged || levelsProgressUpdate) {
        // Deselecting comes before the refreshes, so no selection stays on a button whose count or
        // unlock has just changed.
        DeselectPowerupButtons();
    }
    if (levelsProgressUpdate) {
        RefreshPowerupButtons();
    }
    if (powerupsChanged) {
        UpdatePowerupButtons();
    }
}

// ---------------------------------------------------------------------------------------------
// The end sequence.

void LevelRules::UpdateFinishLevel()
{
    // Runs once per frame while finishLevelStep is above 0: 1 announces the win, 2 waits for the
    // caption, 3 plays the finisher and 4 reports. FinishResult moves on to 5, which lands in
    // default, so the summary opens once.
    switch (finishLevelStep) {
    case 1:
        // Kept now because the finisher changes both values; UpdateProfile reports them later.
        pointsBeforeFinisher = points;
        movesBeforeFinisher = moves;
        finishLevelStep = 2;
        levelCompleteStart = gameTime;
        view->ShowLevelCompletedCaption();
        if (SoundManager* sound = SoundManager::instance) {
            if (CurrentProfile().soundEnabled) {
                sound->MuteActMusicForSeconds(2.5);
            }
            sound->PlaySound(sound->levelCompleted, true);
        }
        break;
    case 2:
        // The finisher may begin after 80 percent of LEVEL_COMPLETE_CLIP_SECONDS; for a length of
        // 2.5 that would be just after 2 seconds.
        if ((gameTime - levelCompleteStart) / LEVEL_COMPLETE_CLIP_SECONDS > 0.8) {
            finishLevelStep = 3;
            view->ShowSkipFinisherButton();
        }
        break;
    case 3:
        // Each part of the finisher waits for an idle board, so one wave or burst has played out
        // before the next starts.
        if (BoardBusy()) {
            break;
        }
        if (boom) {
            // boom marks a wave under way. All its chargers must land first, and then boomPer
            // climbs from 0 to 1 as a pause before the new special pieces go off.
            if (finisherChargersCount != 0) {
                break;
            }
            boomPer = Library::UpdatePer(boomPer, 1.0f, Library::TimeToPerStep(500, 60.0f), frameTime);
            if (boomPer >= 1.0f) {
                boom = false;
                // After a skip the pieces are left as they are, and the next pass through step 3
                // goes to the result.
                if (!skipFinisher) {
                    board->ActivateAllPowerups();
                }
            }
        } else if (skipFinisher) {
            finishLevelStep = 4;
        } else if (moves > 0) {
            FinisherWave();
        } else if (!board->AnyPowerupOnBoard()) {
            finishLevelStep = 4;
        } else {
            // One round may leave or create further special pieces, so this repeats on later idle
            // frames until none is on the board.
            board->ActivateAllPowerups();
        }
        break;
    case 4:
        FinishResult();
        break;
    default:
        break;
    }
}

// Merges a small remainder into the current wave instead of leaving a tiny last one. If a wave
// were 10 and the minimum 5, 20 moves would send 10, 12 would send all 12 (only 2 would remain),
// and 3 would send 3.
int LevelRules::FinisherWaveSize(int movesLeft)
{
    int n = finisherMovesAtOneCycle;
    if (movesLeft - finisherMovesAtOneCycle < finisherMinMovesAtOneCycle) {
        n = movesLeft;
    }
    return std::max(0, std::min(n, movesLeft));
}

void LevelRules::FinisherWave()
{
    int n = FinisherWaveSize(moves);
    std::vector<std::optional<TilePosition>> tiles = board->GetTilesForFinisher(n);
    int launched = 0;
    for (int k = 0; k < n && k < static_cast<int>(tiles.size()); ++k) {
        if (!tiles[static_cast<size_t>(k)]) {
            continue;
        }
        // Counted at once although the charger starts up to k * 250 ms later. Counting at the
        // launch would let step 3 see 0 and go on while part of the wave is still waiting.
        ++finisherChargersCount;
        ++launched;
        // The delay follows the index k, so a skipped empty entry leaves a gap: tiles 0 and 2
        // start at 0 and 500 ms.
        MakeFinisherCharger(k * 250, *tiles[static_cast<size_t>(k)]);
    }
    if (launched == 0 && !board->AnyPowerupOnBoard()) {
        // Nothing left to turn into special pieces: the finisher ends with the moves unscored.
        engine::log::Info("GameController: the finisher has no piece left for {} moves; it ends", moves);
        finishLevelStep = 4;
        return;
    }
    // Also reached when nothing was launched but special pieces remain. Setting those off changes
    // the board, and the next wave tries again with the same moves.
    boom = true;
    boomPer = 0.0f;
}

void LevelRules::MakeFinisherCharger(int delayMs, const TilePosition& tile)
{
    After(delayMs / 1000.0, [this, tile] {
        // The move is taken when its charger starts, so the counter falls one by one with the
        // flights, and false keeps it out of movesSpent.
        DecraseMoves(false);
        engine::Vec3 start = view->FinisherStartPosition();
        // The flight is attached to the board, so the world position of the start has to be
        // converted to the board's space, in which tile.position is used as it is.
        BoardVector local = board->ToLocal({start.x, start.y, -50.0f});
        ChargerFlight flight(ChargerFlight::Kind::FINISHER, {local.x, local.y, -50.0f},
                             {tile.position.x, tile.position.y, -50.0f}, 1.0f);
        flight.attachedToBoard = true;
        flight.r = tile.r;
        flight.c = tile.c;
        flight.pwp = tile.param;
        flight.onEnd = [this, r = tile.r, c = tile.c, pwp = tile.param] { FinisherChargerEnd(r, c, pwp); };
        LaunchFlight(std::move(flight));
    });
}

void LevelRules::FinisherChargerEnd(int r, int c, int pwp)
{
    --finisherChargersCount;
    board->MakePowerupOnChip(r, c, pwp);
}

// Accepted once, and only in step 3. It merely sets the flag: a wave already under way still lands
// before the result comes.
void LevelRules::SkipFinisherClicked()
{
    if (skipFinisher || finishLevelStep != 3) {
        return;
    }
    skipFinisher = true;
    view->HideSkipFinisherButton();
    AnalyticsManager::LogSkipFinisherTapped();
}

void LevelRules::FinishResult()
{
    if (skipFinisher) {
        // Needs the moves still unplayed, so it must come before UpdateMoves(0) below. The
        // estimate's points must also be added before stars are counted and the profile is
        // updated.
        BoardController::SkipFinisherEstimate estimate = board->CalculatePointsAfterSkipFinisher(moves);
        stats_firedSuperAnimals += estimate.specials;
        stats_firedRainbows += estimate.rainbows;
        for (size_t i = 0; i < 6; ++i) {
            stats_destroyedChips[i] += estimate.chipsPerColour[i];
        }
        IncreasePointsImmediately(estimate.points);
        UpdateMoves(0);
    } else {
        view->HideSkipFinisherButton();
    }
    finishLevelStep = 5;
    // Must run before the values are filled: it saves the old stars and best score in lastStars
    // and lastBestScore and then raises the record, so bestScore and bestStars below already
    // include this win.
    UpdateProfile();
    LevelSummaryValues values;
    values.level = levelNumber;
    values.firstPass = firstPass;
    values.starsOld = lastStars;
    values.starsNew = CountStars();
    values.points = points;
    values.oldBestScore = lastBestScore;
    const Profile& profile = CurrentProfile();
    if (levelNumber >= MIN_RECORDED_LEVEL && levelNumber <= MAX_RECORDED_LEVEL &&
        static_cast<size_t>(levelNumber) < profile.levelStats.size()) {
        values.bestScore = profile.levelStats[static_cast<size_t>(levelNumber)].bestScore;
        values.bestStars = profile.levelStats[static_cast<size_t>(levelNumber)].stars;
    } else {
        // Without a record in the profile, this run's own figures stand as the best.
        values.bestScore = points;
        values.bestStars = CountStars();
    }
    view->OpenLevelSummary(values);
}

// Jumps to the result from steps 1 to 3 without waiting for the board or the chargers; in other
// steps it does nothing.
void LevelRules::FinishNow()
{
    if (finishLevelStep < 1 || finishLevelStep > 3) {
        return;
    }
    // Step 1 has not run yet, so the values it would have kept for the report are taken here.
    if (finishLevelStep == 1) {
        pointsBeforeFinisher = points;
        movesBeforeFinisher = moves;
    }
    // Makes FinishResult estimate the points of the unplayed moves. That branch does not hide the
    // skip button, so it is hidden here.
    skipFinisher = true;
    boom = false;
    view->HideSkipFinisherButton();
    finishLevelStep = 4;
    FinishResult();
}

// Both times are cut to whole seconds first: a start at 12.7 and now 15.2 give 15 - 12 = 3.
int LevelRules::SecondsSinceStart() const { return static_cast<int>(std::floor(fixedTime)) - time; }

void LevelRules::UpdateProfile()
{
    const int n = levelNumber;
    const int s = CountStars();
    Profile& profile = CurrentProfile();
    if (n < MIN_RECORDED_LEVEL || n > MAX_RECORDED_LEVEL || static_cast<size_t>(n) >= profile.levelStats.size()) {
        engine::log::Warning("GameController: level {} has no record in the profile; the result is not recorded", n);
        // Treated as a first pass with no earlier result, so the summary still has sensible old
        // values while nothing is saved or reported.
        firstPass = true;
        lastStars = 0;
        lastBestScore = 0;
        return;
    }
    LevelStats& record = profile.levelStats[static_cast<size_t>(n)];
    // The old values must be read before the record is changed below, since the summary compares
    // them with the new ones.
    firstPass = !record.passed;
    lastStars = record.stars;
    lastBestScore = record.bestScore;
    const int t = profile.tokens;
    record.passed = true;
    // Only stars beyond the record earn tokens: going from 1 to 3 gives 2, and repeating 3 gives
    // none. The token total from before the gain goes to lastTokens.
    if (record.stars < s) {
        int gained = s - record.stars;
        profile.tokens += gained;
        DatabaseManager::instance().DeltaEvent(TQD::TOKENS, gained);
        record.stars = s;
        if (PersistenceObject* persistence = PersistenceObject::instance) {
            persistence->lastTokens = t;
            persistence->lastPassedLevel = n;
            persistence->lastStarsOnPassedLavel = lastStars;
        }
    }
    if (record.bestScore < points) {
        record.bestScore = points;
    }
    ProfileManager::instance().Save();
    DatabaseManager::instance().ProgressionEvent(TQP::LEVEL, n);
    // This method does not change attempts, so the + 1 adds the winning run to the number
    // reported.
    AnalyticsManager::LogLevelCompleted(n, firstPass, record.attempts + 1, pointsBeforeFinisher, points,
                                        movesBeforeFinisher, SecondsSinceStart(), s, powerupUsesCount, add5MovesCount,
                                        movesSpent, profile.GetMaxLevel() + 1, profile.coins);
    AnalyticsManager::LogLevelCompletedAfterHours(n, firstPass);
    if (board->IsChipOnBoard(ChipCodes::COIN)) {
        AnalyticsManager::LogCustomCoinNotCollected();
    }
    engine::log::Info("GameController: level {} won with {} points and {} stars", n, points, s);
}

LevelFailedValues LevelRules::ReportValues() const
{
    LevelFailedValues v;
    v.levelNumber = levelNumber;
    v.points = points;
    v.time = SecondsSinceStart();
    v.stars = CountStars();
    auto left = [this](int i) {
        const ObjectiveState& o = objectivesState[static_cast<size_t>(i)];
        return o.id == 0 ? -1 : o.count;
    };
    v.objective1Left = left(0);
    v.objective2Left = left(1);
    v.objective3Left = left(2);
    v.powerupUsesCount = powerupUsesCount;
    v.add5MovesCount = add5MovesCount;
    v.movesSpent = movesSpent;
    v.coinNotCollected = board->IsChipOnBoard(ChipCodes::COIN);
    return v;
}

void LevelRules::LoseLevel()
{
    LevelFailedValues v = ReportValues();
    // Too many reshuffles with moves still left end the level for good, so the failure is logged
    // here.
    if (moves > 0 && board->ShuffledMoreThan10Times()) {
        engine::log::Info("GameController: level {} lost after ten reshuffles in a row", levelNumber);
        AnalyticsManager::LogLevelFailed(v.levelNumber, v.points, v.time, v.stars, v.objective1Left,
                                         v.objective2Left, v.objective3Left, v.powerupUsesCount, v.add5MovesCount,
                                         v.movesSpent);
        if (v.coinNotCollected) {
            AnalyticsManager::LogCustomCoinNotCollected();
        }
        view->OpenGameOver();
        return;
    }
    // Running out of moves can still be reversed by GetFreeMoves or MovesBought, so no failure is
    // logged here; the window receives the values instead.
    ++outOfMovesCount;
    engine::log::Info("GameController: level {} out of moves with {} points", levelNumber, points);
    view->OpenOutOfMoves(v);
}

// ---------------------------------------------------------------------------------------------
// Developer hooks.

void LevelRules::TriggerCheat(CHEAT_CODE code)
{
    switch (code) {
    // These cheats change counts and points only. A later Step with an idle board finds the
    // objectives met, or the moves at 0, and starts the win or the loss in the usual way.
    case CHEAT_CODE::WIN: WinCheat(); break;
    case CHEAT_CODE::WIN1MOVE:
        UpdateMoves(1);
        IncreasePoints(100000);
        WinCheat();
        break;
    case CHEAT_CODE::LOSE: UpdateMoves(0); break;
    }
}

void LevelRules::TriggerCheat(int code)
{
    // Numbers outside 0 to 2 are ignored, which keeps the cast within the three codes handled
    // above.
    if (code >= 0 && code <= 2) {
        TriggerCheat(static_cast<CHEAT_CODE>(code));
    }
}

void LevelRules::WinCheat()
{
    for (int i = 0; i < 3; ++i) {
        ObjectiveState& o = objectivesState[static_cast<size_t>(i)];
        if (o.id > 0) {
            o.count = 0;
        }
        view->ShowObjective(i, o.count);
    }
}

// Writes a three-star pass straight into the profile and leaves the running level as it is.
// Returns false and changes nothing when the level has no record.
bool LevelRules::WinCheat2()
{
    Profile& profile = CurrentProfile();
    if (levelNumber < MIN_RECORDED_LEVEL || levelNumber > MAX_RECORDED_LEVEL ||
        static_cast<size_t>(levelNumber) >= profile.levelStats.size()) {
        engine::log::Warning("GameController: level {} has no record; the win cheat records nothing", levelNumber);
        return false;
    }
    LevelStats& record = profile.levelStats[static_cast<size_t>(levelNumber)];
    record.passed = true;
    record.stars = 3;
    profile.tokens += 3;
    if (PersistenceObject* persistence = PersistenceObject::instance) {
        persistence->lastTokens = profile.tokens - 3;
        persistence->lastPassedLevel = levelNumber;
        persistence->lastStarsOnPassedLavel = 0;
    }
    ProfileManager::instance().Save();
    DatabaseManager::instance().DeltaEvent(TQD::TOKENS, 3);
    DatabaseManager::instance().ProgressionEvent(TQP::LEVEL, levelNumber);
    return true;
}

void LevelRules::AutoplayWithQueueClicked()
{
    autoplay = true;
    autoplayerQueue = AutoplayerQueue::Load(levelNumber);
    autoplayerQueueIndex = 0;
    // The first element's delay is counted from this click. If Load yields no queue,
    // UpdateAutoplay falls back to the network or the hint.
    autoplayerQueueTimestamp = gameTime;
    shouldChangeAutoplayerQueueTimestamp = false;
}

bool LevelRules::AutoplaySwapUsable(int r1, int c1, int r2, int c2) const
{
    Tile* a = board->GetTile(r1, c1);
    Tile* b = board->GetTile(r2, c2);
    // The distances in rows and columns must add up to 1: (2,3)-(2,4) passes, while the diagonal
    // (2,3)-(3,4) gives 2 and the same cell twice gives 0.
    return a != nullptr && b != nullptr && a->HasChip() && b->HasChip() && std::abs(r1 - r2) + std::abs(c1 - c2) == 1;
}

bool LevelRules::PlayNetworkMove()
{
    NeuralNetManager::instance().EnsureLoaded();
    std::optional<std::vector<std::array<int, 4>>> ranked = board->RankedNetworkMoves();
    if (!ranked) {
        return false; // a board the network does not fit: the hint plays
    }
    std::vector<BoardController::Move> moves = board->ListMoves(true);
    // Ranks 1 to 112 in turn: the first that the board's own search accepts is played.
    for (const std::array<int, 4>& m : *ranked) {
        auto [r1, c1, r2, c2] = m;
        bool productive = std::any_of(moves.begin(), moves.end(), [&](const BoardController::Move& mv) {
            // A swap is the same from either end, so (1,2)-(1,3) also matches a listed
            // (1,3)-(1,2).
            return (mv.r1 == r1 && mv.c1 == c1 && mv.r2 == r2 && mv.c2 == c2) ||
                   (mv.r1 == r2 && mv.c1 == c2 && mv.r2 == r1 && mv.c2 == c1);
        });
        if (productive) {
            board->ForceSwap(r1, c1, r2, c2);
            return true;
        }
    }
    // No ranked move is productive, so UpdateAutoplay plays the board's hint.
    return false;
}

void LevelRules::UpdateAutoplay()
{
    if (!autoplayerQueue) {
        if (Constans::useNeuralNetworkForAutoplay && PlayNetworkMove()) {
            return;
        }
        if (auto tip = board->GetAutoplayMove()) {
            board->ForceSwap((*tip)[0].r, (*tip)[0].c, (*tip)[1].r, (*tip)[1].c);
        }
        return;
    }
    const AutoplayerQueueElement* element = autoplayerQueue->Get(autoplayerQueueIndex);
    // Past the last element autoplay stops altogether; it does not go on with hints.
    if (element == nullptr) {
        engine::log::Info("GameController: the autoplay queue of level {} is played out", levelNumber);
        autoplayerQueue.reset();
        autoplay = false;
        return;
    }
    // Step calls this only on idle frames, so the delay counts from the moment the previous swap
    // has settled, not from the swap itself.
    if (shouldChangeAutoplayerQueueTimestamp) {
        autoplayerQueueTimestamp = gameTime;
        shouldChangeAutoplayerQueueTimestamp = false;
    }
    // The delay is in milliseconds: 500 holds the swap back for half a second of gameTime.
    if (gameTime < autoplayerQueueTimestamp + element->delay / 1000.0) {
        return;
    }
    shouldChangeAutoplayerQueueTimestamp = true;
    // Advanced before the swap is checked, so an unusable element is passed over instead of being
    // tried again each frame. The warning therefore names the index minus 1.
    ++autoplayerQueueIndex;
    if (!AutoplaySwapUsable(element->tile1.x, element->tile1.y, element->tile2.x, element->tile2.y)) {
        engine::log::Warning("GameController: autoplay element {} ({},{})-({},{}) is skipped: not two neighbouring "
                             "cells with pieces",
                             autoplayerQueueIndex - 1, element->tile1.x, element->tile1.y, element->tile2.x,
                             element->tile2.y);
        return;
    }
    board->ForceSwap(element->tile1.x, element->tile1.y, element->tile2.x, element->tile2.y);
}
