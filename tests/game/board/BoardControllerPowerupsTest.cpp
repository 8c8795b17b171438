#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/board/ChipDestroyer.h"
#include "game/board/LineChipDestroyer.h"
#include "PowerupsHost.h"

namespace {

using Rows = std::vector<std::string>;
using Kind = ChipDestroyer::Kind;

struct Board {
    explicit Board(const Rows& rows)
    {
        engine::Random::Seed(11);
        LoadBoard(board, rows);
    }
    // The swap's frames until the combination is handled (the swap motion takes ten).
    void SwapAndFire(int r1, int c1, int r2, int c2)
    {
        board.ForceSwap(r1, c1, r2, c2);
        for (int f = 0; f < 12; ++f) {
            board.Update(FRAME, now += FRAME);
        }
    }
    int Count(Kind kind) const
    {
        int n = 0;
        for (const auto& d : board.destroyers) {
            n += d->GetKind() == kind ? 1 : 0;
        }
        return n;
    }
    int Run() { return RunUntilIdle(board, now, 900); }

    PowerupsHost host;
    BoardController board{&host};
    double now = 0.0;
};

TEST(BoardControllerPowerupsTest, TwoSpecialCombinationsFireFromTheActingCellWithTheirExtraPoints)
{
    struct Case {
        const char* name;
        Rows rows;
        int swap[4];
        int lines, blasts, fired, pointsAdd;
    };
    const Case cases[] = {
        {"two liners: a cross", {"4 5 4 5", "5 104 203 4", "4 5 4 5", "5 4 5 4"}, {1, 1, 1, 2}, 4, 0, 2, 225},
        {"bomb and horizontal liner: three rows", {"4 5 4 5", "5 304 103 4", "4 5 4 5", "5 4 5 4"}, {1, 1, 1, 2}, 6, 0, 3, 325},
        {"bomb and horizontal liner on the top row: two rows", {"304 103 4 5", "5 4 5 4", "4 5 4 5", "5 4 5 4"}, {0, 0, 0, 1}, 4, 0, 2, 325},
        {"vertical liner and bomb: three columns", {"4 5 4 5", "5 203 304 4", "4 5 4 5", "5 4 5 4"}, {1, 1, 1, 2}, 6, 0, 3, 325},
        {"two bombs in a corner: two blasts", {"303 304 4 5", "5 4 5 4", "4 5 4 5", "5 4 5 4"}, {0, 1, 0, 0}, 0, 2, 2, 300},
        {"two bombs beside a hole: the hole gets no blast but counts", {"4 5 . 5", "5 303 304 4", "4 5 4 5", "5 4 5 4"},
            {1, 1, 1, 2}, 0, 3, 4, 300},
    };
    for (const Case& k : cases) {
        Board b(k.rows);
        b.SwapAndFire(k.swap[0], k.swap[1], k.swap[2], k.swap[3]);
        EXPECT_EQ(b.Count(Kind::LINE), k.lines) << k.name;
        EXPECT_EQ(b.Count(Kind::BLOCK), k.blasts) << k.name;
        EXPECT_EQ(b.host.firedSuperAnimals, k.fired) << k.name;
        EXPECT_EQ(b.board.GetTile(k.swap[2], k.swap[3])->pointsAdd, k.pointsAdd) << k.name;
        EXPECT_EQ(b.host.movesSpent, 1) << k.name;
        EXPECT_TRUE(b.board.GetTile(k.swap[0], k.swap[1])->chip->lockPowerup) << k.name;
        EXPECT_TRUE(b.board.GetTile(k.swap[2], k.swap[3])->chip->lockPowerup) << k.name;
        EXPECT_GT(b.Run(), 0) << k.name;
    }
}

TEST(BoardControllerPowerupsTest, LinerPairSweepsInBothColoursAndTheActingPieceScoresWithTheExtra)
{
    Board b({". . 4 .", "5 104 203 4", ". . 4 .", ". . 5 ."});
    b.SwapAndFire(1, 1, 1, 2);
    // The acting cell (1, 2) holds the moved 104: horizontal in its colour, vertical in the other's.
    ASSERT_EQ(b.board.destroyers.size(), 4u);
    EXPECT_EQ(static_cast<LineChipDestroyer&>(*b.board.destroyers[0]).direction, DIRECTION::LEFT);
    EXPECT_EQ(b.board.destroyers[0]->ParticlesColour(), 4);
    EXPECT_EQ(static_cast<LineChipDestroyer&>(*b.board.destroyers[2]).direction, DIRECTION::UP);
    EXPECT_EQ(b.board.destroyers[2]->ParticlesColour(), 3);
    b.Run();
    bool actingScored = false;
    BoardVector acting = BoardSpace::CellCenter(1, 2, 4);
    for (const auto& k : b.host.captionsShown) {
        actingScored = actingScored || (k.position.x == acting.x && k.position.y == acting.y && k.points == 250 + 225);
    }
    EXPECT_TRUE(actingScored);
    EXPECT_EQ(Pieces(b.board), (Rows{". . _ .", "_ _ _ _", ". . _ .", ". . _ ."}));
}

// The player's drag from one cell onto its neighbour, then the frames until the combination is handled.
void DragAndFire(Board& b, int r1, int c1, int r2, int c2)
{
    for (auto [r, c] : {std::pair{r1, c1}, std::pair{r2, c2}}) {
        for (int rr = 0; rr < b.board.Dim(); ++rr) {
            for (int cc = 0; cc < b.board.Dim(); ++cc) {
                b.board.GetTile(rr, cc)->over = rr == r && cc == c;
            }
        }
        b.board.SetPointerHeld(true);
        b.board.Update(FRAME, b.now += FRAME);
    }
    b.board.SetPointerHeld(false);
    for (int f = 0; f < 12; ++f) {
        b.board.Update(FRAME, b.now += FRAME);
    }
}

// The acting cell of a liner pair is the second cell of the swap record: for a forced swap its
// second cell, for the player's drag the cell dragged onto, across a row or down a column alike.
// Both sweeps start there, the horizontal pair in the colour of the piece that ends up there.
TEST(BoardControllerPowerupsTest, LinerPairActsFromTheSecondSwapCellForVerticalAndHorizontalSwaps)
{
    const Rows across{"4 5 4 5 4", "5 4 5 4 5", "4 5 104 203 4", "5 4 5 4 5", "4 5 4 5 4"};
    const Rows down{"4 5 4 5 4", "5 4 5 4 5", "4 5 104 5 4", "5 4 203 4 5", "4 5 4 5 4"};
    struct Case {
        const char* name;
        const Rows& rows;
        bool player;
        int from[2], to[2];
        int acting[2];
        int horizontalColour, verticalColour;
    };
    const Case cases[] = {
        {"forced, to the right", across, false, {2, 2}, {2, 3}, {2, 3}, 4, 3},
        {"forced, to the left", across, false, {2, 3}, {2, 2}, {2, 2}, 3, 4},
        {"forced, downwards", down, false, {2, 2}, {3, 2}, {3, 2}, 4, 3},
        {"forced, upwards", down, false, {3, 2}, {2, 2}, {2, 2}, 3, 4},
        {"dragged down", down, true, {2, 2}, {3, 2}, {3, 2}, 4, 3},
        {"dragged up", down, true, {3, 2}, {2, 2}, {2, 2}, 3, 4},
        {"dragged to the left", across, true, {2, 3}, {2, 2}, {2, 2}, 3, 4},
    };
    for (const Case& k : cases) {
        Board b(k.rows);
        ASSERT_GT(b.Run(), 0) << k.name;
        if (k.player) {
            DragAndFire(b, k.from[0], k.from[1], k.to[0], k.to[1]);
        } else {
            b.SwapAndFire(k.from[0], k.from[1], k.to[0], k.to[1]);
        }
        ASSERT_EQ(b.board.destroyers.size(), 4u) << k.name;
        const BoardVector acting = BoardSpace::CellCenter(k.acting[0], k.acting[1], b.board.Dim());
        const DIRECTION directions[] = {DIRECTION::LEFT, DIRECTION::RIGHT, DIRECTION::UP, DIRECTION::DOWN};
        for (size_t i = 0; i < 4; ++i) {
            const auto& sweep = static_cast<const LineChipDestroyer&>(*b.board.destroyers[i]);
            EXPECT_EQ(sweep.direction, directions[i]) << k.name;
            EXPECT_EQ(std::make_pair(sweep.r, sweep.c), std::make_pair(k.acting[0], k.acting[1])) << k.name;
            EXPECT_EQ(sweep.startPosition.x, acting.x) << k.name;
            EXPECT_EQ(sweep.startPosition.y, acting.y) << k.name;
            EXPECT_EQ(sweep.ParticlesColour(), i < 2 ? k.horizontalColour : k.verticalColour) << k.name;
        }
        EXPECT_EQ(b.board.GetTile(k.acting[0], k.acting[1])->pointsAdd, 225) << k.name;
        EXPECT_EQ(b.host.movesSpent, 1) << k.name;
        ASSERT_GT(b.Run(), 0) << k.name;
        // The sweeps' first hits: the acting piece scores with the pair's extra, the other plainly
        // (cascades may score on these cells later).
        auto firstPointsAt = [&](int r, int c) {
            const BoardVector at = BoardSpace::CellCenter(r, c, b.board.Dim());
            for (const auto& caption : b.host.captionsShown) {
                if (caption.position.x == at.x && caption.position.y == at.y) {
                    return caption.points;
                }
            }
            return 0;
        };
        const bool toActs = k.acting[0] == k.to[0] && k.acting[1] == k.to[1];
        EXPECT_EQ(firstPointsAt(k.acting[0], k.acting[1]), 250 + 225) << k.name;
        EXPECT_EQ(toActs ? firstPointsAt(k.from[0], k.from[1]) : firstPointsAt(k.to[0], k.to[1]), 250) << k.name;
    }
}

TEST(BoardControllerPowerupsTest, RainbowSwapsStrikeByWhatTheyAreSwappedWith)
{
    {
        Board two({"401 401 4 5", "5 4 5 4", "4 5 4 5", "5 4 5 4"});
        two.SwapAndFire(0, 0, 0, 1);
        EXPECT_EQ(two.host.firedRainbows, 2);
        two.Run();
        int rainbowPoints = 0;
        for (const auto& k : two.host.captionsShown) {
            rainbowPoints += k.chipId == 401 ? k.points : 0;
        }
        EXPECT_EQ(rainbowPoints, 2 * 500);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_FALSE(two.board.GetTile(r, c)->chip) << "everything struck";
            }
        }
    }
    {
        // Swapped with a plain piece it strikes that colour, even without a line.
        Board plain({"401 3 4 5", "5 4 3 4", "3 5 4 5", "5 4 5 4"});
        plain.SwapAndFire(0, 0, 0, 1);
        EXPECT_EQ(plain.Count(Kind::RAINBOW), 3) << "the swapped red and the other two";
        EXPECT_EQ(plain.host.movesSpent, 1);
        plain.Run();
        EXPECT_FALSE(plain.board.IsChipOnBoard(3));
        EXPECT_FALSE(plain.board.IsChipOnBoard(401));
    }
    {
        // A bush is no combination: nothing matches and the swap is undone.
        Board bush({"401 451 4 5", "5 4 5 4", "4 5 4 5", "5 4 5 4"});
        bush.board.ForceSwap(0, 0, 0, 1);
        bush.Run();
        EXPECT_EQ(Pieces(bush.board)[0], "401 451 4 5");
        EXPECT_EQ(bush.host.movesSpent, 0);
    }
}

