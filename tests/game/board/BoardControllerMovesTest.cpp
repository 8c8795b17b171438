// The move search, the hint and the shuffle: which swaps count, what a shuffle may move, and the
// countdown of shuffles in a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/support/BoardFixture.h"

namespace {

using Rows = std::vector<std::string>;
using Move = BoardController::Move;

// A 5 x 5 board of bushes (they match nothing) with the listed cells set.
Rows Bushes(std::initializer_list<std::tuple<int, int, const char*>> cells)
{
    // Bushes fill the grid so that only the listed cells can take part in a line. Listed rows and
    // columns must be 0 to 4, as the indexing is unchecked.
    std::vector<std::vector<std::string>> grid(5, std::vector<std::string>(5, "451"));
    for (const auto& [r, c, v] : cells) {
        grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = v;
    }
    Rows rows;
    for (const auto& row : grid) {
        std::string line;
        for (const auto& v : row) {
            line += (line.empty() ? "" : " ") + v;
        }
        rows.push_back(line);
    }
    return rows;
}

// Writes a move as four digits, so (2, 0) with (2, 1) reads "2021 ", with a star before the space
// for a special pair. Each move ends in a space, which the expected strings must include. Rows and
// columns must stay below 10 to be readable.
std::string Describe(const std::vector<Move>& moves)
{
    std::string s;
    for (const Move& m : moves) {
        s += fmt::format("{}{}{}{}{} ", m.r1, m.c1, m.r2, m.c2, m.specialPair ? "*" : "");
    }
    return s;
}

} // namespace

// The moving piece comes first in each expected move, so a swap that makes a line for both its
// pieces is listed once from each side.
TEST(BoardControllerMovesTest, PatternsInEachDirectionAtTheEdges)
{
    struct Case {
        const char* name;
        Rows rows;
        const char* moves; // r1 c1 r2 c2 per move, in search order
    };
    // In the first case the 1 at (2, 0) changes places with the bush at (2, 1) and joins the ones
    // in columns 2 and 3. In the case that stands twice, one swap brings a 1 to (0, 1) for a row
    // and a 2 to (0, 0) for a column, hence "0001 0100 ".
    const Case cases[] = {
        {"right, line beyond, from the left edge", Bushes({{2, 0, "1"}, {2, 2, "1"}, {2, 3, "1"}}), "2021 "},
        {"right, above, two rows up", Bushes({{2, 0, "1"}, {1, 1, "1"}, {0, 1, "1"}}), "2021 "},
        {"right, across", Bushes({{2, 0, "1"}, {1, 1, "1"}, {3, 1, "1"}}), "2021 "},
        {"right, below, to the bottom row", Bushes({{2, 0, "1"}, {3, 1, "1"}, {4, 1, "1"}}), "2021 "},
        {"left, line beyond, from the right edge", Bushes({{2, 4, "1"}, {2, 2, "1"}, {2, 1, "1"}}), "2423 "},
        {"left, across, a liner completes", Bushes({{2, 4, "2"}, {1, 3, "102"}, {3, 3, "2"}}), "2423 "},
        {"down, line beyond, to the bottom", Bushes({{0, 2, "1"}, {2, 2, "1"}, {3, 2, "1"}}), "0212 "},
        {"down, across, on the bottom row", Bushes({{3, 2, "1"}, {4, 1, "1"}, {4, 3, "1"}}), "3242 "},
        {"up, line beyond, from the third row", Bushes({{3, 2, "1"}, {1, 2, "1"}, {0, 2, "1"}}), "3222 "},
        {"up, right, from the bottom left corner", Bushes({{4, 0, "1"}, {3, 1, "1"}, {3, 2, "1"}}), "4030 "},
        {"up, left, from the bottom right corner", Bushes({{4, 4, "1"}, {3, 3, "1"}, {3, 2, "1"}}), "4434 "},
        {"one swap seen from both pieces stands twice",
            Bushes({{0, 0, "1"}, {0, 1, "2"}, {0, 2, "1"}, {0, 3, "1"}, {1, 0, "2"}, {2, 0, "2"}}), "0001 0100 "},
        {"a caged piece completes a line", Bushes({{2, 0, "1"}, {2, 2, "1"}, {2, 3, "1:k1"}}), "2021 "},
        {"a caged piece never moves", Bushes({{2, 0, "1:k1"}, {2, 2, "1"}, {2, 3, "1"}}), ""},
        {"a caged neighbour is not swapped", Bushes({{2, 0, "1"}, {2, 1, "451:k1"}, {2, 2, "1"}, {2, 3, "1"}}), ""},
        {"covered pieces complete nothing", Bushes({{2, 0, "1"}, {2, 2, "1:i1"}, {2, 3, "1"}}), ""},
        {"nor under grass", Bushes({{2, 0, "1"}, {2, 2, "1:G"}, {2, 3, "1"}}), ""},
        {"a rainbow matches nothing", Bushes({{2, 0, "401"}, {2, 2, "1"}, {2, 3, "1"}}), ""},
    };
    for (const Case& k : cases) {
        // The search needs no host and no frames: the board is only loaded and asked.
        BoardController board;
        LoadBoard(board, k.rows);
        EXPECT_EQ(Describe(board.ListMoves(false)), k.moves) << k.name;
        EXPECT_EQ(board.ProductiveSwaps().size(), board.ListMoves(false).size()) << k.name;
    }
}

