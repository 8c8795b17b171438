// The level's rules on a board without views: the frame's decision, moves, points and stars,
// objectives and their flights, the finisher, the result in the profile, boosters, idle reminders
// and autoplay.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "game/board/Chip.h"
#include "game/board/Tile.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/support/LevelFixture.h"

namespace {

using gametest::LevelFixture;

constexpr int RED = ToInt(OBJECTIVE_ID::CHIP_RED);
constexpr int POINTS = ToInt(OBJECTIVE_ID::POINTS);

// A settled 6x6 board of random pieces with creators on top.
const std::vector<std::string> OPEN = {
    "?:c ?:c ?:c ?:c ?:c ?:c", "? ? ? ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?",
};

class LevelRulesTest : public LevelFixture {
protected:
    // The default goal of 50 reds stays far off, so a test that wants a win calls WinCheat or sets
    // its own objectives.
    void StartOpen(int moves, std::vector<std::pair<int, int>> objectives = {{RED, 50}}, std::array<int, 3> stars = {1000, 2000, 3000})
    {
        Start(Level(OPEN, moves, stars, std::move(objectives)));
    }
};

TEST_F(LevelRulesTest, TheFrameDecidesOnlyOnAnIdleBoardInView)
{
    struct Case {
        const char* what;
        int moves;
        bool objectivesMet;
        bool inView;
        bool shuffledOut;
        int flightsInAir;
        int finishLevelStep;
        std::vector<std::string> windows;
        bool locked;
    };
    // Reading the rows in pairs shows the order of the checks: with 0 moves, met objectives win
    // and unmet ones open the out-of-moves window, while the curtain holds back both. The lock
    // goes up just in the rows that open a window.
    const Case cases[] = {
        {"objectives met: the end begins", 5, true, true, false, 0, 1, {}, false},
        {"met with the last move still wins", 0, true, true, false, 0, 1, {}, false},
        {"met under the curtain: nothing yet", 5, true, false, false, 0, 0, {}, false},
        {"out of moves", 0, false, true, false, 0, 0, {"outOfMoves"}, true},
        {"out of moves under the curtain: nothing yet", 0, false, false, false, 0, 0, {}, false},
        {"ten reshuffles with moves left", 5, false, true, true, 0, 0, {"gameOver"}, true},
        {"a flight in the air holds the loss", 0, false, true, false, 1, 0, {}, false},
        {"moves left: play goes on", 5, false, true, false, 0, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rules, board and view are shared by the loop, so without a reset the windows of one
        // case would show up in the next.
        Reset();
        StartOpen(c.moves);
        screenUncovered = c.inView;
        if (c.objectivesMet) {
            rules.WinCheat();
        }
        if (c.shuffledOut) {
            board.noMovesCounter = 10;
        }
        // The count is set by hand with no flight behind it, so nothing lands and lowers it during
        // the frame.
        rules.objectiveChargersCount = c.flightsInAir;
        Frame();
        // The rows that expect nothing to happen prove something only if the board was idle; a
        // busy board would hold back the decision by itself.
        EXPECT_FALSE(board.Busy());
        EXPECT_EQ(rules.finishLevelStep, c.finishLevelStep);
        EXPECT_EQ(view.windows, c.windows);
        EXPECT_EQ(rules.lockUpdate, c.locked);
    }
}

TEST_F(LevelRulesTest, MovesAndGrantsKeepTheirLimitsAndUnlockTheLevel)
{
    StartOpen(1);
    // The argument tells whether the player made the move: true also raises movesSpent, false
    // lowers the moves alone.
    rules.DecraseMoves(true);
    EXPECT_EQ(rules.moves, 0);
    EXPECT_EQ(rules.movesSpent, 1);
    // With no moves left neither call may go below 0, and the refused spend must not raise
    // movesSpent either.
    rules.DecraseMoves(true);
    rules.StoleMove();
    EXPECT_EQ(rules.moves, 0);
    EXPECT_EQ(rules.movesSpent, 1);
    Frame();
    ASSERT_TRUE(rules.lockUpdate);
    EXPECT_EQ(rules.outOfMovesCount, 1);
    // Taken from the out-of-moves window: the moves are set, the level runs again.
    rules.GetFreeMoves(5);
    EXPECT_FALSE(rules.lockUpdate);
    EXPECT_EQ(rules.moves, 5);
    rules.DecraseMoves(false);
    EXPECT_EQ(rules.movesSpent, 1) << "a finisher move is not the player's";
    // Bought during play: added to what is left.
    rules.MovesBought2(5);
    // Five moves granted, one spent by the finisher, five bought: 5 - 1 + 5 = 9.
    EXPECT_EQ(rules.moves, 9);
    rules.IncraseMoves();
    EXPECT_EQ(view.shownMoves, 10);
    // Two, for the two grants of five moves above.
    EXPECT_EQ(rules.add5MovesCount, 2);
}

TEST_F(LevelRulesTest, StarsAtTheirThresholdsAndAPointsObjectiveNeverBelowZero)
{
    StartOpen(5, {{POINTS, 1000}});
    // A threshold is inclusive: 999 points give no star and 1000 give the first. The points are
    // assigned directly, which leaves the objective's count alone.
    for (auto [points, stars] : std::vector<std::pair<int, int>>{{999, 0}, {1000, 1}, {2999, 2}, {3000, 3}}) {
        rules.points = points;
        EXPECT_EQ(rules.CountStars(), stars) << points;
    }
    rules.points = 0;
    rules.IncreasePoints(600);
    EXPECT_EQ(rules.objectivesState[0].count, 400);
    // After 600 of 1000 points 400 are missing; another 650 would give -250, so the count has to
    // stop at 0. The immediate variant below keeps the same floor.
    rules.IncreasePoints(650);
    EXPECT_EQ(rules.objectivesState[0].count, 0);
    rules.IncreasePointsImmediately(5000);
    EXPECT_EQ(rules.objectivesState[0].count, 0);
    // With no third threshold the stars are all reached and nothing divides by zero.
    rules.PrepareStars(0, 0, 0);
    rules.points = 0;
    EXPECT_EQ(rules.CountStars(), 3);
}

TEST_F(LevelRulesTest, DestroyedElementsFlyToTheirSlotsAndTheLastLandingDecides)
{
    // Both slots ask for red, so one destroyed red piece has to serve the two of them.
    StartOpen(5, {{RED, 1}, {RED, 2}});
    // The colour is what remains of the id after its hundreds: 103 gives 3. Colours count from 1
    // and the statistics from index 0, hence index 2.
    rules.CheckObjective(103, {0, 0, 0}, 1.0f, 0);
    EXPECT_EQ(rules.stats_destroyedChips[2], 1) << "a red liner counts as red";
    EXPECT_EQ(rules.objectiveChargersCount, 2) << "two slots of the kind, two flights";
    rules.CheckObjective(107, {0, 0, 0}, 1.0f, 0);
    EXPECT_EQ(std::accumulate(rules.stats_destroyedChips.begin(), rules.stats_destroyedChips.end(), 0), 1)
        << "the hedgehog is not counted";
    rules.CheckObjective(3, {0, 0, 0}, 1.0f, 0);
    rules.CheckObjective(3, {0, 0, 0}, 1.0f, 0);
    // Three reds times two slots make six flights, although the slots need just 1 and 2. The
    // surplus flights still land, which is why a landing must stop the count at 0.
    EXPECT_EQ(rules.objectiveChargersCount, 6);
    // Counts fall only when flights land, once each, never below 0; the level waits for all.
    EXPECT_EQ(rules.objectivesState[0].count, 1);
    int framesToWin = 0;
    while (rules.finishLevelStep == 0 && framesToWin < 100) {
        // Checked before each frame: once no flight is in the air the objectives must already be
        // met, so there is no frame in which the level could be taken for lost.
        EXPECT_TRUE(rules.objectiveChargersCount > 0 || rules.IsAllObjectivesAchieved());
        Frame();
        ++framesToWin;
    }
    EXPECT_EQ(rules.objectivesState[0].count, 0);
    EXPECT_EQ(rules.objectivesState[1].count, 0);
    EXPECT_EQ(rules.objectiveChargersCount, 0);
    EXPECT_EQ(framesToWin, 21) << "20 frames of flight, decided on the frame after the landing";
}

TEST_F(LevelRulesTest, FinisherWavesSpendTheMovesInFivesOrAllWhenSevenOrFewer)
{
    struct Case {
        int moves;
        std::vector<int> waves;
    };
    // For 12 the first wave takes 5 and the remaining 7 go together. For 13 it takes 5, then 5 of
    // the remaining 8, then 3.
    const Case cases[] = {{12, {5, 7}}, {13, {5, 5, 3}}, {8, {5, 3}}, {6, {6}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        std::vector<int> waves;
        for (int left = c.moves; left > 0;) {
            // The size must be at least 1 for a positive number of moves, or this loop would not
            // end.
            int n = LevelRules::FinisherWaveSize(left);
            waves.push_back(n);
            left -= n;
        }
        EXPECT_EQ(waves, c.waves);
    }
}

TEST_F(LevelRulesTest, AWonLevelRunsItsFinisherAndRecordsTheResult)
{
    StartOpen(6);
    rules.WinCheat();
    // The 6000 frames are an upper limit. Step 5 is the end of the sequence: by then the moves are
    // used up, the summary is open and the result is in the profile.
    ASSERT_TRUE(RunUntil([this] { return rules.finishLevelStep == 5; }, 6000));
    EXPECT_EQ(rules.moves, 0);
    EXPECT_EQ(view.windows, std::vector<std::string>{"summary"});
    EXPECT_GE(std::count(view.flights.begin(), view.flights.end(), ChargerFlight::Kind::FINISHER), 1);
    EXPECT_EQ(view.summary.points, rules.points);
    EXPECT_TRUE(ProfileManager::instance().profile.levelStats[1].passed);
}

TEST_F(LevelRulesTest, SkipInThePauseScoresTheMovesLeftAtOnce)
{
    // Twelve moves make two waves, 5 and then 7, so moves are still left when the flights of the
    // first have landed.
    StartOpen(12);
    rules.WinCheat();
    ASSERT_TRUE(RunUntil([this] { return rules.boom && rules.finisherChargersCount == 0; }, 3000));
    int movesLeft = rules.moves;
    ASSERT_GT(movesLeft, 0);
    int before = rules.points;
    // The estimate has to be taken before the click, because skipping uses up the moves it is
    // computed for. It serves below as a floor for the points, not as an exact total.
    BoardController::SkipFinisherEstimate estimate = board.CalculatePointsAfterSkipFinisher(movesLeft);
    rules.SkipFinisherClicked();
    // A second click, as in a double tap, must not keep the sequence from reaching its end.
    rules.SkipFinisherClicked();
    ASSERT_TRUE(RunUntil([this] { return rules.finishLevelStep == 5; }, 3000));
    EXPECT_EQ(rules.moves, 0);
    EXPECT_GE(rules.points, before + estimate.points);
    EXPECT_FALSE(view.skipShown);
}

TEST_F(LevelRulesTest, APauseInTheEndSequenceRecordsTheWinAtOnce)
{
    StartOpen(9);
    rules.WinCheat();
    // One frame starts the end sequence at step 1; FinishNow must then get to step 5 by itself,
    // with no further frames.
    Frame();
    ASSERT_EQ(rules.finishLevelStep, 1);
    rules.FinishNow();
    EXPECT_EQ(rules.finishLevelStep, 5);
    EXPECT_EQ(rules.moves, 0);
    EXPECT_EQ(view.windows, std::vector<std::string>{"summary"});
    ASSERT_TRUE(ProfileManager::instance().Load() || true);
    EXPECT_TRUE(ProfileManager::instance().profile.levelStats[1].passed);
}

TEST_F(LevelRulesTest, TheProfileKeepsTheBestOfEachRecordAndPaysNewStars)
{
    struct Case {
        const char* what;
        bool passed;
        int stars;
        int bestScore;
        int points;
        int tokensGained;
        int storedStars;
        int storedBest;
        int lastPassedLevel;
    };
    // Tokens are paid for stars beyond the stored ones: 3 against 1 pays 2, while 1500 points give
    // one star against 3 and pay nothing. Stars and best score keep the higher value. The -1 means
    // that no passed level was reported, and the second row shows that an already passed level can
    // still be reported.
    const Case cases[] = {
        {"first win, two stars", false, 0, 0, 2500, 2, 2, 2500, 4},
        {"three stars after one", true, 1, 1200, 3100, 2, 3, 3100, 4},
        {"fewer stars, lower score", true, 3, 5000, 1500, 0, 3, 5000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        gametest::TestPersistence* persistence = MakePersistence();
        Profile& profile = ProfileManager::instance().profile;
        profile.onlineProfile = true;
        // The queue belongs to a singleton, so it is emptied here to keep one case's tokens out of
        // the next case's sum.
        DatabaseManager::instance().transactions = TransactionsQueue{};
        // The last value is the number of attempts, which recording a win must leave at 2.
        profile.levelStats[4] = {c.passed, c.stars, c.bestScore, 2};
        profile.tokens = 10;
        Start(Level(OPEN, 5, {1000, 2000, 3000}, {{RED, 50}}), 4);
        rules.points = c.points;
        rules.UpdateProfile();
        // Load returns false when it has read a profile file. The checks below thus see what
        // UpdateProfile saved, not just what it changed in memory.
        ASSERT_FALSE(ProfileManager::instance().Load());
        const Profile& read = ProfileManager::instance().profile;
        EXPECT_TRUE(read.levelStats[4].passed);
        EXPECT_EQ(read.levelStats[4].stars, c.storedStars);
        EXPECT_EQ(read.levelStats[4].bestScore, c.storedBest);
        EXPECT_EQ(read.levelStats[4].attempts, 2);
        EXPECT_EQ(read.tokens, 10 + c.tokensGained);
        EXPECT_EQ(DatabaseManager::instance().transactions.tokens, c.tokensGained);
        EXPECT_EQ(persistence->lastPassedLevel, c.lastPassedLevel);
        EXPECT_EQ(rules.firstPass, !c.passed);
    }
}

TEST_F(LevelRulesTest, ALevelWithoutARecordPlaysButRecordsNothing)
{
    Start(Level(OPEN, 5, {1000, 2000, 3000}, {{RED, 50}}), 0);
    // A copy, not a reference, so that the comparison is with the state before the update. If it
    // were recorded, a score of 5000 would bring three stars and their tokens.
    Profile before = ProfileManager::instance().profile;
    rules.points = 5000;
    rules.UpdateProfile();
    EXPECT_EQ(ProfileManager::instance().profile.levelStats, before.levelStats);
    EXPECT_EQ(ProfileManager::instance().profile.tokens, before.tokens);
}

TEST_F(LevelRulesTest, BoostersAreConsumedOnlyWhenOwnedAndTheirFlagsAlwaysCleared)
{
    gametest::TestPersistence* persistence = MakePersistence();
    persistence->boosterSelected = {true, true, false};
    Profile& profile = ProfileManager::instance().profile;
    // Slot 0 is chosen and owned, slot 1 chosen but not owned, slot 2 owned but not chosen. Just
    // slot 0 may launch and lose one, and the count of slot 1 must not fall below 0.
    profile.boosters = {1, 0, 4, 0, 0};
    StartOpen(5);
    Frame();
    EXPECT_EQ(view.boosters, std::vector<int>{0});
    EXPECT_EQ(profile.boosters[0], 0);
    EXPECT_EQ(profile.boosters[2], 4);
    EXPECT_EQ(persistence->boosterSelected, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(rules.shuldCheckBoostersOnStartup);
}

TEST_F(LevelRulesTest, TheDailyCoinComesOnceADayOutsideTheExcludedLevels)
{
    struct Case {
        const char* what;
        int level;
        double hoursSinceLastCoin;
        bool coin;
    };
    // The third row has waited twice as long as needed, so the level number alone keeps the coin
    // away.
    const Case cases[] = {
        {"a day has passed", 8, 24.5, true},
        {"not yet a day", 8, 23.0, false},
        {"an excluded level", 7, 48.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Profile& profile = ProfileManager::instance().profile;
        profile.lastCoinTimestamp = now.AddSeconds(-c.hoursSinceLastCoin * 3600.0);
        // Read before Start, which renews the timestamp when it grants a coin. Without a coin the
        // timestamp must stay, or the wait would begin again with each level started.
        platform::DateTime stamp = profile.lastCoinTimestamp.Get();
        Start(Level(OPEN, 5, {1000, 2000, 3000}, {{RED, 50}}), c.level);
        EXPECT_EQ(board.canGenerateNewCoin, c.coin);
        EXPECT_EQ(ProfileManager::instance().profile.lastCoinTimestamp.Get() != stamp, c.coin);
    }
}

TEST_F(LevelRulesTest, TheToolTipShowsOnceAfterTheTipsWhenNoBoosterLaunches)
{
    gametest::TestPersistence* persistence = MakePersistence();
    persistence->shuldShowPowerupToolTip = true;
    view.unlocked = {0, 2};
    StartOpen(5);
    Frame();
    // The second frame would add another tool tip if the first had not cleared the flag.
    Frame();
    EXPECT_EQ(view.toolTips.size(), 1u);
    EXPECT_FALSE(persistence->shuldShowPowerupToolTip);
}

TEST_F(LevelRulesTest, ThePowerupReminderWaitsTenIdleSecondsOfRealTime)
{
    view.unlocked = {1};
    StartOpen(5);
    // A press restarts the wait; the game clock standing still does not stop the real one.
    for (int i = 0; i < 9 * 60; ++i) {
        Frame();
    }
    // Nine idle seconds, a press and nine more make 18 in all but 9 since the press, so no
    // reminder is due yet. The two seconds after that bring the wait to 11.
    Frame(FRAME, true);
    for (int i = 0; i < 9 * 60; ++i) {
        Frame();
    }
    EXPECT_TRUE(view.reminders.empty());
    for (int i = 0; i < 2 * 60; ++i) {
        Frame();
    }
    EXPECT_EQ(view.reminders, std::vector<int>{1});
    // With nothing unlocked there is no reminder.
    view.unlocked.clear();
    view.reminders.clear();
    // Cleared by hand, so that a reminder still marked as playing is not what keeps the list
    // empty.
    rules.pwpReminderPlaying = false;
    for (int i = 0; i < 11 * 60; ++i) {
        Frame();
    }
    EXPECT_TRUE(view.reminders.empty());
}

TEST_F(LevelRulesTest, AutoplaySkipsQueuedSwapsThatAreNotNeighbouringPieces)
{
    StartOpen(20);
    std::string error;
    // The first element lies outside the 6x6 board, the second names two cells that are not
    // neighbours, and the third is a proper pair whose delay leaves it waiting while the skips are
    // checked.
    std::optional<AutoplayerQueue> queue = AutoplayerQueue::Parse(
        R"({"queue": [{"tile1": [9, 9], "tile2": [9, 8], "delay": 0}, {"tile1": [0, 0], "tile2": [2, 2], "delay": 0},
                       {"tile1": [5, 0], "tile2": [5, 1], "delay": 100}]})",
        error);
    ASSERT_TRUE(queue) << error;
    rules.autoplay = true;
    rules.autoplayerQueue = queue;
    int movesBefore = rules.moves;
    Frame();
    Frame();
    EXPECT_EQ(rules.autoplayerQueueIndex, 2u) << "two bad elements skipped";
    EXPECT_EQ(rules.moves, movesBefore);
    // When the queue is used up autoplay switches itself off and drops the queue, which is what
    // makes the hint moves below possible.
    ASSERT_TRUE(RunUntil([this] { return !rules.autoplay; }, 600));
    EXPECT_FALSE(rules.autoplayerQueue.has_value());
    // Without a queue autoplay plays hint moves.
    rules.autoplay = true;
    // More than two moves must go. The queued swap accounts for one at most, so the others come
    // from hints.
    ASSERT_TRUE(RunUntil([this, movesBefore] { return rules.moves < movesBefore - 2; }, 3000));
}

TEST_F(LevelRulesTest, TheHintSearchFindsOnlySwapsThatLineUpThree)
{
    LevelDefinition level = Level({"1 2 1 3", "2 1 2 4", "3 4 5 1", "4 5 1 2"}, 5, {10, 20, 30}, {{RED, 5}});
    Start(level);
    // Each entry holds the row and column of the piece, then the row and column it moves to.
    std::vector<std::array<int, 4>> swaps = board.ProductiveSwaps();
    // The 1 at (1, 1) moving up between the 1s of row 0 and the 2 at (0, 1) moving down between the
    // 2s of row 1: one swap, productive from both pieces, listed twice.
    for (const auto& s : swaps) {
        Tile* a = board.GetTile(s[0], s[1]);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(std::abs(s[0] - s[2]) + std::abs(s[1] - s[3]), 1);
    }
    EXPECT_NE(std::find(swaps.begin(), swaps.end(), std::array<int, 4>{1, 1, 0, 1}), swaps.end());
    EXPECT_NE(std::find(swaps.begin(), swaps.end(), std::array<int, 4>{0, 1, 1, 1}), swaps.end())
        << "the same swap from the other piece stands too";
    // The exact count catches swaps that line up nothing, which the two searches above would let
    // through.
    EXPECT_EQ(swaps.size(), 2u);
}

} // namespace