TEST(BoardControllerPowerupsTest, RainbowSwapCompletingFourGivesTheSwappedPieceACrossingLinerThatTheBoltSetsOff)
{
    // The red moves from (1, 1) to (0, 1) and completes 3 3 3 3 in row 0.
    Board b({"3 401 3 3", "5 3 5 4", "4 5 4 5", "5 4 5 4"});
    b.board.ForceSwap(1, 1, 0, 1);
    for (int f = 0; f < 12 && b.board.destroyers.empty(); ++f) {
        b.board.Update(FRAME, b.now += FRAME);
    }
    ASSERT_TRUE(b.board.GetTile(0, 1)->chip);
    EXPECT_EQ(b.board.GetTile(0, 1)->chip->id, 203) << "a vertical liner across the row";
    b.Run();
    EXPECT_EQ(b.host.firedSuperAnimals, 1);
}

TEST(BoardControllerPowerupsTest, RainbowHitBySweepsStrikesARandomThirdOnce)
{
    Board b({"4 5 4 5", "101 5 401 5", "4 5 4 5", "5 4 5 4"});
    b.board.ActivatePowerup(1, 0, 101, 0, false);
    for (int f = 0; f < 30; ++f) {
        b.board.Update(FRAME, b.now += FRAME);
    }
    EXPECT_EQ(b.host.firedRainbows, 1);
    EXPECT_TRUE(b.board.GetTile(1, 2)->chip->lockPowerup);
    b.board.ActivatePowerup(1, 0, 101, 0, false); // a second sweep through the rainbow
    b.Run();
    EXPECT_EQ(b.host.firedRainbows, 1);
}

