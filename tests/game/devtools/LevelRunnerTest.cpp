#include <gtest/gtest.h>

#include <optional>

#include "game/devtools/LevelRunner.h"
#include "game/foundation/LevelManager.h"

namespace {

// One bot play depends on its seed alone, ends at the win with the finisher's points counted, and
// ends as a loss when the moves run out.
TEST(LevelRunnerTest, APlayIsItsSeedsAndEndsAtTheWinOrTheLoss)
{
    std::optional<LevelDefinition> level = LevelManager::LoadLevel("level1");
    ASSERT_TRUE(level);
    const LevelPlay first = LevelRunner::Play(*level, 1, 7);
    const LevelPlay again = LevelRunner::Play(*level, 1, 7);
    EXPECT_TRUE(first.won);
    EXPECT_FALSE(first.hang);
    EXPECT_GT(first.movesUsed, 0);
    EXPECT_LE(first.movesUsed, level->moves);
    EXPECT_GT(first.score, 0);
    EXPECT_EQ(first.movesUsed, again.movesUsed);
    EXPECT_EQ(first.score, again.score);
    EXPECT_EQ(first.frames, again.frames);

    LevelDefinition short_ = *level;
    short_.moves = 1;
    const LevelPlay lost = LevelRunner::Play(short_, 1, 7);
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.movesUsed, 1);

    const LevelPlay bounded = LevelRunner::Play(*level, 1, 7, 10);
    EXPECT_TRUE(bounded.hang) << "a play past its frame bound is a hang";
    EXPECT_EQ(bounded.frames, 10);
}

} // namespace
