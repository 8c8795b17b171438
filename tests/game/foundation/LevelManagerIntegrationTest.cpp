#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/LevelManager.h"
#include "game/support/BoardFixture.h"

namespace {

std::string Dump(const BoardController& board)
{
    std::string text;
    for (const std::string& row : Pieces(board))
        text += row + "\n";
    return text;
}

bool IsPlainColour(int code) { return code >= 1 && code <= 6; }
bool IsLiner(int code) { return (code >= 101 && code <= 107) || (code >= 201 && code <= 207); }
bool IsBomb(int code) { return code >= 301 && code <= 307; }
bool IsSpecial(int code) { return IsLiner(code) || IsBomb(code) || code == 401; }

int Code(const BoardController& board, int r, int c)
{
    const Tile* t = board.GetTile(r, c);
    return t != nullptr && t->chip ? t->chip->id : 0;
}

// The first levels load, are 8x8 with plain colours, have an objective, moves and rising stars.
TEST(LevelManagerIntegrationTest, FirstLevelsAreSensibleFirstContent)
{
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(fmt::format("level {}", n));
        std::optional<LevelDefinition> level = LevelManager::LoadLevel(fmt::format("level{}", n));
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(level->boardDim, 8);
        for (int colour : level->availableChips)
            EXPECT_TRUE(IsPlainColour(colour)) << colour;
        EXPECT_GT(level->objective1[0], 0);
        EXPECT_GT(level->objective1[1], 0);
        EXPECT_GT(level->moves, 0);
        EXPECT_GT(level->star1, 0);
        EXPECT_LT(level->star1, level->star2);
        EXPECT_LT(level->star2, level->star3);
        EXPECT_FALSE(level->haveMonster);
    }
}

// The in-level tutorial of levels 1, 2, 3 and 5 lets only the two cells of its hand react, so each
// scripted swap must be a move on the board as the level starts and as the previous tips leave it,
// whatever the random draws: otherwise the player is stuck on the tip.
TEST(LevelManagerIntegrationTest, TutorialSwapsOfTheFirstLevelsArePlayableMoves)
{
    struct Step {
        int r1, c1, r2, c2;
        // What the cells must hold before the swap (the special piece the tip teaches).
        std::function<bool(const BoardController&)> before;
    };
    struct Script {
        int level;
        std::vector<Step> steps;
    };
    auto any = [](const BoardController&) { return true; };
    const Script scripts[] = {
        {1, {{4, 2, 5, 2, any}, {2, 3, 2, 4, any}}},
        {2,
         {{4, 3, 3, 3, any},
          {3, 3, 3, 2, [](const BoardController& b) { return IsBomb(Code(b, 3, 3)); }},
          {3, 2, 4, 2, any},
          {4, 2, 4, 1, [](const BoardController& b) { return IsLiner(Code(b, 4, 2)); }}}},
        {3,
         {{4, 4, 3, 4, [](const BoardController& b) { return IsSpecial(Code(b, 4, 4)) && IsSpecial(Code(b, 3, 4)); }},
          {4, 5, 4, 4, any},
          {6, 4, 6, 5, [](const BoardController& b) { return Code(b, 6, 4) == 401; }}}},
        {5, {{4, 3, 4, 4, [](const BoardController& b) {
                  return (Code(b, 4, 3) == 401 && IsSpecial(Code(b, 4, 4))) ||
                         (Code(b, 4, 4) == 401 && IsSpecial(Code(b, 4, 3)));
              }}}},
    };
    for (const Script& script : scripts) {
        std::optional<LevelDefinition> level = LevelManager::LoadLevel(fmt::format("level{}", script.level));
        ASSERT_TRUE(level.has_value()) << script.level;
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            SCOPED_TRACE(fmt::format("level {} seed {}", script.level, seed));
            engine::Random::Seed(seed);
            TestHost host;
            BoardController board(&host);
            board.SetDim(level->boardDim);
            board.CreateBoard();
            ASSERT_TRUE(board.LoadBoard(*level));
            double now = 0.0;
            ASSERT_GT(RunUntilIdle(board, now, 900), 0);
            for (size_t i = 0; i < script.steps.size(); ++i) {
                const Step& step = script.steps[i];
                ASSERT_TRUE(step.before(board)) << "tip " << i + 1 << "\n" << Dump(board);
                const int spent = host.movesSpent;
                board.ForceSwap(step.r1, step.c1, step.r2, step.c2);
                ASSERT_GT(RunUntilIdle(board, now, 3000), 0);
                ASSERT_EQ(host.movesSpent, spent + 1) << "tip " << i + 1 << " is no move\n" << Dump(board);
            }
        }
    }
}

} // namespace
