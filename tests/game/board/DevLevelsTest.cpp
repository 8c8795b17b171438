/*
 * Reads the developer level files from disk and plays them on a bare BoardController, without
 * engine or views. The first test takes each file through parsing, validation and loading; the
 * other two play the monster levels, once for a single attack and once for a series of moves. Each
 * board is set up in the same order: SetDim, CreateBoard, LoadBoard. RunUntilIdle then advances
 * the board until it is at rest, and the frame limits turn an endless attack or cascade into a
 * failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/LevelSource.h"
#include "game/support/BoardFixture.h"
#include "engine/core/Random.h"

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
        // Parsing and validation are separate steps, and a level can pass the first and fail the
        // second. Both are fatal, so the first bad file ends the test, with its path in the trace.
        ASSERT_TRUE(LevelSource::Parse(text.str(), level, error)) << error;
        ASSERT_TRUE(LevelManager::Validate(level, error)) << error;

        BoardController board;
        board.SetDim(level.boardDim);
        board.CreateBoard();
        ASSERT_TRUE(board.LoadBoard(level));
        for (int r = 0; r < level.boardDim; ++r) {
            for (int c = 0; c < level.boardDim; ++c) {
                const int v = level.chipId(r, c);
                // Plain colours and codes for random pieces are passed over; only a fixed special
                // has a known result to compare with.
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
    // Without this, an empty folder would pass with nothing tested.
    EXPECT_GT(count, 0);
}

// Throws when parsing fails, so a caller never plays a half-read level; the test framework reports
// the exception as a failure. A missing file ends here too if its empty text is refused.
LevelDefinition ReadDevLevel(const std::string& name)
{
    std::ifstream in(fs::path(GAME_SOURCE_DIR) / "tools" / "levels" / "dev" / name);
    std::stringstream text;
    text << in.rdbuf();
    LevelDefinition level;
    std::string error;
    if (!LevelSource::Parse(text.str(), level, error)) {
        throw std::invalid_argument(name + ": " + error);
    }
    return level;
}

const char* const monsterLevels[] = {"monster-volcano.txt", "monster-tornado.txt", "monster-snowman.txt",
    "monster-gold-master.txt", "monster-robber.txt", "monster-poacher.txt", "monster-flower.txt", "monster-golem.txt",
    "monster-gnome.txt"};

// The grid can hold empty entries where there is no cell, so `what` is asked only about tiles that
// exist.
int CountOf(const BoardController& board, const std::function<bool(const Tile&)>& what)
{
    int n = 0;
    for (const auto& t : board.grid) {
        n += t && what(*t) ? 1 : 0;
    }
    return n;
}

// Each monster level: one move's worth of counter, one attack, and its mark on the board.
TEST(DevLevelsTest, EveryMonsterLevelPlaysOneAttackWithItsEffect)
{
    for (const char* name : monsterLevels) {
        SCOPED_TRACE(name);
        engine::Random::Seed(5);
        const LevelDefinition level = ReadDevLevel(name);
        TestHost host;
        host.activeObjectives = {3};
        BoardController board(&host);
        board.SetDim(level.boardDim);
        board.CreateBoard();
        ASSERT_TRUE(board.LoadBoard(level));
        double now = 0.0;
        ASSERT_GT(RunUntilIdle(board, now), 0);
        ASSERT_TRUE(board.monsterScript);
        // Taken after the opening has settled, so a difference later on comes from the attack and
        // what follows it.
        const std::vector<std::string> before = Pieces(board);
        // Adds up the row numbers of the fruits, code 501. Rows count from the top, so fruits in
        // rows 3 and 5 give 8, and lifting one of them by a row gives 7.
        auto fruitRows = [&] {
            int sum = 0;
            for (const auto& t : board.grid) sum += t && t->chip && t->chip->id == 501 ? t->r : 0;
            return sum;
        };
        const int fruitsBefore = fruitRows();
        const int stones = CountOf(board, [](const Tile& t) { return t.stoneLevel > 0; });
        const int bushes = CountOf(board, [](const Tile& t) { return t.chip && t.chip->id == 451; });
        // Counts as one played move without a swap, so nothing but the attack disturbs the pieces.
        board.DecraseMonsterMoves();
        ASSERT_EQ(board.monsterScript->MovesCounter(), 0);
        int frames = 0;
        // The board is still idle just after the counter reaches 0, and RunUntilIdle could return
        // before the attack has begun. This loop waits for the start first, at most 10 frames.
        while (!board.monsterScript->AtackInProgress() && frames < 10) {
            board.Update(FRAME, now += FRAME);
            ++frames;
        }
        ASSERT_TRUE(board.monsterScript->AtackInProgress());
        ASSERT_GT(RunUntilIdle(board, now, 900), 0) << "the attack and what follows end";
        // The counter is back at one move, ready for the next attack.
        EXPECT_EQ(board.monsterScript->MovesCounter(), 1);
        const int kind = board.monsterScript->Id();
        // How often the host was told of progress on the given objective.
        auto raised = [&](int objective) { return std::count(host.increasedObjectives.begin(), host.increasedObjectives.end(), objective); };
        // The effect depends on the monster: some are seen on the board, others only in the
        // objectives reported to the host. The golem must add exactly 5 stones. The tornado and
        // the robber reach the default, where some piece has to differ from before.
        switch (static_cast<MONSTER_TYPE>(kind)) {
        case MONSTER_TYPE::VOLCANO: EXPECT_EQ(CountOf(board, [](const Tile& t) { return t.chip && t.chip->id == 451; }), 0); break;
        case MONSTER_TYPE::GOLD_MASTER: EXPECT_GE(raised(1002), 1); break;
        case MONSTER_TYPE::SNOWMAN: EXPECT_GE(raised(1008), 1); break;
        case MONSTER_TYPE::POACHER: EXPECT_GE(raised(1007), 1); break;
        case MONSTER_TYPE::GOLEM: EXPECT_EQ(CountOf(board, [](const Tile& t) { return t.stoneLevel > 0; }), stones + 5); break;
        case MONSTER_TYPE::FLOWER: EXPECT_GT(CountOf(board, [](const Tile& t) { return t.chip && t.chip->id == 451; }), bushes); break;
        case MONSTER_TYPE::GNOME: EXPECT_LT(fruitRows(), fruitsBefore) << "fruits carried up"; break;
        default: EXPECT_NE(Pieces(board), before); break;
        }
    }
}

// Swaps on every monster level over several seeds: each attack ends, and no piece is invalid or
// stands where there is no cell.
TEST(DevLevelsTest, SoakOfMovesOnMonsterLevels)
{
    // Nine levels with three seeds each make 27 games. The seed is set before loading, so a
    // failing game can be repeated from its trace.
    for (const char* name : monsterLevels) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            engine::Random::Seed(seed);
            const LevelDefinition level = ReadDevLevel(name);
            TestHost host;
            BoardController board(&host);
            board.SetDim(level.boardDim);
            board.CreateBoard();
            ASSERT_TRUE(board.LoadBoard(level));
            double now = 0.0;
            ASSERT_GT(RunUntilIdle(board, now, 900), 0);
            for (int move = 0; move < 12; ++move) {
                auto swap = board.GetAutoplayMove();
                // No possible move ends this game early and is not a failure.
                if (!swap) {
                    break;
                }
                board.ForceSwap((*swap)[0].r, (*swap)[0].c, (*swap)[1].r, (*swap)[1].c);
                // The limit covers the swap, its cascades and an attack that may follow; the next
                // move is chosen only on a settled board.
                ASSERT_GT(RunUntilIdle(board, now, 1500), 0) << "move " << move << " never settled";
                for (const auto& t : board.grid) {
                    if (t && t->chip) {
                        EXPECT_TRUE(Chip::IsValidId(t->chip->id)) << t->r << "," << t->c;
                    }
                }
                ASSERT_EQ(board.grid.size(), static_cast<size_t>(level.boardDim * level.boardDim));
            }
            if (board.monsterScript) {
                // At least 4 attacks are asked of up to 12 moves. The counter restarts at 1, so
                // this leaves room for moves that bring no attack.
                EXPECT_GT(board.monsterScript->Atacks(), 3) << "it attacked after the moves";
            }
        }
    }
}

} // namespace
