// Grass that spreads after a move and thieves that steal moves: the growth bands, where grass may
// go and when it arrives; which thieves count down, and the stolen moves' timing at any frame rate.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/Enumerations.h"
#include "game/support/BoardFixture.h"
#include "support/QuietLog.h"

namespace {

using Rows = std::vector<std::string>;

// The host records objectives as plain integers, so the enumerator is converted once for the
// comparisons.
constexpr int GRASS = ToInt(OBJECTIVE_ID::GRASS);

// Rows of free pieces with a move (the bottom row's 3 swapped up) and no line.
Rows Free(Rows top)
{
    // Filler rows keep their own index. With one row in top, filler rows 1 to 5 follow it, so the
    // board stays six rows high.
    const Rows filler = {"1 2 3 4 1 2", "3 4 1 2 3 4", "1 2 3 4 1 2", "3 4 1 2 3 4", "1 1 3 1 2 3", "2 3 4 1 2 3"};
    for (size_t r = top.size(); r < filler.size(); ++r) {
        top.push_back(filler[r]);
    }
    return top;
}

// Loads a board and lets it settle before a test asks for grass growth, so that frames counted
// later belong to the growth alone. The host is declared before the board because the board is
// built with a pointer to it.
struct Grass {
    explicit Grass(const Rows& rows)
    {
        LoadBoard(board, rows);
        host.levelStarted = false;
        RunUntilIdle(board, now);
    }
    // One after-move grass step on a settled board; its frame is the step's.
    void Step()
    {
        board.needCheckGrasses = true;
        board.Update(FRAME, now += FRAME);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            board.Update(FRAME, now += FRAME);
        }
    }
    int Grown() const { return static_cast<int>(host.increasedObjectives.size()); }

    TestHost host;
    BoardController board{&host};
    double now = 0.0;
};

} // namespace

