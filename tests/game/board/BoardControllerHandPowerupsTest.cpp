// Hand power-ups: which cells take which tool, what each tool does and when, and what using one
// costs (the stock, saved and queued for the backend; never a move).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/support/BoardFixture.h"
#include "game/support/services/TempDataFolder.h"

namespace {

using Rows = std::vector<std::string>;

// Puts the shared profile and transaction queue into a known state, settles a board and then
// drives tools on it frame by frame. Both singletons outlive a test, so anything left from an
// earlier one would upset the stock and the deltas. The host is declared before the board, which
// is built with its address.
struct ToolBoard {
    explicit ToolBoard(const Rows& rows, int stock = 3)
    {
        engine::Random::Seed(7);
        ProfileManager::instance().ClearProfile();
        // One stock for each tool, found at index tool - 1.
        ProfileManager::instance().profile.powerups = {stock, stock, stock, stock, stock};
        ProfileManager::instance().profile.onlineProfile = true;
        DatabaseManager::instance().transactions = TransactionsQueue();
        LoadBoard(board, rows);
        host.levelStarted = false; // no swaps, no no-move check surprises while settling
        RunUntilIdle(board, now);
        // Play is switched on only after the board has settled, so the tools meet a started level.
        host.levelStarted = true;
    }
    // Runs before the members are destroyed, so the temporary folder still exists while the
    // profile is cleared.
    ~ToolBoard() { ProfileManager::instance().ClearProfile(); }

