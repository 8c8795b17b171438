// The level statistics table: the name and emoji tables, the OnBoard field, whole lines, the exact
// bytes of a small table, a missing level, and a file that cannot be written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/devtools/LevelsStats.h"
#include "game/foundation/LevelDefinition.h"
#include "game/support/BoardFixture.h"
#include "platform/storage/SafeFile.h"
#include "support/QuietLog.h"

namespace {

// Fields are compared byte by byte, so the U+FE0F selector after the first three symbols is part
// of the expected text. The other five symbols carry none.
const std::string REDS = "\u2764\uFE0F";
const std::string GOLD = "\u2734\uFE0F";
const std::string ICE = "\u2744\uFE0F";
const std::string YELLOWS = "\U0001F49B";
const std::string ORANGES = "\U0001F9E1";
const std::string BLUES = "\U0001F499";
const std::string FLOWERS = "\U0001F490";
const std::string HAMMER = "\U0001F528";

// Splits a line into its fields (the trailing ";" gives no field).
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    // An empty field between two separators is still pushed, which keeps the indices in step with
    // the columns of the header.
    for (std::string f; std::getline(in, f, ';');) {
        fields.push_back(f);
    }
    return fields;
}

// A 3 by 3 board that the tests below adapt, with each colour once in each row and column.
LevelDefinition Plain(int moves = 20)
{
    LevelDefinition level = MakeLevel({"1 2 3", "2 3 1", "3 1 2"}, {1, 2, 3});
    level.moves = moves;
    return level;
}

} // namespace

TEST(LevelsStatsTest, FieldsOfOneLine)
{
    // The level number alone decides the power-up and tutorial columns, while change edits the
    // level for the others. The field index counts from zero: 3 is Objectives, 4 Monster, 5
    // OnBoard, 6 Generate, 7 NewPowerup and 8 Tutorial.
    struct Case {
        const char* name;
        int number;
        std::function<void(LevelDefinition&)> change;
        size_t field;
        std::string expected;
    };
    const Case cases[] = {
        {"level 8 brings the hammer", 8, [](LevelDefinition&) {}, 7, HAMMER},
        {"and has no tutorial", 8, [](LevelDefinition&) {}, 8, " "},
        {"level 12: no power-up", 12, [](LevelDefinition&) {}, 7, " "},
        {"but the hammer's tutorial", 12, [](LevelDefinition&) {}, 8, "Hammer"},
        {"objectives 3, 1002, 0", 4,
            [](LevelDefinition& l) {
                // Three names are joined by two spaces, and id 0 gives an empty name. Ids 3, 1002
                // and 0 therefore end in one space, while a single objective ends in two, as in
                // the "UNKNOWN" case below.
                l.objective1 = {3, 10};
                l.objective2 = {1002, 5};
                l.objective3 = {0, 0};
            },
            3, REDS + " " + GOLD + " "},
        {"gold 3 and ice 1", 4,
            [](LevelDefinition& l) {
                // The gold mark comes from gooLevel and the ice mark from boxLevel. The highest
                // level found is written as a superscript, so 3 and 1 give a raised 3, and a
                // highest level of 1 gets no number.
                l.gooLevel(0, 0) = 3;
                l.gooLevel(0, 1) = 1;
                l.boxLevel(2, 2) = 1;
            },
            5, GOLD + "\u00B3 " + ICE + " "},
        {"ice 2 only on a cell that is on", 4,
            [](LevelDefinition& l) {
                // The level 3 box lies on a cell that is switched off, so it must not count and
                // the answer stays at 2.
                l.boxLevel(1, 1) = 2;
                l.isTile(0, 0) = false;
                l.boxLevel(0, 0) = 3;
            },
            5, ICE + "\u00B2 "},
        {"generates 1, 2, 5 and bushes", 4,
            [](LevelDefinition& l) {
                // The symbols follow the order of availableChips, each with a space after it, and
                // the bush flower comes last.
                l.availableChips = {1, 2, 5};
                l.generateBush = true;
            },
            6, YELLOWS + " " + ORANGES + " " + BLUES + " " + FLOWERS + " "},
        {"a monster of type 7 is a word", 4,
            [](LevelDefinition& l) {
                // The first monster parameter is the type. Type 7 has a name but no symbol, so the
                // word stays in the field.
                l.haveMonster = true;
                l.monsterParams = {7, 0, 0, 5, 3, 0};
            },
            4, "FLOWER"},
        {"unknown objectives stay words", 4, [](LevelDefinition& l) { l.objective1 = {1007, 3}; }, 3, "UNKNOWN  "},
    };
    for (const Case& k : cases) {
        // A new level for each case, so that one case's changes can't leak into the next.
        LevelDefinition level = Plain();
        k.change(level);
        std::vector<std::string> fields = Fields(LevelsStats::Line(k.number, &level));
        // Stops before a short line could be indexed past its end.
        ASSERT_EQ(fields.size(), 9u) << k.name;
        EXPECT_EQ(fields[k.field], k.expected) << k.name;
    }
}

