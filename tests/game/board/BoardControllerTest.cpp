/*
 * Exercises the board controller on small text layouts: loading and refusing levels, frame
 * elements, falling and refilling, piece creators, thieves, swap input and praise captions. Most
 * tests load rows of cell codes, advance the board with Update or RunUntilIdle on a growing clock,
 * and compare Pieces, one string per row, with the expected rows. Chance is pinned by seeding
 * engine::Random before the board is loaded, or sampled over many seeds. The swap tests share a
 * fixture that settles one board first and then feeds it pointer state frame by frame, while a
 * TestHost answers questions about the level around it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/Enumerations.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/analytics/RecordingAnalyticsKit.h"
#include "game/support/BoardFixture.h"
#include "support/QuietLog.h"

namespace {

using Rows = std::vector<std::string>;

// Each cell is tried as the start of a run of three to the right and downward. Looking left or up
// is unnecessary, because a longer line is already found from its first cell. Runs that would
// leave the grid end at a null tile, so the loops need no bounds of their own.
bool HasReadyLine(const BoardController& board)
{
    for (int r = 0; r < board.Dim(); ++r) {
        for (int c = 0; c < board.Dim(); ++c) {
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                int run = 0;
                for (int k = 0; k < 3; ++k) {
                    const Tile* t = board.GetTile(r + dr * k, c + dc * k);
                    const Tile* first = board.GetTile(r, c);
                    // The order of these tests matters. At k = 0 both pointers name the same tile,
                    // so the null test on t also guards the later reads through first when the
                    // start cell is a hole.
                    if (t == nullptr || !t->chip || !t->CanMatchChip() || !first->chip
                        || !Chip::ChipsMatches(t->chip->id, first->chip->id)) {
                        break;
                    }
                    ++run;
                }
                if (run == 3) {
                    return true;
                }
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Loading

TEST(BoardControllerTest, RandomStartingBoardsNeverHoldAReadyLine)
{
    // With three colours on 64 cells, independent draws would form a line on almost any seed, so
    // forty line-free boards can only come from the loader avoiding them.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        BoardController board;
        LoadBoard(board, Rows(8, "? ? ? ? ? ? ? ?"), {1, 2, 3});
        ASSERT_FALSE(HasReadyLine(board)) << "seed " << seed;
    }
}

TEST(BoardControllerTest, CageTakesPartInTheNoLineTestButIceDoesNot)
{
    engine::Random::Seed(3);
    // Two fixed reds on the left: a caged cell may never complete the line; with only red to draw
    // all 100 draws give red, so the last one stays.
    BoardController caged;
    // Colour 4 is the only draw that avoids 3 3 3 here, so the result is certain although the draw
    // itself is random.
    LoadBoard(caged, {"3 3 ?:k1", "_ _ _", "_ _ _"}, {3, 4});
    EXPECT_EQ(caged.GetTile(0, 2)->chip->id, 4);
    BoardController onlyRed;
    LoadBoard(onlyRed, {"3 3 ?", "_ _ _", "_ _ _"}, {3});
    EXPECT_EQ(onlyRed.GetTile(0, 2)->chip->id, 3);
    // Under ice the draw is a plain one and may complete the line: over many seeds it does.
    int reds = 0;
    // Many seeds are needed because a single draw under ice may give either colour; one red among
    // the forty boards is enough to show that the line is not prevented.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        BoardController iced;
        LoadBoard(iced, {"3 ?:i1 3", "_ _ _", "_ _ _"}, {3, 4});
        reds += iced.GetTile(0, 1)->chip->id == 3 ? 1 : 0;
    }
    EXPECT_GT(reds, 0);
}

TEST(BoardControllerTest, FixedPiecesDecodeMushroomsAndThieves)
{
    BoardController board;
    LoadBoard(board, {"813 803 451", "502 _ 7", "101 401 ."});
    // The codes must survive a round trip: 813 is stored as colour id 3 plus a thief flag and a
    // counter, yet Pieces has to give 813 back.
    EXPECT_EQ(Pieces(board), (Rows{"813 803 451", "502 _ 7", "101 401 ."}));
    const Chip& thief = *board.GetTile(0, 0)->chip;
    EXPECT_TRUE(thief.isThief);
    EXPECT_EQ(thief.id, 3);
    EXPECT_EQ(thief.thiefCounter, 5);
    EXPECT_TRUE(board.GetTile(0, 1)->chip->isMushroom);
    EXPECT_TRUE(board.IsChipOnBoard(502));
    EXPECT_FALSE(board.IsChipOnBoard(501));
}

// Each case breaks one rule of a level. A refusal has three visible parts, all checked: LoadBoard
// returns false, a log line is written, and the board holds no tile afterwards.
TEST(BoardControllerTest, LevelsThatCannotBePlayedAreRefusedWithAnErrorLine)
{
    struct Case {
        const char* name;
        Rows rows;
        std::vector<int> colours;
        bool monster;
    };
    for (const Case& k : {Case{"unknown code", {"9 _", "_ _"}, {1}, false}, Case{"code 800", {"800 _", "_ _"}, {1}, false},
             Case{"code 810", {"810 _", "_ _"}, {1}, false}, Case{"ice level 4", {"1:i4 _", "_ _"}, {1}, false},
             Case{"jelly colour 7", {"_:j701 _", "_ _"}, {1}, false}, Case{"no colours", {"? _", "_ _"}, {}, false},
             Case{"colour 8", {"? _", "_ _"}, {8}, false}, Case{"monster off the board", {"_ _", "_ _"}, {1}, true}}) {
        LevelDefinition def = MakeLevel(k.rows, k.colours);
        if (k.monster) {
            def.haveMonster = true;
            def.monsterParams = {1, 1, 1, 10, 3, 0};
        }
        QuietLog quiet;
        engine::log::Capture log;
        BoardController board;
        // The size has to be set and the grid created before the level is loaded. The steps are
        // spelled out here so that the return value of LoadBoard can be checked.
        board.SetDim(def.boardDim);
        board.CreateBoard();
        EXPECT_FALSE(board.LoadBoard(def)) << k.name;
        EXPECT_TRUE(log.Contains("level refused")) << k.name;
        // A null tile here shows that nothing half-built stays behind, even though CreateBoard ran
        // before the refusal.
        EXPECT_EQ(board.GetTile(0, 0), nullptr) << k.name;
    }
}

// The three columns cover three situations: a creator on top with a plain cell at the bottom,
// holes below a single cell, and a creator at the bottom.
TEST(BoardControllerTest, CoinCatchersAreTheLowestCellsThatAreNoCreators)
{
    BoardController board;
    LoadBoard(board, {"_:c _ _", "_ . _", "_ . _:c"});
    EXPECT_FALSE(board.GetTile(0, 0)->coinsCatcher);
    EXPECT_TRUE(board.GetTile(2, 0)->coinsCatcher);
    EXPECT_TRUE(board.GetTile(0, 1)->coinsCatcher) << "nothing below the hole";
    // The lowest cell of this column is a creator and so cannot catch. The role does not move up
    // to the cell above it either, which leaves the column without a catcher.
    EXPECT_FALSE(board.GetTile(2, 2)->coinsCatcher) << "a creator";
    EXPECT_FALSE(board.GetTile(1, 2)->coinsCatcher);
}

TEST(BoardControllerTest, UsedAreaGivesNormalizedDimsAndShifts)
{
    Rows rows(10, ". . . . . . . . . .");
    for (int r = 0; r < 6; ++r) {
        rows[static_cast<size_t>(r)] = "_ _ _ _ _ _ _ . . .";
    }
    BoardController board;
    LoadBoard(board, rows);
    // The used area is 6 rows by 7 columns of a 10 by 10 grid. The shifts are what is left over,
    // 10 - 6 = 4 rows and 10 - 7 = 3 columns, while both normalized sizes come out as 8, larger
    // than either used side.
    EXPECT_EQ(board.NormalizedDims(), std::make_pair(8, 8));
    EXPECT_EQ(board.ShiftRows(), 4);
    EXPECT_EQ(board.ShiftCols(), 3);
}

// Counts one kind of frame element, over the whole frame or at one cell. The wildcard is -99
// because -1 is a real position: border elements lie at row or column -1. Only r is tested for the
// wildcard, so pass both coordinates or neither.
int CountElement(const BoardController& board, FRAME_ELEMENT element, int r = -99, int c = -99)
{
    return static_cast<int>(std::count_if(board.FrameElements().begin(), board.FrameElements().end(), [&](const auto& e) {
        return e.element == ToInt(element) && (r == -99 || (e.r == r && e.c == c));
    }));
}

TEST(BoardControllerTest, FrameAroundAHoleInTheMiddleAndInTheTopRow)
{
    BoardController middle;
    LoadBoard(middle, {"_ _ _", "_ . _", "_ _ _"});
    for (auto corner : {FRAME_ELEMENT::CORNER_IN_UP_LEFT, FRAME_ELEMENT::CORNER_IN_UP_RIGHT, FRAME_ELEMENT::CORNER_IN_DOWN_LEFT,
             FRAME_ELEMENT::CORNER_IN_DOWN_RIGHT}) {
        EXPECT_EQ(CountElement(middle, corner, 1, 1), 1);
    }
    for (auto cut : {FRAME_ELEMENT::UP_CUT_BOTH, FRAME_ELEMENT::DOWN_CUT_BOTH, FRAME_ELEMENT::LEFT_CUT_BOTH,
             FRAME_ELEMENT::RIGHT_CUT_BOTH}) {
        EXPECT_EQ(CountElement(middle, cut, 1, 1), 1);
    }
    EXPECT_EQ(CountElement(middle, FRAME_ELEMENT::UP_FULL), 3);
    EXPECT_EQ(CountElement(middle, FRAME_ELEMENT::CORNER_OUT_UP_LEFT, -1, -1), 1);
    // The sum is three full edges on each of four sides, four outer corners, four inner corners
    // and four cut edges around the hole, 24 in all. An exact total also catches elements that the
    // counts above do not ask for.
    EXPECT_EQ(middle.FrameElements().size(), 3u * 4u + 4u + 4u + 4u);

    BoardController top;
    LoadBoard(top, {"_ . _", "_ _ _", "_ _ _"});
    EXPECT_EQ(CountElement(top, FRAME_ELEMENT::CORNER_IN_DOWN_LEFT, 0, 1), 1);
    EXPECT_EQ(CountElement(top, FRAME_ELEMENT::CORNER_IN_DOWN_RIGHT, 0, 1), 1);
    // This hole has neighbours to the left, to the right and below, but none above, so only its
    // two lower inner corners exist.
    EXPECT_EQ(CountElement(top, FRAME_ELEMENT::CORNER_IN_UP_LEFT), 0);
    EXPECT_EQ(CountElement(top, FRAME_ELEMENT::UP_FULL, -1, 1), 0) << "no border edge above a hole";
    EXPECT_EQ(CountElement(top, FRAME_ELEMENT::UP_CUT_BOTH, 0, 1), 1);
}

TEST(BoardControllerTest, BlockIsClippedToTheGrid)
{
    BoardController board;
    LoadBoard(board, {"_ _ _", "_ . _", "_ _ _"});
    // Both results are one less than the clipped 3 by 3 area: the corner keeps 4 of the 9
    // positions and gives 3, the middle keeps all 9 and gives 8.
    EXPECT_EQ(board.GetBlock(0, 0).size(), 3u);
    EXPECT_EQ(board.GetBlock(1, 1).size(), 8u);
}

// ---------------------------------------------------------------------------------------------
// Gravity and refill

TEST(BoardControllerTest, ColumnFallsIntoTheEmptyCellsBelowAndTheBoardIsBusyUntilAllRest)
{
    BoardController board;
    LoadBoard(board, {"1 2 3", "4 _ 5", "3 _ 4"});
    board.needCheckNoMoves = false; // no move: no shuffle in the way of the fall
    double now = 0.0;
    board.Update(FRAME, now += FRAME);
    EXPECT_TRUE(board.Busy());
    int frames = RunUntilIdle(board, now);
    ASSERT_GT(frames, 0);
    // The middle column's piece falls; the cell it left has nothing above and takes a top piece diagonally.
    Rows left{"_ _ 3", "4 1 5", "3 2 4"};
    // No seed is set, so either side may supply the diagonal piece. In both outcomes the 2 drops
    // two cells to the bottom and a 1 or a 3 slides into the middle. The top cells stay empty
    // because this board has no creator.
    Rows right{"1 _ _", "4 3 5", "3 2 4"};
    EXPECT_TRUE(Pieces(board) == left || Pieces(board) == right) << Pieces(board)[0] << " / " << Pieces(board)[1];
    EXPECT_FALSE(board.AnyChipIsBusy());
}

TEST(BoardControllerTest, CreatorHandsOutItsQueueFirstThenRandomColours)
{
    engine::Random::Seed(11);
    LevelDefinition def = MakeLevel({"_:c", }, {4});
    def.creatorQueue(0, 0) = std::vector<int>{502, 803, 451};
    BoardController board;
    // Built by hand because the queue must already be in the definition when LoadBoard reads it.
    board.SetDim(1);
    board.CreateBoard();
    ASSERT_TRUE(board.LoadBoard(def));
    std::vector<std::string> made;
    double now = 0.0;
    // Every round lets the creator fill its single cell, notes the piece and removes it to make
    // room for the next. Three rounds use up the queue; the fourth has to draw, and 4 is the only
    // colour on offer.
    for (int i = 0; i < 4; ++i) {
        RunUntilIdle(board, now);
        made.push_back(Pieces(board)[0]);
        board.GetTile(0, 0)->DestroyChipImmediately();
    }
    EXPECT_EQ(made, (Rows{"502", "803", "451", "4"}));
}

TEST(BoardControllerTest, NewPieceStartsOneCellAboveTheCreatorAndPiecesAboveNeverFallIntoIt)
{
    BoardController board;
    // The creator sits below a resting 3 and can only draw colour 2, so the id tells whether its
    // cell was filled by a new piece or by the one above.
    LoadBoard(board, {"3 _", "_:c _"}, {2});
    board.Update(FRAME, FRAME);
    const Tile* creator = board.GetTile(1, 0);
    ASSERT_TRUE(creator->chip);
    EXPECT_EQ(creator->chip->id, 2);
    EXPECT_NEAR(creator->chip->startPosition.y, creator->GetPosition().y + 1.0f, 1e-5f);
    EXPECT_EQ(board.GetTile(0, 0)->chip->id, 3);
}

TEST(BoardControllerTest, CellBelowAHoleOrABlockedCellFillsOnlyDiagonallyFromARestingNeighbour)
{
    // A hole, an iced piece and a caged piece must all stop the straight fall into the bottom
    // middle cell in the same way, leaving only the two diagonal neighbours, 4 and 5, as sources.
    for (const char* middle : {".", "6:i1", "6:k1"}) {
        engine::Random::Seed(5);
        BoardController board;
        LoadBoard(board, {"_:c _:c _:c", std::string("4 ") + middle + " 5", "1 _ 2"}, {3});
        double now = 0.0;
        board.Update(FRAME, now += FRAME);
        Tile* below = board.GetTile(2, 1);
        ASSERT_TRUE(below->chip) << middle;
        EXPECT_EQ(below->chip->state, Chip::STATE_MOVE_CROSS) << middle;
        int took = below->chip->id;
        EXPECT_TRUE(took == 4 || took == 5) << middle;
        RunUntilIdle(board, now);
        // Colour 3 can only come from a creator here, so finding it in the cell that gave up its
        // piece proves that the column above moved down and was refilled.
        EXPECT_EQ(board.GetTile(1, took == 4 ? 0 : 2)->chip->id, 3) << "the side column refills from its creator";
    }
    // A neighbour still falling early in its move is no source.
    BoardController falling;
    LoadBoard(falling, {"_ . _", "4 . 5", "1 _ 2"}, {3});
    // Both neighbours are set halfway through a move, where neither may be taken. Raising only the
    // right one to 0.85 then makes the result certain: it must be the 5. The limit lies somewhere
    // between the two values.
    for (int c : {0, 2}) {
        falling.GetTile(1, c)->chip->state = Chip::STATE_MOVE_DOWN;
        falling.GetTile(1, c)->chip->per = 0.5f;
    }
    // Called directly instead of through Update, so that no time passes and the progress values
    // set by hand stay as they are.
    falling.CheckEmptyTiles();
    EXPECT_FALSE(falling.GetTile(2, 1)->HasChip());
    falling.GetTile(1, 2)->chip->per = 0.85f;
    falling.CheckEmptyTiles();
    ASSERT_TRUE(falling.GetTile(2, 1)->HasChip());
    EXPECT_EQ(falling.GetTile(2, 1)->chip->id, 5);
}

TEST(BoardControllerTest, DiagonalSidesAreTakenAboutEquallyOften)
{
    int left = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        BoardController board;
        LoadBoard(board, {"4 . 5", "1 _ 2", "1 1 1"});
        board.Update(FRAME, FRAME);
        left += board.GetTile(1, 1)->chip->id == 4 ? 1 : 0;
    }
    // An even choice gives about 100 of 200 with a standard deviation near 7, so these bounds lie
    // roughly four deviations out. They catch a lopsided choice while leaving room for ordinary
    // scatter.
    EXPECT_GT(left, 70);
    EXPECT_LT(left, 130);
}

TEST(BoardControllerTest, BlockedCreatorsAndTopRowCellsMakeNothing)
{
    BoardController board;
    LoadBoard(board, {"_:c:i1 _:c:G _", "_ _ _", "_ _ _"});
    board.needCheckNoMoves = false; // an empty board would be shuffled, holding the creators back
    double now = 0.0;
    for (int i = 0; i < 30; ++i) {
        board.Update(FRAME, now += FRAME);
    }
    EXPECT_EQ(Pieces(board), (Rows{"_ _ _", "_ _ _", "_ _ _"}));
    // One call is enough to clear ice of level 1. The cell was empty all along, so the creator
    // must deliver in the very next Update.
    board.GetTile(0, 0)->DestroyBox();
    board.Update(FRAME, now += FRAME);
    EXPECT_TRUE(board.GetTile(0, 0)->HasChip());
}

TEST(BoardControllerTest, OnlyTheFirstCreatorReachedGetsTheCoinAndItIsReported)
{
    auto kit = std::make_unique<platform::analytics::RecordingAnalyticsKit>();
    // Ownership of the kit moves into the registry, so this plain pointer is only good while the
    // kit stays registered. Read the counts before the former kit is put back.
    auto* recorder = kit.get();
    auto previous = platform::analytics::AnalyticsRegistry::Set(std::move(kit));
    engine::Random::Seed(2);
    BoardController board;
    LoadBoard(board, {"_:c _:c", "1 2"}, {3});
    board.AssignCoin();
    board.Update(FRAME, FRAME);
    // Creators are served from the right within a row, so the right cell takes the coin. The
    // permission is then used up and the left cell draws an ordinary 3.
    EXPECT_EQ(Pieces(board)[0], "3 502") << "lowest row, then rightmost column first";
    EXPECT_EQ(recorder->Count("DailyReward:Coin:Appeared"), 1);
    EXPECT_FALSE(board.canGenerateNewCoin);
    platform::analytics::AnalyticsRegistry::Set(std::move(previous));
}

TEST(BoardControllerTest, FruitsNeedPermissionBudgetAndAnOpenObjective)
{
    TestHost host;
    for (bool achieved : {false, true}) {
        host.fruitsAchieved = achieved;
        BoardController board(&host);
        LoadBoard(board, {"_:c"}, {2});
        // The permission and the budget are the same in both rounds; only the host's answer about
        // the objective differs. When it is already met, an ordinary 2 appears and the budget of 1
        // remains unspent.
        board.generateFruits = true;
        board.canGenerateNewFruit = true;
        board.newFruitsToGenerate = 1;
        board.Update(FRAME, FRAME);
        EXPECT_EQ(board.GetTile(0, 0)->chip->id, achieved ? 2 : 501);
        EXPECT_EQ(board.newFruitsToGenerate, achieved ? 1 : 0);
    }
}

TEST(BoardControllerTest, ThiefPermissionMakesOneThiefAndAHedgehogLeavesItForTheNextCreator)
{
    BoardController hedgehog;
    LoadBoard(hedgehog, {"_:c"}, {7});
    // The only colour to draw is 7, which does not become a thief. The permission must outlive
    // that draw so that a later creator can still use it.
    hedgehog.canGenerateNewThief = true;
    hedgehog.Update(FRAME, FRAME);
    EXPECT_EQ(Pieces(hedgehog)[0], "7");
    EXPECT_TRUE(hedgehog.canGenerateNewThief);

    BoardController board;
    LoadBoard(board, {"_:c _:c", "1 2"}, {5});
    board.canGenerateNewThief = true;
    board.thiefsInterval = 3;
    board.Update(FRAME, FRAME);
    // The right creator comes first and turns its 5 into thief 815, using up the permission; the
    // left one then makes a plain 5. The waiting time is reloaded from thiefsInterval at the same
    // moment.
    EXPECT_EQ(Pieces(board)[0], "5 815");
    EXPECT_FALSE(board.canGenerateNewThief);
    EXPECT_EQ(board.thiefGenerationInterval, 3);
    EXPECT_EQ(board.GetTile(0, 1)->chip->thiefCounter, 5);
}

TEST(BoardControllerTest, ThiefSwitchWaitsTheIntervalAndRespectsTheMaximum)
{
    BoardController board;
    LoadBoard(board, {"813 _", "_ _"});
    board.generateThiefs = true;
    // A probability of 1 takes chance out of the test, which leaves only the interval and the
    // maximum to decide.
    board.thiefsPropability = 1.0f;
    board.thiefsMax = 2;
    board.thiefsInterval = 2;
    board.thiefGenerationInterval = 2;
    std::vector<bool> allowed;
    for (int move = 0; move < 4; ++move) {
        board.CheckThiefGeneration();
        allowed.push_back(board.canGenerateNewThief);
    }
    // The starting wait of 2 uses up the first two calls. The third grants permission, and since
    // no creator takes it up, it still stands after the fourth.
    EXPECT_EQ(allowed, (std::vector<bool>{false, false, true, true}));
    // The 813 already on the board now fills the maximum by itself, so the standing permission is
    // withdrawn and the wait is back at 2.
    board.thiefsMax = 1;
    board.CheckThiefGeneration();
    EXPECT_FALSE(board.canGenerateNewThief);
    EXPECT_EQ(board.thiefGenerationInterval, 2);
    board.generateThiefs = false;
    board.canGenerateNewThief = true;
    board.CheckThiefGeneration();
    EXPECT_FALSE(board.canGenerateNewThief);
}

TEST(BoardControllerTest, ProbabilityRollsUseSinglePrecisionHundredths)
{
    struct Case {
        float p;
        int lastSuccess;
    };
    // The limits follow from float arithmetic. 0.53f times 100 lands just below 53, so draw 53
    // fails and 52 is the last success; 0.01f times 100 rounds to exactly 1, so draw 1 succeeds.
    // In double precision that second product would stay below 1 and the draw would fail.
    for (Case k : {Case{0.53f, 52}, Case{0.5f, 50}, Case{0.0f, 0}, Case{0.01f, 1}}) {
        for (int draw = 1; draw <= 100; ++draw) {
            EXPECT_EQ(BoardController::RollSucceeds(k.p, draw), draw <= k.lastSuccess) << k.p << " draw " << draw;
        }
    }
    EXPECT_TRUE(BoardController::RollSucceeds(1.0f, 100));
    BoardController board;
    board.generateBush = false;
    board.bushPropability = 1.0f;
    // The switch wins over the roll: even a probability of 1 makes no bush while generation is
    // off.
    EXPECT_FALSE(board.CanGenerateBush());
}

TEST(BoardControllerTest, ControlledCreatorsAlternateBetweenTwoColours)
{
    engine::Random::Seed(9);
    BoardController board;
    LoadBoard(board, {"_:c"}, {1, 2});
    board.EnableControlledCreators();
    double now = 0.0;
    // Zero is none of the colours in use, so the first comparison passes. From then on, two
    // colours without a repeat means strict alternation; free draws would pass all twenty rounds
    // only by rare luck.
    int last = 0;
    for (int i = 0; i < 20; ++i) {
        RunUntilIdle(board, now);
        int id = board.GetTile(0, 0)->chip->id;
        EXPECT_NE(id, last);
        last = id;
        board.GetTile(0, 0)->DestroyChipImmediately();
    }
}

TEST(BoardControllerTest, PieceDestroyedMidAirIsNotTakenOnUntilItHasLeftItsCell)
{
    BoardController board;
    // New pieces are 2 or 4 and the other columns hold only 1 and 3, so nothing created in the
    // first column can complete a horizontal line and disturb its neighbours.
    LoadBoard(board, {"_:c 1 3", "_ 3 1", "_ 1 3"}, {2, 4});
    double now = 0.0;
    for (int i = 0; i < 3; ++i) {
        board.Update(FRAME, now += FRAME);
    }
    Tile* top = board.GetTile(0, 0);
    ASSERT_TRUE(top->chip);
    top->DestroyChip();
    // While the destroyed piece still occupies the creator's cell, it must neither fall on nor let
    // a successor through, so the cell below has to stay empty in each of these frames.
    while (top->chip && top->chip->IsDestroing()) {
        EXPECT_FALSE(board.GetTile(1, 0)->HasChip());
        board.Update(FRAME, now += FRAME);
    }
    RunUntilIdle(board, now);
    // The first character is cut off because the colour in the creator's column is random.
    EXPECT_EQ(Pieces(board)[0].substr(1), " 1 3");
    EXPECT_EQ(Pieces(board)[2].substr(1), " 1 3");
    EXPECT_NE(board.GetTile(0, 0)->chip, nullptr);
}

// ---------------------------------------------------------------------------------------------
// The frame and the swap input

class SwapInputTest : public ::testing::Test {
protected:
    // Every test starts from a settled board. If it does not settle, the fatal assertion keeps the
    // test body from running.
    void SetUp() override
    {
        board = std::make_unique<BoardController>(&host);
        LoadBoard(*board, {"1 2 3 4", "2 3:k1 4 1", "3 4:i1 1 2", "4 1 2 3"});
        // The board has no move; the shuffle that would follow is not what these tests are about.
        board->needCheckNoMoves = false;
        ASSERT_GT(RunUntilIdle(*board, now), 0);
    }

    // One idle frame with the pointer over (r, c) (or nowhere) and held or not.
    void Frame(bool held, int r = -1, int c = -1)
    {
        // The flag is rewritten on all tiles, so at most one is under the pointer. The default
        // position of -1, -1 matches none, which stands for a pointer off the board.
        for (int rr = 0; rr < board->Dim(); ++rr) {
            for (int cc = 0; cc < board->Dim(); ++cc) {
                if (Tile* t = board->GetTile(rr, cc)) {
                    t->over = rr == r && cc == c;
                }
            }
        }
        board->SetPointerHeld(held);
        board->Update(FRAME, now += FRAME);
    }

    // Keep the host declared before the board: members are destroyed in reverse order, so the
    // board, which was given a pointer to the host, goes first.
    TestHost host;
    std::unique_ptr<BoardController> board;
    double now = 0.0;
};

TEST_F(SwapInputTest, DragOntoANeighbourSwapsAndWritesTheSwapRecord)
{
    Frame(true, 0, 0);
    EXPECT_EQ(board->OverTile(), board->GetTile(0, 0));
    EXPECT_FALSE(board->SelectorActive()) << "the marker only shows while the pointer is up";
    Frame(true, 0, 1);
    EXPECT_EQ(board->OverTile(), nullptr);
    EXPECT_EQ(board->SwapingTile1(), board->GetTile(0, 0));
    EXPECT_EQ(board->SwapingTile2(), board->GetTile(0, 1));
    // The record lists the entered cell first and the selected one second, the reverse of
    // SwapingTile1 and SwapingTile2. ForceSwap keeps the order of its arguments instead.
    EXPECT_EQ(std::vector<int>({board->sr1, board->sc1, board->sr2, board->sc2}), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(board->GetTile(0, 0)->chip->state, Chip::STATE_SWAP);

    // Busy through the ten frames of the swap and the ten of its undoing (it makes no line);
    // dragging on does nothing until release.
    int frames = 0;
    do {
        Frame(true, 0, 2);
        ++frames;
    } while (board->Busy() && frames < 100);
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(Pieces(*board)[0], "1 2 3 4");
    // The swap is over but the pointer was never released, so moving on to another cell must
    // neither select nor swap.
    Frame(true, 0, 3);
    EXPECT_EQ(Pieces(*board)[0], "1 2 3 4");
    EXPECT_EQ(board->OverTile(), nullptr);
}

TEST_F(SwapInputTest, DiagonalDragSelectsTheNewCellAndSwapsNothing)
{
    Frame(true, 0, 2);
    Frame(true, 1, 3); // the diagonal neighbour
    EXPECT_EQ(board->OverTile(), board->GetTile(1, 3));
    Frame(true, 1, 1); // caged: drops the selection
    EXPECT_EQ(board->OverTile(), nullptr);
    EXPECT_EQ(Pieces(*board)[0], "1 2 3 4");
    EXPECT_FALSE(board->Busy());
}

TEST_F(SwapInputTest, TapThenTapTwoCellsAwayMovesTheSelectionAndTheMarkerShowsOnRelease)
{
    Frame(true, 3, 0);
    Frame(false);
    EXPECT_TRUE(board->SelectorActive());
    EXPECT_EQ(board->SelectorPosition().x, board->GetTile(3, 0)->x());
    Frame(true, 3, 2);
    EXPECT_EQ(board->OverTile(), board->GetTile(3, 2));
    EXPECT_FALSE(board->SelectorActive());
    Frame(false);
    EXPECT_TRUE(board->SelectorActive());
    EXPECT_EQ(board->SelectorPosition().x, board->GetTile(3, 2)->x());
    Frame(true, 3, 3);
    // After a release, pressing a direct neighbour of the selected cell swaps just as a drag does.
    // Pieces shows the new order after a single frame, well before the swap has finished moving.
    EXPECT_EQ(Pieces(*board)[3], "4 1 3 2");
}

TEST_F(SwapInputTest, CagedIcedLockedOrOffBoardPressesDropTheSelection)
{
    host.lockedTiles = {{0, 3}};
    struct Case {
        const char* name;
        int r, c;
    };
    for (Case k : {Case{"cage", 1, 1}, Case{"ice", 2, 1}, Case{"tutorial lock", 0, 3}, Case{"off the board", -1, -1}}) {
        // A fresh tap selects (2, 2) before each case, so the loss of the selection can only come
        // from the press that follows. The iced cell is its direct neighbour and would be swapped
        // if it were accepted.
        Frame(true, 2, 2);
        Frame(false);
        ASSERT_EQ(board->OverTile(), board->GetTile(2, 2));
        Frame(true, k.r, k.c);
        EXPECT_EQ(board->OverTile(), nullptr) << k.name;
        Frame(false);
        EXPECT_FALSE(board->SelectorActive()) << k.name;
    }
    EXPECT_EQ(Pieces(*board), (Rows{"1 2 3 4", "2 3 4 1", "3 4 1 2", "4 1 2 3"}));
}

TEST_F(SwapInputTest, NoInputWhileAWindowIsOpenOrTheLevelIsNotRunning)
{
    host.windowActive = true;
    Frame(true, 0, 0);
    EXPECT_EQ(board->OverTile(), nullptr);
    // The window is closed again before the level is stopped, so each condition is shown to block
    // input by itself.
    host.windowActive = false;
    host.levelStarted = false;
    Frame(true, 0, 0);
    EXPECT_EQ(board->OverTile(), nullptr);
    EXPECT_FALSE(board->Busy());
}

TEST_F(SwapInputTest, ForceSwapWritesTheRecordInItsOwnOrderAndRefusesNonNeighbours)
{
    QuietLog quiet;
    engine::log::Capture log;
    board->ForceSwap(3, 1, 2, 2);
    EXPECT_EQ(board->SwapingTile1(), nullptr) << "diagonal: refused";
    EXPECT_TRUE(log.Contains("forced swap"));
    board->ForceSwap(3, 1, 3, 2);
    EXPECT_EQ(board->SwapingTile1(), board->GetTile(3, 1));
    EXPECT_EQ(std::vector<int>({board->sr1, board->sc1, board->sr2, board->sc2}), (std::vector<int>{3, 1, 3, 2}));
    EXPECT_GT(RunUntilIdle(*board, now), 0);
    EXPECT_EQ(Pieces(*board)[3], "4 1 2 3") << "no line: swapped back";
    // Once the swap has been undone, the record is cleared back to -1.
    EXPECT_EQ(board->sr1, -1);
}

TEST_F(SwapInputTest, PraiseCaptionNeedsAllItsGatesOpenAndTheCountAlwaysRestarts)
{
    struct Case {
        const char* name;
        int destroyed;
        bool locked, objectivesMet, tipsDone, boostersToLaunch;
        int captions;
    };
    // Twenty pieces are enough and nineteen are not. The remaining cases destroy 25 and close one
    // gate each, so a missing caption points to that gate alone.
    for (Case k : {Case{"all open", 20, false, false, true, false, 1}, Case{"19 pieces", 19, false, false, true, false, 0},
             Case{"after a grass growth or a monster turn", 25, true, false, true, false, 0},
             Case{"objectives met", 25, false, true, true, false, 0}, Case{"tutorial tips left", 25, false, false, false, false, 0},
             Case{"boosters still to launch", 25, false, false, true, true, 0}}) {
        host.captions = 0;
        host.allObjectivesAchieved = k.objectivesMet;
        host.allTipsDone = k.tipsDone;
        host.boostersToLaunch = k.boostersToLaunch;
        board->destroyedChips = k.destroyed;
        board->lockNextGlobalCaption = k.locked;
        Frame(false);
        EXPECT_EQ(host.captions, k.captions) << k.name;
        // The count and the lock are cleared in the same frame whether or not a caption appeared,
        // so pieces from one settled move never add to the next.
        EXPECT_EQ(board->destroyedChips, 0) << k.name;
        EXPECT_FALSE(board->lockNextGlobalCaption) << k.name;
    }
    // Only a running level praises.
    host.allObjectivesAchieved = false;
    host.allTipsDone = true;
    host.boostersToLaunch = false;
    host.levelFinished = true;
    host.captions = 0;
    board->destroyedChips = 30;
    Frame(false);
    EXPECT_EQ(host.captions, 0);
}

TEST_F(SwapInputTest, FinishedLevelWithSkippedFinisherIsIdleOnceSettled)
{
    host.finisherSkipped = true;
    board->ForceSwap(0, 0, 0, 1);
    int frames = RunUntilIdle(*board, now);
    // The drag test needs twenty frames for this same pair, ten to swap and ten to undo; with the
    // finisher skipped the board counts as idle after ten.
    EXPECT_EQ(frames, 10);
}

TEST(BoardControllerTest, SameSeedPlaysTheSameBoard)
{
    // Seed, board and clock all start afresh inside the lambda, so two plays can differ only
    // through the seed. Removing two pieces per move forces falls and refills, which keep drawing
    // random numbers after loading.
    auto play = [](uint64_t seed) {
        engine::Random::Seed(seed);
        BoardController board;
        LoadBoard(board, {"_:c _:c _:c _:c", "? ? ? ?", "? . ? ?", "? ? ? ?"});
        double now = 0.0;
        RunUntilIdle(board, now);
        for (int move = 0; move < 5; ++move) {
            board.GetTile(3, move % 4)->DestroyChipImmediately();
            board.GetTile(2, 0)->DestroyChipImmediately();
            RunUntilIdle(board, now);
        }
        return Pieces(board);
    };
    EXPECT_EQ(play(77), play(77));
    // Guards against a board that ignores the seed, which would pass the line above trivially.
    EXPECT_NE(play(77), play(78));
}

} // namespace
