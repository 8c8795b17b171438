// The level editor's board rules: painting, the monster brush, moving and resizing, button names,
// level steps, the record it saves and what opening and saving a level unchanged would alter.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FileReader.h"
#include "engine/core/Resources.h"
#include "game/devtools/EditorBoardModel.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/foundation/LevelManager.h"
#include "support/QuietLog.h"

namespace {

using Kind = EditorBoardModel::ButtonKind;

// Starts from a default cell, which is switched on and empty, and lets the caller set a few
// fields, so that a table row names only what differs.
LETileValues Cell(std::function<void(LETileValues&)> set)
{
    LETileValues t;
    set(t);
    return t;
}

// A small playable level: 8 x 8 cells on, three colours, one objective.
LevelDefinition BaseLevel()
{
    LevelDefinition level(8);
    level.isTile = Array2D<bool>(8, 8, true);
    level.availableChips = {1, 2, 3};
    // An objective is an id followed by a count, here 12 of id 3. An id that is not derived from
    // the board keeps its typed count when saved, so this level survives a round trip.
    level.objective1 = {3, 12};
    level.moves = 20;
    level.star1 = 1000;
    level.star2 = 2000;
    level.star3 = 3000;
    return level;
}

// Each row starts a fresh model, puts `start` in cell (2, 3), applies the strokes in order and
// compares the cell as a whole, so a side effect on another layer fails the row too. Piece brushes
// are the piece's id, with -1 for a random piece and -2 for the eraser; from 1001 on they are
// layers and switches.
TEST(EditorBoardModelTest, PaintingFollowsTheBrushTable)
{
    struct Case {
        const char* what;
        LETileValues start;
        std::vector<int> brushes;
        bool queueMode;
        LETileValues expected;
    };
    const LETileValues off = Cell([](LETileValues& t) { t.enabled = false; });
    // Three rows worth tracing. Cage 3 under brush 1008 becomes grass with no cage, so 1002 then
    // counts 0 to 1 and removes the grass. Yellow jelly, 1011, on 302 starts again at 101 because
    // the colour differs, while on 103 it passes level 3 and clears. In queue mode the strokes 3,
    // 3, 805, 811, 1001, 302 add only the first three, and the cell stays off.
    const std::vector<Case> cases{
        {"a piece switches an off cell on", off, {302}, false, Cell([](LETileValues& t) { t.chipId = 302; })},
        {"random piece", {}, {-1}, false, Cell([](LETileValues& t) { t.chipId = -1; })},
        {"eraser", Cell([](LETileValues& t) { t.chipId = 5; }), {-2}, false, {}},
        {"gold cycles 1 2 3 0", {}, {1001, 1001, 1001, 1001}, false, {}},
        {"three cage strokes", {}, {1002, 1002, 1002}, false, Cell([](LETileValues& t) { t.chainLevel = 3; })},
        {"grass takes cage, ice, stone and jelly",
         Cell([](LETileValues& t) { t.chainLevel = 1; t.boxLevel = 2; t.stoneLevel = 3; t.jellyBlobLevel = 201; }),
         {1008}, false, Cell([](LETileValues& t) { t.grass = true; })},
        {"ice takes grass", Cell([](LETileValues& t) { t.grass = true; }), {1003}, false,
         Cell([](LETileValues& t) { t.boxLevel = 1; })},
        {"stone takes grass", Cell([](LETileValues& t) { t.grass = true; }), {1007}, false,
         Cell([](LETileValues& t) { t.stoneLevel = 1; })},
        {"a cage stroke back to 0 keeps grass off", Cell([](LETileValues& t) { t.chainLevel = 3; }), {1008, 1002},
         false, Cell([](LETileValues& t) { t.chainLevel = 1; })},
        {"gold takes the green tile", Cell([](LETileValues& t) { t.greenTile = true; }), {1001}, false,
         Cell([](LETileValues& t) { t.gooLevel = 1; })},
        {"the green tile takes gold", Cell([](LETileValues& t) { t.gooLevel = 2; }), {1009}, false,
         Cell([](LETileValues& t) { t.greenTile = true; })},
        {"yellow jelly on red level 2", Cell([](LETileValues& t) { t.jellyBlobLevel = 302; }), {1011}, false,
         Cell([](LETileValues& t) { t.jellyBlobLevel = 101; })},
        {"yellow jelly on yellow level 3", Cell([](LETileValues& t) { t.jellyBlobLevel = 103; }), {1011}, false, {}},
        {"jelly takes grass", Cell([](LETileValues& t) { t.grass = true; }), {1016}, false,
         Cell([](LETileValues& t) { t.jellyBlobLevel = 601; })},
        {"creator and catcher flip", {}, {1004, 1006, 1006}, false, Cell([](LETileValues& t) { t.creator = true; })},
        {"switched off: emptied, queue kept",
         Cell([](LETileValues& t) { t.chipId = 3; t.gooLevel = 2; t.grass = true; t.creator = true; t.creatorQueue = {1, 2}; }),
         {1005}, false, Cell([](LETileValues& t) { t.enabled = false; t.creatorQueue = {1, 2}; })},
        {"switched off and on again shows an empty cell", Cell([](LETileValues& t) { t.chipId = 3; t.gooLevel = 2; }),
         {1005, 1005}, false, {}},
        {"inert brushes", Cell([](LETileValues& t) { t.chipId = 4; }), {0, 1000, 1010, 1017, 2000, -3}, false,
         Cell([](LETileValues& t) { t.chipId = 4; })},
        {"queue mode: pieces and mushrooms join the queue only", off, {3, 3, 805, 811, 1001, 302}, true,
         Cell([](LETileValues& t) { t.enabled = false; t.creatorQueue = {3, 3, 805}; })},
        {"queue mode: the eraser takes the last entry", Cell([](LETileValues& t) { t.creatorQueue = {1, 2}; }),
         {-2}, true, Cell([](LETileValues& t) { t.creatorQueue = {1}; })},
        {"queue mode: the eraser on an empty queue", {}, {-2}, true, {}},
        {"a monster cell is never painted", Cell([](LETileValues& t) { t.monsterTile = true; t.chipId = -1; }),
         {1, 1005, 1008}, false, Cell([](LETileValues& t) { t.monsterTile = true; t.chipId = -1; })},
    };
    for (const Case& c : cases) {
        EditorBoardModel model;
        model.Cell(2, 3) = c.start;
        for (int brush : c.brushes) {
            model.Paint(2, 3, brush, c.queueMode);
        }
        EXPECT_EQ(model.Cell(2, 3), c.expected) << c.what;
    }
    // Each level brush goes 1, 2, 3, 0.
    for (int brush : {1001, 1002, 1003, 1007}) {
        EditorBoardModel model;
        std::vector<int> seen;
        for (int i = 0; i < 4; ++i) {
            model.Paint(0, 0, brush, false);
            const LETileValues& t = model.Cell(0, 0);
            // Only one layer is painted in each model, so the sum is the level of that layer
            // whichever brush is under test.
            seen.push_back(t.gooLevel + t.chainLevel + t.boxLevel + t.stoneLevel);
        }
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0})) << brush;
    }
}

