/*
 * Checks what BoardController answers about a loaded board: where the finisher may place specials,
 * whether a special is still left, which cell lies under a point, which pieces may animate and
 * what skipping the finisher is worth. Each test loads its pieces from text rows before asking.
 * Tests that watch effects pass in a PowerupsHost, which tallies firings and captions. Where
 * effects need time, RunUntilIdle plays the frames, so counts read before it show what the call
 * did at once.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "PowerupsHost.h"

namespace {

using Rows = std::vector<std::string>;

TEST(BoardControllerQueriesTest, FinisherTargetsAreFreePlainChipsWithKindsInTheirCycle)
{
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        BoardController board;
        // Two free plain chips; the rest is covered, caged, special or not a plain piece.
        LoadBoard(board, {"1 2:k1 3:i1 101", "4:j101 5:s1 1:G 401", "451 501 502:M 2:M", "3 . 4:M 4:M"});
        // Five targets are asked for, more than the board can offer, and the result must still
        // have five entries, the unfilled ones being empty.
        auto targets = board.GetTilesForFinisher(5);
        ASSERT_EQ(targets.size(), 5u);
        std::set<std::pair<int, int>> cells;
        int previous = 0;
        for (const auto& t : targets) {
            if (t) {
                ASSERT_TRUE(board.CanSetPowerupOnTile(t->r, t->c)) << t->r << "," << t->c;
                cells.insert({t->r, t->c});
            }
            int kind = t ? t->param : 0;
            if (t && previous != 0) {
                EXPECT_EQ(kind, previous >= 3 ? 1 : previous + 1);
            }
            // An empty entry still uses up a turn of the cycle 1, 2, 3, 1: after kind 2 and one
            // empty entry the next target must be 1, not 3. Until a first target is seen, previous
            // stays 0 and nothing is compared.
            previous = t ? kind : (previous == 0 ? 0 : (previous >= 3 ? 1 : previous + 1));
        }
        EXPECT_LE(cells.size(), 3u);
        EXPECT_EQ(cells.size(), static_cast<size_t>(std::count_if(targets.begin(), targets.end(), [](auto& t) { return t.has_value(); })))
            << "never the same cell twice";
    }
}

TEST(BoardControllerQueriesTest, MakePowerupOnChipKeepsMushroomAndThiefAndLeavesSpecialsAlone)
{
    BoardController board;
    LoadBoard(board, {"803 813", "103 ."});
    // The kind is added to the id in hundreds: 803 with kind 3 becomes 1103, and 813 with kind 1
    // becomes 913. A piece that is already special, or a hole, is left as it is.
    board.MakePowerupOnChip(0, 0, 3);
    board.MakePowerupOnChip(0, 1, 1);
    board.MakePowerupOnChip(1, 0, 2);
    board.MakePowerupOnChip(1, 1, 2);
    EXPECT_EQ(Pieces(board), (Rows{"1103 913", "103 ."}));
    EXPECT_EQ(board.GetTile(0, 1)->chip->thiefCounter, 5);
}

TEST(BoardControllerQueriesTest, AnySpecialLeftIgnoresCoveredAndAlreadyFiredSpecials)
{
    BoardController jelly;
    LoadBoard(jelly, {"303:j101 1", "2 3"});
    EXPECT_FALSE(jelly.AnyPowerupOnBoard()) << "under jelly";
    BoardController caged;
    LoadBoard(caged, {"303:k1 1", "2 3"});
    EXPECT_TRUE(caged.AnyPowerupOnBoard()) << "a cage does not hide it";
    caged.GetTile(0, 0)->chip->lockPowerup = true;
    EXPECT_FALSE(caged.AnyPowerupOnBoard()) << "a locked special has fired: no endless finisher";

    // The finisher fires the special under jelly when it runs.
    PowerupsHost host;
    BoardController both(&host);
    LoadBoard(both, {"303:j101 1 4", "2 3 4", "101 . ."});
    // Both the bomb under jelly, which AnyPowerupOnBoard passes over, and the free liner fire
    // within this call; no frame has run when they are counted.
    both.ActivateAllPowerups();
    EXPECT_EQ(host.firedSuperAnimals, 2);
}

TEST(BoardControllerQueriesTest, SpecialsFiredByTheFinisherFireAgainFromTheirOwnHitAndCountTwice)
{
    // The skip estimate counts 2 x (moves + specials): a liner or bomb fired where it stands is
    // set off once more by its own sweep or blast, which then destroys it.
    PowerupsHost host;
    BoardController board(&host);
    LoadBoard(board, {". . . . .", "4 101 5 . .", ". . . . .", ". . 5 303 4", ". . . . ."});
    board.ActivateAllPowerups();
    EXPECT_EQ(host.firedSuperAnimals, 2);
    double now = 0.0;
    ASSERT_GT(RunUntilIdle(board, now), 0);
    // Two firings came from the call and two more from the frames, yet the liner's cell shows a
    // single caption.
    EXPECT_EQ(host.firedSuperAnimals, 4);
    EXPECT_FALSE(board.AnyPowerupOnBoard());
    EXPECT_EQ(host.CaptionsAt(board, 1, 1), 1) << "its cell scores once";
}

TEST(BoardControllerQueriesTest, IsChipOnBoardSeesThroughCagesOnly)
{
    BoardController board;
    LoadBoard(board, {"502:k1 501:i1", "2 3"});
    EXPECT_TRUE(board.IsChipOnBoard(502));
    EXPECT_FALSE(board.IsChipOnBoard(501));
}

TEST(BoardControllerQueriesTest, SkipEstimateOfTheWorkedExampleAndWithARainbow)
{
    BoardController board;
    LoadBoard(board, Rows(8, "1 2 3 4 1 2 3 4"), {1, 2, 3, 4});
    BoardController::SkipFinisherEstimate e = board.CalculatePointsAfterSkipFinisher(6);
    // 15000 is 4 colours x 15 chips x 250 points, and the 12 specials are 2 x 6 moves, as no
    // special is on the board.
    EXPECT_EQ(e.points, 15000);
    EXPECT_EQ(e.specials, 12);
    EXPECT_EQ(e.rainbows, 0);
    EXPECT_EQ(e.chipsPerColour, (std::array<int, 6>{15, 15, 15, 15, 0, 0}));

    Rows withRainbow(8, "1 2 3 4 1 2 3 4");
    withRainbow[0] = "401 2 3 4 1 2 3 4";
    BoardController rainbow;
    LoadBoard(rainbow, withRainbow, {1, 2, 3, 4});
    BoardController::SkipFinisherEstimate r = rainbow.CalculatePointsAfterSkipFinisher(0);
    EXPECT_EQ(r.rainbows, 1);
    // base = 64 / 3, E = base + 0.9 x 8/9 x base / 4
    float base = 64.0f / 3.0f;
    // base is 21.33, a quarter of it 5.33, times 8/9 is 4.74, times 0.9 is 4.27, so E is about
    // 25.6 and the points about 6400. The cast truncates, so with a value this close to a whole
    // number a different order of float operations could come out one lower.
    EXPECT_EQ(r.points, static_cast<int>((base + 0.9f * (8.0f / 9.0f * (base * 0.25f))) * 250.0f));
}

TEST(BoardControllerQueriesTest, CellUnderAPointIsInBoardUnitsWhateverTheScale)
{
    BoardController board;
    LoadBoard(board, {"1 2 3", "4 . 5", "1 2 3"});
    for (float scale : {1.0f, 2.5f, 0.4f}) {
        board.SetPlacement({3.0f, -1.0f, 0.0f}, scale);
        // Cells are one unit wide around the board's centre: column c is centred on x = c - 1 and
        // row r on y = 1 - r. The hole at (1, 1) thus covers -0.5 to 0.5, and the board ends at
        // 1.5.
        EXPECT_EQ(board.GetTileInDim(0.0f, 1.0f), board.GetTile(0, 1)) << scale;
        EXPECT_EQ(board.GetTileInDim(0.45f, 0.0f), nullptr) << "a hole";
        EXPECT_EQ(board.GetTileInDim(-0.5f, 1.0f), board.GetTile(0, 0)) << "a boundary: the first cell";
        EXPECT_EQ(board.GetTileInDim(0.5f, 0.0f), board.GetTile(1, 2)) << "a boundary beside a hole";
        EXPECT_EQ(board.GetTileInDim(1.6f, 0.0f), nullptr) << "outside";
        EXPECT_EQ(board.GetTileInDim(3.0e9f, -4.0e12f), nullptr) << "far outside";
        EXPECT_TRUE(board.GetTile(1, 0)->PointInDim(-1.0f, 0.49f)) << scale;
        EXPECT_FALSE(board.GetTile(1, 0)->PointInDim(-1.0f, 0.51f)) << scale;
    }
}

TEST(BoardControllerQueriesTest, DestroyedPiecesCountForThePraiseCaptionFromTwentyOn)
{
    for (int pieces : {19, 20}) {
        PowerupsHost host;
        BoardController board(&host);
        Rows rows(5);
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                // Neighbours differ by 1 along a row and by 2 down a column, modulo 5, so the
                // board starts without any line that would add to the count.
                rows[static_cast<size_t>(r)] += (c == 0 ? "" : " ") + std::to_string((r * 2 + c) % 5 + 1);
            }
        }
        LoadBoard(board, rows);
        double now = 0.0;
        ASSERT_GT(RunUntilIdle(board, now), 0);
        // The top four rows go (nothing falls); for 19 the last of them stays on the bottom row.
        board.forceTipAfterBadMovesCounter = 1;
        for (int i = 0; i < pieces; ++i) {
            board.GetTile(i / 5, i % 5)->DestroyChip();
        }
        // This must be read before more frames run, since an idle frame sets the counter back to
        // 0.
        EXPECT_EQ(board.destroyedChips, pieces);
        EXPECT_EQ(board.forceTipAfterBadMovesCounter, 0) << "a destroyed piece ends a run of bad swaps";
        ASSERT_GT(RunUntilIdle(board, now), 0);
        EXPECT_EQ(host.captions, pieces >= 20 ? 1 : 0) << pieces;
        EXPECT_EQ(host.longTips, pieces);
        EXPECT_EQ(board.destroyedChips, 0) << "restarts on an idle frame";
    }
}

TEST(BoardControllerQueriesTest, OnlyFreePlainColoursLookAroundOrBlink)
{
    BoardController none;
    LoadBoard(none, {"7 101 3:k1", "801 811 2:i1", "401 451 502"});
    EXPECT_EQ(none.AnimateChipsAfterBusy(), 0);
    EXPECT_TRUE(none.AnimationCandidates().empty());
    BoardController some;
    // The same board without the cage on the 3 and the cover on the 2, which makes exactly those
    // two candidates. Either may be picked, so both ids are accepted; with no candidate the call
    // returned 0.
    LoadBoard(some, {"7 101 3", "801 811 2", "401 451 502"});
    EXPECT_EQ(some.AnimationCandidates().size(), 2u);
    int id = some.AnimateChipsAfterBusy();
    EXPECT_TRUE(id == 3 || id == 2);
}

} // namespace