TEST(BoardControllerMovesTest, SpecialPairsAreMovesButNoHint)
{
    const Rows cases[] = {
        Bushes({{2, 2, "401"}, {2, 3, "1"}}),
        Bushes({{2, 2, "101"}, {3, 2, "203"}}),
    };
    for (const Rows& rows : cases) {
        TestHost host;
        BoardController board{&host};
        engine::Random::Seed(3);
        LoadBoard(board, rows);
        // The flag alone decides whether special pairs are listed: without it the list is empty,
        // with it the list holds nothing else.
        EXPECT_TRUE(board.ListMoves(false).empty());
        EXPECT_FALSE(board.ListMoves(true).empty());
        const auto moves = board.ListMoves(true);
        EXPECT_TRUE(std::all_of(moves.begin(), moves.end(), [](const Move& m) { return m.specialPair; }));
        double now = 0.0;
        EXPECT_GT(RunUntilIdle(board, now), 0);
        // A special pair still counts as a move to play, so coming to rest must not start a
        // shuffle even though no plain swap makes a line.
        EXPECT_EQ(board.NoMovesCounter(), 0); // not shuffled
        EXPECT_EQ(board.HandPowerupId(), 0);
        board.ShowTip();
        EXPECT_FALSE(board.TipShowed());
        EXPECT_FALSE(board.GetTipPositions());
        // The autoplay does not stand still: it fires the first pair.
        auto autoplay = board.GetAutoplayMove();
        ASSERT_TRUE(autoplay);
        Move first = board.ListMoves(true).front();
        // Row and column are packed into one number, so (2, 2) becomes 22; columns below 10 keep
        // it unambiguous.
        EXPECT_EQ((*autoplay)[0].r * 10 + (*autoplay)[0].c, first.r1 * 10 + first.c1);
    }
}

TEST(BoardControllerMovesTest, TheHintJumpsOnlyPlainPiecesAndPressingHidesIt)
{
    // The only swap is the plain 2 at (2, 4) with the liner at (2, 3).
    TestHost host;
    BoardController board{&host};
    LoadBoard(board, Bushes({{2, 4, "2"}, {2, 3, "103"}, {1, 3, "2"}, {3, 3, "2"}}));
    // A copy keeps the cosmetic generator's state from before the hint, to compare with
    // afterwards.
    engine::RandomGenerator cosmeticBefore = board.cosmeticRandom;
    engine::Random::Seed(5);
    // Drawing from a copy tells what the rule generator will give next without advancing it. Had
    // the hint used a rule draw, the same range drawn after it would be expected to give another
    // number.
    const int ruleDraw = engine::RandomGenerator(engine::Random::Generator()).Range(0, 1000);
    board.ShowTip();
    ASSERT_TRUE(board.TipShowed());
    ASSERT_TRUE(board.Tip());
    EXPECT_TRUE(board.Tip()->horizontal);
    // The hint sits halfway between the two cells of the swap.
    EXPECT_FLOAT_EQ(board.Tip()->position.x, (board.GetTile(2, 4)->x() + board.GetTile(2, 3)->x()) / 2.0f);
    EXPECT_FLOAT_EQ(board.Tip()->position.z, -10.0f);
    EXPECT_EQ(board.GetTile(2, 4)->chip->look.requests, 1);
    EXPECT_EQ(board.GetTile(2, 4)->chip->look.Requested(0), ChipAnimation::JUMP);
    EXPECT_EQ(board.GetTile(2, 3)->chip->look.requests, 0);
    // The pick is cosmetic: the rule generator has not moved.
    EXPECT_EQ(engine::Random::Range(0, 1000), ruleDraw);
    // Both generators started from the same state, so differing next values show that the hint
    // drew from the board's one.
    EXPECT_NE(board.cosmeticRandom.NextUInt(), cosmeticBefore.NextUInt());

    board.SetPointerHeld(true);
    double now = 0.0;
    // The press takes effect in the next update, so one frame has to run before the hint is
    // checked.
    board.Update(FRAME, now += FRAME);
    EXPECT_FALSE(board.TipShowed());
    EXPECT_FALSE(board.Tip());
    // Request 0 was the jump, so the stop must be request 1 on the same piece.
    EXPECT_EQ(board.GetTile(2, 4)->chip->look.Requested(1), ChipAnimation::STOP_JUMP);
}