TEST(BoardControllerPowerupsTest, CagedSpecialFiresOnceMoreThanItsCageLevels)
{
    // A sweep hits the bomb; each hit sets it off and takes a cage level, its own blasts hit it
    // again, and the hit that finds no cage destroys it: three firings under two cage levels.
    Board b({". . . .", ". . . .", ". . . .", "1 101 1 303:k2"});
    b.Run();
    EXPECT_EQ(b.host.firedSuperAnimals, 1 + 3);
    EXPECT_FALSE(b.board.GetTile(3, 3)->chip);
}

TEST(BoardControllerPowerupsTest, GreenSpreadsBetweenSwappedSpecialsAndGreenerBlastsPaint)
{
    Board b({"4:T 5 4 5", "5 304 303 4", "4 5 4 5", "5 4 5 4"});
    b.board.GetTile(1, 1)->AddGreenTile();
    b.SwapAndFire(1, 1, 1, 2);
    EXPECT_TRUE(b.board.GetTile(1, 2)->greenTile);
    for (const auto& d : b.board.destroyers) {
        EXPECT_TRUE(d->greener);
    }
    b.Run();
    EXPECT_EQ(b.board.GetGreenTilesCount(), 15);
    EXPECT_FALSE(b.board.GetTile(3, 0)->greenTile) << "no blast reaches it";
}

} // namespace

namespace {

TEST(BoardControllerPowerupsTest, RainbowSwapGreensTheSwappedPiecesLineWhenItTouchesGreen)
{
    // The red swapped down into the rainbow's cell makes 3 3 3 in row 1 with a green cell; its
    // cells turn green except the one with gold. Without green in the line nothing turns green.
    for (bool green : {true, false}) {
        Board b({"4 3 5 4", green ? "3:T 401 3:g1 5" : "3 401 3:g1 5", "5 4 4 5", "4 5 5 4"});
        b.board.ForceSwap(0, 1, 1, 1);
        for (int f = 0; f < 12 && b.board.destroyers.empty(); ++f) {
            b.board.Update(FRAME, b.now += FRAME);
        }
        EXPECT_EQ(b.board.GetTile(1, 1)->greenTile, green);
        EXPECT_FALSE(b.board.GetTile(1, 2)->greenTile) << "gold";
        EXPECT_FALSE(b.board.GetTile(0, 0)->greenTile);
    }
}

} // namespace
