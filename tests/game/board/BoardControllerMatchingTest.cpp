#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/board/ChipDestroyer.h"
#include "game/foundation/Enumerations.h"
#include "PowerupsHost.h"

namespace {

using Rows = std::vector<std::string>;

struct Board {
    explicit Board(const Rows& rows, std::vector<int> colours = {1, 2, 3, 4, 5})
    {
        engine::Random::Seed(7);
        LoadBoard(board, rows, std::move(colours));
    }
    int Run(int maxFrames = 900) { return RunUntilIdle(board, now, maxFrames); }
    int SpecialAt(int r, int c) const { return board.powerupTable[r][c]; }

    PowerupsHost host;
    BoardController board{&host};
    double now = 0.0;
};

// The objectives the host was sent, in order, keeping only those given.
std::vector<int> Reported(const TestHost& host, std::initializer_list<int> only)
{
    std::vector<int> ids;
    for (const TestHost::Objective& o : host.objectives) {
        if (std::find(only.begin(), only.end(), o.id) != only.end()) {
            ids.push_back(o.id);
        }
    }
    return ids;
}

constexpr int GOLD = ToInt(OBJECTIVE_ID::GOLD_TILES);
constexpr int CAGE = ToInt(OBJECTIVE_ID::CHAIN);
constexpr int COIN = ToInt(CHIP_ID::COIN);

// Each shape of a match and the special it makes, and on which cell.
TEST(BoardControllerMatchingTest, ShapesMakeTheirSpecialsOnTheirCells)
{
    struct Case {
        const char* name;
        Rows rows;
        int swap[4]; // -1: a ready match, no swap
        int r, c, id;
    };
    const Case cases[] = {
        {"four by a vertical swap: vertical liner on the second swap cell",
            {". . . . .", ". . . . .", ". . . . .", ". . 1 . .", "1 1 2 1 ."}, {3, 2, 4, 2}, 4, 2, 201},
        {"four by a horizontal swap: horizontal liner on the first swap cell when the second is outside",
            {". . . . .", "1 . . . .", "1 . . . .", "2 1 . . .", "1 . . . ."}, {3, 0, 3, 1}, 3, 0, 101},
        {"five by a swap: rainbow on the middle, not on the swapped cell",
            {". . . . .", ". . . . .", ". . . . .", ". 1 . . .", "1 2 1 1 1"}, {3, 1, 4, 1}, 4, 2, 401},
        {"L of 3 + 3: bomb on the corner", {". . . . .", ". . . . .", "1 . . . .", "1 . . . .", "1 1 1 . ."}, {-1}, 4, 0, 301},
        {"T with two below the middle: bomb on the crossing", {". . . . .", ". . . . .", ". 2 2 2 .", ". . 2 . .", ". . 2 . ."},
            {-1}, 2, 2, 302},
        {"six in a row: one rainbow on the third cell", {"_ _ _ _ _ _", "_ _ _ _ _ _", "_ _ _ _ _ _", "_ _ _ _ _ _",
                                                            "_ _ _ _ _ _", "3 3 3 3 3 3"},
            {-1}, 5, 2, 401},
    };
    for (const Case& k : cases) {
        Board b(k.rows);
        if (k.swap[0] >= 0) {
            b.board.ForceSwap(k.swap[0], k.swap[1], k.swap[2], k.swap[3]);
        }
        ASSERT_GT(b.Run(), 0) << k.name;
        EXPECT_EQ(b.SpecialAt(k.r, k.c), k.id) << k.name;
        int made = 0;
        for (int r = 0; r < b.board.Dim(); ++r) {
            for (int c = 0; c < b.board.Dim(); ++c) {
                made += b.SpecialAt(r, c) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(made, 1) << k.name;
        EXPECT_TRUE(b.board.IsChipOnBoard(k.id)) << k.name;
    }
}

TEST(BoardControllerMatchingTest, PlusOfFiveMakesNothingAndACascadeRunOfFourGetsARandomLiner)
{
    Board plus({". . . . .", ". . 1 . .", ". 1 1 1 .", ". . 1 . .", ". . . . ."});
    plus.Run();
    EXPECT_EQ(plus.host.score, 5 * 250);
    EXPECT_FALSE(plus.board.IsChipOnBoard(301));
    EXPECT_EQ(Pieces(plus.board), (Rows{". . . . .", ". . _ . .", ". _ _ _ .", ". . _ . .", ". . . . ."}));

    bool seen[2][2] = {};
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        PowerupsHost host;
        BoardController board(&host);
        LoadBoard(board, {". . . .", ". . . .", ". . . .", "4 4 4 4"});
        double now = 0.0;
        RunUntilIdle(board, now);
        int at = -1;
        for (int c = 0; c < 4; ++c) {
            if (board.powerupTable[3][c] != 0) {
                at = c;
                int kind = board.powerupTable[3][c] / 100;
                ASSERT_TRUE(kind == 1 || kind == 2);
                ASSERT_EQ(board.powerupTable[3][c] % 100, 4);
                seen[kind - 1][c - 1] = true;
            }
        }
        ASSERT_TRUE(at == 1 || at == 2) << "the second or third cell of the run";
        EXPECT_EQ(host.score, 1250);
    }
    EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]);
}

