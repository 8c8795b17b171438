// The board's rules in a binary that links no view, scene or art: the game plays the same, and what
// a piece asks of its look stays data on the piece.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"
#include "game/support/BoardFixture.h"

namespace {

TEST(BoardRulesTest, SwapsMatchCascadeAndSettleWithNoViewLinked)
{
    TestHost host;
    BoardController board(&host);
    LoadBoard(board, {"?:c ?:c ?:c ?:c ?:c ?:c", "? ? ? ? ? ?", "? ? ? 401 ? ?", "? ? ? ? ? ?", "? ? ?:k1 ? ? ?",
                         "? ? ? ? ? ?"});
    double now = 0.0;
    ASSERT_GE(RunUntilIdle(board, now), 0);
    engine::RandomGenerator rng(99);
    int swaps = 0;
    // Attempts that land on an unusable pair are skipped without counting, so 400 bounds the
    // search while 25 is the number of swaps wanted.
    for (int attempt = 0; attempt < 400 && swaps < 25; ++attempt) {
        int r = rng.Range(0, 6);
        int c = rng.Range(0, 5);
        Tile* a = board.GetTile(r, c);
        Tile* b = board.GetTile(r, c + 1);
        if (a == nullptr || b == nullptr || !a->chip || !b->chip || !a->CanSwapChip() || !b->CanSwapChip()) {
            continue;
        }
        board.ForceSwap(r, c, r, c + 1);
        // The board has to come to rest before the next pair is picked, and a negative result ends
        // the test at the swap that caused it.
        ASSERT_GE(RunUntilIdle(board, now), 0) << "swap " << swaps;
        ++swaps;
    }
    // Fails if the attempts ran out first, so a board with few swappable pairs can't pass after a
    // handful of swaps.
    EXPECT_EQ(swaps, 25);
    EXPECT_GT(host.score, 0);
    for (const auto& tile : board.grid) {
        // An ASSERT, since the next line dereferences both the tile and its chip.
        ASSERT_TRUE(tile && tile->chip);
        EXPECT_TRUE(ChipCodes::IsValid(tile->chip->id)) << tile->chip->id;
    }
}

TEST(BoardRulesTest, AFiredRainbowAsksForItsGlow)
{
    TestHost host;
    BoardController board(&host);
    LoadBoard(board, {"401 3 1", "2 4 5", "1 2 4"});
    double now = 0.0;
    ASSERT_GE(RunUntilIdle(board, now), 0);
    const Chip* rainbow = board.GetTile(0, 0)->chip.get();
    EXPECT_FALSE(rainbow->look.rainbowGlow);
    // Swaps the 401 in the corner with the 3 beside it.
    board.ForceSwap(0, 0, 0, 1);
    bool glowed = false;
    // Steps frame by frame and stops at the first glow, instead of running until idle, because the
    // flag is only visible while the chip that carries it is still on the grid.
    for (int frame = 0; frame < 60 && !glowed; ++frame) {
        now += FRAME;
        board.Update(FRAME, now);
        for (const auto& tile : board.grid) {
            // Searches the whole grid by chip id: after the swap the rainbow may have changed
            // tiles or gone, so the pointer taken earlier is not used again.
            glowed = glowed || (tile && tile->chip && ChipCodes::IsRainbow(tile->chip->id) && tile->chip->look.rainbowGlow);
        }
    }
    EXPECT_TRUE(glowed);
}

TEST(BoardRulesTest, LookRequestsAreKeptAsDataInOrder)
{
    BoardController board;
    LoadBoard(board, {"1 2", "813 4"});
    Chip& thief = *board.GetTile(1, 0)->chip;
    EXPECT_TRUE(thief.look.thiefEffect) << "a new thief shows its particles";
    thief.IncreaseThiefCounter();
    EXPECT_FALSE(thief.look.thiefEffect) << "past 4 they stop";
    thief.StartThiefEffect();
    EXPECT_TRUE(thief.look.thiefEffect);

    Chip& chip = *board.GetTile(0, 0)->chip;
    const ChipAnimation asked[] = {ChipAnimation::VISION, ChipAnimation::BLINK, ChipAnimation::JUMP,
        ChipAnimation::STOP_JUMP, ChipAnimation::BLINK, ChipAnimation::VISION};
    chip.PlaySkeletonAnimationVision();
    chip.PlaySkeletonAnimationBlink();
    chip.PlaySkeletonAnimationJump();
    chip.StopSkeletonAnimationJump();
    chip.PlaySkeletonAnimationBlink();
    chip.PlaySkeletonAnimationVision();
    ASSERT_EQ(chip.look.requests, 6);
    // The request count goes on growing while only the last KEPT_REQUESTS entries are compared.
    // The index is the request's number since the start, so with 4 kept, requests 2 to 5 would be
    // checked against asked[2] to asked[5].
    for (int i = chip.look.requests - ChipLook::KEPT_REQUESTS; i < chip.look.requests; ++i) {
        EXPECT_EQ(chip.look.Requested(i), asked[i]) << i;
    }

    // The idle look-around picks an animal and leaves its request on it.
    int before = 0;
    // The sum already includes the six requests made above, so the check compares totals and
    // expects exactly one more across the whole board.
    for (const auto& tile : board.grid) {
        before += tile->chip->look.requests;
    }
    int id = board.AnimateChipsAfterBusy();
    int after = 0;
    for (const auto& tile : board.grid) {
        after += tile->chip->look.requests;
    }
    EXPECT_TRUE(ChipCodes::IsAnimalColour(id));
    EXPECT_EQ(after, before + 1);
}

} // namespace
