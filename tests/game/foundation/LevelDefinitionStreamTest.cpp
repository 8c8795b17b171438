/*
 * Writes level definitions to bytes and reads them back, first through LevelDefinitionStream alone
 * and then through LevelManager::ReadLevel, which also refuses levels that fail its checks. Levels
 * come from text fixtures, from the constructor, or from a smaller record type that stands in for
 * older data. The last two tests tie the stored binary fixtures and the fuzz seeds to the text
 * sources, so a change to the format or to a fixture shows up here. Refusals are judged by the
 * missing result and by the captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/foundation/LevelManager.h"
#include "game/support/foundation/LevelFixtures.h"
#include "game/support/foundation/SeedCorpus.h"
#include "platform/nrbf/Record.h"
#include "support/QuietLog.h"

namespace {

TEST(LevelDefinitionStreamTest, RoundTripKeepsNullAndEmptyQueuesApart)
{
    // A constructed level has no queue in any cell, while tiny3 has a filled, an empty and a null
    // one, so the three states are all covered. The direct checks after the loop pin them without
    // relying on LevelDefinition's own equality.
    LevelDefinition fresh(16); // constructor defaults: every queue none
    LevelDefinition sparse = fixtures::LevelFromText(fixtures::ReadLevelText("tiny3.txt"));
    LevelDefinition monster = fixtures::LevelFromText(fixtures::ReadLevelText("monster4.txt"));
    for (const LevelDefinition* level : {&fresh, &sparse, &monster}) {
        std::string error;
        std::optional<LevelDefinition> back = LevelDefinitionStream::Read(LevelDefinitionStream::Write(*level), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, *level);
    }
    std::string error;
    std::optional<LevelDefinition> back = LevelDefinitionStream::Read(LevelDefinitionStream::Write(fresh), error);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->creatorQueue(15, 15).has_value()); // null, not an empty list
    back = LevelDefinitionStream::Read(LevelDefinitionStream::Write(sparse), error);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->creatorQueue(0, 0), (std::vector<int>{1, 2, 805}));
    ASSERT_TRUE(back->creatorQueue(0, 2).has_value());
    EXPECT_TRUE(back->creatorQueue(0, 2)->empty());
    EXPECT_FALSE(back->creatorQueue(1, 0).has_value());
}

// A level resource written by an older editor: fewer members; fixed arrays still get their lengths.
struct OldLevel {
    // The order of these fields matters: the test fills the struct by position, so moving one
    // would shift the values.
    int32_t boardDim = 0;
    Array2D<bool> isTile;
    Array2D<int32_t> chipId;
    std::vector<int32_t> availableChips;
    std::vector<int32_t> objective1;
    int32_t moves = 0;
};

TEST(LevelDefinitionStreamTest, OlderResourceReadsWithZeroMembersAndShapedArrays)
{
    namespace nrbf = platform::nrbf;
    // The record carries the name "LevelDefinition" although the C++ type is OldLevel, so the
    // bytes present themselves as a level with only these six members.
    static const auto schema = nrbf::Schema<OldLevel>("LevelDefinition")
                                   .Int32("boardDim", &OldLevel::boardDim)
                                   .BooleanGrid("isTile", &OldLevel::isTile)
                                   .Int32Grid("chipId", &OldLevel::chipId)
                                   .Int32List("availableChips", &OldLevel::availableChips)
                                   .Int32Array("objective1", &OldLevel::objective1)
                                   .Int32("moves", &OldLevel::moves);
    OldLevel old{2, Array2D<bool>(2, 2, true), Array2D<int32_t>(2, 2, -1), {1, 2, 3}, {3, 9}, 7};
    std::vector<uint8_t> bytes = nrbf::WriteRecord(old, schema);
    std::optional<LevelDefinition> level = LevelManager::ReadLevel(bytes, "old level");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->moves, 7);
    EXPECT_EQ(level->objective1, (std::vector<int>{3, 9}));
    // objective2 and monsterParams are not in the written record, yet come back with two and six
    // zeros; code that indexes them relies on those lengths.
    EXPECT_EQ(level->objective2, (std::vector<int>{0, 0}));
    EXPECT_EQ(level->monsterParams, std::vector<int>(6, 0));
    EXPECT_EQ(level->grass.Rows(), 2); // a missing grid has the board's shape
    EXPECT_FALSE(level->creatorQueue(1, 1).has_value());
}

TEST(LevelDefinitionStreamTest, ResourcesThatFailTheChecksAreNotUsed)
{
    engine::log::Capture capture;
    QuietLog quiet;
    LevelDefinition noColours = fixtures::SmallLevel();
    noColours.availableChips.clear();
    LevelDefinition badCode = fixtures::SmallLevel();
    badCode.chipId(2, 2) = 817;
    // 17 is one past the largest board. The constructor gives it matching grids and the next line
    // adds a colour, so size is what remains to refuse it.
    LevelDefinition huge(17);
    huge.availableChips = {1};
    for (const LevelDefinition* level : {&noColours, &badCode, &huge})
        EXPECT_FALSE(LevelManager::ReadLevel(LevelDefinitionStream::Write(*level), "bad level"));
    // Every proper prefix of a good resource is refused without harm.
    std::vector<uint8_t> good = LevelDefinitionStream::Write(fixtures::SmallLevel());
    // n takes 0, 7, 14 and so on and stays below good.size(), so the complete resource is never
    // among the cuts; the last check shows that it does load.
    for (size_t n = 0; n < good.size(); n += 7)
        EXPECT_FALSE(LevelManager::ReadLevel(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)), "cut"));
    EXPECT_TRUE(capture.Contains("availableChips is empty"));
    EXPECT_TRUE(capture.Contains("817"));
    EXPECT_TRUE(LevelManager::ReadLevel(good, "good level"));
}

TEST(LevelDefinitionStreamTest, CompiledFixturesMatchTheirSources)
{
    for (const char* name : {"tiny3", "monster4"}) {
        // A std::string can hold zero bytes, so the text helper also serves for binary data.
        // Editing a .txt fixture without rebuilding its .bytes twin makes the comparison below
        // fail.
        std::string bytes = fixtures::ReadLevelText(std::string(name) + ".bytes");
        std::optional<LevelDefinition> level =
            LevelManager::ReadLevel(std::vector<uint8_t>(bytes.begin(), bytes.end()), name);
        ASSERT_TRUE(level) << name;
        EXPECT_EQ(*level, fixtures::LevelFromText(fixtures::ReadLevelText(std::string(name) + ".txt"))) << name;
    }
}

// Seeds of the level fuzz target beside the shipped levels: the fixtures with queues and a monster.
TEST(LevelDefinitionStreamTest, SeedCorpusIsTheWritersOutput)
{
    // The seeds are written afresh from the text fixtures on each run, so a changed writer or
    // fixture changes the bytes handed to CheckSeedCorpus.
    const fixtures::Seeds seeds = {
        {"tiny3.bin", LevelDefinitionStream::Write(fixtures::LevelFromText(fixtures::ReadLevelText("tiny3.txt")))},
        {"monster4.bin", LevelDefinitionStream::Write(fixtures::LevelFromText(fixtures::ReadLevelText("monster4.txt")))}};
    fixtures::CheckSeedCorpus("LevelManagerFuzz", seeds);
    // Accepted levels, so that the fuzzer starts past the level check.
    for (const auto& [name, bytes] : seeds)
        EXPECT_TRUE(LevelManager::ReadLevel(bytes, name)) << name;
}

} // namespace