TEST(BoardControllerMatchingTest, MushroomKeepsItsFlagAndAThiefLosesItsOwnOnBecomingASpecial)
{
    Board b({". . . . .", ". . . . .", ". . . . .", ". . 801 . .", "1 1 2 1 ."});
    b.board.ForceSwap(3, 2, 4, 2);
    b.Run();
    ASSERT_TRUE(b.board.GetTile(4, 2)->chip);
    EXPECT_EQ(b.board.GetTile(4, 2)->chip->id, 201);
    EXPECT_TRUE(b.board.GetTile(4, 2)->chip->isMushroom);

    Board thief({". . . . .", ". . . . .", ". . . . .", ". . 811 . .", "1 1 2 1 ."});
    thief.board.ForceSwap(3, 2, 4, 2);
    thief.Run();
    EXPECT_EQ(thief.board.GetTile(4, 2)->chip->id, 201);
    EXPECT_FALSE(thief.board.GetTile(4, 2)->chip->isThief);
}

TEST(BoardControllerMatchingTest, BadSwapIsUndoneWithoutAMoveAndTheSecondInARowShortensTheHint)
{
    Board b({"1 2 3", "2 3 1", "3 1 2"});
    b.board.needCheckNoMoves = false; // no move here; bad swaps do not call for the check
    ASSERT_GT(b.Run(), 0);
    b.board.ForceSwap(0, 0, 0, 1);
    ASSERT_GT(b.Run(), 0);
    EXPECT_EQ(Pieces(b.board)[0], "1 2 3");
    EXPECT_EQ(b.host.movesSpent, 0);
    EXPECT_EQ(b.host.shortTips, 0) << "the first bad swap";
    EXPECT_EQ(b.board.SwapingTile1(), nullptr);
    b.board.ForceSwap(1, 0, 1, 1);
    ASSERT_GT(b.Run(), 0);
    EXPECT_EQ(b.host.shortTips, 1) << "the second bad swap in a row";
    EXPECT_EQ(b.host.movesSpent, 0);
}

TEST(BoardControllerMatchingTest, GoodSwapSpendsOneMoveAndCascadesScoreEachMatch)
{
    Board b({". . 2 .", ". . 1 .", ". . 3 1", "2 2 1 4"});
    b.board.ForceSwap(2, 2, 2, 3);
    // The end of the move calls for the after-move steps.
    double& now = b.now;
    for (int f = 0; f < 60 && b.host.movesSpent == 0; ++f) {
        b.board.Update(FRAME, now += FRAME);
    }
    EXPECT_TRUE(b.board.needCheckGrasses && b.board.needCheckThiefsCounters && b.board.needCheckNoMoves);
    ASSERT_GT(b.Run(), 0);
    EXPECT_EQ(b.host.movesSpent, 1);
    // The column of three ones goes, the two falls into the bottom row and completes a row of twos.
    EXPECT_EQ(b.host.score, 750 + 750);
    EXPECT_FALSE(b.board.IsChipOnBoard(1));
    EXPECT_FALSE(b.board.IsChipOnBoard(2));
}