TEST(EditorBoardModelTest, TheMonsterBrushMarksOneTwoByTwoBlock)
{
    EditorBoardModel model;
    // The painted cell is the top left of the block, so on a board of 8 neither row 7 nor column 7
    // can hold one. A refused stroke returns false and leaves no monster behind.
    EXPECT_FALSE(model.Paint(7, 0, 2005, false)); // no row below
    EXPECT_FALSE(model.Paint(0, 7, 2005, false)); // no column to the right
    EXPECT_FALSE(model.Paint(0, 0, 2005, true));  // queue mode
    EXPECT_FALSE(model.Monster());

    // Each cell of the block starts in a different state, so the loop below can tell what the
    // brush resets from what it leaves alone.
    model.Cell(0, 0).grass = true;
    model.Cell(1, 1).fruitsCatcher = true;
    model.Cell(1, 1).gooLevel = 2;
    model.Cell(0, 1).chipId = 4;
    model.Cell(1, 0).enabled = false;
    EXPECT_TRUE(model.Paint(0, 0, 2005, false));
    ASSERT_TRUE(model.Monster());
    // Brush 2005 gives kind 5, followed by row 0 and column 0; the remaining three are the values
    // a new monster starts with.
    EXPECT_EQ(model.Monster()->Params(), (std::array<int, 6>{5, 0, 0, 15, 5, 0}));
    for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
        const LETileValues& t = model.Cell(r, c);
        EXPECT_TRUE(t.monsterTile && t.enabled && !t.grass && !t.fruitsCatcher) << r << "," << c;
        // The brush fills empty cells with a random piece, -1, but keeps one already chosen, the 4
        // at (0, 1).
        EXPECT_EQ(t.chipId, r == 0 && c == 1 ? 4 : -1);
    }
    EXPECT_EQ(model.Cell(1, 1).gooLevel, 2); // other layers stay
    EXPECT_FALSE(model.Cell(2, 2).monsterTile);
    EXPECT_FALSE(model.Paint(4, 4, 2001, false)); // one monster a board
    // Removing the monster clears the marks but does not restore the cells: the random piece the
    // brush put at (0, 0) stays.
    model.DestroyMonster();
    EXPECT_FALSE(model.Monster());
    EXPECT_FALSE(model.Cell(0, 0).monsterTile);
    EXPECT_EQ(model.Cell(0, 0).chipId, -1);
}

