// The board monster: its hits, counter, attacks and deaths; the attacks' finders, effects and timing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/LevelManager.h"
#include "game/support/BoardFixture.h"

namespace {

using Rows = std::vector<std::string>;

// A 6 x 6 board without any line ((2r + c) mod 5 + 1), the monster on rows 0-1 and columns 0-1,
// with cells replaced where given ("r,c" -> token).
Rows Grid(const std::map<std::pair<int, int>, std::string>& cells = {}, bool monster = true)
{
    Rows rows;
    for (int r = 0; r < 6; ++r) {
        std::string row;
        for (int c = 0; c < 6; ++c) {
            // A step right adds 1 and a step down adds 2, modulo 5, so neighbours differ: row 0 is
            // 1 2 3 4 5 1 and row 1 is 3 4 5 1 2 3.
            std::string token = std::to_string((2 * r + c) % 5 + 1);
            if (auto it = cells.find({r, c}); it != cells.end()) {
                token = it->second;
            }
            // Creators along the top refill the board.
            std::string flags = std::string(r == 0 ? "c" : "") + (monster && r < 2 && c < 2 ? "M" : "");
            // A replaced cell keeps the flags of its position, and the colon is added once: "451"
            // in row 0 becomes "451:c", "2:k1" becomes "2:k1c".
            if (!flags.empty()) {
                token += (token.find(':') == std::string::npos ? ":" : "") + flags;
            }
            row += (c > 0 ? " " : "") + token;
        }
        rows.push_back(row);
    }
    return rows;
}

// A loaded and settled board with a monster, plus the helpers that drive it. Tests change the
// tiles directly and then step frames, so the board is left idle by the constructor and now is
// already past 0.
struct MonsterBoard {
    // kind, health, moves between attacks, death type; the monster at (0, 0).
    explicit MonsterBoard(int kind, int health = 6, int moves = 1, int death = 1, const Rows& rows = Grid())
    {
        engine::Random::Seed(11);
        LevelDefinition def = MakeLevel(rows);
        def.haveMonster = true;
        // The two zeros put the block's corner at (0, 0). They have to agree with the cells that
        // Grid flags with M, or the level check refuses the level.
        def.monsterParams = {kind, 0, 0, health, moves, death};
        board.SetDim(def.boardDim);
        board.CreateBoard();
        // ASSERT macros return from the function and cannot be used in a constructor, so a refused
        // level throws and GoogleTest reports the failure.
        if (!board.LoadBoard(def)) {
            throw std::invalid_argument("level refused");
        }
        // These boards have no move either: keep them as drawn rather than shuffled.
        board.needCheckNoMoves = false;
        host.levelStarted = false;
        Settle();
    }

    // now is advanced before the call, so Update receives the time at the end of the frame.
    void Frame(float dt = FRAME) { board.Update(dt, now += dt); }
    bool Settle(int maxFrames = 2000) { return RunUntilIdle(board, now, maxFrames) > 0; }
    // Valid only while the board has a monster script; loops that run through a death test the
    // pointer first.
    Monster& M() { return *board.monsterScript; }
    int ChipAt(int r, int c)
    {
        Tile* t = board.GetTile(r, c);
        // A missing tile and a tile without a piece both read as 0, so a test that must tell them
        // apart looks at GetTile itself.
        return t != nullptr && t->chip ? t->chip->id : 0;
    }
    // The cells' layers and pieces as one text, to see when anything changed.
    std::string Snapshot()
    {
        std::ostringstream out;
        for (int r = 0; r < board.Dim(); ++r) {
            for (int c = 0; c < board.Dim(); ++c) {
                Tile* t = board.GetTile(r, c);
                if (t == nullptr) {
                    out << ".";
                    continue;
                }
                // A cell with piece 3 and two levels of goo reads "3g2i0k0s0;". Changes to other
                // tile fields, such as greenTile, do not show up here.
                out << ChipAt(r, c) << "g" << t->gooLevel << "i" << t->boxLevel << "k" << t->chainLevel << "s"
                    << t->stoneLevel << (t->monsterTile ? "M" : "") << ";";
            }
        }
        return out.str();
    }
    // Counts the counter down to an attack and runs the frame on which it starts.
    void StartAttack(float dt = FRAME)
    {
        ASSERT_TRUE(board.monsterScript);
        // The counter is emptied without running frames, so an attack cannot begin halfway through
        // the countdown.
        while (board.monsterScript->MovesCounter() > 0) {
            board.DecraseMonsterMoves();
        }
        // The loop stops on the frame that starts the attack. That frame has already run on
        // return, and whatever the attack does at once has already happened.
        for (int i = 0; i < 10 && !M().AtackInProgress(); ++i) {
            Frame(dt);
        }
        ASSERT_TRUE(M().AtackInProgress());
    }

