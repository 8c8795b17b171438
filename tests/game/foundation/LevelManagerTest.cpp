/*
 * Checks which levels LevelManager accepts, how it loads them by resource name, and what it
 * reports about difficulty and star thresholds. One table of broken levels drives both the
 * validator and the board's loader, which keeps their verdicts and reasons in step. The resource
 * tests register bytes in memory under "Levels/" names and must unregister them, since that
 * registry outlives a single test. Refusals and reports are read back through a log capture
 * created before the call under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/board/BoardController.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/foundation/LevelManager.h"
#include "game/support/foundation/LevelFixtures.h"
#include "support/QuietLog.h"

namespace {

TEST(LevelManagerTest, ValidateAcceptsThePlayableFixtures)
{
    std::string error;
    EXPECT_TRUE(LevelManager::Validate(fixtures::SmallLevel(), error)) << error;
    EXPECT_TRUE(LevelManager::Validate(fixtures::LevelFromText(fixtures::ReadLevelText("tiny3.txt")), error)) << error;
    EXPECT_TRUE(LevelManager::Validate(fixtures::LevelFromText(fixtures::ReadLevelText("monster4.txt")), error))
        << error;
}

// One way to spoil a playable level: change edits a fresh copy in place, and error is a fragment
// that must occur in the reported reason, not the whole message. what only labels a failing case.
struct LevelCase {
    const char* what;
    std::function<void(LevelDefinition&)> change;
    const char* error;
};

// Levels the game must refuse, each a change to a small playable level, with the reason given.
const std::vector<LevelCase>& BadLevels()
{
    // Built once and handed out by reference to both tests. Some entries depend on context: -1 and
    // 813 are accepted in chipId but refused in a creator queue. "board 17" changes boardDim
    // alone, so the grids disagree too, yet the size must be named. The monsterParams entries show
    // the order: type, two position values, health, attack interval, death type. A monster at 0, 0
    // is refused when tile (1, 1) is a hole, so it covers more than its own corner.
    static const std::vector<LevelCase> cases = {
        {"no colours", [](LevelDefinition& l) { l.availableChips.clear(); }, "availableChips is empty"},
        {"colour 8", [](LevelDefinition& l) { l.availableChips.push_back(8); }, "not a colour"},
        {"colour 0", [](LevelDefinition& l) { l.availableChips = {0}; }, "not a colour"},
        {"board 0", [](LevelDefinition& l) { l = LevelDefinition(0); }, "boardDim 0"},
        {"board 17", [](LevelDefinition& l) { l.boardDim = 17; }, "boardDim 17"},
        {"grid shape", [](LevelDefinition& l) { l.grass = Array2D<bool>(3, 2); }, "grass is 3x2"},
        {"queue grid shape", [](LevelDefinition& l) { l.creatorQueue = {}; }, "creatorQueue is 0x0"},
        {"hedgehog mushroom", [](LevelDefinition& l) { l.chipId(1, 1) = 807; }, "807 is not a piece code"},
        {"thief past colours", [](LevelDefinition& l) { l.chipId(0, 0) = 899; }, "899"},
        {"code 800", [](LevelDefinition& l) { l.chipId(0, 0) = 800; }, "800"},
        {"code 8", [](LevelDefinition& l) { l.chipId(0, 0) = 8; }, "8 is not"},
        {"code -2", [](LevelDefinition& l) { l.chipId(0, 0) = -2; }, "-2"},
        {"queue code", [](LevelDefinition& l) { l.creatorQueue(0, 0) = std::vector<int>{1, 850}; }, "holds 850"},
        {"queue random", [](LevelDefinition& l) { l.creatorQueue(0, 0) = std::vector<int>{-1}; }, "holds -1"},
        {"queued thief", [](LevelDefinition& l) { l.creatorQueue(0, 1) = std::vector<int>{3, 813}; }, "holds 813"},
        {"negative ice", [](LevelDefinition& l) { l.boxLevel(2, 1) = -1; }, "boxLevel [2, 1] = -1"},
        {"fourth cage", [](LevelDefinition& l) { l.chainLevel(1, 2) = 4; }, "chainLevel [1, 2] = 4"},
        {"jelly thickness", [](LevelDefinition& l) { l.jellyBlobLevel(0, 0) = 104; }, "jellyBlobLevel [0, 0] = 104"},
        {"jelly colour", [](LevelDefinition& l) { l.jellyBlobLevel(0, 0) = 701; }, "701"},
        {"jelly without colour", [](LevelDefinition& l) { l.jellyBlobLevel(0, 0) = 2; }, "jellyBlobLevel"},
        {"negative moves", [](LevelDefinition& l) { l.moves = -3; }, "moves = -3"},
        {"negative star", [](LevelDefinition& l) { l.star2 = -1; }, "star2"},
        {"objective kind", [](LevelDefinition& l) { l.objective2 = {1010, 1}; }, "objective2"},
        {"objective count", [](LevelDefinition& l) { l.objective1 = {3, -5}; }, "objective1"},
        {"objective length", [](LevelDefinition& l) { l.objective3 = {0}; }, "objective3 has 1"},
        {"chance NaN", [](LevelDefinition& l) { l.thiefsPropability = std::numeric_limits<float>::quiet_NaN(); },
         "thiefsPropability"},
        {"thieves", [](LevelDefinition& l) { l.thiefsParams = {-1, 2}; }, "thiefsParams"},
        {"monster params", [](LevelDefinition& l) { l.monsterParams = {1, 0, 0}; }, "monsterParams has 3"},
        {"monster kind", [](LevelDefinition& l) { l.haveMonster = true; l.monsterParams = {10, 0, 0, 1, 1, 0}; },
         "monster type 10"},
        {"monster off the edge",
         [](LevelDefinition& l) { l.haveMonster = true; l.monsterParams = {1, 2, 0, 1, 1, 0}; }, "not inside"},
        {"monster negative",
         [](LevelDefinition& l) { l.haveMonster = true; l.monsterParams = {1, -1, 0, 1, 1, 0}; }, "not inside"},
        {"monster on a hole",
         [](LevelDefinition& l) { l.haveMonster = true; l.isTile(1, 1) = false; l.monsterParams = {1, 0, 0, 1, 1, 0}; },
         "not inside"},
        {"monster without health",
         [](LevelDefinition& l) { l.haveMonster = true; l.monsterParams = {1, 0, 0, 0, 1, 0}; }, "health"},
        {"monster attacking every frame",
         [](LevelDefinition& l) { l.haveMonster = true; l.monsterParams = {1, 0, 0, 5, 0, 0}; }, "attack interval"},
        {"death type", [](LevelDefinition& l) { l.haveMonster = true; l.monsterParams = {1, 0, 0, 1, 1, 4}; },
         "death type"},
    };
    return cases;
}

// Levels that look odd but can be played: without a monster its parameters are not looked at;
// mushrooms and thieves of colours 1-6, thick jellies, stone and queues of pieces pass.
LevelDefinition OddButPlayableLevel()
{
    LevelDefinition level = fixtures::SmallLevel();
    // Type 99, a negative position, zero health and death type 9 would each be refused if
    // haveMonster were set. This function leaves that flag as SmallLevel has it, so it passes only
    // while the fixture has no monster.
    level.monsterParams = {99, -5, 40, 0, 0, 9};
    level.chipId(0, 0) = 806;
    level.chipId(0, 1) = 811;
    level.chipId(0, 2) = 0;
    // 603 passes, while the table of bad levels has 104, 701 and a bare 2 refused in the same
    // grid.
    level.jellyBlobLevel(1, 1) = 603;
    level.stoneLevel(2, 2) = 3;
    level.creatorQueue(0, 0) = std::vector<int>{806, 502, 401};
    return level;
}

TEST(LevelManagerTest, ValidateRejectsWhatTheBoardCannotPlay)
{
    for (const LevelCase& c : BadLevels()) {
        // Each case starts from a new SmallLevel, so one change cannot hide behind the damage of
        // the case before it.
        LevelDefinition level = fixtures::SmallLevel();
        c.change(level);
        std::string error;
        EXPECT_FALSE(LevelManager::Validate(level, error)) << c.what;
        // Matching the reason matters as much as the refusal: a level turned down by some other
        // check would otherwise pass as a correct result.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(LevelManager::Validate(OddButPlayableLevel(), error)) << error;
}

// The board's load and the level check are one rule: the same table gives the same verdicts.
TEST(LevelManagerTest, TheBoardLoadsExactlyTheLevelsTheCheckAccepts)
{
    // Returns the board's verdict and checks that it agrees with two side effects: a tile exists
    // at (0, 0) only after a successful load, and "level refused" is logged only after a failed
    // one. The log passed in must be new for each level, because an earlier refusal still in it
    // would spoil the second check.
    auto load = [](const LevelDefinition& level, engine::log::Capture& log) {
        BoardController board;
        // The board has to be created before LoadBoard can refuse anything, so its size is forced
        // into range: boardDim 0 becomes 1 and 17 becomes MAX_BOARD_DIM. The level itself keeps
        // its bad value for LoadBoard to find.
        board.SetDim(std::clamp(level.boardDim, 1, LevelManager::MAX_BOARD_DIM));
        board.CreateBoard();
        bool loaded = board.LoadBoard(level);
        EXPECT_EQ(loaded, board.GetTile(0, 0) != nullptr);
        EXPECT_EQ(loaded, !log.Contains("level refused"));
        return loaded;
    };
    for (const LevelCase& c : BadLevels()) {
        LevelDefinition level = fixtures::SmallLevel();
        c.change(level);
        engine::log::Capture log;
        {
            QuietLog quiet;
            EXPECT_FALSE(load(level, log)) << c.what;
        }
        EXPECT_TRUE(log.Contains(c.error)) << c.what << ": the board names the check's reason";
    }
    // The temporaries in the braces live until the loop ends, so binding them by reference is
    // valid.
    for (const LevelDefinition& level : {fixtures::SmallLevel(), OddButPlayableLevel(),
             fixtures::LevelFromText(fixtures::ReadLevelText("monster4.txt"))}) {
        engine::log::Capture log;
        EXPECT_TRUE(load(level, log));
    }
}

TEST(LevelManagerTest, DifficultyTableLines)
{
    engine::log::Capture capture;
    QuietLog quiet;
    // Level 7 uses a decimal comma, level 8 ends in a carriage return, and level 9 has spaces and
    // an extra column; all three must parse. Level 10 has no value, "Level_x" no number and level
    // 11 no numeric difficulty, so they add nothing. That leaves 7, 8, 9 and 12, the four entries
    // counted below.
    LevelManager::LoadDifficultyStats("Level;Difficulty\n"
                                      "Level_7;2,0\n"
                                      "Level_8;1.99\r\n"
                                      "Level_9; 3.5 ;ignored\n"
                                      "Level_10\n"
                                      "Level_x;2\n"
                                      "Level_11;lots\n"
                                      "Level_12;1.0\n"
                                      "Level_12;2.25\n"
                                      "\n");
    // 2.0 is already hard and 1.99 is not, so the lower limit is inclusive at 2.0 or lies just
    // under it.
    EXPECT_TRUE(LevelManager::IsLevelHard(7));
    EXPECT_FLOAT_EQ(LevelManager::difficultyStats.at(7), 2.0f);
    EXPECT_FALSE(LevelManager::IsLevelHard(8));
    EXPECT_FLOAT_EQ(LevelManager::difficultyStats.at(9), 3.5f);
    EXPECT_FLOAT_EQ(LevelManager::difficultyStats.at(12), 2.25f); // the later line wins
    // The repeated level is reported as well as overwritten. The lower-case wording belongs to the
    // message, as the input spells it "Level_12".
    EXPECT_TRUE(capture.Contains("level 12"));
    EXPECT_EQ(LevelManager::difficultyStats.size(), 4u);
    EXPECT_FALSE(LevelManager::IsLevelHard(100)); // no entry: not hard
}

TEST(LevelManagerTest, MissingLevelResourceGivesNoLevel)
{
    engine::log::Capture capture;
    QuietLog quiet;
    EXPECT_FALSE(LevelManager::LoadLevel("level999999").has_value());
    EXPECT_FALSE(LevelManager::ReadLevel({1, 2, 3}, "garbage").has_value());
    // LoadLevel puts "Levels/" before the name it is given, and ReadLevel uses its second argument
    // to say which resource was bad.
    EXPECT_TRUE(capture.Contains("Levels/level999999"));
    EXPECT_TRUE(capture.Contains("garbage"));
}

// Levels are read through the engine's resources: its name check and what is registered in memory.
TEST(LevelManagerTest, LevelsAreReadByResourceNameOnly)
{
    engine::log::Capture capture;
    {
        QuietLog quiet;
        EXPECT_FALSE(LevelManager::LoadLevel("../../tests/fixtures/levels/tiny3").has_value());
        EXPECT_FALSE(LevelManager::LoadLevel("/etc/passwd").has_value());
    }
    EXPECT_TRUE(capture.Contains("not a valid resource name"));

    LevelDefinition level = fixtures::SmallLevel();
    level.star1 = 1234;
    // A level number far from the shipped ones avoids replacing a real resource, and the unusual
    // star1 proves that these bytes were the ones read.
    engine::Resources::RegisterBytes("Levels/level900001", LevelDefinitionStream::Write(level));
    std::optional<LevelDefinition> loaded = LevelManager::LoadLevel("level900001");
    // Unregister before the assertion: ASSERT_TRUE leaves the function when it fails, and the
    // entry would then stay behind for later tests.
    engine::Resources::Unregister("Levels/level900001");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->star1, 1234);
}

// The shipped levels are 1 to 5: a sixth is missing, and a damaged second one cannot be read.
TEST(LevelManagerTest, PrintLevelsStatsLogsOneLinePerLevelEvenWhenOneIsMissing)
{
    // Registered bytes take precedence over the shipped level 2. They must be removed again,
    // because the next test reads the real one.
    engine::Resources::RegisterBytes("Levels/level2", {1, 2, 3});
    engine::log::Capture capture;
    {
        QuietLog quiet;
        LevelManager::PrintLevelsStats(821);
    }
    engine::Resources::Unregister("Levels/level2");
    ASSERT_EQ(capture.Lines().size(), 1u) << "one message, no error of its own per missing level";
    EXPECT_EQ(capture.Lines()[0].first, engine::log::Level::INFO);
    const std::string& text = capture.Lines()[0].second;
    // Every number from 1 to 821 gets a line: four with thresholds, one for the damaged level 2,
    // and 816 for the missing levels 6 to 821.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 821) << text;
    EXPECT_EQ(text.rfind("1;", 0), 0u) << text;
    // The leading newline ties the number to the start of a line, so "2:" cannot match the end of
    // "12:". The first line has none before it, hence the prefix test above.
    EXPECT_NE(text.find("\n2: Levels/level2 cannot be read: "), std::string::npos) << text;
    EXPECT_NE(text.find("\n3;"), std::string::npos) << text;
    EXPECT_NE(text.find("\n821: Levels/level821 is missing\n"), std::string::npos) << text;
}

TEST(LevelManagerTest, PrintLevelsStatsLogsOneMessageOfStarThresholds)
{
    engine::log::Capture capture;
    QuietLog quiet;
    LevelManager::PrintLevelsStats(2);
    ASSERT_EQ(capture.Lines().size(), 1u);
    // The expected text is built from the levels themselves, so retuning star thresholds does not
    // break the test; only the layout of number and three stars is fixed.
    const std::optional<LevelDefinition> one = LevelManager::LoadLevel("level1");
    const std::optional<LevelDefinition> two = LevelManager::LoadLevel("level2");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(capture.Lines()[0].second, fmt::format("1;{};{};{}\n2;{};{};{}\n", one->star1, one->star2, one->star3,
                                                     two->star1, two->star2, two->star3));
}

} // namespace