TEST(EditorBoardModelTest, MovingShiftsCellsAndTheMonster)
{
    EditorBoardModel model;
    model.Cell(3, 0).chipId = 7;
    model.Cell(3, 5).chipId = 6;
    // The block covers rows 4 and 5 and columns 2 and 3. Its position is stored apart from the
    // marks on the cells, so each move has to shift both alike.
    model.Paint(4, 2, 2003, false);

    // The first argument is the direction: 0 is left, 1 right and 3 down. The second says what
    // fills the line that becomes free: false leaves its cells off, true switches them on with
    // random pieces.
    model.Move(1, false); // right: the last column goes, column 0 is new and off
    EXPECT_EQ(model.Cell(3, 1).chipId, 7);
    EXPECT_EQ(model.Cell(3, 6).chipId, 6);
    EXPECT_FALSE(model.Cell(3, 0).enabled);
    ASSERT_TRUE(model.Monster());
    EXPECT_EQ(model.Monster()->c, 3);
    EXPECT_TRUE(model.Cell(4, 3).monsterTile && model.Cell(5, 4).monsterTile);

    model.Move(3, true); // down: the new row 0 holds random pieces
    EXPECT_EQ(model.Cell(0, 4).chipId, -1);
    EXPECT_TRUE(model.Cell(0, 4).enabled);
    EXPECT_EQ(model.Monster()->r, 5);

    // The monster is at column 3 now. Three moves bring it to column 0, and the fourth would cut
    // off its left half, so it is removed whole; the marks of the right half, shifted into column
    // 0, must go as well.
    model.Move(0, false);
    model.Move(0, false);
    model.Move(0, false); // left with the monster in columns 0 and 1: it goes
    model.Move(0, false);
    EXPECT_FALSE(model.Monster());
    for (const LETileValues& t : std::vector<LETileValues>{model.Cell(5, 0), model.Cell(6, 0)}) {
        EXPECT_FALSE(t.monsterTile);
    }
}

