/*
 * Checks one board cell on its own: what its layers allow, which hit reaches which layer, and what
 * is reported to the host. The tests mostly build a Tile directly with chosen layer levels, call
 * its methods and read the levels back, with no level to load. Where reports matter, the tile gets
 * a board built on a TestHost, whose `objectives` list collects them in the order of the hits. A
 * refused hit shows as an unchanged level and no new entry.
 */
#include <gtest/gtest.h>

#include "game/board/BoardController.h"
#include "game/board/Tile.h"
#include "game/foundation/Enumerations.h"
#include "game/support/BoardFixture.h"

namespace {

// Layer levels in the order in which the Tile constructor takes them; 0 means the layer is absent,
// so {} is a bare cell.
struct Layers {
    int goo = 0, box = 0, jelly = 0, chain = 0, stone = 0;
};

TEST(TileTest, CellTestsFollowTheLayers)
{
    struct Case {
        const char* name;
        Layers layers;
        bool grass, monster;
        bool move, match;
    };
    // Gold hinders nothing, and a cage holds its piece but still lets it match. Ice, jelly, stone,
    // grass and a monster stop both.
    for (Case k : {Case{"bare", {}, false, false, true, true}, Case{"gold", {1, 0, 0, 0, 0}, false, false, true, true},
             Case{"cage", {0, 0, 0, 1, 0}, false, false, false, true}, Case{"ice", {0, 1, 0, 0, 0}, false, false, false, false},
             Case{"jelly", {0, 0, 301, 0, 0}, false, false, false, false},
             Case{"stone", {0, 0, 0, 0, 1}, false, false, false, false}, Case{"grass", {}, true, false, false, false},
             Case{"monster", {}, false, true, false, false}}) {
        // The board is null here, so these answers have to come from the tile's own layers.
        Tile t(nullptr, 0, 0, k.layers.goo, k.layers.box, k.layers.jelly, k.layers.chain, k.layers.stone, k.grass, k.monster);
        EXPECT_EQ(t.CanMoveChip(), k.move) << k.name;
        EXPECT_EQ(t.CanSwapChip(), k.move) << k.name;
        EXPECT_EQ(t.CanMatchChip(), k.match) << k.name;
        EXPECT_EQ(t.CanDestroyFruits(), k.match) << k.name;
    }
    Tile fruit(nullptr, 0, 0);
    fruit.SetChip(std::make_unique<Chip>(nullptr, 501, 0.0f, 0.0f), Chip::NO_MOVE, DIRECTION::DOWN);
    EXPECT_FALSE(fruit.CanDestroyChip());
    // The id is changed in place to show that the refusal hangs on the piece's id: 501 cannot be
    // destroyed, 502 can.
    fruit.chip->id = 502;
    EXPECT_TRUE(fruit.CanDestroyChip());
}

// The layers give way from the outside in: jelly, stone, ice, cage, gold.
TEST(TileTest, LayerDamageRespectsTheOrderOfLayersAndReportsEachHit)
{
    TestHost host;
    BoardController board(&host);
    board.SetDim(2);
    board.CreateBoard();

    Tile t(&board, 0, 0, /*goo*/ 1, /*box*/ 1, /*jelly*/ 0, /*chain*/ 1, /*stone*/ 1);
    t.DestroyGoo();
    t.DestroyChain();
    t.DestroyBox();
    // Each of the three levels started at 1, so a sum of 3 shows that none of the hits got through
    // the stone.
    EXPECT_EQ(t.gooLevel + t.chainLevel + t.boxLevel, 3) << "stone protects ice, cage and gold";
    t.DestroyStone();
    EXPECT_EQ(t.stoneLevel, 0);
    EXPECT_TRUE(host.objectives.empty()) << "stone reports nothing";
    t.DestroyChain();
    EXPECT_EQ(t.chainLevel, 1) << "ice protects the cage";
    t.DestroyBox();
    t.DestroyGoo();
    EXPECT_EQ(t.gooLevel, 1) << "the cage protects gold";
    t.DestroyChain();
    t.DestroyGoo();
    EXPECT_EQ(t.gooLevel, 0);
    // Only the hits that took a layer are listed, in their order: ice, cage, gold. The refused
    // calls in between left no entry.
    ASSERT_EQ(host.objectives.size(), 3u);
    EXPECT_EQ(host.objectives[0].id, ToInt(OBJECTIVE_ID::BOX));
    EXPECT_EQ(host.objectives[1].id, ToInt(OBJECTIVE_ID::CHAIN));
    EXPECT_EQ(host.objectives[2].id, ToInt(OBJECTIVE_ID::GOLD_TILES));
    t.DestroyGoo(); // nothing left: refused, not reported
    EXPECT_EQ(host.objectives.size(), 3u);

    // With ice and cage both at 1, a single hit is spent on the outer layer and does not carry on
    // to the cage.
    Tile iceOverCage(&board, 0, 1, 0, 1, 0, 1, 0);
    iceOverCage.DestroyBox();
    EXPECT_EQ(iceOverCage.chainLevel, 1);
    EXPECT_EQ(iceOverCage.boxLevel, 0);
}

TEST(TileTest, JellyGivesWayOnlyToItsColourOrToAColourlessHit)
{
    TestHost host;
    BoardController board(&host);
    // The level packs colour and thickness as colour * 100 + thickness: 102 is colour 1, two
    // thick. Colour 3 is refused, colour 1 takes it to 101, and the last hit gives 0, not 100, so
    // that 0 keeps meaning no jelly.
    Tile t(&board, 0, 0, 0, 1, /*yellow jelly of 2*/ 102, 0, 1);
    t.DestroyJellyBlob(3);
    EXPECT_EQ(t.jellyBlobLevel, 102);
    t.DestroyStone();
    EXPECT_EQ(t.stoneLevel, 1) << "jelly protects everything";
    t.DestroyJellyBlob(1);
    EXPECT_EQ(t.jellyBlobLevel, 101);
    t.DestroyJellyBlob(-1);
    EXPECT_EQ(t.jellyBlobLevel, 0) << "thickness 1 hit once is gone whatever its colour";
    // Two of the three hits were accepted, so there are two reports, each carrying the jelly's
    // colour in `param` and not the colour of the hit; the last hit had none.
    ASSERT_EQ(host.objectives.size(), 2u);
    EXPECT_EQ(host.objectives[0].id, ToInt(OBJECTIVE_ID::JELLY_BLOB));
    EXPECT_EQ(host.objectives[0].param, 1);
}

TEST(TileTest, AddingLayersStopsAtThreeAndGreenOnlyOnce)
{
    TestHost host;
    BoardController board(&host);
    Tile t(&board, 0, 0);
    // The fourth call on each layer is refused at level 3. Adding these layers reports nothing:
    // the single entry checked at the end comes from the green tile.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(t.AddGoo());
        EXPECT_TRUE(t.AddBox());
        EXPECT_TRUE(t.AddChain());
        EXPECT_TRUE(t.AddStone());
    }
    EXPECT_FALSE(t.AddGoo());
    EXPECT_FALSE(t.AddBox());
    EXPECT_FALSE(t.AddChain());
    EXPECT_FALSE(t.AddStone());
    EXPECT_TRUE(t.AddGreenTile());
    EXPECT_FALSE(t.AddGreenTile());
    ASSERT_EQ(host.objectives.size(), 1u);
    EXPECT_EQ(host.objectives[0].id, ToInt(OBJECTIVE_ID::GREEN_TILES));
}