    // The board holds a pointer to the host, so the host has to be constructed before it and
    // outlive it.
    TestHost host;
    BoardController board{&host};
    double now = 0.0;
};

int Count(const std::vector<int>& v, int x) { return static_cast<int>(std::count(v.begin(), v.end(), x)); }

} // namespace

TEST(MonsterTest, LevelCheckRefusesBadMonstersAndStrayCells)
{
    struct Case {
        const char* what;
        std::vector<int> params;
        Rows rows;
        bool valid;
    };
    // The rows after the first each spoil one thing in the good level, so a refusal can be traced
    // to that one change. Kinds 0 and 10 lie just outside the accepted range.
    const std::vector<Case> cases = {
        {"a good monster", {4, 0, 0, 6, 2, 1}, Grid(), true},
        {"kind 0", {0, 0, 0, 6, 2, 1}, Grid(), false},
        {"kind 10", {10, 0, 0, 6, 2, 1}, Grid(), false},
        {"no moves between attacks", {4, 0, 0, 6, 0, 1}, Grid(), false},
        {"no health", {4, 0, 0, 0, 2, 1}, Grid(), false},
        {"a stray monster cell", {4, 0, 0, 6, 2, 1}, Grid({{{4, 4}, "1:M"}}), false},
        {"a block cell unmarked", {4, 0, 0, 6, 2, 1}, Grid({}, false), false},
        {"block elsewhere than its cells", {4, 2, 2, 6, 2, 1}, Grid(), false},
    };
    for (const Case& c : cases) {
        LevelDefinition def = MakeLevel(c.rows);
        def.haveMonster = true;
        def.monsterParams = c.params;
        std::string error;
        // The error text is only added to the failure message; its wording is not compared.
        EXPECT_EQ(LevelManager::Validate(def, error), c.valid) << c.what << ": " << error;
    }
    LevelDefinition noMonster = MakeLevel(Grid());
    // The M flags from Grid are still in the rows, and they are enough to make the level invalid.
    noMonster.haveMonster = false;
    std::string error;
    EXPECT_FALSE(LevelManager::Validate(noMonster, error)) << "monster cells without a monster";
}

TEST(MonsterTest, PlacedOnItsBlockAndPrepared)
{
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::GOLD_MASTER), 7, 3, 2);
    ASSERT_TRUE(b.board.haveMonster);
    // The block covers columns 0 and 1 and rows 0 and 1, so its middle is one cell in from the
    // corner. With half the board being 3, x is 1 - 3 = -2 and y is 3 - 1 = 2.
    EXPECT_FLOAT_EQ(b.M().LocalPosition().x, -2.0f);
    EXPECT_FLOAT_EQ(b.M().LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(b.M().LocalPosition().z, -8.0f);
    EXPECT_EQ(b.M().Health(), 7);
    // Settling in the constructor uses up no moves, so the counter is still full.
    EXPECT_EQ(b.M().MovesCounter(), 3);
    EXPECT_EQ(b.M().Attack().Kind(), 4);
    // Random pieces under the monster are drawn; nothing on its cells moves or matches.
    EXPECT_NE(b.ChipAt(0, 0), 0);
}