TEST(EditorBoardModelTest, ResizingKeepsTheMiddleAndSwitchesOffUnusedRows)
{
    // Gives every cell an id that tells where it came from: (7, 7) holds 1 + 707. After a resize
    // the id shows which old cell ended up where.
    auto marked = [](int size) {
        EditorBoardModel model(size);
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                model.Cell(r, c).chipId = 1 + r * 100 + c; // which old cell it was
            }
        }
        return model;
    };
    std::string error;
    EditorBoardModel grown = marked(8);
    // Growing by one adds the new line at the bottom and on the right, so old cells keep their
    // places; the new ones are on and hold random pieces.
    ASSERT_TRUE(grown.Resize(9, 9, error));
    EXPECT_EQ(grown.Size(), 9);
    EXPECT_EQ(grown.Cell(7, 7).chipId, 1 + 707);
    EXPECT_EQ(grown.Cell(8, 3).chipId, -1);
    EXPECT_EQ(grown.Cell(2, 8).chipId, -1);
    EXPECT_TRUE(grown.Cell(8, 8).enabled);

    EditorBoardModel shrunk = marked(10);
    ASSERT_TRUE(shrunk.Resize(8, 8, error));
    // Going from 10 to 8 drops one line on each side, so the new (0, 0) is the old (1, 1), with id
    // 1 + 101.
    EXPECT_EQ(shrunk.Cell(0, 0).chipId, 1 + 101);
    EXPECT_EQ(shrunk.Cell(7, 7).chipId, 1 + 808);

    EditorBoardModel wide = marked(10);
    // The board stays square at the larger input, 12. The smaller one is the number of rows in
    // use, so of 12 rows the first and the last are switched off and emptied. Old cells move by
    // (12 - 10) / 2 = 1, which puts the old (0, 0) at (1, 1).
    ASSERT_TRUE(wide.Resize(10, 12, error));
    EXPECT_EQ(wide.Size(), 12);
    for (int c = 0; c < 12; ++c) {
        EXPECT_FALSE(wide.Cell(0, c).enabled);
        EXPECT_FALSE(wide.Cell(11, c).enabled);
        EXPECT_EQ(wide.Cell(11, c).chipId, 0);
    }
    EXPECT_EQ(wide.Cell(1, 1).chipId, 1 + 0);
    EXPECT_TRUE(wide.Cell(10, 5).enabled);
    // Each cell beyond 8 takes 0.055 off the tile size: a board of 12 gives 1 - 0.22 = 0.78.
    EXPECT_FLOAT_EQ(wide.TileSize(), 1 - 0.055f * 4);

    // One input out of range or not a number changes nothing.
    for (auto [x, y] : {std::pair<std::optional<int>, std::optional<int>>{9, 50}, {std::nullopt, 9}, {7, 9}, {9, 17}}) {
        EditorBoardModel same = marked(8);
        error.clear();
        EXPECT_FALSE(same.Resize(x, y, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(same.Size(), 8);
        EXPECT_EQ(same.Cell(7, 7).chipId, 1 + 707);
    }

    // A monster cell cut away removes the monster; one kept follows its cells.
    EditorBoardModel monster(10);
    // The shrink drops row 0 and column 0, and with them three of the monster's four cells; losing
    // any part removes the whole.
    monster.Paint(0, 0, 2001, false);
    ASSERT_TRUE(monster.Resize(8, 8, error));
    EXPECT_FALSE(monster.Monster());
    EditorBoardModel kept(8);
    kept.Paint(3, 3, 2001, false);
    ASSERT_TRUE(kept.Resize(10, 10, error));
    ASSERT_TRUE(kept.Monster());
    // Growing by two puts one line in front, so the monster moves from 3 to 4 together with its
    // cells.
    EXPECT_EQ(kept.Monster()->r, 4);
    EXPECT_EQ(kept.Monster()->c, 4);
}

TEST(EditorBoardModelTest, GeometryCentresTheBoardOnItsOffset)
{
    EXPECT_FLOAT_EQ(EditorBoardModel::TileSizeFor(8), 1.0f);
    EXPECT_FLOAT_EQ(EditorBoardModel::TileSizeFor(16), 0.56f);
    EditorBoardModel model;
    // Column c lies at 1.9 - 4 + c and row r at 0.3 + 4 - r for a board of 8 with tiles of size 1:
    // the board's offset, less half its width, and with y falling as rows go down.
    EXPECT_FLOAT_EQ(model.CellCentre(0, 0).x, 1.9f - 4);
    EXPECT_FLOAT_EQ(model.CellCentre(0, 0).y, 0.3f + 4);
    EXPECT_FLOAT_EQ(model.CellCentre(7, 7).x, 1.9f + 3);
    // A monster sits in the middle of its 2 x 2 block, half a tile right of and below the place of
    // its first cell: column 3 gives 3.5 and row 2 gives 2.5.
    EXPECT_FLOAT_EQ(model.MonsterPlace(2, 3).x, 1.9f - 4 + 3.5f);
    EXPECT_FLOAT_EQ(model.MonsterPlace(2, 3).y, 0.3f + 4 - 2.5f);
}

// The number in a CHIP name is the brush itself, while MONSTER adds 2000 to it. The exact NULL
// names must be matched before their prefixes, or CHIP_NULL would be taken for a bad number.
TEST(EditorBoardModelTest, ButtonNamesFollowTheTableInOrder)
{
    struct Case {
        const char* name;
        Kind kind;
        int brush;
        // The control that the action works on: a tick adds _TICK to the button's own name, a
        // counter button names its count field, and a level button passes on its own name for
        // StepLevel.
        const char* target;
    };
    const std::vector<Case> cases{
        {"CHIP_NULL", Kind::NOTHING, 0, ""},
        {"CHIP_302", Kind::BRUSH, 302, ""},
        {"CHIP_-1", Kind::BRUSH, -1, ""},
        {"CHIP_-2", Kind::BRUSH, -2, ""},
        {"CHIP_abc", Kind::UNKNOWN, 0, ""},
        {"CHIP_", Kind::UNKNOWN, 0, ""},
        {"CHIP_99999999999", Kind::UNKNOWN, 0, ""},
        {"MONSTER_4", Kind::BRUSH, 2004, ""},
        {"TILE_NULL", Kind::NOTHING, 0, ""},
        {"TILE_GOO", Kind::BRUSH, 1001, ""},
        {"TILE_FRUITS_CATCHER", Kind::BRUSH, 1006, ""},
        {"TILE_JELLY_VOILET", Kind::BRUSH, 1014, ""},
        {"TILE_SOMETHING", Kind::SELECT_ONLY, 0, ""},
        {"AVAILABLE_4", Kind::TICK, 0, "AVAILABLE_4_TICK"},
        {"BUSH_ENABLED", Kind::TICK, 0, "BUSH_ENABLED_TICK"},
        {"THIEFS_ENABLED", Kind::TICK, 0, "THIEFS_ENABLED_TICK"},
        {"PLAY", Kind::PLAY, 0, ""},
        {"SAVE", Kind::SAVE, 0, ""},
        {"OBJECTIVE_2_INCREASE", Kind::INCREASE, 0, "objective2count"},
        {"MOVES_DECREASE", Kind::DECREASE, 0, "movesCount"},
        {"THIEFS_INTERVAL_INCREASE", Kind::INCREASE, 0, "thiefsIntervalCount"},
        {"LEVEL_PREV_100", Kind::LEVEL, 0, "LEVEL_PREV_100"},
        {"Panel", Kind::UNKNOWN, 0, ""},
    };
    for (const Case& c : cases) {
        // A number too large for an int counts as unknown, like no number at all. An unlisted TILE
        // name can still be selected but gives no brush, whereas an unlisted name without a known
        // prefix is unknown.
        EditorBoardModel::ButtonAction a = EditorBoardModel::ForButton(c.name);
        EXPECT_EQ(a.kind, c.kind) << c.name;
        EXPECT_EQ(a.brush, c.brush) << c.name;
        EXPECT_EQ(a.target, c.target) << c.name;
    }
}

TEST(EditorBoardModelTest, LevelStepsStayWithinOneTo840)
{
    struct Case {
        int from;
        const char* button;
        std::optional<int> to;
    };
    // Steps of 10 and 100 are cut to the range: 780 + 100 becomes 840 and 5 - 10 becomes 1. A
    // single step at either end gives no level at all, as does an unknown button, whereas
    // LEVEL_NEXT_10 at 840 still answers 840.
    const std::vector<Case> cases{
        {780, "LEVEL_NEXT_100", 840}, {5, "LEVEL_PREV_10", 1},  {840, "LEVEL_NEXT", std::nullopt},
        {1, "LEVEL_PREV", std::nullopt}, {839, "LEVEL_NEXT", 840}, {840, "LEVEL_NEXT_10", 840},
        {120, "LEVEL_PREV_100", 20},    {12, "LEVEL_NEXT_10", 22}, {12, "LEVEL_SIDEWAYS", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorBoardModel::StepLevel(c.from, c.button), c.to) << c.from << " " << c.button;
    }
    // Spaces around the number are accepted, but the whole text must be a number that fits an int;
    // 2147483648 is one too many.
    EXPECT_EQ(EditorBoardModel::WholeNumber(" 42 "), 42);
    EXPECT_EQ(EditorBoardModel::WholeNumber("-3"), -3);
    for (const char* bad : {"", "abc", "4.5", "12a", "2147483648", "--1"}) {
        EXPECT_FALSE(EditorBoardModel::WholeNumber(bad)) << bad;
    }
}

TEST(EditorBoardModelTest, SavedObjectiveCountsFollowTheBoard)
{
    EditorBoardModel model;
    model.Cell(0, 0).gooLevel = 1;
    model.Cell(0, 1).gooLevel = 2;
    model.Cell(0, 2).gooLevel = 3;
    model.Cell(1, 0).jellyBlobLevel = 101;
    model.Cell(1, 1).jellyBlobLevel = 203;
    model.Cell(1, 2).jellyBlobLevel = 302;
    model.Cell(2, 0).chainLevel = 2;
    model.Cell(2, 1).boxLevel = 3;
    model.Cell(2, 2).grass = true;
    model.Cell(2, 3).grass = true;
    model.Cell(3, 3).enabled = false;
    model.Cell(3, 3).gooLevel = 1; // an off cell counts too
    model.Cell(5, 5).creatorQueue = {1, 1, 801};

    struct Case {
        int id;
        int count;
    };
    // Derived ids ignore the typed 12. For 1002 the gold levels are added, 1 + 2 + 3 + 1 = 7 with
    // the cell that is off; for 1009 the jelly thicknesses, 1 + 3 + 2 = 6, without their colours;
    // 1001 takes the first star's score. 1005 is 0 as there is no monster yet. 3 and 1003 keep
    // what was typed.
    const std::vector<Case> cases{{1001, 1000}, {1002, 7}, {1004, 2}, {1005, 0}, {1007, 2},
                                  {1008, 3},    {1009, 6}, {3, 12},   {1003, 12}};
    for (const Case& c : cases) {
        EditorControls controls;
        controls.star1 = 1000;
        // The same id goes into all three slots, so each case checks the derivation for every
        // objective at once.
        controls.objectiveId = {c.id, c.id, c.id};
        controls.objectiveCount = {12, 12, 12};
        controls.objective3On = false;
        LevelDefinition level = model.Save(controls);
        EXPECT_EQ(level.objective1, (std::vector<int>{c.id, c.count})) << c.id;
        EXPECT_EQ(level.objective2, (std::vector<int>{c.id, c.count})) << c.id;
        EXPECT_EQ(level.objective3, (std::vector<int>{0, c.count})) << c.id; // unticked: empty, count kept
    }
    EditorControls controls;
    controls.objectiveId[0] = 1005;
    controls.availableColours = {true, false, true, false, false, true};
    model.Paint(6, 0, 2002, false);
    // The monster is copied, changed and put back with SetMonster. With one on the board, the
    // count for 1005 is its health, 15, and no longer 0.
    EditorMonster m = *model.Monster();
    m.health = 15;
    model.SetMonster(m);
    LevelDefinition level = model.Save(controls);
    EXPECT_EQ(level.objective1, (std::vector<int>{1005, 15}));
    // Ticks are by position and colours count from 1, so ticks 0, 2 and 5 are saved as 1, 3 and 6.
    EXPECT_EQ(level.availableChips, (std::vector<int>{1, 3, 6}));
    EXPECT_TRUE(level.haveMonster);
    EXPECT_EQ(level.monsterParams, (std::vector<int>{2, 6, 0, 15, 5, 0}));
    EXPECT_EQ(level.creatorQueue(5, 5), (std::vector<int>{1, 1, 801}));
    EXPECT_FALSE(level.creatorQueue(5, 4)); // no queue, not an empty one
}

// RoundTrip loads a level into the editor, saves it again and names the member that would come out
// different, or gives an empty string if none does.
TEST(EditorBoardModelTest, RoundTripNamesWhatTheEditorWouldChange)
{
    struct Case {
        const char* what;
        std::function<void(LevelDefinition&)> change;
        const char* member;
    };
    const std::vector<Case> cases{
        {"a level the editor keeps", [](LevelDefinition&) {}, ""},
        {"a full level the editor keeps",
         [](LevelDefinition& l) {
             // The values here have to agree with each other: the count of 2 for 1002 matches the
             // gold in (0, 0), and the monster's row and column 4, 4 match the block of four
             // marked cells.
             l.gooLevel(0, 0) = 2;
             l.objective2 = {1002, 2};
             l.objective3 = {501, 4};
             l.creatorQueue(0, 3) = std::vector<int>{3, 805};
             l.bushPropability = 0.257f;
             l.thiefsParams = {3, 4};
             l.haveMonster = true;
             l.monsterTile(4, 4) = l.monsterTile(4, 5) = l.monsterTile(5, 4) = l.monsterTile(5, 5) = true;
             l.monsterParams = {7, 4, 4, 20, 4, 1};
             l.shortFinisher = true;
         },
         ""},
        {"colour 7", [](LevelDefinition& l) { l.availableChips = {1, 2, 7}; }, "availableChips"},
        {"unsorted colours", [](LevelDefinition& l) { l.availableChips = {3, 1}; }, "availableChips"},
        {"a derived count that differs", [](LevelDefinition& l) { l.objective1 = {1002, 5}; }, "objective1"},
        {"an empty queue", [](LevelDefinition& l) { l.creatorQueue(0, 0) = std::vector<int>{}; }, "creatorQueue"},
        {"a star of 0", [](LevelDefinition& l) { l.star2 = 0; }, "star2"},
        {"monster values without a monster", [](LevelDefinition& l) { l.monsterParams = {3, 0, 0, 15, 5, 0}; },
         "monsterParams"},
        {"a third objective without a second", [](LevelDefinition& l) { l.objective3 = {2, 5}; }, "objective3"},
        {"an objective no drop-down offers", [](LevelDefinition& l) { l.objective1 = {0, 5}; }, "objective1"},
        {"a chance above 1", [](LevelDefinition& l) { l.mushroomsPropability = 1.5f; }, "mushroomsPropability"},
    };
    for (const Case& c : cases) {
        // Each change is made to a fresh base level that itself survives the round trip, so the
        // member named is due to that change alone. A count of 5 for 1002, for instance, would be
        // saved as 0, because the base level has no gold.
        LevelDefinition level = BaseLevel();
        c.change(level);
        EXPECT_EQ(EditorBoardModel::RoundTrip(level), c.member) << c.what;
    }
}

// Every level that ships, opened and saved unchanged, gives its resource byte for byte.
TEST(EditorBoardModelTest, ShippedLevelsSaveUnchangedToTheirResource)
{
    QuietLog quiet;
    std::filesystem::path folder = engine::Resources::Root() / "Levels";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Other kinds of files in the folder are skipped, so they need not parse as levels.
        if (entry.path().extension() != ".bytes") {
            continue;
        }
        std::string content;
        std::string why;
        ASSERT_TRUE(engine::FileReader::ReadAll(entry.path().string(), content, why)) << why;
        std::vector<uint8_t> bytes(content.begin(), content.end());
        std::optional<LevelDefinition> level = LevelManager::ReadLevel(bytes, entry.path().string());
        ASSERT_TRUE(level) << entry.path();
        EXPECT_EQ(EditorBoardModel::RoundTrip(*level), "") << entry.path();
        EditorBoardModel model(level->boardDim);
        // Load fills the model's cells and returns the values of the controls, and Save needs
        // both, so they run in this order. Comparing the written bytes goes further than
        // RoundTrip, as it covers the stream format too.
        EXPECT_EQ(LevelDefinitionStream::Write(model.Save(model.Load(*level))), bytes) << entry.path();
        ++seen;
    }
    // Without this an empty folder would pass, since the loop would have nothing to check.
    EXPECT_GT(seen, 0);
}

} // namespace