TEST(BoardControllerMatchingTest, NeighboursOfMatchedCellsAreHitOncePerMatchedCell)
{
    // An ice cell at the inner corner of an L loses two levels; a jelly beside the line loses a
    // level only in the line's colour; a bush beside two matched cells loses one level.
    Board b({". . . . .", ". . . . .", "1 _:j301 . . .", "1 _:i3 _:j101 . .", "1 1 1 452 ."});
    b.Run();
    EXPECT_EQ(b.board.GetTile(3, 1)->boxLevel, 1);
    EXPECT_EQ(b.board.GetTile(2, 1)->jellyBlobLevel, 301) << "a red jelly beside a yellow line";
    EXPECT_EQ(b.board.GetTile(3, 2)->jellyBlobLevel, 0) << "a yellow jelly beside it";
    ASSERT_TRUE(b.board.GetTile(4, 3)->chip);
    EXPECT_EQ(b.board.GetTile(4, 3)->chip->id, 451);
}

TEST(BoardControllerMatchingTest, CagedPieceInALineLosesACageLevelStaysAndTakesNoGreen)
{
    Board b({". . .", ". . .", "1:T 1:k2 1"});
    b.Run();
    const Tile* caged = b.board.GetTile(2, 1);
    ASSERT_TRUE(caged->chip);
    EXPECT_EQ(caged->chip->id, 1);
    EXPECT_EQ(caged->chainLevel, 1);
    EXPECT_FALSE(caged->greenTile) << "its cage was hit in this pass";
    EXPECT_TRUE(b.board.GetTile(2, 2)->greenTile) << "a clean cell of the green group";
    EXPECT_EQ(b.board.GetGreenTilesCount(), 2);
}

TEST(BoardControllerMatchingTest, GroupPointsAndCaptionCells)
{
    struct Case {
        const char* name;
        Rows rows;
        int swap[4];
        int points, r, c;
    };
    const Case cases[] = {
        {"three in a row: 750 on the middle", {". . .", ". . .", "2 2 2"}, {-1}, 750, 2, 1},
        {"a matched liner adds 100", {". . .", ". . .", "2 102 2"}, {-1}, 850, 2, 1},
        {"five in a row: 1750", {". . . . .", ". . . . .", ". . . . .", ". . . . .", "3 3 3 3 3"}, {-1}, 1750, 4, 2},
        {"T of three across and two down: on the cell below the crossing",
            {". . . . .", ". . . . .", ". 2 2 2 .", ". . 2 . .", ". . 2 . ."}, {-1}, 1500, 3, 2},
        {"L of five after a cascade: at index 2 of the fill order",
            {". . . . .", ". . . . .", "1 . . . .", "1 . . . .", "1 1 1 . ."}, {-1}, 1500, 4, 0},
        {"L of five made by a swap at its end: on the swapped cell",
            {". . . . .", ". . . . .", "1 . . . .", "1 . . . .", "1 1 3 1 ."}, {4, 3, 4, 2}, 1500, 4, 2},
    };
    for (const Case& k : cases) {
        Board b(k.rows);
        if (k.swap[0] >= 0) {
            b.board.ForceSwap(k.swap[0], k.swap[1], k.swap[2], k.swap[3]);
        }
        b.Run();
        ASSERT_FALSE(b.host.captionsShown.empty()) << k.name;
        const PowerupsHost::Caption& first = b.host.captionsShown.front();
        EXPECT_EQ(first.points, k.points) << k.name;
        BoardVector at = BoardSpace::CellCenter(k.r, k.c, b.board.Dim());
        EXPECT_EQ(first.position.x, at.x) << k.name;
        EXPECT_EQ(first.position.y, at.y) << k.name;
    }
}

TEST(BoardControllerMatchingTest, LinerMatchedInAGreenGroupSweepsAsAGreener)
{
    Board b({". . . . .", ". . . . .", ". . . . .", ". . . . .", "1:T 101 1 4 5"});
    // Stop on the matching frame: the sweeps of the liner carry the group's green.
    for (int i = 0; i < 3 && b.board.destroyers.empty(); ++i) {
        b.board.Update(FRAME, b.now += FRAME);
    }
    ASSERT_EQ(b.board.destroyers.size(), 2u);
    for (const auto& d : b.board.destroyers) {
        EXPECT_TRUE(d->greener);
    }
    b.Run();
    EXPECT_TRUE(b.board.GetTile(4, 3)->greenTile) << "painted by the sweep";
    EXPECT_TRUE(b.board.GetTile(4, 4)->greenTile);
}