    void Frame() { board.Update(FRAME, now += FRAME); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // Selects the tool and releases the pointer over the cell on one frame.
    void Release(int tool, int r, int c)
    {
        // The order matters: the tool is selected, the cell marked as under the pointer and the
        // release set before the one frame that reads them. The mark is removed afterwards so that
        // later frames do not see a pointer there. A missing cell is allowed and stands for a
        // release off the board.
        host.activePowerup = tool;
        Tile* t = board.GetTile(r, c);
        if (t != nullptr) {
            t->over = true;
        }
        board.SetPointerReleased(true);
        Frame();
        if (t != nullptr) {
            t->over = false;
        }
        // The button deselects itself once used.
        if (host.deselects > 0) {
            // The test host only counts deselections, so the selection is cleared here. After a
            // refused release the count is still zero and the tool stays selected.
            host.activePowerup = 0;
        }
    }
    // False means that the board was still busy after 3000 frames.
    bool RunToIdle() { return RunUntilIdle(board, now, 3000) > 0; }
    Tile& At(int r, int c) { return *board.GetTile(r, c); }
    // An empty cell reads as 0, which the hammer test uses for ice with no piece in it.
    int ChipAt(int r, int c) { return board.GetTile(r, c)->chip ? board.GetTile(r, c)->chip->id : 0; }

    fixtures::TempDataFolder folder;
    TestHost host;
    BoardController board{&host};
    double now = 0.0;
};

// A 5 x 5 board of four colours with no line and one move at the bottom, the cell under test in the middle.
Rows Around(const std::string& cell)
{
    // The cell under test lands at row 2, column 2, the position that most tests here release on.
    return {"1 2 3 4 1", "3 4 1 2 3", "1 2 " + cell + " 4 1", "3 4 1 2 3", "1 1 3 1 2"};
}

} // namespace

TEST(BoardControllerHandPowerupsTest, EligibilityOfTheFiveTools)
{
    struct Case {
        const char* cell;
        // One digit for each tool in that order, 1 where the tool is accepted. For a caged 3,
        // "11011" means that all but the poweruper may be used.
        const char* tools; // hammer, shuffler, poweruper, clonner, rainbower
    };
    const Case cases[] = {
        {"3", "11111"}, {"_:i1", "10000"}, {"_:g1", "00000"}, {"3:k1", "11011"}, {"101:k1", "11011"},
        {"401", "11000"}, {"501", "01000"}, {"501:i1", "11000"}, {"7", "11110"}, {"451", "11000"},
        {"3:M", "11000"}, {"3:G", "11000"}, {"3:j102", "11000"}, {"_:G", "10000"},
    };
    for (const Case& k : cases) {
        BoardController board;
        Rows rows = Around(k.cell);
        if (std::string(k.cell).find('M') != std::string::npos) {
            // A monster stands on a block of four.
            rows[2] = "1 2 3:M 4:M 1";
            rows[3] = "3 4 1:M 2:M 3";
        }
        LoadBoard(board, rows);
        std::string got;
        for (int id = 1; id <= 5; ++id) {
            // Tool ids run from 1 to 5, so the digits are added in the same order as in the table.
            got += board.CanUseHandPowerupOnTile(id, *board.GetTile(2, 2)) ? '1' : '0';
        }
        EXPECT_EQ(got, k.tools) << k.cell;
    }
}

// The release takes one frame and the blow falls on the sixth after it, as 100 ms is six frames at
// 60 a second. Five frames in, nothing may have been hit yet. The blow also ends the tool, so
// HandPowerupId is back to 0 on that same frame.
TEST(BoardControllerHandPowerupsTest, HammerBlowsOnTheHundredthMillisecond)
{
    struct Case {
        const char* cell;
        int chipAfter; // -1: being destroyed
        int box, chain;
        bool fired;
    };
    const Case cases[] = {
        {"3", -1, 0, 0, false},
        {"3:k1", 3, 0, 0, false},      // the cage breaks, the piece stays
        {"104:k1", 104, 0, 0, true},   // and a caged liner fires too
        {"401", 401, 0, 0, true},      // a rainbow fires; the blow leaves it to its own strike
        {"_:i2", 0, 1, 0, false},      // one ice level
        {"501:i1", 501, 0, 0, false},  // ice broken, fruits left
    };
    for (const Case& k : cases) {
        ToolBoard b(Around(k.cell));
        b.Release(1, 2, 2);
        EXPECT_EQ(b.board.HandPowerupId(), 1) << k.cell;
        b.Frames(5);
        EXPECT_EQ(b.board.HammerBlows(), 0) << k.cell;
        b.Frame();
        EXPECT_EQ(b.board.HammerBlows(), 1) << k.cell;
        EXPECT_EQ(b.board.HandPowerupId(), 0) << k.cell;
        Tile& t = b.At(2, 2);
        if (k.chipAfter == -1) {
            // The piece is still in its cell at this moment, only marked as being destroyed, so
            // its id alone would not show the hit.
            EXPECT_TRUE(t.chip && t.chip->IsDestroing()) << k.cell;
        } else {
            EXPECT_EQ(b.ChipAt(2, 2), k.chipAfter) << k.cell;
        }
        EXPECT_EQ(t.boxLevel, k.box) << k.cell;
        EXPECT_EQ(t.chainLevel, k.chain) << k.cell;
        // A destroyer on the board is the sign that a liner or a rainbow went off.
        EXPECT_EQ(!b.board.destroyers.empty(), k.fired) << k.cell;
    }
}

TEST(BoardControllerHandPowerupsTest, EachToolSpendsOneFromTheSavedStockAndNoMove)
{
    for (int tool = 1; tool <= 5; ++tool) {
        ToolBoard b(Around("3"), 2);
        // Set to a value other than zero so that the reset checked below can be seen.
        b.board.forceTipAfterBadMovesCounter = 2;
        b.Release(tool, 2, 2);
        EXPECT_EQ(b.board.HandPowerupId(), tool);
        EXPECT_EQ(b.host.loggedUses, std::vector<int>{tool});
        EXPECT_EQ(b.host.powerupUses, 1);
        EXPECT_EQ(b.host.deselects, 1);
        EXPECT_EQ(b.host.buttonUpdates, 1);
        EXPECT_EQ(b.host.longTipTimes, 1);
        EXPECT_TRUE(b.host.tutorialFlagPowerupUsed);
        EXPECT_EQ(b.board.forceTipAfterBadMovesCounter, 0);
        EXPECT_EQ(b.RunToIdle(), true) << tool;
        // Checked only after the board has come to rest, so that a move charged late by the tool's
        // effects would show as well.
        EXPECT_EQ(b.host.movesSpent, 0) << tool;
        // What was saved reads back.
        ProfileManager::instance().ClearProfile();
        // The profile in memory is cleared first, so the 1 read back can only come from what was
        // saved.
        ProfileManager::instance().Load();
        EXPECT_EQ(ProfileManager::instance().profile.powerups[static_cast<size_t>(tool - 1)], 1) << tool;
        const TransactionsQueue& q = DatabaseManager::instance().transactions;
        const int deltas[] = {q.powerup1, q.powerup2, q.powerup3, q.powerup4, q.powerup5};
        // The stock goes from 2 to 1, and the queue holds the change, -1, not the new total.
        EXPECT_EQ(deltas[tool - 1], -1) << tool;
    }
}

TEST(BoardControllerHandPowerupsTest, NothingIsAppliedWithoutStockOrOnARefusedRelease)
{
    {
        // With no stock the tool is still deselected and its buttons refreshed, but no use is
        // logged and neither the stock nor the queue may drop below zero.
        ToolBoard b(Around("3"), 0);
        b.Release(1, 2, 2);
        EXPECT_EQ(b.board.HandPowerupId(), 0);
        EXPECT_EQ(b.host.deselects, 1);
        EXPECT_EQ(b.host.buttonUpdates, 1);
        EXPECT_TRUE(b.host.loggedUses.empty());
        EXPECT_EQ(ProfileManager::instance().profile.powerups[0], 0);
        EXPECT_EQ(DatabaseManager::instance().transactions.powerup1, 0);
    }
    {
        ToolBoard b(Around("3"), 0);
        ProfileManager::instance().profile.powerups.clear(); // a missing entry counts as none
        b.Release(2, 2, 2);
        EXPECT_EQ(b.board.HandPowerupId(), 0);
        // The list must stay empty: asking for a tool may not add entries to it.
        EXPECT_TRUE(ProfileManager::instance().profile.powerups.empty());
    }
    struct Refusal {
        const char* name;
        // Prepares the board just before the release, which lets one loop cover refusals that come
        // from the cell, the host and the pointer.
        std::function<void(ToolBoard&)> arrange;
        int r, c;
    };
    const Refusal refusals[] = {
        {"an ineligible cell", [](ToolBoard&) {}, 0, 0}, // poweruper on ... see below
        {"a locked cell", [](ToolBoard& b) { b.host.lockedTiles.push_back({2, 2}); }, 2, 2},
        {"a window", [](ToolBoard& b) { b.host.windowActive = true; }, 2, 2},
        {"no cell", [](ToolBoard&) {}, -1, -1},
    };
    for (const Refusal& k : refusals) {
        Rows rows = Around("3");
        // Ice on (0, 0) makes that cell unfit for the poweruper used below, while (2, 2) stays a
        // plain 3, so the refusals there come from the lock or the window.
        rows[0] = "1:i1 2 3 4 1";
        ToolBoard b(rows);
        k.arrange(b);
        b.Release(3, k.r, k.c);
        EXPECT_EQ(b.board.HandPowerupId(), 0) << k.name;
        // A refusal leaves the tool selected and the stock at 3, so the player can try another
        // cell.
        EXPECT_EQ(b.host.deselects, 0) << k.name;
        EXPECT_EQ(ProfileManager::instance().profile.powerups[2], 3) << k.name;
        EXPECT_TRUE(b.board.Busy()) << k.name; // a selected tool holds the board
    }
    {
        // An id outside 1 to 5 counts as none.
        ToolBoard b(Around("3"));
        b.Release(9, 2, 2);
        EXPECT_FALSE(b.board.Busy());
        EXPECT_EQ(b.board.HandPowerupId(), 0);
    }
}

// Frames counted after the release: the bomb launches at 6 and lands at 16, and the liner launches
// at 21, 250 ms or 15 frames after the bomb, and lands at 31. Each flight takes ten frames. The
// three boards offer the liner a plain neighbour, one plain piece elsewhere, or nothing.
TEST(BoardControllerHandPowerupsTest, PoweruperBombThenLinerLandTenFramesAfterTheirLaunch)
{
    struct Case {
        const char* name;
        Rows rows;
        // A value of -2 means one of the two neighbours of (0, 0), whichever is chosen. Zero and
        // above name the exact cell.
        int linerR, linerC; // -1: no liner anywhere
    };
    const Case cases[] = {
        {"a neighbour", {"1 2 1", "2 1 2", "104 203 104"}, -2, -2},
        {"no free neighbour: elsewhere", {"1 102 103", "204 105 2", "305 301 302"}, 1, 2},
        {"nowhere: the bomb only", {"1 102 103", "204 105 206", "305 301 302"}, -1, -1},
    };
    for (const Case& k : cases) {
        ToolBoard b(k.rows);
        b.Release(3, 0, 0);
        b.Frames(15); // 100 ms, then nine of the flight's ten frames
        EXPECT_EQ(b.ChipAt(0, 0), 1) << k.name;
        EXPECT_EQ(b.board.ToolFlights().size(), 1u) << k.name;
        b.Frame();
        // The bomb keeps the colour of the piece it replaces: 1 becomes 301.
        EXPECT_EQ(b.ChipAt(0, 0), 301) << k.name;
        if (k.linerR == -1) {
            // The second launch finds no cell 250 ms after the first and the tool ends.
            b.Frames(4);
            EXPECT_EQ(b.board.HandPowerupId(), 3) << k.name;
            b.Frame();
            EXPECT_EQ(b.board.HandPowerupId(), 0) << k.name;
            EXPECT_TRUE(b.board.ToolFlights().empty()) << k.name;
            EXPECT_EQ(Pieces(b.board), (Rows{"301 102 103", "204 105 206", "305 301 302"})) << k.name;
            continue;
        }
        b.Frames(4);
        EXPECT_TRUE(b.board.ToolFlights().empty()) << k.name;
        b.Frame(); // 250 ms after the bomb's launch, the liner's
        EXPECT_EQ(b.board.HandPowerupId(), 3) << k.name;
        ASSERT_EQ(b.board.ToolFlights().size(), 1u) << k.name;
        const auto flight = b.board.ToolFlights()[0];
        EXPECT_TRUE(flight.pwp == 1 || flight.pwp == 2) << k.name;
        // Kept to show that the board does not change during the nine frames before the liner
        // lands.
        const auto snapshot = Pieces(b.board);
        b.Frames(9);
        EXPECT_EQ(Pieces(b.board), snapshot) << k.name;
        EXPECT_EQ(b.board.HandPowerupId(), 3) << k.name;
        b.Frame();
        // The hundreds of the new code must agree with the kind announced by the flight: 105 / 100
        // is 1 and 204 / 100 is 2.
        EXPECT_EQ(b.ChipAt(flight.r, flight.c) / 100, flight.pwp) << k.name;
        if (k.linerR >= 0) {
            EXPECT_EQ(flight.r, k.linerR) << k.name;
            EXPECT_EQ(flight.c, k.linerC) << k.name;
        } else {
            // Exactly one step from (0, 0), which is either (0, 1) or (1, 0).
            EXPECT_EQ(std::abs(flight.r) + std::abs(flight.c), 1) << k.name;
        }
        EXPECT_EQ(b.board.HandPowerupId(), 0) << k.name;
    }
}

// Follows the tool frame by frame and notes when each colour change starts and when the first one
// lands, then compares the board before and after. Each start must account for one changed cell,
// and only plain pieces, mushrooms and thieves may differ.
TEST(BoardControllerHandPowerupsTest, ClonnerRecoloursPlainPiecesKeepingTheirFlags)
{
    struct Case {
        const char* name;
        const char* target;
        int colour;
    };
    const Case cases[] = {{"a special gives its colour", "103", 3}, {"a hedgehog gives hedgehogs", "7", 7}};
    for (const Case& k : cases) {
        // Mushrooms (80x) and thieves (81x) among plain pieces; specials and hedgehogs never change.
        const Rows rows = {std::string(k.target) + " 1 2 4 1 2", "811 802 814 801 2 105", "4 7 1 2 812 804",
            "801 2 4 811 2 1", "2 814 801 2 204 4", "1 2 4 812 801 2"};
        ToolBoard b(rows);
        const auto before = Pieces(b.board);
        b.Release(4, 0, 0);
        int firstLanding = -1;
        int frames = 0;
        int changes = 0;
        int lastStart = 0;
        // The loop ends when the tool releases the board, so frames is the tool's full running
        // time. The limit of 2000 stops a tool that does not end.
        for (; b.board.HandPowerupId() == 4 && frames < 2000; ++frames) {
            const size_t running = b.board.ColourChanges().size();
            const auto now = Pieces(b.board);
            b.Frame();
            // A longer list means that a change began on this frame. The frame number is taken as
            // frames + 1 because the counter only goes up at the end of the pass.
            if (b.board.ColourChanges().size() > running) {
                ++changes;
                lastStart = frames + 1;
            }
            if (firstLanding < 0 && Pieces(b.board) != now) {
                firstLanding = frames + 1;
            }
        }
        ASSERT_GT(changes, 2) << k.name;
        // 175 ms is 10.5 frames and so rounds up to 11, and 750 ms is 45, which puts the first
        // landing on frame 56.
        EXPECT_EQ(firstLanding, 11 + 45) << k.name;             // 175 ms, then 750 ms
        EXPECT_EQ(lastStart, 11 * changes) << k.name;            // 175 ms apart
        // For example, three changes start on frames 11, 22 and 33, and the tool ends on frame
        // 123.
        EXPECT_EQ(frames, lastStart + 90) << k.name;             // ends 1500 ms after the last start
        const auto after = Pieces(b.board);
        int changed = 0;
        bool thiefChanged = false;
        bool mushroomChanged = false;
        for (size_t r = 0; r < rows.size(); ++r) {
            std::istringstream a(before[r]);
            std::istringstream z(after[r]);
            for (std::string x, y; a >> x && z >> y;) {
                if (x == y) {
                    continue;
                }
                ++changed;
                int was = std::stoi(x);
                int now = std::stoi(y);
                EXPECT_TRUE(was < 7 || (was > 800 && was < 817)) << k.name << " " << was; // plain pieces only
                // Only the last digit may change: 802 may become 803 and 811 may become 813, but a
                // mushroom may not turn into a thief.
                EXPECT_EQ(was / 10, now / 10) << k.name; // mushrooms and thieves stay so
                EXPECT_EQ(now % 10, k.colour) << k.name;
                thiefChanged |= was > 810;
                mushroomChanged |= was > 800 && was < 810;
            }
        }
        // Equal counts show that no change was spent on a piece that already had the wanted
        // colour.
        EXPECT_EQ(changed, changes) << k.name;
        // Makes sure that the flag check above was tried on both a mushroom and a thief.
        EXPECT_TRUE(thiefChanged && mushroomChanged) << k.name;
    }
}

TEST(BoardControllerHandPowerupsTest, RainbowerPutsARainbowUnderTheCage)
{
    ToolBoard b(Around("3:k1"));
    b.Release(5, 2, 2);
    // The timing is that of the poweruper's bomb: 100 ms and a ten-frame flight, so the old piece
    // stays through frame 15 and the rainbow is there on frame 16.
    b.Frames(15);
    EXPECT_EQ(b.ChipAt(2, 2), 3);
    b.Frame();
    EXPECT_EQ(b.ChipAt(2, 2), 401);
    // The cage must survive, since this tool replaces the piece without striking the cell.
    EXPECT_EQ(b.At(2, 2).chainLevel, 1);
    EXPECT_EQ(b.board.HandPowerupId(), 0);
}

TEST(BoardControllerHandPowerupsTest, SoakWithToolsGrassAndThieves)
{
    // Tools on random cells between hint moves, on a board with grass and thieves: the board always
    // comes to rest, and the stock never goes below zero however often a tool is asked for.
    const Rows rows = {"?:c ?:c ?:c ?:c ?:c ?:c ?:c", "? ? ? ? ? ? ?", "? 811 ? ? ? 814 ?", "? ? ?:i1 ? ?:k1 ? ?",
        "? ? ? ? ? ? ?", "?:G ? ? ? ? ? ?:G", "?:G ?:G ? ? ? ?:G ?:G"};
    ToolBoard b(rows, 2);
    // Tools and cells come from a separate generator, so picking them does not disturb the board's
    // own random draws.
    engine::RandomGenerator pick(17);
    for (int turn = 0; turn < 45; ++turn) {
        // One turn in three plays a hint move, if there is one, and the other two try a tool,
        // which gives 30 tool attempts in 45 turns.
        if (turn % 3 == 0) {
            if (auto move = b.board.GetAutoplayMove()) {
                b.board.ForceSwap((*move)[0].r, (*move)[0].c, (*move)[1].r, (*move)[1].c);
            }
        } else {
            b.Release(pick.Range(1, 6), pick.Range(0, 7), pick.Range(0, 7));
            // A refused tool stays selected and would keep the board busy, so it is dropped before
            // the wait for idle.
            b.host.activePowerup = 0;
        }
        ASSERT_TRUE(b.RunToIdle()) << "turn " << turn;
        for (int n : ProfileManager::instance().profile.powerups) {
            ASSERT_GE(n, 0) << "turn " << turn;
        }
    }
    // Two of each tool allow at most ten uses. At least five must succeed, or the soak would
    // mostly have tested refusals.
    EXPECT_GT(b.host.powerupUses, 4);
    // No growth or stolen move may still be pending once the last turn has settled.
    EXPECT_EQ(b.board.grassMakersCount, 0);
    EXPECT_EQ(b.board.stolenMovesCounter, 0);
}
