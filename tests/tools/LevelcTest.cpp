#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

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
                 ("levelc-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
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
        {"boardDim 3\navailableChips 1\nhaveMonster true\nmonsterParams GOLEM 2 2 5 3 0\n", "not inside the board"},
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

} // namespace