TEST(BoardControllerMatchingTest, FruitOnACatcherIsCollectedAtRestEvenWithoutAMatch)
{
    Board b({"_:c 2 3", "4 5 2", "501:f 3 4"}, {5});
    b.board.generateFruits = false;
    b.Run();
    EXPECT_EQ(b.board.newFruitsToGenerate, 1);
    bool fruitObjective = std::any_of(b.host.objectives.begin(), b.host.objectives.end(), [](auto o) { return o.id == 501; });
    EXPECT_TRUE(fruitObjective);
    EXPECT_FALSE(b.board.IsChipOnBoard(501));
}

// Gold lies under everything: a match takes one level of it with the piece; a cage over the gold
// takes the match instead (the piece stays), and the gold gives way only to a match after the
// cage has gone. The two side columns drop a second line onto the bottom row.
TEST(BoardControllerMatchingTest, GoldGivesWayToAMatchOnlyOnceTheCageOverItHasGone)
{
    struct Case {
        const char* name;
        Rows rows;
        int cage, gold;
        std::vector<int> layers; // the cage and gold reports, in order
        std::string bottomRow;
    };
    const Case cases[] = {
        {"gold under a match", {". . .", ". . .", "1 1:g2 1"}, 0, 1, {GOLD}, "_ _ _"},
        {"gold under a caged piece: the cage first, the gold with the next match", {". . .", "1 . 1", "1 1:k1:g1 1"}, 0, 0,
            {CAGE, GOLD}, "_ _ _"},
        {"two cage levels take both matches: the gold stays", {". . .", "1 . 1", "1 1:k2:g1 1"}, 0, 1, {CAGE, CAGE},
            "_ 1 _"},
        {"a caged piece under a single match", {". . .", ". . .", "1 1:k1:g1 1"}, 0, 1, {CAGE}, "_ 1 _"},
    };
    for (const Case& k : cases) {
        Board b(k.rows);
        ASSERT_GT(b.Run(), 0) << k.name;
        const Tile* middle = b.board.GetTile(2, 1);
        EXPECT_EQ(middle->chainLevel, k.cage) << k.name;
        EXPECT_EQ(middle->gooLevel, k.gold) << k.name;
        EXPECT_EQ(Reported(b.host, {GOLD, CAGE}), k.layers) << k.name;
        EXPECT_EQ(Pieces(b.board)[2], k.bottomRow) << k.name;
        EXPECT_FALSE(middle->lockGrenTile) << k.name << ": cleared at the end of the pass";
    }
}

// The lowest cell of a column (no cell in any row below it) is a coin catcher: a coin at rest there
// leaves the board, starts the coin reward and counts once; anywhere else, or under a layer that
// holds it, it stays.
TEST(BoardControllerMatchingTest, CoinReachingACatcherCellLeavesTheBoardAndIsReportedOnce)
{
    struct Case {
        const char* name;
        Rows rows;
        int collected;
        std::string column; // the middle column after the board has settled, top to bottom
    };
    const Case cases[] = {
        {"falls two cells onto the bottom catcher", {". 502 .", ". _ .", ". _ ."}, 1, "___"},
        {"starts on the catcher", {". 1 .", ". 2 .", ". 502 ."}, 1, "_12"},
        {"rests above holes down to the edge", {". 502 .", ". . .", ". . ."}, 1, "_.."},
        {"rests above a hole with a cell further down: no catcher", {". 502 .", ". . .", ". 3 ."}, 0, "C.3"},
        {"rests on pieces: no catcher", {". 502 .", ". 1 .", ". 2 ."}, 0, "C12"},
        {"on the catcher under ice", {". . .", ". . .", ". 502:i1 ."}, 0, "..C"},
        {"caged on the catcher: a cage does not hold a coin", {". . .", ". . .", ". 502:k1 ."}, 1, ".._"},
    };
    for (const Case& k : cases) {
        Board b(k.rows);
        ASSERT_GT(b.Run(), 0) << k.name;
        ASSERT_GT(b.Run(), 0) << k.name; // a settled board stays settled: nothing counts twice
        EXPECT_EQ(b.host.coinChargers, k.collected) << k.name;
        EXPECT_EQ(Reported(b.host, {COIN}).size(), static_cast<size_t>(k.collected)) << k.name;
        std::string column;
        for (const std::string& row : Pieces(b.board)) {
            std::string cell = row.substr(row.find(' ') + 1, row.rfind(' ') - row.find(' ') - 1);
            column += cell == "502" ? "C" : cell;
        }
        EXPECT_EQ(column, k.column) << k.name;
    }
}