TEST(MonsterTest, AtMostOneHitAFrame)
{
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::GOLD_MASTER), 8, 5);
    b.board.HitMonster();
    b.board.HitMonster(); // a match on two sides, a bomb over two cells: the same frame
    EXPECT_EQ(b.M().Health(), 7);
    // Running a frame is what allows the next hit to count.
    b.Frame();
    b.board.HitMonster();
    EXPECT_EQ(b.M().Health(), 6) << "a hit in the next frame counts";
    // Objective 1005 is reported for each hit that counted: two reports for three calls.
    EXPECT_EQ(Count([&] {
        std::vector<int> ids;
        for (auto& o : b.host.objectives) ids.push_back(o.id);
        return ids;
    }(), 1005), 2);

    // A real match whose cells touch two monster cells: one hit.
    MonsterBoard m(static_cast<int>(MONSTER_TYPE::GOLD_MASTER), 8, 5, 1, Grid({{{2, 0}, "1"}, {{2, 1}, "1"}, {{3, 2}, "1"}}));
    // MonsterBoard leaves levelStarted off; this board plays a real swap, so the level is put into
    // its running state first.
    m.host.levelStarted = true;
    m.host.levelFinished = false;
    // The 1 at (3, 2) moves up to (2, 2) and completes 1 1 1 in columns 0 to 2 of row 2. Two of
    // these cells lie directly under the monster cells (1, 0) and (1, 1).
    m.board.ForceSwap(3, 2, 2, 2);
    m.Settle();
    EXPECT_EQ(m.M().Health(), 7);

    // A liner crossing both cells of a monster row: one hit for the destroyer.
    MonsterBoard l(static_cast<int>(MONSTER_TYPE::GOLD_MASTER), 8, 5);
    // The left sweep crosses columns 1 and 0 in different frames, so the limit of one hit a frame
    // would not be enough here; the destroyer itself must hit the monster once.
    l.board.ActivatePowerup(0, 4, 101, 0, false);
    l.Settle();
    EXPECT_EQ(l.M().Health(), 7);
}

TEST(MonsterTest, CrackedFrameFromThreeAndDefeatedAtZero)
{
    // Death type 0 does not release the monster, so M() can still be used after the last hit.
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::GOLEM), 5, 9, 0);
    for (int health = 4; health >= 0; --health) {
        b.board.HitMonster();
        // Without a frame between them, the five hits would count as one.
        b.Frame();
        EXPECT_EQ(b.M().FrameBroked(), health <= 3) << health;
    }
    EXPECT_TRUE(b.M().HaveNoHealth());
    b.board.HitMonster();
    EXPECT_EQ(b.host.objectives.size(), 5u) << "no hit on a monster without health";
}

TEST(MonsterTest, TheKillingMoveThatEmptiesTheCounterDoesNotAttack)
{
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::SNOWMAN), 1, 1, 1);
    // The counter and the health both reach 0 before the same frame, which then has an attack and
    // a death to choose from. The death has to win.
    b.board.DecraseMonsterMoves();
    b.board.HitMonster();
    b.Frame();
    EXPECT_TRUE(b.M().Killed());
    EXPECT_FALSE(b.M().AtackInProgress());
    b.Settle();
    EXPECT_FALSE(b.board.haveMonster);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            // The snowman's attack raises boxLevel on its targets, so a single level anywhere
            // would show that it ran.
            EXPECT_EQ(b.board.GetTile(r, c)->boxLevel, 0) << "no snowball flew";
        }
    }
}

TEST(MonsterTest, DeathTypes)
{
    struct Case {
        int death;
        int busyFrames; // frames the board stays busy from the kill
        bool released;
        bool cellsBlocked;
        bool holes;
    };
    const std::vector<Case> cases = {
        {0, 25, false, true, false},
        {1, 67, true, false, false},
        {2, 67, true, false, false},
        {3, 67, true, false, true},
    };
    for (const Case& c : cases) {
        // Known pieces are put under the monster so that the check after the kill can tell a freed
        // piece from a refilled one.
        MonsterBoard b(static_cast<int>(MONSTER_TYPE::GOLEM), 1, 5, c.death,
            Grid({{{0, 0}, "3"}, {{1, 1}, "401"}, {{4, 4}, "1:f"}}));
        // The goo is set after loading, as a layer that type 1 must keep and type 2 must clear.
        b.board.GetTile(0, 0)->gooLevel = 2;
        const int under = b.ChipAt(0, 0);
        const int frameBefore = b.board.FrameRevision();
        b.board.HitMonster();
        // This frame turns the hit into a kill and is not part of the counted frames.
        b.Frame(); // the kill
        ASSERT_TRUE(b.M().Killed()) << c.death;
        int frames = 0;
        // A release may drop the script during the loop, so the pointer is tested before M()
        // dereferences it.
        while (b.board.monsterScript && b.M().Busy() && frames < 200) {
            b.Frame();
            ++frames;
        }
        EXPECT_NEAR(frames, c.busyFrames, 1) << c.death;
        b.Settle();
        EXPECT_EQ(b.board.haveMonster, !c.released) << c.death;
        EXPECT_EQ(b.board.GetTile(0, 0) == nullptr, c.holes) << c.death;
        if (c.holes) {
            EXPECT_NE(b.board.FrameRevision(), frameBefore) << "the frame is rebuilt around the holes";
            // The tile at (0, 0) no longer exists for this type, and the checks below would
            // dereference null.
            continue;
        }
        EXPECT_EQ(b.board.GetTile(0, 0)->monsterTile, c.cellsBlocked) << c.death;
        if (c.death == 1) {
            EXPECT_EQ(b.ChipAt(0, 0), under) << "type 1 frees the pieces with their layers";
            EXPECT_EQ(b.board.GetTile(0, 0)->gooLevel, 2);
        }
        if (c.death == 2) {
            EXPECT_EQ(b.board.GetTile(0, 0)->gooLevel, 0) << "type 2 empties the cells";
            EXPECT_NE(b.ChipAt(0, 0), 0) << "and gravity refills them";
        }
    }
}