TEST(BoardControllerMovesTest, TheShuffleWindow)
{
    BoardController board;
    LoadBoard(board, {"1 2 3 1 5", "1 451 451 451 451", "451 451 451 451 451", "451 451 451 451 451", "4 451 451 451 451"});
    // Exchanging the 3 with the 1 below the row's first makes X . X X . in the row: refused.
    EXPECT_TRUE(board.WillBeMatchWhenSwapThisTiles({0, 2}, {1, 0}));
    // The 4 at the bottom may go there: no three of a colour around either cell.
    EXPECT_FALSE(board.WillBeMatchWhenSwapThisTiles({0, 2}, {4, 0}));
    // The rainbow is written straight into the shuffler's grid, over the bush in the centre, so
    // the position check can be tried without loading another board.
    board.shufflerGrid[2][2] = 401;
    EXPECT_FALSE(board.CheckShufflerMatchInPosition(2, 2)); // a rainbow never fails it
}

TEST(BoardControllerMovesTest, TheShuffleMovesOnlyCandidatesAndKeepsTheirColours)
{
    // Candidates: free, uncaged plain pieces, liners, bombs and rainbows; never hedgehogs, bushes,
    // fruits, covered or caged pieces.
    const Rows rows = {"1 7 2 451 3 401", "4 1:k1 5 2:i1 6 1", "2 3 107 4 5 6", "501 1 2 3:G 4 101", "5 6 1 2 3 4",
        "2 3 4 5 6 1"};
    // Judges a cell by its source text: a colon marks a cage, ice or grass, and the listed ids are
    // pieces the shuffle must leave. A new kind of fixed piece in the rows has to be added here
    // too.
    auto isCandidate = [](const std::string& cell) {
        return cell != "7" && cell != "451" && cell != "107" && cell != "501" && cell.find(':') == std::string::npos;
    };
    TestHost host;
    host.levelStarted = false;
    BoardController board{&host};
    engine::Random::Seed(9);
    LoadBoard(board, rows);
    const auto before = Pieces(board);
    board.Shuffle();
    double now = 0.0;
    int frames = 0;
    // The value 2 marks a shuffle in progress; the cap of 200 frames ends the loop if it never
    // finishes.
    while (board.HandPowerupId() == 2 && frames < 200) {
        board.Update(FRAME, now += FRAME);
        ++frames;
    }
    const auto after = Pieces(board);
    std::vector<std::string> was, is;
    int moved = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        std::istringstream row(rows[r]), a(before[r]), z(after[r]);
        // Three streams are read in step: the source text decides whether the cell is a candidate,
        // the other two give its piece before and after.
        for (std::string s, x, y; row >> s && a >> x && z >> y;) {
            if (!isCandidate(s)) {
                EXPECT_EQ(x, y) << "cell " << r << " " << s;
                continue;
            }
            was.push_back(x);
            is.push_back(y);
            moved += x != y ? 1 : 0;
        }
    }
    // Sorting drops the positions, so equal lists mean that the candidates only changed places and
    // none was lost, added or recoloured.
    std::sort(was.begin(), was.end());
    std::sort(is.begin(), is.end());
    EXPECT_EQ(was, is);
    // A cell that received a piece of the same id does not count as moved, so the bound is well
    // below the 29 candidates.
    EXPECT_GT(moved, 10);
    // With 29 candidates this is 6 + 28 = 34 frames.
    EXPECT_EQ(frames, 6 + static_cast<int>(was.size()) - 1); // 100 ms, one exchange a frame until one is left
}

TEST(BoardControllerMovesTest, ShufflesWithoutMovesCountDownToTheLoss)
{
    // Nothing any swap or shuffle can line up: one plain piece among hedgehog-free bushes.
    TestHost host;
    BoardController board{&host};
    engine::Random::Seed(4);
    LoadBoard(board, Bushes({{2, 2, "1"}}));
    const auto before = Pieces(board);
    double now = 0.0;
    // The limit is far above the 900 frames used elsewhere because the board comes to rest only
    // after the whole row of shuffles.
    EXPECT_GT(RunUntilIdle(board, now, 3000), 0);
    EXPECT_EQ(host.counterCaptions, (std::vector<int>{5, 4, 3, 2, 1}));
    // The count ends at 10 while only five captions were shown, and the check below already holds
    // at exactly 10.
    EXPECT_EQ(board.NoMovesCounter(), 10);
    EXPECT_TRUE(board.ShuffledMoreThan10Times());
    EXPECT_EQ(Pieces(board), before); // under two candidates nothing changes
    // Shuffles are free: the player made no swap, so no move is spent.
    EXPECT_EQ(host.movesSpent, 0);
}
