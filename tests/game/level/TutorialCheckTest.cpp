// The tutorial's rules for its levels, on level 1 and on copies broken one rule at a time.

#include <gtest/gtest.h>

#include "game/foundation/LevelManager.h"
#include "game/level/TutorialCheck.h"
#include "game/support/FlowFixture.h"

namespace {

class TutorialCheckTest : public gametest::FlowFixture {};

TEST_F(TutorialCheckTest, BrokenLevelsAreRefusedWithLevelTipSeedAndReason)
{
    std::optional<LevelDefinition> one = LevelManager::LoadLevel("level1");
    ASSERT_TRUE(one.has_value());
    EXPECT_TRUE(TutorialCheck::Check(1, *one).empty());
    EXPECT_TRUE(TutorialCheck::Check(4, *one).empty()) << "a level without a script has nothing to hold to";

    struct Case {
        const char* what;
        int number;
        std::function<void(LevelDefinition&)> breakIt;
        std::string expected;
    };
    const Case cases[] = {
        {"a board of 9", 1, [](LevelDefinition& l) { l.boardDim = 9; }, "level 1 tip 1: the board is 9x9"},
        {"level 2's script on level 1's board: no move", 2, [](LevelDefinition&) {}, "level 2 tip 1 seed 1: the swap (4,3)-(3,3) is no move"},
        {"level 3's first swap needs two specials", 3, [](LevelDefinition&) {}, "level 3 tip 1 seed 1: no two specials"},
        {"the circled objective emptied", 1, [](LevelDefinition& l) { l.objective1 = {0, 0}; }, "level 1 tip 3: the circled first objective is empty"},
        {"level 15 asks for points", 15, [](LevelDefinition&) {}, "level 15 tip 1: the first objective is no 35000 points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelDefinition level = *one;
        c.breakIt(level);
        std::vector<std::string> problems = TutorialCheck::Check(c.number, level);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
}

} // namespace