TEST(MonsterTest, CounterRunsDownAttacksAfterSettlingAndRestores)
{
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::ROBBER), 6, 2, 1);
    // One of two moves is spent. Settling afterwards must not start an attack while the counter is
    // at 1.
    b.board.DecraseMonsterMoves();
    EXPECT_EQ(b.M().MovesCounter(), 1);
    b.Settle();
    EXPECT_FALSE(b.M().AtackInProgress());
    b.StartAttack();
    EXPECT_EQ(b.M().MovesCounter(), 0);
    EXPECT_TRUE(b.board.lockNextGlobalCaption);
    // Stolen cells stay empty for the whole attack: nothing falls during one.
    int empty = 0;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            empty += b.ChipAt(r, c) == 0 ? 1 : 0;
        }
    }
    // The robber takes its five pieces on the starting frame, so they are already gone when
    // StartAttack returns.
    EXPECT_EQ(empty, 5);
    while (b.M().AtackInProgress()) {
        EXPECT_EQ(b.M().MovesCounter(), 0);
        int nowEmpty = 0;
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                nowEmpty += b.ChipAt(r, c) == 0 ? 1 : 0;
            }
        }
        // A constant count on every frame shows both that nothing more is stolen and that gravity
        // waits for the end of the attack.
        EXPECT_EQ(nowEmpty, 5);
        b.Frame();
    }
    // The counter goes back to the level's value of 2 when the attack ends, not when it starts.
    EXPECT_EQ(b.M().MovesCounter(), 2);
    ASSERT_TRUE(b.Settle());
    for (int r = 0; r < 6; ++r) {
        // Columns 0 and 1 are left out: the monster's cells lie between their creators in row 0
        // and the rows below.
        for (int c = 2; c < 6; ++c) {
            EXPECT_NE(b.ChipAt(r, c), 0) << "refilled after the attack";
        }
    }
}