TEST(TileTest, DestroyChipReportsWhatTheObjectivesCountAndIsANoOpOnAnEmptyCell)
{
    TestHost host;
    BoardController board(&host);
    board.SetDim(1);
    board.CreateBoard();
    Tile t(&board, 0, 0);
    t.DestroyChip(); // empty: nothing happens
    EXPECT_TRUE(host.objectives.empty());

    struct Case {
        int id;
        bool mushroom;
        int reported;
        int coinChargers;
    };
    // A piece is reported under its own id, except that a mushroom piece counts as a mushroom: 203
    // with the flag gives MUSHROOMS, not 203. Only 502 also adds a coin charger.
    for (Case k : {Case{3, false, 3, 0}, Case{203, true, ToInt(OBJECTIVE_ID::MUSHROOMS), 0}, Case{452, false, 452, 0},
             Case{502, false, 502, 1}}) {
        // Assigning a fresh host clears the earlier reports while the object the board points to
        // stays the same.
        host = TestHost();
        t.SetChip(std::make_unique<Chip>(&board, k.id, 0.0f, 0.0f, k.mushroom), Chip::NO_MOVE, DIRECTION::DOWN);
        t.DestroyChip();
        ASSERT_EQ(host.objectives.size(), 1u) << k.id;
        EXPECT_EQ(host.objectives[0].id, k.reported) << k.id;
        EXPECT_EQ(host.coinChargers, k.coinChargers) << k.id;
        EXPECT_TRUE(t.chip->IsDestroing());
        // The piece stays until its destroy animation ends, then the cell drops it.
        double now = 0.0;
        for (int f = 0; f < 60 && t.chip && k.id != 452; ++f) {
            t.Update(FRAME, now += FRAME);
        }
        // Clears the cell whether or not the animation ran to its end, since 452 skips the loop
        // above, so the next case starts with an empty cell.
        t.DestroyChipImmediately();
    }
    // The board keeps this count while the host is reset, so it covers the four cases; the call on
    // the empty cell and the immediate removals add nothing.
    EXPECT_EQ(board.destroyedChips, 4);
}

TEST(TileTest, SetChipGivesTheCheckerboardDepthAndRecordsTheLastCode)
{
    BoardController board;
    board.SetDim(4);
    board.CreateBoard();
    Tile even(&board, 1, 1);
    Tile odd(&board, 1, 2);
    even.SetChip(std::make_unique<Chip>(&board, 4, 0.0f, 5.0f), Chip::NO_MOVE, DIRECTION::DOWN);
    odd.SetChip(std::make_unique<Chip>(&board, 5, 0.0f, 5.0f), Chip::NO_MOVE, DIRECTION::DOWN);
    // The depth follows the parity of row plus column: 1 + 1 is even and gives -1, 1 + 2 is odd
    // and gives 0, so direct neighbours lie at different depths.
    EXPECT_EQ(even.chip->Position().z, -1.0f);
    EXPECT_EQ(odd.chip->Position().z, 0.0f);
    EXPECT_EQ(even.chip->Position().y, 5.0f) << "NO_MOVE leaves the piece where it is";
    EXPECT_EQ(odd.lastChipId, 5);
    // The 4 x 4 board is centred on the origin: column 1 has its centre at 1 - 2 + 0.5 = -0.5, and
    // row 1, counted from the top, at 2 - 1 - 0.5 = 0.5.
    EXPECT_EQ(even.GetPosition(), (BoardVector{-0.5f, 0.5f, 0.0f}));
    // This point is (0, 0), the corner of the cell, so the border belongs to it; x = 0.01 lies
    // just outside.
    EXPECT_TRUE(even.PointInDim(-0.5f + 0.5f, 0.5f - 0.5f));
    EXPECT_FALSE(even.PointInDim(0.01f, 0.5f));
    // GetChip hands the piece over and leaves the cell empty, as HasChip confirms.
    auto piece = odd.GetChip();
    EXPECT_EQ(piece->id, 5);
    EXPECT_FALSE(odd.HasChip());
}

} // namespace
