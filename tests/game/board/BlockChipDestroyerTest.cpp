/*
 * Sets off a blast on small text-built boards and checks which tiles it hits, when, and what one
 * hit removes. The host stands in for the game around the board and records captions, collected
 * coins and fired powerups, which the tests read as evidence. Time moves only through Update, one
 * frame at a time, so the timings can be checked as exact frame counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/board/BlockChipDestroyer.h"
#include "game/board/BoardController.h"
#include "PowerupsHost.h"

namespace {

using Rows = std::vector<std::string>;

struct BlastCase {
    const char* name;
    Rows rows;
    int r, c;
    int hits;
};

TEST(BlockChipDestroyerTest, BlastHitsItsBlockOnceAtThreeHundredMillisecondsAtEdgesAndAroundHoles)
{
    // The expected hits are the occupied cells of the 3 x 3 block around (r, c): all 9 in the
    // middle, 4 in the corner, and 9 - 2 holes = 7 in the last case.
    const BlastCase cases[] = {
        {"middle", {"4 5 4 5", "5 4 5 4", "4 5 4 5", "5 4 5 4"}, 1, 1, 9},
        {"corner", {"4 5 4 5", "5 4 5 4", "4 5 4 5", "5 4 5 4"}, 0, 0, 4},
        {"next to holes", {"4 . 4 5", "5 4 . 4", "4 5 4 5", "5 4 5 4"}, 1, 1, 7},
    };
    for (const BlastCase& k : cases) {
        engine::Random::Seed(2);
        // The host is declared before the board, which keeps a pointer to it, so it is also
        // destroyed after it.
        PowerupsHost host;
        BoardController board(&host);
        LoadBoard(board, k.rows);
        board.ActivatePowerup(k.r, k.c, 303, 0, false);
        ASSERT_EQ(board.destroyers.size(), 1u) << k.name;
        EXPECT_EQ(host.firedSuperAnimals, 1) << k.name;
        double now = 0.0;
        int hitFrame = 0;
        int activeFrames = 0;
        int lastFrame = 0;
        for (int f = 1; f <= 100 && !board.destroyers.empty(); ++f) {
            lastFrame = f;
            // Read before the update, so the frame in which the board stops being busy can be told
            // apart from later idle ones.
            bool wasActive = board.AnyDestroyersActive();
            board.Update(FRAME, now += FRAME);
            if (hitFrame == 0 && !host.captionsShown.empty()) {
                hitFrame = f;
            }
            if (wasActive && !board.AnyDestroyersActive()) {
                activeFrames = f;
            }
        }
        // Counted after the destroyer has gone, so a second hit on the same tiles would show up as
        // extra captions.
        EXPECT_EQ(static_cast<int>(host.captionsShown.size()), k.hits) << k.name;
        // At 60 frames a second, 0.3 s is 18 frames, 0.75 s is 45 and 1.5 s is 90.
        EXPECT_EQ(hitFrame, 18) << k.name << ": 300 ms";
        EXPECT_EQ(activeFrames, 45) << k.name << ": busy for 750 ms";
        EXPECT_EQ(lastFrame, 90) << k.name << ": the view lasts 1500 ms";
    }
}

TEST(BlockChipDestroyerTest, HitTakesTheOuterLayerAndBushesKeepTheirGold)
{
    engine::Random::Seed(2);
    PowerupsHost host;
    BoardController board(&host);
    // Stone over ice, ice over a cage, a bush on gold, a fruit under ice, a coin.
    LoadBoard(board, {"4:s1:i1 5:i1:k1 452:g1", "501:i1 303 502", ". . ."});
    board.ActivatePowerup(1, 1, 303, 0, false);
    double now = 0.0;
    // Twenty frames run just past the hit at frame 18, so each tile has been hit exactly once.
    for (int f = 0; f < 20; ++f) {
        board.Update(FRAME, now += FRAME);
    }
    EXPECT_EQ(board.GetTile(0, 0)->stoneLevel, 0);
    EXPECT_EQ(board.GetTile(0, 0)->boxLevel, 1) << "the stone protected the ice";
    EXPECT_EQ(board.GetTile(0, 1)->boxLevel, 0);
    EXPECT_EQ(board.GetTile(0, 1)->chainLevel, 1) << "the ice protected the cage";
    EXPECT_EQ(board.GetTile(0, 2)->gooLevel, 1) << "a bush keeps the gold under it";
    EXPECT_EQ(board.GetTile(1, 0)->boxLevel, 0);
    EXPECT_EQ(board.GetTile(1, 0)->chip->id, 501) << "a fruit is never destroyed";
    EXPECT_EQ(host.coinChargers, 1) << "a coin is collected";
}

} // namespace
