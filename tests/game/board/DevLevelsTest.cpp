#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/LevelSource.h"

namespace {

namespace fs = std::filesystem;

// The developer playgrounds under tools/levels/dev are played with --level-file; each must pass the
// level checks and load onto a board with its fixed special pieces in place.
TEST(DevLevelsTest, EveryPlaygroundLoadsWithItsSpecials)
{
    const fs::path folder = fs::path(GAME_SOURCE_DIR) / "tools" / "levels" / "dev";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        LevelDefinition level;
        std::string error;
        ASSERT_TRUE(LevelSource::Parse(text.str(), level, error)) << error;
        ASSERT_TRUE(LevelManager::Validate(level, error)) << error;

        BoardController board;
        board.SetDim(level.boardDim);
        board.CreateBoard();
        ASSERT_TRUE(board.LoadBoard(level));
        for (int r = 0; r < level.boardDim; ++r) {
            for (int c = 0; c < level.boardDim; ++c) {
                const int v = level.chipId(r, c);
                if (v > 100) {
                    const Tile* tile = board.GetTile(r, c);
                    ASSERT_TRUE(tile != nullptr && tile->HasChip()) << r << "," << c;
                    // Mushrooms and thieves are flags of a plain piece on the board.
                    EXPECT_EQ(tile->chip->id, ChipCodes::PieceOfLevelCode(v)) << r << "," << c;
                    EXPECT_EQ(tile->chip->isThief, ChipCodes::IsThiefCode(v)) << r << "," << c;
                    EXPECT_EQ(tile->chip->isMushroom, ChipCodes::IsMushroomCode(v)) << r << "," << c;
                }
            }
        }
        ++count;
    }
    EXPECT_GT(count, 0);
}

} // namespace