// At ratio 0.05 a draw up to 332 grows nothing, 333 to 665 grows one cell and 666 or more grows
// two. At 0.3 the most is one cell, at 0.45 that one needs 666, and at 0.6 nothing grows. The
// draws sit on both sides of each limit.
TEST(BoardControllerGrassThievesTest, GrowthBandsByRatioAndDraw)
{
    struct Case {
        double ratio;
        int draw;
        int cells;
    };
    const Case cases[] = {
        {2.0 / 40.0, 1, 0}, {2.0 / 40.0, 332, 0}, {2.0 / 40.0, 333, 1}, {2.0 / 40.0, 665, 1}, {2.0 / 40.0, 666, 2},
        {2.0 / 40.0, 999, 2}, {0.3, 332, 0}, {0.3, 333, 1}, {0.3, 999, 1}, {0.45, 665, 0}, {0.45, 666, 1},
        {30.0 / 50.0, 999, 0}, {30.0 / 50.0, 1, 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(BoardController::GrassGrowthCount(k.ratio, k.draw), k.cells) << k.ratio << " " << k.draw;
    }
}

TEST(BoardControllerGrassThievesTest, GrassGrowsOnlyIntoFreeCellsKeepingTheFirstDirection)
{
    // Grass at (0, 0) and (0, 2); the free (0, 1) between them is listed once, as seen from (0, 0)
    // (direction 1: right of its source). Every other neighbour is covered, caged or under grass
    // that itself lies under ice.
    const Rows rows = Free({"1:G 2 1:G 4:s1 1:Gi1 2:i1", "3:i1 4 1:k1 2 3:j101 4"});
    for (uint64_t seed = 1; seed < 40; ++seed) {
        Grass g(rows);
        // Seeded after the board has settled, so numbers drawn while loading do not shift the draw
        // that this step makes.
        engine::Random::Seed(seed);
        g.Step();
        // This seed's draw grew nothing, so the next one is tried. The first seed that does grow
        // is checked in full and ends the test.
        if (g.board.GrassGrowths().empty()) {
            continue;
        }
        ASSERT_EQ(g.board.GrassGrowths().size(), 1u);
        const auto growth = g.board.GrassGrowths()[0];
        // Row and column are packed into one number: 0 * 10 + 1 is the cell (0, 1).
        EXPECT_EQ(growth.r * 10 + growth.c, 1);
        EXPECT_EQ(growth.dir, 1);
        EXPECT_TRUE(g.board.lockNextGlobalCaption);
        EXPECT_TRUE(g.board.Busy());
        // Counted after the step's own frame: 30 frames at 60 a second make 500 ms, so after 29
        // the objective must still be unchanged.
        g.Frames(29);
        EXPECT_EQ(g.Grown(), 0);
        g.Frames(1); // 500 ms: the objective first
        EXPECT_EQ(g.host.increasedObjectives, std::vector<int>{GRASS});
        EXPECT_FALSE(g.board.GetTile(0, 1)->grass);
        g.Frames(29);
        EXPECT_FALSE(g.board.GetTile(0, 1)->grass);
        g.Frames(1); // 1000 ms: the grass
        EXPECT_TRUE(g.board.GetTile(0, 1)->grass);
        // The count of growths under way must return to zero once the grass is down.
        EXPECT_EQ(g.board.grassMakersCount, 0);
        return;
    }
    FAIL() << "no seed grew grass";
}

TEST(BoardControllerGrassThievesTest, NoGrowthFromCoveredGrassOrAtAHighRatio)
{
    {
        Grass g(Free({"1:Gi1 2 3 4 1 2"}));
        g.Step();
        EXPECT_TRUE(g.board.GrassGrowths().empty());
        EXPECT_FALSE(g.board.lockNextGlobalCaption);
    }
    {
        // 20 grass cells, 16 free ones: above 0.6, never.
        Rows rows = Free({"1:G 2:G 3:G 4:G 1:G 2:G", "3:G 4:G 1:G 2:G 3:G 4:G", "1:G 2:G 3:G 4:G 1:G 2:G", "3:G 4:G 1 2 3 4"});
        // Growth depends on a random draw, so several seeds are tried and none of them may grow.
        for (uint64_t seed = 1; seed < 10; ++seed) {
            Grass g(rows);
            engine::Random::Seed(seed);
            g.Step();
            EXPECT_TRUE(g.board.GrassGrowths().empty());
        }
    }
}

TEST(BoardControllerGrassThievesTest, ForcedGrassSurvivesLoadingAndSkipsCellsThatCannotGrow)
{
    struct Case {
        const char* name;
        // Two groups of three, each starting with a row and a column: {1, 1, 1, 1, 4, 3} names the
        // cells (1, 1) and (1, 4).
        int positions[6];
        int grown;
    };
    const Case cases[] = {
        {"the tutorial's pair: both grow, even on a covered cell", {1, 1, 1, 1, 4, 3}, 2},
        {"one at a hole: the other grows", {0, 5, 0, 1, 1, 3}, 1},
        {"one on grass already, one off the grid", {0, 0, 1, 9, 9, 0}, 0},
    };
    for (const Case& k : cases) {
        TestHost host;
        BoardController board{&host};
        // Asked for before LoadBoard, because the request has to outlast the loading and wait for
        // the first grass check.
        board.ForceGrassOnPositions(k.positions[0], k.positions[1], k.positions[2], k.positions[3], k.positions[4], k.positions[5]);
        host.levelStarted = false;
        LoadBoard(board, Free({"1:G 2 3 4 1 .", "3 4:i1 1 2 3 4"}));
        double now = 0.0;
        QuietLog quiet;
        RunUntilIdle(board, now);
        board.needCheckGrasses = true;
        const int frames = RunUntilIdle(board, now);
        // Growing takes 1000 ms, or 60 frames, so a run that grew anything cannot be shorter. With
        // nothing to grow the board only has to settle.
        EXPECT_TRUE(k.grown == 0 ? frames > 0 : frames >= 60) << k.name << " " << frames;
        // The request is used up by one check, even when neither cell could take grass.
        EXPECT_FALSE(board.forceGrassOnPositions) << k.name;
        EXPECT_EQ(static_cast<int>(host.increasedObjectives.size()), k.grown) << k.name;
        if (k.grown == 2) {
            EXPECT_TRUE(board.GetTile(1, 1)->grass && board.GetTile(1, 4)->grass) << k.name;
            // The ice on (1, 1) keeps its level; forced grass goes under it without breaking it.
            EXPECT_EQ(board.GetTile(1, 1)->boxLevel, 1) << k.name;
        }
    }
}

namespace {

// Settles a board of thieves and then runs the steal step at a chosen frame length, so one
// scenario can be timed at several frame rates. Tests set thiefCounter to 0 by hand instead of
// playing the moves that would bring it down.
struct Thieves {
    explicit Thieves(const Rows& rows, float frame = FRAME) : frame(frame)
    {
        LoadBoard(board, rows);
        host.levelStarted = false;
        RunUntilIdle(board, now);
    }
    Chip& At(int r, int c) { return *board.GetTile(r, c)->chip; }
    // The after-move thief step and its flights, until the board is idle; frames run.
    int Run()
    {
        board.needCheckThiefsCounters = true;
        int frames = 0;
        // The first update runs before Busy is asked, since that update is what acts on the flag
        // set above. A result of 2000 means that the board did not come to rest.
        do {
            board.Update(frame, now += frame);
            ++frames;
        } while (board.Busy() && frames < 2000);
        return frames;
    }

    float frame;
    TestHost host;
    BoardController board{&host};
    double now = 0.0;
};

} // namespace

// Four thieves start at 5, and only the bare one drops to 4. Those under i1, k1 or G keep their
// count. Once DestroyBox clears the ice from the second, the next call takes it to 4 as well.
TEST(BoardControllerGrassThievesTest, OnlyUncoveredThievesCountDown)
{
    Thieves t(Free({"811 812:i1 813:k1 814:G 1 2"}));
    t.board.DecraseThiefsMoves();
    EXPECT_EQ(t.At(0, 0).thiefCounter, 4);
    EXPECT_EQ(t.At(0, 1).thiefCounter, 5);
    EXPECT_EQ(t.At(0, 2).thiefCounter, 5);
    EXPECT_EQ(t.At(0, 3).thiefCounter, 5);
    t.board.GetTile(0, 1)->DestroyBox();
    t.board.DecraseThiefsMoves();
    EXPECT_EQ(t.At(0, 1).thiefCounter, 4);
}

TEST(BoardControllerGrassThievesTest, TwoThievesStealTenTheSecondLaterAndBentTheOtherWay)
{
    Thieves t(Free({"811 2 3 4 812 2"}));
    t.At(0, 0).thiefCounter = 0;
    t.At(0, 4).thiefCounter = 0;
    t.board.needCheckThiefsCounters = true;
    t.board.Update(FRAME, t.now += FRAME);
    ASSERT_EQ(t.board.ThiefFlights().size(), 10u);
    EXPECT_EQ(t.board.stolenMovesCounter, 10);
    // Each thief launches five flights, so index 0 is the first thief's first and index 5 the
    // second thief's first.
    EXPECT_EQ(t.board.ThiefFlights()[0].direction, -t.board.ThiefFlights()[5].direction);
    EXPECT_TRUE(t.At(0, 0).look.thiefEffect);
    // The first steals at 300 ms, the sixth (the second thief's first) at 1600 ms.
    int frame = 0;
    int first = -1;
    int sixth = -1;
    while (t.host.stolenMoves < 6 && frame < 400) {
        t.board.Update(FRAME, t.now += FRAME);
        ++frame;
        if (first < 0 && t.host.stolenMoves == 1) {
            first = frame;
        }
        if (t.host.stolenMoves == 6) {
            sixth = frame;
        }
    }
    // 18 frames at 60 a second are 300 ms, and 96 frames are 1600 ms.
    EXPECT_EQ(first, 18);
    EXPECT_EQ(sixth, 96);
    EXPECT_GT(RunUntilIdle(t.board, t.now, 1000), 0);
    EXPECT_EQ(t.host.stolenMoves, 10);
    // After the last flight both counters are wound back up to 5 and no stolen move is left
    // pending.
    EXPECT_EQ(t.At(0, 0).thiefCounter, 5);
    EXPECT_EQ(t.At(0, 4).thiefCounter, 5);
    EXPECT_FALSE(t.At(0, 0).look.thiefEffect);
    EXPECT_EQ(t.board.stolenMovesCounter, 0);
}

TEST(BoardControllerGrassThievesTest, AThiefTakesTheLastMovesAndWindsBackUpAtAnyFrameRate)
{
    struct Case {
        const char* name;
        float frame;
        // At 60 fps the wait of 1100 ms is 66 frames, and 50 in flight make 116. That lies between
        // 108 and the upper limit of 112 + 6 = 118 checked below. At 30 fps the wait is 33 frames.
        // The ten-second frame covers the whole sequence at once.
        int minFrames, maxFrames;
    };
    const Case cases[] = {
        {"60 fps", 1.0f / 60.0f, 60 + 48, 60 + 52},     // the fifth waits 1100 ms, then flies 50 frames
        {"30 fps", 1.0f / 30.0f, 30 + 23, 30 + 27},
        {"one long frame", 10.0f, 1, 2},
    };
    for (const Case& k : cases) {
        Thieves t(Free({"811 2 3 4 1 2"}), k.frame);
        t.host.movesLeft = 3;
        t.At(0, 0).thiefCounter = 0;
        const int frames = t.Run();
        EXPECT_GE(frames, k.minFrames) << k.name;
        EXPECT_LE(frames, k.maxFrames + 6) << k.name;
        // Five steals are asked for with three moves left, and movesLeft must stop at 0 instead of
        // going to -2.
        EXPECT_EQ(t.host.stolenMoves, 5) << k.name; // each flight asks once; the level takes what is left
        EXPECT_EQ(t.host.movesLeft, 0) << k.name;
        EXPECT_EQ(t.At(0, 0).thiefCounter, 5) << k.name;
        EXPECT_EQ(t.board.stolenMovesCounter, 0) << k.name;
    }
}

TEST(BoardControllerGrassThievesTest, AZeroFrameChangesNothing)
{
    Thieves t(Free({"811 2 3 4 1 2"}));
    t.At(0, 0).thiefCounter = 0;
    t.board.needCheckThiefsCounters = true;
    t.board.Update(FRAME, t.now += FRAME);
    // This is a copy, not a reference; otherwise the flights would be compared with themselves
    // after the update.
    const auto flights = t.board.ThiefFlights();
    // Neither the frame length nor the clock moves, so no flight may advance and no move may be
    // stolen.
    t.board.Update(0.0f, t.now);
    ASSERT_EQ(t.board.ThiefFlights().size(), flights.size());
    for (size_t i = 0; i < flights.size(); ++i) {
        EXPECT_EQ(t.board.ThiefFlights()[i].per, flights[i].per);
    }
    EXPECT_EQ(t.host.stolenMoves, 0);
}