TEST(LevelsStatsTest, NameTables)
{
    EXPECT_EQ(LevelsStats::ObjectiveIdToString(0), "");
    EXPECT_EQ(LevelsStats::ObjectiveIdToString(4), "VOILETS");
    EXPECT_EQ(LevelsStats::ObjectiveIdToString(1006), "GREEN_TILES");
    EXPECT_EQ(LevelsStats::ObjectiveIdToString(1009), "UNKNOWN");
    EXPECT_EQ(LevelsStats::MonsterIdToString(4), "GOLD_MASTER");
    EXPECT_EQ(LevelsStats::MonsterIdToString(10), "UNKNOWN");
    EXPECT_EQ(LevelsStats::CheckPowerupOnLevel(57), "RAINBOW");
    EXPECT_EQ(LevelsStats::CheckTutorialOnLevel(386), "Green tiles");
    // A level without a tutorial gives one space, not an empty string.
    EXPECT_EQ(LevelsStats::CheckTutorialOnLevel(681), " ");
    // "GREEN_TILES" is replaced before "GREENS" can take its letters.
    EXPECT_EQ(LevelsStats::InjectEmoji("GREEN_TILES,GREENS,GOLEM"), "\u2733\uFE0F \U0001F49A GOLEM");
    // The second table turns the same names into other symbols, here a square and a circle, and it
    // too changes commas into spaces.
    EXPECT_EQ(LevelsStats::InjectEmoji2("GREEN_TILES,REDS,"), "\U0001F7E9 \U0001F534 ");
}

TEST(LevelsStatsTest, ATwoLevelTableByteForByteAndAMissingLevel)
{
    QuietLog quiet;
    LevelDefinition one = Plain(15);
    one.objective1 = {1, 10};
    one.availableChips = {1, 2, 3};
    // Build asks the callback for each number from 1 to 3, and an empty optional marks a missing
    // level.
    std::string text = LevelsStats::Build(3, [&](int n) -> std::optional<LevelDefinition> {
        if (n == 1) {
            return one;
        }
        return std::nullopt;
    });
    // A missing level keeps its number and its tutorial, which depends on the number alone. The
    // seven columns between are empty, even NewPowerup, which holds a space in the row of a level
    // that exists.
    std::string expected = "Number;Dim;Moves;Objectives;Monster;OnBoard;Generate;NewPowerup;Tutorial\n"
                           "1;3;15;" + YELLOWS + "  ;;;" + YELLOWS + " " + ORANGES + " " + REDS + " ; ;Basics;\n"
                           "2;;;;;;;;Basics;\n"
                           "3;;;;;;;;Basics;\n";
    EXPECT_EQ(text, expected);
    EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEF) << "no byte-order mark";
}

TEST(LevelsStatsTest, AnUnwritableFileIsReportedAndTheOldOneStays)
{
    QuietLog quiet;
    // The process id keeps test runs at the same time apart, and the folder is cleared first in
    // case an earlier run with that id left files.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("levelsstats-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::path path = folder / "levelsStats.csv";
    auto none = [](int) -> std::optional<LevelDefinition> { return std::nullopt; };
    std::string error;
    ASSERT_TRUE(LevelsStats::Write(path, 1, none, error)) << error;
    // A folder where the new file's temporary copy must go: the save fails before the rename.
    std::filesystem::create_directories(platform::storage::SafeFile::TemporaryPath(path) / "x");
    // Five rows are asked for instead of one, so any part of the second table that reached the
    // file would show in the comparison below.
    EXPECT_FALSE(LevelsStats::Write(path, 5, none, error));
    EXPECT_FALSE(error.empty());
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "Number;Dim;Moves;Objectives;Monster;OnBoard;Generate;NewPowerup;Tutorial\n1;;;;;;;;Basics;\n");
    std::filesystem::remove_all(folder);
}