TEST(MonsterTest, FindersTakeWhatIsThereInTheirOrder)
{
    // Fewer eligible cells than asked, and none.
    MonsterBoard few(static_cast<int>(MONSTER_TYPE::FLOWER), 6, 5, 1,
        Grid({{{2, 0}, "1:i1"}, {{2, 1}, "2:i1"}, {{2, 2}, "3:i1"}, {{2, 3}, "4:i1"}, {{2, 4}, "5:i1"}, {{2, 5}, "1:i1"},
            {{3, 0}, "2:i1"}, {{3, 1}, "3:i1"}, {{3, 2}, "4:i1"}, {{3, 3}, "5:i1"}, {{3, 4}, "1:i1"}, {{3, 5}, "2:i1"},
            {{4, 0}, "3:i1"}, {{4, 1}, "4:i1"}, {{4, 2}, "5:i1"}, {{4, 3}, "1:i1"}, {{4, 4}, "2:i1"}, {{4, 5}, "3:i1"},
            {{5, 0}, "4:i1"}, {{5, 1}, "5:i1"}, {{5, 2}, "1:i1"}, {{5, 3}, "2:i1"}, {{5, 4}, "3:i1"}, {{5, 5}, "7"},
            {{0, 2}, "2:k1"}, {{0, 3}, "3:s1"}, {{1, 2}, "4:G"}, {{1, 3}, "501"}, {{0, 4}, "451"}}));
    // Nine cells are asked for and three qualify; the finder returns those three instead of
    // padding the list or repeating cells.
    auto flowers = few.board.GetTilesToFlower(9);
    std::set<std::pair<int, int>> cells;
    for (auto& t : flowers) cells.insert({t.r, t.c});
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{0, 5}, {1, 4}, {1, 5}})) << "hedgehog, bush, fruit and covered cells excluded";
    MonsterBoard none(static_cast<int>(MONSTER_TYPE::GOLD_MASTER));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            none.board.GetTile(r, c)->greenTile = true;
    // Tiles that are already green do not qualify, and with none left the result is an empty list.
    EXPECT_TRUE(none.board.GetTilesToGlit(5).empty());

    // The volcano's level-1 bushes first, never higher bushes.
    MonsterBoard volcano(static_cast<int>(MONSTER_TYPE::VOLCANO), 6, 5, 1,
        Grid({{{3, 3}, "451"}, {{5, 1}, "451"}, {{4, 4}, "452"}}));
    // Two level-1 bushes exist, so the other three of the five targets are ordinary pieces.
    auto burn = volcano.board.GetTilesToBurnFlower(5);
    ASSERT_EQ(burn.size(), 5u);
    // The two bushes may come in either order, so they are compared as a set.
    EXPECT_EQ((std::set<std::pair<int, int>>{{burn[0].r, burn[0].c}, {burn[1].r, burn[1].c}}),
        (std::set<std::pair<int, int>>{{3, 3}, {5, 1}}));
    // Id 452 at (4, 4) is the higher bush and would break this limit.
    for (auto& t : burn) EXPECT_LE(volcano.ChipAt(t.r, t.c), 451);

    // The robber: pieces an open objective wants first, ordinary ones once it is complete.
    MonsterBoard robber(static_cast<int>(MONSTER_TYPE::ROBBER), 6, 5, 1, Grid({{{5, 5}, "813"}}));
    robber.host.activeObjectives = {3};
    auto rob = robber.board.GetTilesToRob(5);
    int wanted = 0;
    // The condition leaves out the monster's block. The base grid has six 3s outside it, at (0,
    // 2), (1, 5), (2, 3), (3, 1), (4, 4) and (5, 2), so all five robbed pieces have to be 3.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            wanted += (r >= 2 || c >= 2) && robber.ChipAt(r, c) == 3 ? 1 : 0;
    for (int i = 0; i < std::min(5, wanted); ++i) EXPECT_EQ(robber.ChipAt(rob[static_cast<size_t>(i)].r, rob[static_cast<size_t>(i)].c), 3);
    robber.host.activeObjectives.clear();
    robber.board.GetTile(5, 5)->chip->thiefCounter = 14;
    bool sawThief = false;
    // The finder draws at random and may miss (5, 5), so it is asked up to 40 times until the
    // thief turns up.
    for (int draw = 0; draw < 40 && !sawThief; ++draw) {
        for (auto& t : robber.board.GetTilesToRob(5)) {
            if (t.r == 5 && t.c == 5) {
                sawThief = true;
                // param packs 200000 for this piece, its counter times 10000 and its colour: 813
                // with a counter of 14 gives 290003. Without the cap the sum would be 340003 and
                // spill into the leading digit.
                EXPECT_EQ(t.param, 200000 + 90000 + 3) << "the thief counter is capped at 9";
            }
        }
    }
    // Without this check the test would pass even if the thief were not drawn.
    EXPECT_TRUE(sawThief);
}

TEST(MonsterTest, GnomePairsEachColumnsLowestFreeFruitWithTheFirstFreePieceAbove)
{
    // Column 2: fruits at rows 2 and 4 -> only row 4 pairs, with row 0. Column 3: a caged fruit at 5 does
    // not stop the one at 3. Column 4: only fruits and covered cells above. Column 5: a fruit in row 0.
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::GNOME), 6, 5, 1,
        Grid({{{2, 2}, "501"}, {{4, 2}, "501"}, {{3, 3}, "501"}, {{5, 3}, "501:k1"}, {{0, 4}, "501"}, {{1, 4}, "2:i1"},
            {{2, 4}, "501"}, {{0, 5}, "501"}, {{0, 3}, "803"}}));
    // The result is a flat list in twos: a fruit, followed by the cell it changes places with.
    auto pairs = b.board.GetTilesToSwapFruits();
    std::vector<std::array<int, 3>> got;
    for (auto& t : pairs) got.push_back({t.r, t.c, t.param});
    // The partner is searched from the top: (0, 3) is taken although (1, 3) and (2, 3) also hold
    // free pieces. Its 803 is carried as 100003, while an ordinary piece keeps its plain id. Order
    // counts in this comparison, with the column 3 pair first.
    const std::vector<std::array<int, 3>> want = {
        {3, 3, 501}, {0, 3, 100003}, {4, 2, 501}, {0, 2, b.ChipAt(0, 2)}};
    EXPECT_EQ(got, want);
}

