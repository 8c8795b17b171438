// The in-level tutorial on a board without views: preparing a level's tips (top-up, locks), the frame
// by frame machine with its locks, the power-up pattern, and a tip that could never close.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/foundation/LevelManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/support/LevelFixture.h"

namespace {

constexpr int RED = ToInt(OBJECTIVE_ID::CHIP_RED);

// A settled 8x8 board of random pieces with creators on top.
const std::vector<std::string> OPEN8 = {
    "?:c ?:c ?:c ?:c ?:c ?:c ?:c ?:c", "? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ?",
    "? ? ? ? ? ? ? ?",                 "? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ?",
};

class TutorialTest : public gametest::LevelFixture {
protected:
    Tutorial& T() { return rules.tutorialScript; }
    // Runs the script of the given number on one open board, so level numbers can be tried without
    // their real boards.
    void StartOpen(int number) { Start(Level(OPEN8, 20, {1000, 2000, 3000}, {{RED, 50}}), number, true); }
    void StartLevel1()
    {
        std::optional<LevelDefinition> one = LevelManager::LoadLevel("level1");
        ASSERT_TRUE(one.has_value());
        Start(*one, 1, true);
    }
    // Frames until the current tip is fully shown.
    bool UntilShown() { return RunUntil([this] { return T().AnyTipActive() && T().Overlay().Alpha() == 1.0f; }, 200); }
    // AnyTipActive() stays true until the fade-out is over, while a tip's own active flag drops
    // the moment its hide condition is met. Waiting here therefore waits for the closed overlay.
    bool UntilNoTip() { return RunUntil([this] { return !T().AnyTipActive(); }, 200); }
    // The release lasts exactly one frame. Left on, it would count as a tap for whichever tip is
    // shown next.
    void Tap()
    {
        release = true;
        Frame();
        release = false;
    }
    // Gives 0 when no tip is current; script tips count from 1, so 0 cannot be taken for one.
    int CurrentId() { return T().actTip >= 0 ? T().tips[static_cast<size_t>(T().actTip)].id : 0; }
};

// A level's first play raises its power-up to the start count of 3 and never lowers it, and the
// difference goes into the transactions. From 1 that is 2, from -4 it is 7, and from 5 nothing. A
// level already in the lock list gets neither tips nor top-up.
TEST_F(TutorialTest, PrepareTopsUpAndLocksThePowerupLevelsOnce)
{
    struct Case {
        const char* what;
        int level;
        int shufflers;
        std::vector<int> locked;
        int shufflersAfter;
        int delta;
        size_t tips;
    };
    const Case cases[] = {
        {"level 19 with 5 shufflers keeps them", 19, 5, {}, 5, 0, 2},
        {"level 19 with 1 shuffler gets 3", 19, 1, {}, 3, 2, 2},
        {"a negative count is raised to the start count", 19, -4, {}, 3, 7, 2},
        {"level 19 replayed: nothing", 19, 1, {19}, 1, 0, 0},
        {"level 4 has no tips", 4, 1, {}, 1, 0, 0},
        {"level 6 has no tips", 6, 1, {}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Profile and transactions live in singletons, so without a reset one case would leak into
        // the next.
        Reset();
        Profile& profile = ProfileManager::instance().profile;
        profile.onlineProfile = true;
        // The shufflers are entry 1 here and powerup2 in the transactions: the list counts from 0,
        // the fields from 1.
        profile.powerups = {3, c.shufflers, 0, 0, 0};
        profile.lockTutorialForLevels = c.locked;
        DatabaseManager::instance().transactions = TransactionsQueue{};
        StartOpen(c.level);
        EXPECT_EQ(T().tips.size(), c.tips);
        EXPECT_EQ(T().AllTipsDone(), c.tips == 0);
        EXPECT_EQ(profile.powerups[1], c.shufflersAfter);
        EXPECT_EQ(DatabaseManager::instance().transactions.powerup2, c.delta);
        // Counts the entries instead of just finding one, so a replay that adds 19 a second time
        // fails too.
        bool nowLocked = std::count(profile.lockTutorialForLevels.begin(), profile.lockTutorialForLevels.end(), 19) == 1;
        EXPECT_EQ(nowLocked, c.level == 19) << "once, however often it is played";
        if (c.tips > 0) {
            // The top-up and the lock are in the saved file.
            ASSERT_FALSE(ProfileManager::instance().Load());
            // Read after Load, so a top-up or lock that was changed in memory but not written out
            // would be missed here.
            EXPECT_EQ(ProfileManager::instance().profile.powerups[1], c.shufflersAfter);
            EXPECT_EQ(ProfileManager::instance().profile.lockTutorialForLevels.back(), 19);
        }
    }
}

TEST_F(TutorialTest, LevelOneRunsItsThreeTipsWithTheirLocks)
{
    StartLevel1();
    ASSERT_EQ(T().tips.size(), 3u);
    // Under the curtain nothing shows, and a move made before a tip does not close it.
    screenUncovered = false;
    // Set while the curtain is still down. The flag has to be cleared before tip 1 opens, or this
    // old match would close the tip at once.
    rules.tutorialFlag_matchMaked = true;
    Frame();
    Frame();
    EXPECT_FALSE(T().AnyTipActive());
    // Waiting under the curtain is not the same as being done: no tip is active, yet three are
    // still to come.
    EXPECT_FALSE(T().AllTipsDone());
    screenUncovered = true;
    Frame();
    Frame();
    ASSERT_EQ(CurrentId(), 1);
    EXPECT_EQ(T().Overlay().Pieces().size(), 16u + 8u) << "the bounding ring without the four cells, and eight covers";

    // Despite its name this collects the cells that are not locked. They are scanned row by row,
    // so the result has a fixed order and can be compared directly with the expected list.
    auto lockedCells = [this] {
        std::vector<std::pair<int, int>> open;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (!T().LockTile(r, c)) open.emplace_back(r, c);
        return open;
    };
    const std::vector<std::pair<int, int>> reacting{{4, 2}, {5, 2}};
    EXPECT_EQ(lockedCells(), reacting);
    // A match tip locks all five power-ups, so the swap is the only way on.
    for (int id = 1; id <= 5; ++id) {
        EXPECT_TRUE(T().LockPowerup(id));
    }
    Tap();
    EXPECT_TRUE(T().tips[0].active) << "a tap during the fade-in does nothing";
    ASSERT_TRUE(UntilShown());
    Tap();
    EXPECT_TRUE(T().tips[0].active) << "a match tip does not close on a tap";

    // The swap is made on the board itself, without a press or release, so the match is what
    // closes the tip.
    board.ForceSwap(4, 2, 5, 2);
    ASSERT_TRUE(RunUntil([this] { return !T().tips[0].active; }, 30));
    // Closing: the locks hold through the fade-out.
    Frame();
    // tips[0].active is already false by now; AnyTipActive() still holds because the overlay is
    // fading, and the locks go by the latter.
    EXPECT_TRUE(T().AnyTipActive());
    EXPECT_EQ(lockedCells(), reacting);
    ASSERT_TRUE(UntilNoTip());
    // The next tip waits for an idle board.
    ASSERT_TRUE(RunUntil([this] { return T().AnyTipActive(); }, 600));
    EXPECT_FALSE(board.Busy());
    EXPECT_EQ(CurrentId(), 2);

    ASSERT_TRUE(UntilShown());
    board.ForceSwap(2, 3, 2, 4);
    ASSERT_TRUE(UntilNoTip());
    ASSERT_TRUE(RunUntil([this] { return T().AnyTipActive(); }, 600));
    EXPECT_EQ(CurrentId(), 3);
    EXPECT_EQ(T().Overlay().Pieces().size(), 1u) << "no objective views here: the whole screen";
    ASSERT_TRUE(UntilShown());
    // The same tap is made twice, with and without a window, so the window is the only thing that
    // can have held the tip open.
    view.windowActive = true;
    Tap();
    EXPECT_TRUE(T().tips[2].active) << "a tap over a window is the window's";
    view.windowActive = false;
    Tap();
    EXPECT_FALSE(T().tips[2].active);
    ASSERT_TRUE(UntilNoTip());
    EXPECT_TRUE(T().AllTipsDone());
    EXPECT_EQ(T().executedTips, (std::vector<int>{1, 2, 3}));
}

TEST_F(TutorialTest, ThePowerupsSecondTipMayShowOnABusyBoard)
{
    ProfileManager::instance().profile.powerups = {3, 3, 3, 3, 3};
    // The power-up the tip asks for has to be unlocked in the view, or the tip is skipped, as the
    // next test shows.
    view.unlocked = {1};
    StartOpen(19);
    Frame();
    Frame();
    ASSERT_EQ(CurrentId(), 1);
    // The opposite of level 1's tips: the power-up asked for answers while the others stay locked.
    EXPECT_FALSE(T().LockPowerup(2));
    EXPECT_TRUE(T().LockPowerup(1));
    ASSERT_TRUE(UntilShown());
    // Two things are needed: the flag closes the first tip, and the selection keeps the second
    // from being skipped for want of a selected power-up.
    view.selected = 2;
    rules.tutorialFlag_powerupSelected = true;
    Frame();
    ASSERT_FALSE(T().tips[0].active);
    // The board starts moving while the tip fades out.
    std::optional<std::array<TilePosition, 2>> move = board.GetTipPositions();
    ASSERT_TRUE(move.has_value());
    // The swap is held back until the fade is nearly over, so the board is still moving when the
    // next tip is due. Made at the start of the fade, it might have settled by then.
    RunUntil([this] { return T().Overlay().Alpha() < 0.3f; }, 60);
    board.ForceSwap((*move)[0].r, (*move)[0].c, (*move)[1].r, (*move)[1].c);
    ASSERT_TRUE(UntilNoTip());
    Frame();
    EXPECT_TRUE(board.Busy());
    EXPECT_EQ(CurrentId(), 2) << "shown one frame after the first closed, busy board or not";
    // Samples one diagonal, from (0,7) down to (7,0), which touches each row and each column once.
    for (int r = 0; r < 8; ++r) {
        EXPECT_FALSE(T().LockTile(r, 7 - r));
    }
}

TEST_F(TutorialTest, ATipThatCouldNeverCloseIsSkipped)
{
    // Level 19's first tip with its button locked would trap the player; so would level 1's first with no move.
    ProfileManager::instance().profile.powerups = {3, 3, 3, 3, 3};
    view.unlocked = {};
    StartOpen(19);
    Frame();
    Frame();
    EXPECT_FALSE(T().AnyTipActive());
    // Skipped tips are entered as executed just like shown ones, so a tip that waits for a skipped
    // one is not held up for good.
    EXPECT_EQ(T().executedTips, (std::vector<int>{1, 2})) << "tip 1 skipped, then tip 2 (no power-up selected)";
    EXPECT_TRUE(T().AllTipsDone());
}

TEST_F(TutorialTest, TheCoinTipsShowOnce)
{
    // Must be set before the level starts, since the tips are put together there. Level 6 has none
    // of its own, so both tips counted below come from the coin.
    coinTips = true;
    StartOpen(6);
    ASSERT_EQ(T().tips.size(), 2u) << "the daily coin came with this level";
    // The coin drops in with a refill: play hint swaps until the tip comes.
    for (int move = 0; move < 30 && !T().AnyTipActive(); ++move) {
        // A hint swap is asked for only on an idle board. The wait also ends when a tip comes up,
        // and that is why the next line asks again before swapping.
        RunUntil([this] { return !board.Busy() || T().AnyTipActive(); }, 600);
        if (auto swap = board.GetTipPositions(); swap && !T().AnyTipActive()) {
            board.ForceSwap((*swap)[0].r, (*swap)[0].c, (*swap)[1].r, (*swap)[1].c);
            Frame();
        }
    }
    ASSERT_TRUE(RunUntil([this] { return T().AnyTipActive(); }, 600)) << "shown once the coin is on the board";
    EXPECT_TRUE(board.IsChipOnBoard(502));
    EXPECT_EQ(CurrentId(), 1000);
    EXPECT_EQ(T().Overlay().Pieces()[0].kind, OverlayGeometry::Kind::CIRCLE);
    const std::vector<int>& locked = ProfileManager::instance().profile.lockTutorialForLevels;
    // The list is shared: script tips lock by level number, the coin tips by the first one's id,
    // 1000, so they are locked for all levels at once.
    EXPECT_NE(std::find(locked.begin(), locked.end(), 1000), locked.end());
    ASSERT_TRUE(UntilShown());
    Tap();
    ASSERT_TRUE(UntilNoTip());
    // Ten frames are enough because the second coin tip has nothing more to wait for once the
    // first has closed.
    ASSERT_TRUE(RunUntil([this] { return T().AnyTipActive(); }, 10));
    EXPECT_EQ(CurrentId(), 1001);

    // The next level with a coin brings no coin tips.
    Reset();
    coinTips = true;
    // Reset has cleared the profile, so the lock from the first part is put back by hand. coinTips
    // stays on, which leaves the lock as the only reason for an empty list.
    ProfileManager::instance().profile.lockTutorialForLevels = {1000};
    StartOpen(6);
    EXPECT_TRUE(T().tips.empty());
}

TEST_F(TutorialTest, AutoplayPlaysTheLevelWithoutTips)
{
    StartLevel1();
    Frame();
    ASSERT_TRUE(T().AnyTipActive());
    // Switched on in the middle of a tip, with no match made. The shown tip has to close, and the
    // ones still waiting have to count as done without ever being shown.
    rules.autoplay = true;
    Frame();
    EXPECT_FALSE(T().tips[0].active) << "a shown tip closes when autoplay starts";
    ASSERT_TRUE(UntilNoTip());
    Frame();
    EXPECT_FALSE(T().AnyTipActive());
    EXPECT_TRUE(T().AllTipsDone());
}

} // namespace
