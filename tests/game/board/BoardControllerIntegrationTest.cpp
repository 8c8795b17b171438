/*
 * Drives whole boards through long runs of moves without a display. One test makes random swaps
 * and knocks pieces out, then checks after each move that the board is at rest, full and valid.
 * The other plays the first five shipped levels by pointer drags, twice from one seed, and expects
 * the same pieces after each move. Both settle the loaded board first, pick swaps through one
 * shared helper and carry a single clock from frame to frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/LevelManager.h"
#include "game/board/BoardController.h"
#include "game/support/BoardFixture.h"

namespace {

std::vector<std::string> OpenBoard(int dim, bool withHoles)
{
    std::vector<std::string> rows;
    for (int r = 0; r < dim; ++r) {
        std::string row;
        for (int c = 0; c < dim; ++c) {
            std::string cell = r == 0 ? "?:c" : "?";
            // Holes stay out of the top two rows and the bottom one. On a 12-wide board row 2 gets
            // its hole at column 10, as 14 + 30 = 44 divides by 11. Where a hole and a cage would
            // both fall, the hole wins.
            if (withHoles && r > 1 && r < dim - 1 && (r * 7 + c * 3) % 11 == 0) {
                cell = ".";
            } else if (withHoles && (r * 5 + c) % 13 == 0 && r > 0) {
                cell = "?:k1";
            }
            row += (c == 0 ? "" : " ") + cell;
        }
        rows.push_back(row);
    }
    return rows;
}

// A random pair of neighbouring cells whose pieces may be swapped; false when the board has none.
bool RandomLegalSwap(const BoardController& board, engine::RandomGenerator& rng, int (&cells)[4])
{
    // Takes the first of up to 200 random draws that passes; cells is written only on success.
    for (int attempt = 0; attempt < 200; ++attempt) {
        int r = rng.Range(0, board.Dim());
        int c = rng.Range(0, board.Dim());
        // Looking right or down is enough, since a pair is reached from its left or upper cell.
        // The neighbour may lie one past the edge, where GetTile is relied on to give null.
        bool across = rng.Range(0, 2) == 1;
        int r2 = across ? r : r + 1;
        int c2 = across ? c + 1 : c;
        const Tile* a = board.GetTile(r, c);
        const Tile* b = board.GetTile(r2, c2);
        if (a && b && a->chip && b->chip && a->CanSwapChip() && b->CanSwapChip()) {
            cells[0] = r;
            cells[1] = c;
            cells[2] = r2;
            cells[3] = c2;
            return true;
        }
    }
    return false;
}

// ASSERT_ leaves only this helper, at the first bad cell; the calling test goes on with its next
// move.
void ExpectSettled(const BoardController& board, uint64_t seed, int move)
{
    for (int r = 0; r < board.Dim(); ++r) {
        for (int c = 0; c < board.Dim(); ++c) {
            const Tile* t = board.GetTile(r, c);
            if (t == nullptr) {
                continue;
            }
            ASSERT_TRUE(t->chip) << "seed " << seed << " move " << move << " empty cell " << r << "," << c;
            const Chip& chip = *t->chip;
            ASSERT_TRUE(Chip::IsValidId(chip.id)) << "seed " << seed << " move " << move << " code " << chip.id;
            ASSERT_FALSE(chip.IsBusy());
            ASSERT_TRUE(std::isfinite(chip.Position().x) && std::isfinite(chip.Position().y));
            // Pieces in other states need only have finite coordinates; an idle one must sit on
            // its cell.
            if (chip.state == Chip::STATE_IDDLE) {
                ASSERT_NEAR(chip.Position().x, t->GetPosition().x, 1e-4f);
                ASSERT_NEAR(chip.Position().y, t->GetPosition().y, 1e-4f);
            }
        }
    }
}

// Random legal swaps, with random pieces knocked out to make cascades, on a few seeded boards: the
// board always comes back to rest within a bounded number of frames, full and with valid pieces.
TEST(BoardControllerIntegrationTest, SoakOfRandomSwapsAndClearsAlwaysSettles)
{
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::Seed(seed);
        // The test's own choices come from a separate generator, so they use up none of the global
        // one's draws.
        engine::RandomGenerator rng(seed * 31);
        TestHost host;
        BoardController board(&host);
        // The four seeds cover both sizes with and without holes: 1 is 12 open, 2 is 8 open, 3 is
        // 12 with holes, 4 is 8 with holes.
        int dim = seed % 2 == 0 ? 8 : 12;
        LoadBoard(board, OpenBoard(dim, seed > 2), {1, 2, 3, 4, 5, 6});
        board.generateBush = true;
        board.bushPropability = 0.05f;
        board.generateMushrooms = true;
        board.mushroomsPropability = 0.1f;
        double now = 0.0;
        ASSERT_GT(RunUntilIdle(board, now, 900), 0);
        for (int move = 0; move < 1000; ++move) {
            int cells[4];
            ASSERT_TRUE(RandomLegalSwap(board, rng, cells));
            board.ForceSwap(cells[0], cells[1], cells[2], cells[3]);
            int knockouts = rng.Range(0, 6);
            for (int k = 0; k < knockouts; ++k) {
                // Knockouts land before the swap has had a frame. The same cell can be drawn
                // twice, so a piece already being destroyed is skipped.
                Tile* t = board.GetTile(rng.Range(0, dim), rng.Range(0, dim));
                // A match takes a cage level rather than the caged piece, so caged pieces are left alone.
                if (t != nullptr && t->chip && !t->chip->IsDestroing() && t->CanMoveChip()) {
                    t->DestroyChip();
                }
            }
            if (move % 50 == 0) {
                board.AssignCoin();
            }
            int frames = RunUntilIdle(board, now, 900);
            ASSERT_GT(frames, 0) << "seed " << seed << " move " << move << " never settled";
            ExpectSettled(board, seed, move);
        }
    }
}

} // namespace

namespace {

// The level as the game ships it, from its level resource.
std::optional<LevelDefinition> ShippedLevel(int number) { return LevelManager::LoadLevel(fmt::format("level{}", number)); }

// Plays scripted drags with the pointer, as a player would, and returns the board after each move.
std::vector<std::vector<std::string>> PlayScript(const LevelDefinition& level, uint64_t seed)
{
    engine::Random::Seed(seed);
    TestHost host;
    BoardController board(&host);
    board.SetDim(level.boardDim);
    board.CreateBoard();
    // EXPECT_ rather than ASSERT_, because ASSERT_ cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(board.LoadBoard(level));
    double now = 0.0;
    EXPECT_GT(RunUntilIdle(board, now, 900), 0);
    // Puts the pointer over one cell at most and runs one frame; -1, -1 matches no cell, so
    // nothing is under it.
    auto pointer = [&](bool held, int r, int c) {
        for (int rr = 0; rr < board.Dim(); ++rr) {
            for (int cc = 0; cc < board.Dim(); ++cc) {
                if (Tile* t = board.GetTile(rr, cc)) {
                    t->over = rr == r && cc == c;
                }
            }
        }
        board.SetPointerHeld(held);
        board.Update(FRAME, now += FRAME);
    };
    std::vector<std::vector<std::string>> boards;
    engine::RandomGenerator script(seed);
    for (int move = 0; move < 20; ++move) {
        int cells[4];
        if (!RandomLegalSwap(board, script, cells)) {
            break;
        }
        // A drag takes three frames: press on the first cell, move to the second while held,
        // release.
        pointer(true, cells[0], cells[1]);
        pointer(true, cells[2], cells[3]);
        pointer(false, -1, -1);
        EXPECT_TRUE(board.Busy()) << "the drag made a swap";
        EXPECT_GT(RunUntilIdle(board, now, 900), 0);
        boards.push_back(Pieces(board));
    }
    return boards;
}

TEST(BoardControllerIntegrationTest, ShippedLevelsPlayHeadlessByScriptedDragsAndOneSeedGivesOneGame)
{
    for (int number = 1; number <= 5; ++number) {
        std::optional<LevelDefinition> level = ShippedLevel(number);
        ASSERT_TRUE(level.has_value()) << "level " << number;
        auto first = PlayScript(*level, 40 + static_cast<uint64_t>(number));
        auto again = PlayScript(*level, 40 + static_cast<uint64_t>(number));
        EXPECT_EQ(first.size(), 20u) << "level " << number;
        EXPECT_EQ(first, again) << "level " << number;
    }
}

} // namespace