TEST(MonsterTest, EffectsOnCells)
{
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::GOLD_MASTER), 6, 5, 1, Grid({{{3, 3}, "103"}, {{4, 4}, "2:i2"}}));
    // Level 3 is the top for goo, so gilding this cell has nothing left to add.
    b.board.GetTile(2, 2)->gooLevel = 3;
    b.board.GiltTile(2, 2);
    EXPECT_EQ(b.board.GetTile(2, 2)->gooLevel, 3);
    EXPECT_TRUE(b.host.increasedObjectives.empty()) << "gold at 3: no change, no objective";
    b.board.FrozeTile(4, 4);
    EXPECT_EQ(b.board.GetTile(4, 4)->boxLevel, 3);
    // The host keeps the whole list of raised objectives, so the expected values grow through the
    // test and depend on the order of these calls.
    EXPECT_EQ(b.host.increasedObjectives, std::vector<int>{1008});
    b.board.CageTile(2, 3);
    b.board.StoneTile(2, 4);
    EXPECT_EQ(b.host.increasedObjectives, (std::vector<int>{1008, 1007})) << "stone raises no objective";
    // Burning a special removes it unfired.
    b.board.BurnChip(3, 3);
    EXPECT_EQ(b.ChipAt(3, 3), 0);
    // Id 103 would send out sweeps if it were activated; an empty list shows that it was just
    // removed.
    EXPECT_TRUE(b.board.destroyers.empty());
    // A piece still in the cell is replaced, not orphaned; a missing cell is skipped.
    b.board.SetChip(3, 4, 501, false, false, 0);
    EXPECT_EQ(b.ChipAt(3, 4), 501);
    // (9, 9) lies outside the 6 x 6 board.
    b.board.SetChip(9, 9, 1, false, false, 0);
    // BurnChip emptied this cell above, and no frame has run since, so gravity has not refilled it
    // before the bush is planted.
    b.board.FlowerTile(3, 3);
    EXPECT_EQ(b.ChipAt(3, 3), 451);
}

namespace {

struct Timing {
    MONSTER_TYPE kind;
    float effect;   // seconds from the start to the first change of a cell (-1: not looked at)
    float finished; // seconds from the start to Finished
};

// Runs one attack at a frame time: the seconds to the first cell change and to the end.
std::pair<float, float> TimeAttack(MONSTER_TYPE kind, float dt, const Rows& rows)
{
    MonsterBoard b(static_cast<int>(kind), 6, 1, 1, rows);
    b.StartAttack(dt);
    const std::string before = b.Snapshot();
    // The frame that starts the attack has already run inside StartAttack, so the measured times
    // do not include it.
    float t = 0.0f;
    float effect = -1.0f;
    // The robber's pieces vanish on the starting frame, before the snapshot is taken. There is no
    // later change to wait for, so its effect time is 0 by definition.
    if (kind == MONSTER_TYPE::ROBBER) {
        effect = 0.0f;
    }
    // An attack that does not end leaves the loop at 10 seconds and then fails against the table.
    while (b.M().AtackInProgress() && t < 10.0f) {
        b.Frame(dt);
        t += dt;
        // The first difference sets effect, which is then no longer negative, so later changes do
        // not overwrite it.
        if (effect < 0.0f && b.Snapshot() != before) {
            effect = t;
        }
    }
    return {effect, t};
}

} // namespace

