#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/foundation/LevelManager.h"
#include "game/level/TutorialCheck.h"

namespace {

bool IsPlainColour(int code) { return code >= 1 && code <= 6; }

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

// The scripted levels among the shipped ones carry their tutorial: every match tip's hand swap is a
// move as the earlier tips leave the board, on every seed the check plays, with the special piece a
// tip teaches under its hand.
TEST(LevelManagerIntegrationTest, TutorialLevelsCarryTheirTips)
{
    for (int n = 1; n <= 5; ++n) {
        std::optional<LevelDefinition> level = LevelManager::LoadLevel(fmt::format("level{}", n));
        ASSERT_TRUE(level.has_value()) << n;
        EXPECT_EQ(TutorialCheck::Check(n, *level), std::vector<std::string>{}) << "level " << n;
    }
}

} // namespace
