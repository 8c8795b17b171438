/*
 * Plays the rainbow piece on small boards written as rows of text and checks what it strikes, when
 * and for how many points. Each test calls ActivatePowerup on the cell holding piece 401, looks at
 * once at the destroyers this puts on the board, then updates the board frame by frame until the
 * bolts have landed. The fourth argument picks the kind of strike: 3 hits the pieces of colour 3,
 * while 103 first turns them into specials. The recording host supplies the captions, score and
 * counts that are compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/board/RainbowChipDestroyer.h"
#include "game/board/SilentRainbowChipDestroyer.h"
#include "PowerupsHost.h"

namespace {

using Rows = std::vector<std::string>;

struct Strike {
    explicit Strike(const Rows& rows)
    {
        // The seed is set before the board is loaded, so a random choice made while loading or
        // striking is the same in every run.
        engine::Random::Seed(5);
        LoadBoard(board, rows);
    }
    // Frames until idle, recording the frame of each caption of a struck piece.
    void Run()
    {
        // Frames count from 1, so a recorded frame equals the number of updates done. The busy
        // test follows the update, so at least one frame runs, and 600 caps a board that never
        // settles.
        for (int f = 1; f <= 600; ++f) {
            size_t before = host.captionsShown.size();
            board.Update(FRAME, now += FRAME);
            for (size_t i = before; i < host.captionsShown.size(); ++i) {
                // The list only grows during an update, so the entries from `before` on belong to
                // this frame. The rainbow's own caption, 401, is left out because `frames` is
                // about the struck pieces.
                if (host.captionsShown[i].chipId != 401) {
                    frames.push_back(f);
                }
            }
            if (!board.Busy()) {
                return;
            }
        }
    }
    // Declared ahead of the board, which takes its address when constructed and is destroyed
    // before it; the order of these two members must stay.
    PowerupsHost host;
    BoardController board{&host};
    double now = 0.0;
    std::vector<int> frames;
};

TEST(RainbowChipDestroyerTest, ColourStrikeHitsEveryPieceOfTheColourOneBoltEveryHundredMilliseconds)
{
    // Reds: plain, a red liner, a caged red, a red under ice, a red under a monster tile.
    Strike s({"401 3 4 3:k1", "5 203 3:i1 4", "3:M 4:M 5 4", "1:M 2:M . ."});
    // Four of the five reds can be struck, so four bolts start at 0, 100, 200 and 300 ms, and the
    // silent destroyer that removes the rainbow waits 4 * 100 = 400 ms.
    s.board.ActivatePowerup(0, 0, 401, 3, false);
    EXPECT_EQ(s.host.firedRainbows, 1);
    ASSERT_EQ(s.board.destroyers.size(), 5u) << "four bolts and the silent destroyer";
    EXPECT_TRUE(s.board.GetTile(0, 0)->chip->lockPowerup);
    // The casts rely on the order of the list: the bolts first, in starting order, and the silent
    // destroyer last.
    auto& silent = static_cast<SilentRainbowChipDestroyer&>(*s.board.destroyers.back());
    EXPECT_EQ(silent.delay, 400);
    EXPECT_EQ(silent.points, 100);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(static_cast<RainbowChipDestroyer&>(*s.board.destroyers[static_cast<size_t>(n)]).delay, n * 100);
    }
    s.Run();
    EXPECT_EQ(s.board.GetTile(0, 3)->chainLevel, 0);
    ASSERT_TRUE(s.board.GetTile(0, 3)->chip) << "the cage took the hit";
    EXPECT_EQ(s.board.GetTile(1, 2)->boxLevel, 0);
    ASSERT_TRUE(s.board.GetTile(1, 2)->chip) << "the ice took the hit";
    EXPECT_TRUE(s.board.GetTile(2, 0)->chip) << "under the monster: not struck";
    EXPECT_FALSE(s.board.GetTile(0, 0)->chip) << "the rainbow left";
    EXPECT_EQ(s.host.firedSuperAnimals, 1) << "the struck liner fired";
    // Bolts land 350 ms after their start (within a frame), one start every 100 ms.
    ASSERT_GE(s.frames.size(), 3u);
    // At 60 frames a second 350 ms is 21 frames and 100 ms is 6, which gives 21, 27 and 33 for the
    // first three captions.
    EXPECT_NEAR(s.frames[0], 21, 1);
    EXPECT_NEAR(s.frames[1], 27, 1);
    EXPECT_NEAR(s.frames[2], 33, 1);
    int rainbowPoints = 0;
    for (const auto& k : s.host.captionsShown) {
        rainbowPoints += k.chipId == 401 ? k.points : 0;
    }
    EXPECT_EQ(rainbowPoints, 100);
}

TEST(RainbowChipDestroyerTest, RainbowWithNothingToStrikeLeavesAtTheNextFrame)
{
    // No piece of colour 3 is on this board, so only the silent destroyer is made, and its 100
    // points still count.
    Strike s({"401 4", "5 4"});
    s.board.ActivatePowerup(0, 0, 401, 3, false);
    ASSERT_EQ(s.board.destroyers.size(), 1u);
    s.board.Update(FRAME, s.now += FRAME);
    EXPECT_TRUE(s.board.destroyers.empty() || !s.board.AnyDestroyersActive());
    EXPECT_EQ(s.host.score, 100);
}

TEST(RainbowChipDestroyerTest, ChargersTurnUncoveredPlainPiecesIntoSpecialsAndTheCallbackFiresThem)
{
    Strike s({"401 3 3:k1 4", "3:i1 4 3 5", "4 5 4 5", "5 4 5 4"});
    s.board.ActivatePowerup(0, 0, 401, 103, false);
    ASSERT_EQ(s.board.destroyers.size(), 3u) << "two chargers (the caged and iced reds are left) and the timer";
    // Two chargers give 2 * 100 + 500 = 700 ms. The 35 frames below last about 583 ms, so they end
    // before the timer does.
    EXPECT_EQ(static_cast<SilentRainbowChipDestroyer&>(*s.board.destroyers.back()).delay, 2 * 100 + 500);
    // Run until the chargers have landed but before the timer fires.
    for (int f = 0; f < 35; ++f) {
        s.board.Update(FRAME, s.now += FRAME);
    }
    // The hundreds of an id tell the kind of special and the rest its colour: 103 / 100 is 1 and
    // 203 / 100 is 2. Either kind is accepted here.
    int kind1 = s.board.GetTile(0, 1)->chip->id / 100;
    int kind2 = s.board.GetTile(1, 2)->chip->id / 100;
    EXPECT_TRUE(kind1 == 1 || kind1 == 2);
    EXPECT_TRUE(kind2 == 1 || kind2 == 2);
    EXPECT_EQ(s.board.GetTile(0, 2)->chip->id, 3) << "caged: not charged";
    s.Run();
    // Every red special fired once: the two charged ones and the caged red (fired by the callback
    // only when it is a special: it is plain, so it is only locked).
    EXPECT_EQ(s.host.firedSuperAnimals, 2);
    bool rainbowPoints = false;
    for (const auto& k : s.host.captionsShown) {
        // The charging strike gives the rainbow 350 points where the plain one gives 100, so id
        // and points must match in the same caption.
        rainbowPoints = rainbowPoints || (k.chipId == 401 && k.points == 350);
    }
    EXPECT_TRUE(rainbowPoints);
}

TEST(RainbowChipDestroyerTest, BoltWobblesAcrossItsPathAndArrivesOnTheTargetCell)
{
    // The only red lies in the rainbow's own row, so the straight path is level and a difference
    // in y from the start is purely the wobble.
    Strike s({"401 4 4 3", "5 4 5 4", "4 5 4 5", "5 4 5 4"});
    s.board.ActivatePowerup(0, 0, 401, 3, false);
    auto& bolt = static_cast<RainbowChipDestroyer&>(*s.board.destroyers[0]);
    EXPECT_EQ(bolt.factor, 3);
    float maxOff = 0.0f;
    // 21 frames are the 350 ms of the flight. The bolt belongs to the board's list, so it is
    // looked at no later than its arrival.
    for (int f = 0; f < 21; ++f) {
        s.board.Update(FRAME, s.now += FRAME);
        const BoardVector& p = bolt.ViewPosition();
        maxOff = std::max(maxOff, std::fabs(p.y - bolt.startPosition.y));
    }
    EXPECT_GT(maxOff, 0.05f);
    EXPECT_LE(maxOff, 0.151f);
    EXPECT_NEAR(bolt.ViewPosition().x, bolt.endPosition.x, 1e-3f);
    EXPECT_FALSE(bolt.ParticlesPlaying()) << "stopped on arrival";
}

} // namespace