TEST(MonsterTest, AttackTimingAt60And30Fps)
{
    // Without a fruit to pair, the gnome's attack would end on the next frame and there would be
    // nothing to time.
    const Rows gnomeRows = Grid({{{5, 4}, "501"}});
    const std::vector<Timing> table = {
        {MONSTER_TYPE::VOLCANO, 1.667f, 2.167f},
        {MONSTER_TYPE::SNOWMAN, 0.717f, 2.017f},
        {MONSTER_TYPE::GOLEM, 0.717f, 2.017f},
        {MONSTER_TYPE::GOLD_MASTER, 1.117f, 2.183f},
        {MONSTER_TYPE::POACHER, 1.117f, 2.183f},
        {MONSTER_TYPE::FLOWER, 0.983f, 3.417f},
        {MONSTER_TYPE::ROBBER, 0.0f, 1.433f},
        {MONSTER_TYPE::GNOME, 1.683f, 3.933f},
        {MONSTER_TYPE::TORNADO, -1.0f, 1.3f},
    };
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        // The allowance is 3.5 frames, about 0.058 s at 60 frames a second and 0.117 s at 30,
        // because events land on whole frames.
        const float tolerance = dt * 3.5f;
        for (const Timing& row : table) {
            auto [effect, finished] = TimeAttack(row.kind, dt, row.kind == MONSTER_TYPE::GNOME ? gnomeRows : Grid());
            // A negative entry in the table, as for the tornado, skips the effect check.
            if (row.effect >= 0.0f) {
                EXPECT_NEAR(effect, row.effect, tolerance) << static_cast<int>(row.kind) << " at " << 1.0f / dt;
            }
            EXPECT_NEAR(finished, row.finished, tolerance) << static_cast<int>(row.kind) << " at " << 1.0f / dt;
        }
    }
}

TEST(MonsterTest, VolcanoBurnsEveryTargetInOneFrame)
{
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::VOLCANO));
    b.StartAttack();
    auto pieces = [&] {
        int n = 0;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                n += b.ChipAt(r, c) != 0 ? 1 : 0;
        return n;
    };
    const int before = pieces();
    // The loop stops on the first frame in which pieces are missing. If the targets burned one
    // after another, the drop seen here would be smaller than 5.
    while (pieces() == before) {
        b.Frame();
    }
    EXPECT_EQ(pieces(), before - 5);
}

TEST(MonsterTest, FlowerPlantsOneBushPerEligibleCell)
{
    Rows rows = Grid();
    std::map<std::pair<int, int>, std::string> covered;
    for (int r = 1; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            covered[{r, c}] = std::to_string((2 * r + c) % 5 + 1) + ":i1";
    // These two plain tokens have to be written after the loop, since they replace the iced ones
    // it put there.
    covered[{5, 5}] = "2";
    covered[{4, 5}] = "3";
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::FLOWER), 6, 1, 1, Grid(covered));
    b.StartAttack();
    while (b.M().AtackInProgress()) b.Frame();
    // The bushes are counted as soon as the attack ends; settling first would let pieces fall and
    // match.
    int bushes = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            bushes += b.ChipAt(r, c) == 451 ? 1 : 0;
    EXPECT_EQ(bushes, 6) << "four free cells in row 0 and two below";
}

TEST(MonsterTest, GnomeWalksFasterOnlyAfterAnAttackWithPairs)
{
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::GNOME), 9, 1, 1, Grid({{{5, 4}, "3"}}));
    // No fruit: the attack ends on the next frame and does not count.
    b.StartAttack();
    // This attack has no pairs, and the timing below shows that it does not count as the gnome's
    // first one.
    b.Frame();
    EXPECT_FALSE(b.M().AtackInProgress());
    b.Settle();
    // The piece is turned into a fruit in place, which gives column 4 one pair: the fruit in row 5
    // and the piece in row 0.
    b.board.GetTile(5, 4)->chip->id = 501;
    auto timeOne = [&] {
        b.StartAttack();
        int frames = 0;
        while (b.M().AtackInProgress()) {
            b.Frame();
            ++frames;
        }
        // Settling leaves the board idle, so that the next StartAttack can begin within its ten
        // frames.
        b.Settle();
        return frames;
    };
    // 236 is 12 + 100 + 100 + 24. The later attack keeps the 12 and the 24 and shortens the two
    // legs.
    EXPECT_NEAR(timeOne(), 236, 2) << "the first attack with pairs: legs of 100 frames";
    // The fruit went up to row 0; put it back down for a second pair.
    ASSERT_EQ(b.ChipAt(0, 4), 501);
    // Both ids are changed so that column 4 again has one fruit at the bottom and plain pieces
    // above it, and the two timings differ only in walking speed.
    b.board.GetTile(0, 4)->chip->id = 3;
    b.board.GetTile(5, 4)->chip->id = 501;
    EXPECT_NEAR(timeOne(), 12 + 75 + 75 + 24, 3) << "later: legs of 74 frames";
}

