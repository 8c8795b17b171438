/*
 * Exercises the text form of a level: parsing known fixtures, writing and parsing again, and
 * refusing malformed input with a message that says where it went wrong. Parse fills a level and
 * returns true, or returns false and sets the error text. It judges the form of the text, while
 * whether the level can be played is left to LevelManager::Validate. The last test feeds randomly
 * damaged text through parser, validator and writer in turn.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/LevelSource.h"
#include "game/support/foundation/LevelFixtures.h"

namespace {

TEST(LevelSourceTest, ReadsEveryKindOfLine)
{
    LevelDefinition level = fixtures::LevelFromText(fixtures::ReadLevelText("tiny3.txt"));
    EXPECT_EQ(level.boardDim, 3);
    EXPECT_EQ(level.moves, 5);
    EXPECT_EQ(level.star3, 300);
    EXPECT_EQ(level.availableChips, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(level.objective1, (std::vector<int>{3, 3}));
    EXPECT_EQ(level.objective2, (std::vector<int>{1001, 500}));
    EXPECT_EQ(level.objective3, (std::vector<int>{0, 0}));
    EXPECT_FALSE(level.isTile(1, 1));
    EXPECT_TRUE(level.isTile(2, 2));
    EXPECT_EQ(level.chipId(0, 0), -1);
    EXPECT_EQ(level.chipId(0, 2), 101);
    EXPECT_EQ(level.chipId(1, 1), 0);
    EXPECT_EQ(level.chipId(2, 0), 813);
    EXPECT_EQ(level.boxLevel(2, 0), 2);
    EXPECT_EQ(level.creatorQueue(0, 0), (std::vector<int>{1, 2, 805}));
    ASSERT_TRUE(level.creatorQueue(0, 2).has_value()); // an empty queue stays a queue
    EXPECT_TRUE(level.creatorQueue(0, 2)->empty());
    EXPECT_FALSE(level.creatorQueue(0, 1).has_value());

    // The second fixture covers what tiny3 is not checked for: monster parameters, a fractional
    // chance and the monsterTile grid.
    LevelDefinition monster = fixtures::LevelFromText(fixtures::ReadLevelText("monster4.txt"));
    EXPECT_EQ(monster.monsterParams, (std::vector<int>{8, 2, 2, 10, 3, 1}));
    EXPECT_TRUE(monster.haveMonster);
    EXPECT_FLOAT_EQ(monster.bushPropability, 0.25f);
    EXPECT_TRUE(monster.monsterTile(3, 3));
}

TEST(LevelSourceTest, WrittenTextReadsBackTheSameLevel)
{
    // A small level with values the fixtures may lack. Its one queue is empty while the other
    // three cells have none, so the text must keep these two states apart.
    LevelDefinition odd(2);
    odd.mushroomsPropability = 0.1f; // not exact in binary: must survive the text
    odd.chipId(1, 0) = 307;
    odd.jellyBlobLevel(0, 1) = 302;
    odd.objective3 = {77, 1}; // unknown kinds are written as numbers
    odd.creatorQueue(1, 1) = std::vector<int>{};
    for (const LevelDefinition& level :
         {fixtures::LevelFromText(fixtures::ReadLevelText("tiny3.txt")),
          fixtures::LevelFromText(fixtures::ReadLevelText("monster4.txt")), odd}) {
        std::string text = LevelSource::Write(level);
        LevelDefinition back;
        std::string error;
        ASSERT_TRUE(LevelSource::Parse(text, back, error)) << error << "\n" << text;
        EXPECT_EQ(back, level) << text;
    }
}

TEST(LevelSourceTest, RejectsMalformedTextWithTheLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"moves 3\n", "line 1: boardDim must come first"},
        {"", "no boardDim line"},
        {"boardDim 17\n", "line 1: boardDim needs"},
        {"boardDim 2\nboardDim 2\n", "line 2: \"boardDim\" is given twice"},
        {"boardDim 2\nmoves x\n", "line 2: moves needs one whole number"},
        {"boardDim 2\nmoves 99999999999\n", "line 2: moves needs"},
        {"boardDim 2\nhaveMonster maybe\n", "haveMonster needs true or false"},
        {"boardDim 2\nbushPropability nan\n", "bushPropability needs one number"},
        {"boardDim 2\nobjective1 3\n", "objective1 needs 2 values"},
        {"boardDim 2\nobjective1 NOPE 3\n", "\"NOPE\" is not a whole number"},
        {"boardDim 2\nsparkles 1\n", "unknown name \"sparkles\""},
        {"boardDim 2\nisTile:\n# #\n", "isTile: 2 rows expected"},
        {"boardDim 2\nisTile:\n# #\n# # #\n", "line 4: isTile: row 1 has 3 cells"},
        {"boardDim 2\nchipId:\n1 2\n3 z\n", "row 1 column 1: \"z\""},
        {"boardDim 2\nclouds:\n", "unknown grid \"clouds\""},
        {"boardDim 2\nqueue 0 2: 1\n", "outside the board"},
        {"boardDim 2\nqueue 0 0: 1\nqueue 0 0: 2\n", "line 3: queue 0 0 is given twice"},
        {"boardDim 2\nqueue 0 0 1\n", "a queue line is"},
    };
    for (const Case& c : cases) {
        LevelDefinition level;
        std::string error;
        EXPECT_FALSE(LevelSource::Parse(c.text, level, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nfor: " << c.text;
    }
}

TEST(LevelSourceTest, DamagedTextIsRefusedOrReadButNeverCrashes)
{
    const std::string original = fixtures::ReadLevelText("tiny3.txt");
    const char alphabet[] = "#.?:-+0123456789 \n\tabcdeXYZ";
    // The fixed seed gives the same damaged texts on each run, so a failure can be repeated.
    engine::RandomGenerator random(2024);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        for (int edits = random.Range(1, 6); edits > 0; --edits) {
            // The upper bound of Range is exclusive, so at is a valid index as long as text is not
            // empty. Five edits remove at most 95 characters, so the fixture has to stay longer
            // than that.
            const size_t at = static_cast<size_t>(random.Range(0, static_cast<int>(text.size())));
            switch (random.Range(0, 3)) {
            case 0:
                // sizeof counts the terminating zero of the literal; taking one off keeps it from
                // being picked.
                text[at] = alphabet[random.Range(0, static_cast<int>(sizeof(alphabet) - 1))];
                break;
            case 1:
                // The count may run past the end, as erase stops there; only the start must lie
                // within the string.
                text.erase(at, static_cast<size_t>(random.Range(1, 20)));
                break;
            default:
                text.insert(at, 1, alphabet[random.Range(0, static_cast<int>(sizeof(alphabet) - 1))]);
            }
        }
        LevelDefinition level;
        std::string error;
        if (LevelSource::Parse(text, level, error)) {
            ++accepted;
            // The verdict and the written text are ignored on purpose: damaged text may still
            // parse into an unplayable level, and both calls merely have to cope with it.
            LevelManager::Validate(level, error);
            LevelSource::Write(level);
        } else {
            // A refusal must name a line, except when no boardDim line was found, as there is then
            // no line to point at.
            EXPECT_EQ(error.rfind("line ", 0) == 0 || error == "no boardDim line", true) << error;
        }
    }
    // Without one accepted text the validator and writer above would never have run, and the test
    // would pass while covering only refusals.
    EXPECT_GT(accepted, 0);
}

} // namespace