// What an accepted move unlocks, whichever way it was accepted: one more fruit may spawn (once one
// has been collected) and the thief switch counts the move. A swap that is undone unlocks nothing.
TEST(BoardControllerMatchingTest, AnAcceptedMoveAllowsTheNextFruitAndCountsTowardsTheNextThief)
{
    struct Case {
        const char* name;
        Rows rows;
        int swap[4];
        bool accepted;
    };
    const Case cases[] = {
        {"a swap that makes a line", {"1 2 1", "3 1 3", "2 3 2"}, {0, 1, 1, 1}, true},
        {"two liners", {"104 203 4", "5 4 5", "4 5 4"}, {0, 0, 0, 1}, true},
        {"a bomb and a liner", {"304 203 4", "5 4 5", "4 5 4"}, {0, 0, 0, 1}, true},
        {"a rainbow and a plain piece", {"401 3 4", "5 4 5", "4 5 4"}, {0, 0, 0, 1}, true},
        {"a swap that makes no line", {"1 2 3", "2 3 1", "3 1 2"}, {0, 0, 0, 1}, false},
        {"a liner and a plain piece without a line", {"101 2 3", "2 3 1", "3 1 2"}, {0, 0, 0, 1}, false},
    };
    for (const Case& k : cases) {
        // With moves still to wait the move counts one off; with none left the roll (sure here) is made.
        for (int wait : {1, 0}) {
            Board b(k.rows);
            ASSERT_GT(b.Run(), 0) << k.name;
            b.board.newFruitsToGenerate = 1;
            b.board.generateThiefs = true;
            b.board.thiefsPropability = 1.0f;
            b.board.thiefsMax = 3;
            b.board.thiefsInterval = 4;
            b.board.thiefGenerationInterval = wait;
            b.board.ForceSwap(k.swap[0], k.swap[1], k.swap[2], k.swap[3]);
            ASSERT_GT(b.Run(), 0) << k.name;
            EXPECT_EQ(b.host.movesSpent, k.accepted ? 1 : 0) << k.name;
            EXPECT_EQ(b.board.canGenerateNewFruit, k.accepted) << k.name;
            EXPECT_EQ(b.board.thiefGenerationInterval, k.accepted && wait == 1 ? 0 : wait) << k.name << ", wait " << wait;
            EXPECT_EQ(b.board.canGenerateNewThief, k.accepted && wait == 0) << k.name << ", wait " << wait;
        }
    }
    // The creators then use both: the first reached (the right one) makes the fruit, the next the thief.
    Board b({"1:c 2 1:c", "3 1 3", "2 3 2"});
    ASSERT_GT(b.Run(), 0);
    b.board.generateFruits = true;
    b.board.newFruitsToGenerate = 1;
    b.board.generateThiefs = true;
    b.board.thiefsPropability = 1.0f;
    b.board.thiefsMax = 1;
    b.board.ForceSwap(0, 1, 1, 1);
    ASSERT_GT(b.Run(), 0);
    EXPECT_EQ(b.board.GetTile(0, 2)->chip->id, 501);
    EXPECT_TRUE(b.board.GetTile(0, 0)->chip->isThief);
    EXPECT_EQ(b.board.newFruitsToGenerate, 0);
    EXPECT_FALSE(b.board.canGenerateNewFruit);
    EXPECT_FALSE(b.board.canGenerateNewThief);
}

} // namespace