TEST(MonsterTest, TornadoGivesControlBackAt1Point3WhileWhirlsFly)
{
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::TORNADO));
    b.StartAttack();
    int frames = 0;
    while (b.M().AtackInProgress()) {
        b.Frame();
        ++frames;
    }
    // 1.3 seconds are 78 frames at 60 a second, and the end is noticed on a whole frame.
    EXPECT_NEAR(frames, 79, 1);
    EXPECT_EQ(b.board.HandPowerupId(), 2) << "the shuffler's runner";
    EXPECT_FALSE(b.M().Attack().Entities().empty()) << "whirls fly on";
    ASSERT_TRUE(b.Settle());
    // The board may become idle while whirls are still in the air. These extra frames show that
    // they keep being updated after the attack and are then removed.
    for (int i = 0; i < 150; ++i) b.Frame();
    EXPECT_TRUE(b.M().Attack().Entities().empty());
}

TEST(MonsterTest, PoacherCageShowsTheLevelTheCellWillHave)
{
    std::map<std::pair<int, int>, std::string> cells;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            cells[{r, c}] = std::to_string(300 + (2 * r + c) % 5 + 1); // bombs: no cage targets
    cells[{4, 4}] = "1:k2";
    cells[{5, 5}] = "2:k3";
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::POACHER), 6, 1, 1, Grid(cells));
    b.StartAttack();
    std::map<std::pair<int, int>, int> shown;
    for (auto& e : b.M().Attack().Entities()) {
        // The cast relies on the kind: a poacher's attack holds entities of this type.
        auto& cage = static_cast<const MonsterPoacherAtackEntity&>(*e);
        shown[{cage.targetTile.r, cage.targetTile.c}] = cage.shownCageLevel;
    }
    // The cage shows the level after the attack: 2 + 1 = 3 for (4, 4), while (5, 5) is already at
    // the top level and stays at 3.
    EXPECT_EQ(shown, (std::map<std::pair<int, int>, int>{{{4, 4}, 3}, {{5, 5}, 3}}));
    while (b.M().AtackInProgress()) b.Frame();
    EXPECT_EQ(b.board.GetTile(4, 4)->chainLevel, 3);
    EXPECT_EQ(b.board.GetTile(5, 5)->chainLevel, 3);
    EXPECT_EQ(b.host.increasedObjectives, std::vector<int>{1007}) << "only the cell that grew";
}

TEST(MonsterTest, LongAndZeroFrames)
{
    MonsterBoard b(static_cast<int>(MONSTER_TYPE::GOLD_MASTER));
    b.StartAttack();
    const std::string before = b.Snapshot();
    // A frame of zero length must neither touch a cell nor finish the attack.
    b.Frame(0.0f);
    EXPECT_EQ(b.Snapshot(), before);
    EXPECT_TRUE(b.M().AtackInProgress());
    // Five seconds are more than the whole timeline of about 2.2 seconds, yet this one frame must
    // not jump to the end.
    b.Frame(5.0f);
    EXPECT_TRUE(b.M().AtackInProgress()) << "a long frame never ends an attack before its timeline";
    int frames = 0;
    while (b.M().AtackInProgress() && frames < 20) {
        b.Frame(5.0f);
        ++frames;
    }
    EXPECT_FALSE(b.M().AtackInProgress());
    // Five reports for five targets: long frames neither drop an effect nor apply one twice.
    EXPECT_EQ(Count(b.host.increasedObjectives, 1002), 5) << "each projectile's effect once";
}

TEST(MonsterTest, FactoryGivesTheEmptyAttackForOtherKinds)
{
    TestHost host;
    BoardController board{&host};
    // Kind 12 is outside the range that the level check accepts, so no real attack belongs to it.
    // The factory still returns an object and not null.
    auto attack = MonsterAtackFactory::GetAtack(static_cast<MONSTER_TYPE>(12), board);
    ASSERT_NE(attack, nullptr);
    // Atack is given no time, so the Update before it supplies the start, 10.0. The empty attack
    // lasts one second by this clock: 0.9 s have passed at 10.9 and 1.01 s at 11.01. The frame
    // lengths passed in add up to far less than that.
    attack->Update(FRAME, 10.0);
    attack->Atack({});
    attack->Update(FRAME, 10.9);
    EXPECT_FALSE(attack->Finished());
    attack->Update(FRAME, 11.01);
    EXPECT_TRUE(attack->Finished());
}
