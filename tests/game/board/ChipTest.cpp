/*
 * Drives single pieces by hand, with no scene and no views: MoveTo or Destroy puts a piece into a
 * state, and repeated Update calls with a fixed frame time carry it to the end. FramesIn counts
 * those calls, so the tests pin the exact length of falls, bounces, swaps and shuffles. Each piece
 * that moves gets a board of its own, which must outlive it. The last tests check the rules for
 * piece codes and the thief's counter without any frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/board/BoardController.h"
#include "game/board/Chip.h"

namespace {

// The frame counts expected below hold for this step; another frame time would change them.
constexpr float FRAME = 1.0f / 60.0f;

// Frames until the piece leaves the given state.
int FramesIn(Chip& chip, int state, double& now, int limit = 1000)
{
    // The update that leaves the state is counted too, and a piece not in that state gives 0. A
    // stuck piece stops at the limit and so fails the comparison instead of hanging the test.
    // `now` is the caller's, so time runs on from one call to the next.
    int frames = 0;
    while (chip.state == state && frames < limit) {
        now += FRAME;
        chip.Update(FRAME, now);
        ++frames;
    }
    return frames;
}

// `per` is the share of the way covered. It grows by 0.083 in the first frame and by 0.003 more in
// each frame after it: 0.083, 0.169 and so on. After 10 frames that makes 0.965, after 11 it makes
// 1.078, so the piece lands on the eleventh, at a speed of 0.113.
TEST(ChipTest, FallOfOneCellFromRestLandsOnTheEleventhFrameThenBouncesUpAndDown)
{
    BoardController board;
    Chip chip(&board, 3, 0.5f, 1.5f);
    chip.MoveTo({0.5f, 0.5f, 0.0f}, Chip::MOVE_DOWN, DIRECTION::DOWN);
    double now = 0.0;

    now += FRAME;
    chip.Update(FRAME, now);
    EXPECT_NEAR(chip.per, 0.083f, 1e-5f);
    now += FRAME;
    chip.Update(FRAME, now);
    EXPECT_NEAR(chip.per, 0.169f, 1e-5f);
    // The two frames already played above are added to the count.
    EXPECT_EQ(FramesIn(chip, Chip::STATE_MOVE_DOWN, now) + 2, 11);
    EXPECT_EQ(chip.state, Chip::STATE_BOUNCE);
    EXPECT_FLOAT_EQ(chip.Position().y, 0.5f);
    EXPECT_TRUE(chip.playDropSound);
    EXPECT_FALSE(chip.IsBusy()); // a bouncing piece counts as at rest

    // Up and down at the landing speed of 0.113: 9 frames each.
    EXPECT_EQ(FramesIn(chip, Chip::STATE_BOUNCE, now), 9);
    EXPECT_EQ(FramesIn(chip, Chip::STATE_BOUNCE_BACK, now), 9);
    EXPECT_EQ(chip.state, Chip::STATE_IDDLE);
    EXPECT_FLOAT_EQ(chip.Position().y, 0.5f);
    EXPECT_FALSE(chip.playDropSound);
}

// A piece falling through several cells gets a new MoveTo before it lands. It must go on from
// where it is and at the speed it has; a fresh start would make it stop and jerk at each cell.
TEST(ChipTest, PieceHandedOnAfterMostOfItsFallKeepsItsSpeedAndDoesNotBounce)
{
    BoardController board;
    Chip chip(&board, 2, 0.5f, 2.5f);
    chip.MoveTo({0.5f, 1.5f, 0.0f}, Chip::MOVE_DOWN, DIRECTION::DOWN);
    double now = 0.0;
    // IsMoveing() turns false shortly before the landing, while the state is still MOVE_DOWN. That
    // gap is when the next fall can be handed over; the check below makes sure the piece has not
    // landed.
    while (chip.IsMoveing()) {
        now += FRAME;
        chip.Update(FRAME, now);
    }
    ASSERT_EQ(chip.state, Chip::STATE_MOVE_DOWN);
    float speed = chip.speed;
    float y = chip.Position().y;
    chip.MoveTo({0.5f, 0.5f, 0.0f}, Chip::MOVE_DOWN, DIRECTION::DOWN);
    EXPECT_FLOAT_EQ(chip.speed, speed);
    EXPECT_FLOAT_EQ(chip.startPosition.y, y);
    EXPECT_EQ(chip.per, 0.0f);
    now += FRAME;
    chip.Update(FRAME, now);
    EXPECT_GT(chip.speed, speed);
    EXPECT_EQ(chip.state, Chip::STATE_MOVE_DOWN);
}

// Progress is a share of the way, not a distance, so a swap over 5 cells is as long as one over 1.
// The target's z is ignored: the piece stays at the depth it was given.
TEST(ChipTest, SwapTakesTenFramesAndShuffleFortyWhateverTheDistance)
{
    struct Case {
        int moveType;
        int state;
        float distance;
        int frames;
    };
    for (Case k : {Case{Chip::MOVE_SWAP, Chip::STATE_SWAP, 1.0f, 10}, Case{Chip::MOVE_SWAP, Chip::STATE_SWAP, 5.0f, 10},
             Case{Chip::MOVE_SHUFFLE, Chip::STATE_SHUFFLE, 1.0f, 40}, Case{Chip::MOVE_SHUFFLE, Chip::STATE_SHUFFLE, 7.0f, 40}}) {
        BoardController board;
        Chip chip(&board, 1, 0.0f, 0.0f);
        chip.SetZ(-1.0f);
        chip.MoveTo({k.distance, 0.0f, 0.0f}, k.moveType, DIRECTION::RIGHT);
        double now = 0.0;
        EXPECT_EQ(FramesIn(chip, k.state, now), k.frames) << "move " << k.moveType << " over " << k.distance;
        EXPECT_EQ(chip.state, Chip::STATE_IDDLE);
        EXPECT_FLOAT_EQ(chip.Position().x, k.distance);
        EXPECT_FLOAT_EQ(chip.Position().z, -1.0f); // the depth stays
    }
}

TEST(ChipTest, ShuffleArcSwingsRightOfTravelAtDepthMinusOneAndIsStraightAtDepthZero)
{
    BoardController board;
    Chip nearer(&board, 1, 0.0f, 0.0f);
    nearer.SetZ(-1.0f);
    nearer.MoveTo({2.0f, 0.0f, 0.0f}, Chip::MOVE_SHUFFLE, DIRECTION::RIGHT);
    // Halfway from (0, 0) to (2, 0) is (1, 0), and the arc pulls that point one unit aside, to (1,
    // -1).
    EXPECT_NEAR(nearer.middlePosition.x, 1.0f, 1e-5f);
    EXPECT_NEAR(nearer.middlePosition.y, -1.0f, 1e-5f); // travelling right, its right is down

    Chip flat(&board, 1, 0.0f, 0.0f);
    flat.MoveTo({2.0f, 0.0f, 0.0f}, Chip::MOVE_SHUFFLE, DIRECTION::RIGHT);
    // With no depth the middle point falls on the target itself, so the path never leaves the
    // straight line.
    EXPECT_NEAR(flat.middlePosition.x, 2.0f, 1e-5f);
    EXPECT_NEAR(flat.middlePosition.y, 0.0f, 1e-5f);
}

TEST(ChipTest, NonFiniteFrameTimeOrZeroSpeedFinishesTheMoveInsteadOfStalling)
{
    BoardController board;
    Chip chip(&board, 1, 0.0f, 0.0f);
    chip.MoveTo({1.0f, 0.0f, 0.0f}, Chip::MOVE_SWAP, DIRECTION::RIGHT);
    // Every comparison with NaN is false, so a plain test for the end of the move would never
    // succeed; the piece must be put on its target at once.
    chip.Update(std::numeric_limits<float>::quiet_NaN(), 0.0);
    EXPECT_EQ(chip.state, Chip::STATE_IDDLE);
    EXPECT_FLOAT_EQ(chip.Position().x, 1.0f);

    chip.MoveTo({2.0f, 0.0f, 0.0f}, Chip::MOVE_SWAP, DIRECTION::RIGHT);
    chip.speed = 0.0f;
    chip.Update(FRAME, 0.0);
    EXPECT_EQ(chip.state, Chip::STATE_IDDLE);
    EXPECT_FLOAT_EQ(chip.Position().x, 2.0f);

    // A frame in which no time passed moves nothing and breaks nothing.
    chip.MoveTo({3.0f, 0.0f, 0.0f}, Chip::MOVE_SWAP, DIRECTION::RIGHT);
    chip.Update(0.0f, 0.0);
    EXPECT_EQ(chip.state, Chip::STATE_SWAP);
    EXPECT_EQ(chip.per, 0.0f);
}

// Each Destroy takes off one level, 453 to 452 to 451, and returns the piece to rest. Only the
// third leaves it destroyed. The state is played out before the next call.
TEST(ChipTest, BushOfLevelThreeGoesOnlyAfterTheThirdDestroy)
{
    BoardController board;
    Chip bush(&board, 453, 0.0f, 0.0f);
    double now = 0.0;
    for (int expected : {452, 451}) {
        bush.Destroy();
        EXPECT_TRUE(bush.IsBusy());
        FramesIn(bush, Chip::STATE_DESTROYING, now);
        EXPECT_EQ(bush.id, expected);
        EXPECT_EQ(bush.state, Chip::STATE_IDDLE);
    }
    bush.Destroy();
    FramesIn(bush, Chip::STATE_DESTROYING, now);
    EXPECT_TRUE(bush.IsDestroyed());
}

// Hundreds 0 to 3 carry a colour from 1 to 7 in the last digit: 3 matches 103, and 203 matches
// 303. Codes from 401 up match nothing, not even themselves. 801 and 811 are no valid ids, since
// mushrooms and thieves are flags on a plain piece.
TEST(ChipTest, CodesMatchByColourAmongPlainLineAndBombPiecesOnly)
{
    struct Case {
        int a, b;
        bool match;
    };
    for (Case k : {Case{3, 3, true}, Case{3, 103, true}, Case{203, 303, true}, Case{7, 107, true}, Case{3, 4, false},
             Case{401, 401, false}, Case{451, 451, false}, Case{501, 501, false}, Case{502, 502, false}, Case{1, 401, false}}) {
        EXPECT_EQ(Chip::ChipsMatches(k.a, k.b), k.match) << k.a << " " << k.b;
    }
    for (int valid : {1, 7, 101, 207, 307, 401, 451, 453, 501, 502}) {
        EXPECT_TRUE(Chip::IsValidId(valid)) << valid;
    }
    for (int invalid : {0, -1, 8, 100, 108, 400, 402, 450, 454, 500, 503, 801, 811}) {
        EXPECT_FALSE(Chip::IsValidId(invalid)) << invalid;
    }
}

TEST(ChipTest, ThiefCounterStopsAtZero)
{
    Chip thief(nullptr, 3, 0.0f, 0.0f, false, true, 1);
    // The second call finds the counter at 0 and must not take it to -1. A piece that is no thief
    // ignores the increase.
    thief.DecraseThiefCounter();
    thief.DecraseThiefCounter();
    EXPECT_EQ(thief.thiefCounter, 0);
    thief.IncreaseThiefCounter();
    EXPECT_EQ(thief.thiefCounter, 1);
    Chip plain(nullptr, 3, 0.0f, 0.0f);
    plain.IncreaseThiefCounter();
    EXPECT_EQ(plain.thiefCounter, 0);
}

} // namespace
