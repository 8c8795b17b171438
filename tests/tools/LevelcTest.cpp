/*
 * Calls the level compiler's command function in-process, with the same argument lists a shell
 * would pass, and judges it by exit code, printed text and files left behind. The fixture gives a
 * test its own scratch folder and two string streams, and a run clears those streams first, so
 * assertions must read them before the next run. Real level sources and committed resources serve
 * as good input; broken levels are written as short texts. The later tests tie compiler, game
 * loader and source parser together by comparing whole level definitions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "game/foundation/LevelManager.h"
#include "game/foundation/LevelSource.h"
#include "tools/levelc/Levelc.h"

namespace fs = std::filesystem;

namespace {

// Holds the scratch folder and the captured output. GoogleTest builds a new fixture object for
// each test, so no text or path carries over from one to the next.
class LevelcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep test processes running at the same time
        // out of each other's folders. Removing the folder before creating it clears what an
        // earlier aborted run with the same id may have left.
        folder = fs::temp_directory_path() /
                 ("levelc-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Returns the exit code and leaves the text of this one call in out and err.
    int Run(std::vector<std::string> args)
    {
        out.str("");
        err.str("");
        return Levelc::Run(args, out, err);
    }

    static std::string Read(const fs::path& path)
    {
        // Binary mode keeps line endings and zero bytes as they are, which the byte-for-byte
        // comparison of resources relies on.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    void Write(const fs::path& path, const std::string& text)
    {
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // a following Run opens the file.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path folder;
    std::ostringstream out;
    std::ostringstream err;
};

const fs::path sources = fs::path(GAME_SOURCE_DIR) / "tools" / "levels";
const fs::path resources = fs::path(GAME_SOURCE_DIR) / "resources" / "Levels";

TEST_F(LevelcTest, CommandLineMistakesAreUsageErrors)
{
    // No arguments is a mistake and prints the usage to err with 2, while asking for help is a
    // good call and returns 0.
    EXPECT_EQ(Run({}), 2);
    EXPECT_NE(err.str().find("usage"), std::string::npos);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(Run({"explode"}), 2);
    // The command word counts as an argument: compile needs three entries and has two here, check
    // needs at least two and has one.
    EXPECT_EQ(Run({"compile", "one"}), 2);
    EXPECT_EQ(Run({"check"}), 2);
}

// A folder where a file is due, or a file that cannot be read, is a clear error with exit code 2
// (never an abort); check takes folders and works on their level files.
TEST_F(LevelcTest, FoldersAndUnreadableFilesAreNamedErrors)
{
    fs::copy_file(sources / "level2.txt", folder / "level2.txt");
    fs::copy_file(resources / "level3.bytes", folder / "level3.bytes");
    Write(folder / "notes.txt", "not a level");
    // This folder also lies inside the one checked by the first case, which still returns 0
    // because check does not descend into subfolders.
    fs::create_directories(folder / "empty");
    const std::string missing = (folder / "missing.txt").string();
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {{"check", folder.string()}, 0, "level3.bytes: ok"},
        {{"check", (folder / "empty").string()}, 2, "holds no level files"},
        {{"check", missing}, 2, "missing.txt: cannot be read: no such file"},
        {{"decompile", folder.string()}, 2, "is a folder; decompile takes one level resource"},
        {{"decompile", missing}, 2, "cannot be read"},
        {{"compile", missing, (folder / "x.bytes").string()}, 2, "missing.txt: cannot be read"},
        {{"compile", (folder / "level2.txt").string(), folder.string()}, 2, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        EXPECT_EQ(Run(c.args), c.code) << err.str();
        // The streams are joined because a good result is printed to out and a refusal to err.
        EXPECT_NE((out.str() + err.str()).find(c.message), std::string::npos) << out.str() << err.str();
    }
    // The loop's later runs have overwritten the first case's output, so the folder is checked
    // once more to look at its lines.
    Run({"check", folder.string()});
    EXPECT_NE(out.str().find("level2.txt: ok"), std::string::npos) << "sources and resources alike";
    EXPECT_EQ(out.str().find("notes.txt"), std::string::npos) << "only level files";
}

TEST_F(LevelcTest, RefusedLevelsNameTheReasonAndWriteNothing)
{
    struct Case {
        const char* source;
        const char* reason;
    };
    // Each text breaks one thing and is otherwise complete enough to reach the check it is meant
    // for. For example, CHIP_RED is kind 3, and a full 2x2 board with colours 1 and 2 can never
    // supply the 5 pieces asked for.
    const Case cases[] = {
        {"boardDim 2\nmoves ten\n", "line 2: moves needs one whole number"},
        {"boardDim 2\navailableChips 1 9\n", "not a colour 1..7"},
        {"boardDim 2\navailableChips 1\nchipId:\n1 1\n1 900\n", "900 is not a piece code"},
        {"boardDim 3\nmoves 5\navailableChips 1\nhaveMonster true\nmonsterParams GOLEM 2 2 5 3 0\n", "not inside the board"},
        {"boardDim 2\navailableChips 1\nmoves 0\n", "moves = 0 is below 1"},
        {"boardDim 2\navailableChips 1\nmoves 5\nisTile:\n. .\n. .\n", "the board has no cell"},
        {"boardDim 2\navailableChips 1 2\nmoves 5\nobjective1 CHIP_RED 5\nisTile:\n# #\n# #\n", "objective1 asks for 5 of kind 3"},
        {"boardDim 2\navailableChips 1 2\nmoves 5\nobjective2 GRASS 4\nisTile:\n# #\n# #\n", "objective2 asks for 4 of kind 1004"},
        {"boardDim 2\navailableChips 1 2\nmoves 5\nobjective1 MONSTER 1\nisTile:\n# #\n# #\n", "which the level never holds nor makes"},
    };
    for (const Case& c : cases) {
        fs::path source = folder / "level1.txt";
        fs::path target = folder / "level1.bytes";
        Write(source, c.source);
        EXPECT_EQ(Run({"compile", source.string(), target.string()}), 1) << c.source;
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
        // Every case shares this target path, so one wrongly written file would also fail the
        // cases after it.
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(Run({"check", source.string()}), 1);
    }
}

TEST_F(LevelcTest, CheckPlaysATutorialLevelThroughItsTips)
{
    EXPECT_EQ(Run({"check", sources.string()}), 0) << err.str();
    // Level 1's board does not carry level 2's script.
    Write(folder / "level1.txt", Read(sources / "level1.txt"));
    // The same text goes under another name because the level number, and with it the tutorial
    // script, is taken from the file name alone.
    Write(folder / "level2.txt", Read(sources / "level1.txt"));
    EXPECT_EQ(Run({"check", folder.string()}), 1);
    EXPECT_NE(out.str().find("level1.txt: ok"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("level2.txt: level 2 tip 1 seed 1: the swap (4,3)-(3,3) is no move"), std::string::npos)
        << err.str();
    // Every scripted level is held to its tips: level 1's board shows no gold to level 7's first tip.
    fs::remove(folder / "level2.txt");
    // With level2.txt gone and level1.txt known to pass, exit code 1 can come only from this file.
    Write(folder / "level7.txt", Read(sources / "level1.txt"));
    EXPECT_EQ(Run({"check", folder.string()}), 1) << err.str();
    EXPECT_NE(err.str().find("level7.txt: level 7 tip 1: the first tip's cut-out shows no gold"), std::string::npos)
        << err.str();
}

TEST_F(LevelcTest, FirstLevelsCompileToTheCommittedResourcesAndBack)
{
    ASSERT_EQ(Run({"compile", sources.string(), folder.string()}), 0) << err.str();
    // Counts every .txt directly in the folder, while compile takes only levelN.txt names. A
    // source with another name there would make the two numbers differ and fail the test.
    int hand = 0;
    for (const auto& entry : fs::directory_iterator(sources)) {
        hand += entry.path().extension() == ".txt" ? 1 : 0;
    }
    EXPECT_NE(out.str().find(std::to_string(hand) + " of " + std::to_string(hand) + " levels compiled"), std::string::npos)
        << out.str();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const std::string name = "level" + std::to_string(n);
        const std::string compiled = Read(folder / (name + ".bytes"));
        // The committed resources are what the sources compile to.
        EXPECT_EQ(compiled, Read(resources / (name + ".bytes")));

        LevelDefinition source;
        std::string error;
        ASSERT_TRUE(LevelSource::Parse(Read(sources / (name + ".txt")), source, error)) << error;
        // The level is also fetched by name through the game's own loader, so source text,
        // committed resource and loader must all agree on one definition.
        std::optional<LevelDefinition> loaded = LevelManager::LoadLevel(name);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, source);
        EXPECT_EQ(loaded->boardDim, 8);
        EXPECT_GT(loaded->moves, 0);
        EXPECT_NE(loaded->objective1[0], 0);
        EXPECT_TRUE(loaded->star1 < loaded->star2 && loaded->star2 < loaded->star3);

        // And a resource decompiles to a source of the same level.
        ASSERT_EQ(Run({"decompile", (folder / (name + ".bytes")).string()}), 0) << err.str();
        LevelDefinition back;
        ASSERT_TRUE(LevelSource::Parse(out.str(), back, error)) << error;
        EXPECT_EQ(back, source);
    }
    EXPECT_EQ(Run({"check", (folder / "level3.bytes").string(), (sources / "level3.txt").string()}), 0) << err.str();
}

TEST_F(LevelcTest, DamagedResourceIsRefused)
{
    fs::path damaged = folder / "level1.bytes";
    std::string bytes = Read(resources / "level1.bytes");
    // The file can be read but ends half way, so the result is 1 for a refused level and not 2 for
    // unreadable input.
    Write(damaged, bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(Run({"decompile", damaged.string()}), 1);
    EXPECT_FALSE(err.str().empty());
    EXPECT_EQ(Run({"check", damaged.string()}), 1);
}

} // namespace

// A level whose map pin shows a monster must have that monster; other names are not looked at.
TEST_F(LevelcTest, MonsterLevelsOfTheMapHaveTheirMonster)
{
    const std::string goldMaster = Read(sources / "dev" / "monster-gold-master.txt");
    const std::string gnome = Read(sources / "dev" / "monster-gnome.txt");
    const std::string plain = Read(sources / "dev" / "tools.txt");
    struct Case {
        const char* name;
        // A reference to one of the three strings above, which therefore have to outlive the
        // table.
        const std::string& text;
        int code;
    };
    // Level 320 is pinned to monster 4, so another monster and no monster both fail. The name
    // gnome.txt has no level number, so no pin is looked up for it.
    const std::vector<Case> cases = {
        {"level320.txt", goldMaster, 0},
        {"level320.txt", gnome, 1},
        {"level320.txt", plain, 1},
        {"level16.txt", gnome, 0},
        {"gnome.txt", gnome, 0},
    };
    for (const Case& c : cases) {
        Write(folder / c.name, c.text);
        EXPECT_EQ(Run({"check", (folder / c.name).string()}), c.code) << c.name << ": " << err.str();
        if (c.code != 0) {
            EXPECT_NE(err.str().find("the map shows monster 4"), std::string::npos) << err.str();
        }
    }
}
