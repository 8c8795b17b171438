// The tutorial's rules for its levels, on level 1 and on copies broken one rule at a time.

#include <gtest/gtest.h>

#include "game/foundation/LevelManager.h"
#include "game/level/TutorialCheck.h"
#include "game/support/FlowFixture.h"

namespace {

class TutorialCheckTest : public gametest::FlowFixture {};

// Each case edits its own copy of level 1 and checks it under the case's number. A case can
// therefore fail in two ways: through a spoiled board, or through an untouched board held against
// another level's script.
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
    // Where breakIt does nothing, only the number differs: number 15 holds level 1's first
    // objective against the 35000 points of level 15's script.
    const Case cases[] = {
        {"a board of 9", 1, [](LevelDefinition& l) { l.boardDim = 9; }, "level 1 tip 1: the board is 9x9"},
        {"level 2's script on level 1's board: no move", 2, [](LevelDefinition&) {}, "level 2 tip 1 seed 1: the swap (4,3)-(3,3) is no move"},
        {"level 3's first swap needs two specials", 3, [](LevelDefinition&) {}, "level 3 tip 1 seed 1: no two specials"},
        {"the circled objective emptied", 1, [](LevelDefinition& l) { l.objective1 = {0, 0}; }, "level 1 tip 3: the circled first objective is empty"},
        {"level 15 asks for points", 15, [](LevelDefinition&) {}, "level 15 tip 1: the first objective is no 35000 points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // breakIt edits in place, so it gets a copy and the loaded level stays whole for the next
        // case.
        LevelDefinition level = *one;
        c.breakIt(level);
        std::vector<std::string> problems = TutorialCheck::Check(c.number, level);
        // Stops here on an empty list, because problems[0] is read next.
        ASSERT_FALSE(problems.empty());
        // rfind from position 0 can match only at index 0, which makes this a prefix test: the
        // message may go on after the expected words. Here the expected problem has to come first
        // in the list.
        EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
}

// The hand-made scripted levels keep their script; each spoiled one way shows the rule on what a tip
// shows or sets off, and on the cells level 281's first grass growth is forced onto.
TEST_F(TutorialCheckTest, ScriptedLevelsShowWhatTheirTipsName)
{
    for (int n : {7, 9, 14, 21, 25, 40, 101, 141, 221, 281, 351, 386, 681}) {
        std::optional<LevelDefinition> level = LevelManager::LoadLevel("level" + std::to_string(n));
        ASSERT_TRUE(level.has_value()) << n;
        const std::vector<std::string> problems = TutorialCheck::Check(n, *level);
        EXPECT_TRUE(problems.empty()) << n << ": " << (problems.empty() ? "" : problems.front());
    }
    struct Case {
        const char* what;
        int number;
        std::function<void(LevelDefinition&)> breakIt;
        std::string expected;
    };
    const Case cases[] = {
        {"no gold", 7, [](LevelDefinition& l) { l.gooLevel = Array2D<int>(8, 8, 0); }, "level 7 tip 1: the first tip's cut-out shows no gold"},
        {"a hedgehog missing", 40, [](LevelDefinition& l) { l.chipId(5, 6) = 1; }, "level 40 tip 1: the first tip's cut-out shows no hedgehog"},
        {"the monster out of view", 14, [](LevelDefinition& l) {
             // The monster is moved whole: the mask is cleared, then rows 6 and 7 of columns 0 and
             // 1 are set, and parameters 1 and 2 get 6 and 0, the block's first row and column.
             // Mask and parameters have to agree, or the case would test a torn monster instead of
             // one out of view.
             l.monsterTile = Array2D<bool>(8, 8, false);
             for (int r = 6; r < 8; ++r) for (int c = 0; c < 2; ++c) l.monsterTile(r, c) = true;
             l.monsterParams[1] = 6;
             l.monsterParams[2] = 0;
         }, "level 14 tip 1: the first tip's cut-out shows no monster"},
        {"grass on a forced cell", 281, [](LevelDefinition& l) { l.grass(6, 2) = true; }, "level 281 tip 1: the forced grass cell (6,2)"},
        {"no jelly", 681, [](LevelDefinition& l) { l.jellyBlobLevel = Array2D<int>(8, 8, 0); }, "level 681 tip 1: the first tip's cut-out shows no jelly"},
        {"no mushroom to set off", 221, [](LevelDefinition& l) {
             l.chipId(1, 6) = 1;
             l.chipId(0, 5) = 5;
         }, "level 221 tip 3 seed 1: no mushroom in the cut-out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each case, since the cases spoil different levels.
        std::optional<LevelDefinition> level = LevelManager::LoadLevel("level" + std::to_string(c.number));
        ASSERT_TRUE(level.has_value());
        c.breakIt(*level);
        std::vector<std::string> problems = TutorialCheck::Check(c.number, *level);
        ASSERT_FALSE(problems.empty());
        // One edit may break several rules, so the expected message is looked for in the whole
        // list and not just at its head.
        bool found = false;
        for (const std::string& p : problems) {
            found = found || p.rfind(c.expected, 0) == 0;
        }
        EXPECT_TRUE(found) << problems[0];
    }
}

} // namespace
