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

class LevelcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("levelc-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    int Run(std::vector<std::string> args)
    {
        out.str("");
        err.str("");
        return Levelc::Run(args, out, err);
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    void Write(const fs::path& path, const std::string& text)
    {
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
    EXPECT_EQ(Run({}), 2);
    EXPECT_NE(err.str().find("usage"), std::string::npos);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(Run({"explode"}), 2);
    EXPECT_EQ(Run({"compile", "one"}), 2);
    EXPECT_EQ(Run({"check"}), 2);
    EXPECT_EQ(Run({"compile", (folder / "missing.txt").string(), (folder / "x.bytes").string()}), 1);
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos);
}

TEST_F(LevelcTest, RefusedLevelsNameTheReasonAndWriteNothing)
{
    struct Case {
        const char* source;
        const char* reason;
    };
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
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(Run({"check", source.string()}), 1);
    }
}

TEST_F(LevelcTest, FirstLevelsCompileToTheCommittedResourcesAndBack)
{
    ASSERT_EQ(Run({"compile", sources.string(), folder.string()}), 0) << err.str();
    EXPECT_NE(out.str().find("5 of 5 levels compiled"), std::string::npos) << out.str();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const std::string name = "level" + std::to_string(n);
        const std::string compiled = Read(folder / (name + ".bytes"));
        // The committed resources are what the sources compile to.
        EXPECT_EQ(compiled, Read(resources / (name + ".bytes")));

        LevelDefinition source;
        std::string error;
        ASSERT_TRUE(LevelSource::Parse(Read(sources / (name + ".txt")), source, error)) << error;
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
    Write(damaged, bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(Run({"decompile", damaged.string()}), 1);
    EXPECT_FALSE(err.str().empty());
    EXPECT_EQ(Run({"check", damaged.string()}), 1);
}

} // namespace
