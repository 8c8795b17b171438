/*
 * Turns a LevelDefinition into a square grid of editable cells plus a set of control values, and
 * back. Load fills the size, cells and monster and hands the controls to the caller; Save combines
 * the current board with the controls it is given, so the model itself keeps no control state.
 * Paint, Move and Resize change the board in between. The monster lives in two places, the
 * optional record and the cells flagged monsterTile, and edits go through PlaceMonster,
 * DestroyMonster and FollowMonsterCells to keep both in step. The parsing and button helpers at
 * the end are static and touch no board.
 */
#include "game/devtools/EditorBoardModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Log.h"

namespace {

bool Has(const std::vector<int>& values, int v) { return std::find(values.begin(), values.end(), v) != values.end(); }

// An objective is stored as {id, count}; a missing entry reads as 0, so an empty vector counts as
// id 0, which Load takes as switched off for the second and third objectives.
int Slot(const std::vector<int>& objective, size_t i) { return objective.size() > i ? objective[i] : 0; }

template <typename T>
T At(const Array2D<T>& grid, int r, int c, T fallback)
{
    // A level's grid may be smaller than the board; cells past its edge take the fallback. Only
    // the upper bounds are tested, so r and c must not be negative.
    return r < grid.Rows() && c < grid.Columns() ? grid(r, c) : fallback;
}

// A slider's value: its range is 0 to 1.
float SliderValue(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// A level brush's next level: 0, 1, 2, 3, 0.
int Cycle(int level) { return level + 1 >= 4 ? 0 : level + 1; }

} // namespace

const std::vector<int>& EditorBoardModel::ObjectiveOptions()
{
    static const std::vector<int> options{1, 2, 3, 4, 5, 6, 7, 451, 501, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
    return options;
}

// These ids match the cases in Save that replace the typed count, so a new derived objective has
// to be added in both places.
bool EditorBoardModel::IsDerivedObjective(int id)
{
    return id == 1001 || id == 1002 || id == 1004 || id == 1005 || id == 1007 || id == 1008 || id == 1009;
}

// The member size is declared before cells, so it is already set when the grid is built from it. A
// boardSize of 0 or less gives a 1 by 1 board.
EditorBoardModel::EditorBoardModel(int boardSize) : size(std::max(1, boardSize)), cells(size, size) {}

engine::Vec2 EditorBoardModel::CellCentre(int r, int c) const
{
    float t = TileSize();
    float half = t * static_cast<float>(size) / 2;
    // Columns run to the right and rows run down, so y falls as r grows. With size 8 a tile is 1
    // and half is 4: cell (0, 0) lies at (-2.1, 4.3) and cell (7, 7) at (4.9, -2.7).
    return {OFFSET_X + t * static_cast<float>(c) - half, OFFSET_Y + half - t * static_cast<float>(r)};
}

engine::Vec2 EditorBoardModel::MonsterPlace(int r, int c) const
{
    engine::Vec2 p = CellCentre(r, c);
    // Half a tile right and down from the block's top left cell is the corner its four cells
    // share.
    return {p.x + TileSize() / 2, p.y - TileSize() / 2};
}

void EditorBoardModel::SetMonster(const EditorMonster& values)
{
    // Without a monster the values are dropped, since a record made here would have no flagged
    // cells. The whole record is replaced, r and c included, so the caller must pass the block's
    // present place.
    if (monster) {
        monster = values;
    }
}

EditorControls EditorBoardModel::Load(const LevelDefinition& level)
{
    // The lower limit here is 1, not MIN_DIMENSION, so a level smaller than 8 keeps its size on
    // loading.
    size = std::clamp(level.boardDim, 1, MAX_DIMENSION);
    cells.Reset(size, size);
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            LETileValues& t = cells(r, c);
            t.enabled = At(level.isTile, r, c, false);
            t.creator = At(level.chipCreator, r, c, false);
            t.fruitsCatcher = At(level.fruitsCatcher, r, c, false);
            t.gooLevel = At(level.gooLevel, r, c, 0);
            t.chainLevel = At(level.chainLevel, r, c, 0);
            t.boxLevel = At(level.boxLevel, r, c, 0);
            t.jellyBlobLevel = At(level.jellyBlobLevel, r, c, 0);
            t.stoneLevel = At(level.stoneLevel, r, c, 0);
            t.chipId = At(level.chipId, r, c, 0);
            t.grass = At(level.grass, r, c, false);
            t.greenTile = At(level.greenTile, r, c, false);
            t.monsterTile = At(level.monsterTile, r, c, false);
            if (r < level.creatorQueue.Rows() && c < level.creatorQueue.Columns() && level.creatorQueue(r, c)) {
                t.creatorQueue = *level.creatorQueue(r, c);
            }
        }
    }
    // The monster of a level loaded earlier must not survive into this one.
    monster.reset();
    if (level.haveMonster) {
        const std::vector<int>& p = level.monsterParams;
        // The size test comes first because it guards the indexes. With two opposite corners on
        // the board all four cells are; on a board of 8 a block at row 7 is refused, as its second
        // row would be row 8.
        if (p.size() >= 6 && Contains(p[1], p[2]) && Contains(p[1] + 1, p[2] + 1)) {
            monster = EditorMonster{p[0], p[1], p[2], p[3], p[4], p[5]};
        } else {
            engine::log::Warning("Level editor: the level's monster block is not on the board; the monster is left out");
        }
    }

    EditorControls controls;
    for (int n = 1; n <= 6; ++n) {
        // Colours count from 1 in the level and from 0 in the array. Numbers outside 1 to 6 have
        // no tick and are not carried over.
        controls.availableColours[static_cast<size_t>(n - 1)] = Has(level.availableChips, n);
    }
    const std::vector<int>* objectives[3] = {&level.objective1, &level.objective2, &level.objective3};
    for (size_t i = 0; i < 3; ++i) {
        int id = Slot(*objectives[i], 0);
        // The drop-down needs one of its options, so an id it doesn't offer falls back to the
        // first, 1. The count is kept either way.
        controls.objectiveId[i] = Has(ObjectiveOptions(), id) ? id : ObjectiveOptions().front();
        controls.objectiveCount[i] = Slot(*objectives[i], 1);
    }
    // Whether a slot is on is read from the level's own id, not the fallback. A second objective
    // {0, 5} loads as id 1, count 5, off, and Save writes it back as {0, 5}.
    controls.objective2On = Slot(level.objective2, 0) != 0;
    // The third slot is usable only with the second.
    controls.objective3On = controls.objective2On && Slot(level.objective3, 0) != 0;
    controls.moves = level.moves;
    // The star inputs hold at least 1.
    controls.star1 = std::max(1, level.star1);
    controls.star2 = std::max(1, level.star2);
    controls.star3 = std::max(1, level.star3);
    controls.shortFinisher = level.shortFinisher;
    controls.generateFruits = level.generateFruits;
    controls.generateBush = level.generateBush;
    controls.generateMushrooms = level.generateMushrooms;
    controls.generateThiefs = level.generateThiefs;
    // NaN becomes 0 in SliderValue before the clamp, because both comparisons in std::clamp are
    // false for NaN and would let it through.
    controls.bushPropability = SliderValue(level.bushPropability);
    controls.mushroomsPropability = SliderValue(level.mushroomsPropability);
    controls.thiefsPropability = SliderValue(level.thiefsPropability);
    controls.thiefsMaxCount = Slot(level.thiefsParams, 0);
    controls.thiefsIntervalCount = Slot(level.thiefsParams, 1);
    return controls;
}

LevelDefinition EditorBoardModel::Save(const EditorControls& controls) const
{
    LevelDefinition level(size);
    int gold = 0;
    int cages = 0;
    int ice = 0;
    int jelly = 0;
    int grass = 0;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            const LETileValues& t = cells(r, c);
            level.isTile(r, c) = t.enabled;
            level.chipCreator(r, c) = t.creator;
            level.fruitsCatcher(r, c) = t.fruitsCatcher;
            level.grass(r, c) = t.grass;
            level.monsterTile(r, c) = t.monsterTile;
            level.greenTile(r, c) = t.greenTile;
            level.chipId(r, c) = t.chipId;
            level.gooLevel(r, c) = t.gooLevel;
            level.boxLevel(r, c) = t.boxLevel;
            level.stoneLevel(r, c) = t.stoneLevel;
            level.chainLevel(r, c) = t.chainLevel;
            level.jellyBlobLevel(r, c) = t.jellyBlobLevel;
            // An empty queue is not written, so the level's entry for that cell stays as the new
            // LevelDefinition made it.
            if (!t.creatorQueue.empty()) {
                level.creatorQueue(r, c) = t.creatorQueue;
            }
            // The totals add up levels, not cells: one cell with gooLevel 3 adds 3 to the gold.
            gold += t.gooLevel;
            cages += t.chainLevel;
            ice += t.boxLevel;
            // The value packs colour * 100 + level, so the remainder is the level alone: 203 adds
            // 3.
            jelly += t.jellyBlobLevel % 100;
            grass += t.grass ? 1 : 0;
        }
    }
    for (int n = 1; n <= 6; ++n) {
        if (controls.availableColours[static_cast<size_t>(n - 1)]) {
            // The colours are appended in ascending order, whatever order the loaded level listed
            // them in.
            level.availableChips.push_back(n);
        }
    }
    level.moves = controls.moves;
    level.haveMonster = monster.has_value();
    if (monster) {
        std::array<int, 6> p = monster->Params();
        level.monsterParams.assign(p.begin(), p.end());
    }
    // The stars must be written before the objectives, since objective 1001 takes its count from
    // level.star1.
    level.star1 = controls.star1;
    level.star2 = controls.star2;
    level.star3 = controls.star3;
    std::vector<int>* objectives[3] = {&level.objective1, &level.objective2, &level.objective3};
    for (size_t i = 0; i < 3; ++i) {
        int id = controls.objectiveId[i];
        int count = controls.objectiveCount[i];
        // Derived ids overwrite the typed count with the board's total; the others keep it. With
        // id 1008 and two iced cells of levels 2 and 3 the count becomes 5.
        switch (id) {
        case 1001: count = level.star1; break;
        case 1002: count = gold; break;
        case 1004: count = grass; break;
        case 1005: count = monster ? monster->health : 0; break;
        case 1007: count = cages; break;
        case 1008: count = ice; break;
        case 1009: count = jelly; break;
        default: break;
        }
        *objectives[i] = {id, count};
    }
    // Only the id is zeroed, so the count outlives a save with the objective off. The loop above
    // has given each vector two entries, which makes index 0 valid.
    if (!controls.objective2On) {
        level.objective2[0] = 0;
    }
    if (!controls.objective3On) {
        level.objective3[0] = 0;
    }
    level.shortFinisher = controls.shortFinisher;
    level.generateFruits = controls.generateFruits;
    level.generateBush = controls.generateBush;
    level.generateMushrooms = controls.generateMushrooms;
    level.generateThiefs = controls.generateThiefs;
    level.bushPropability = controls.bushPropability;
    level.mushroomsPropability = controls.mushroomsPropability;
    level.thiefsPropability = controls.thiefsPropability;
    level.thiefsParams = {controls.thiefsMaxCount, controls.thiefsIntervalCount};
    return level;
}

std::string EditorBoardModel::RoundTrip(const LevelDefinition& level)
{
    EditorBoardModel model(level.boardDim);
    // Load has to finish before Save reads the model, and it does, as its result is Save's
    // argument.
    LevelDefinition saved = model.Save(model.Load(level));
    using Same = std::function<bool(const LevelDefinition&, const LevelDefinition&)>;
#define EDITOR_MEMBER(m) {#m, [](const LevelDefinition& a, const LevelDefinition& b) { return a.m == b.m; }}
    // The order decides which name is returned when several members differ. A member missing from
    // this table is never compared, so a new LevelDefinition field needs an entry here.
    static const std::vector<std::pair<const char*, Same>> members{
        EDITOR_MEMBER(boardDim),      EDITOR_MEMBER(isTile),         EDITOR_MEMBER(chipCreator),
        EDITOR_MEMBER(fruitsCatcher), EDITOR_MEMBER(grass),          EDITOR_MEMBER(monsterTile),
        EDITOR_MEMBER(greenTile),     EDITOR_MEMBER(chipId),         EDITOR_MEMBER(gooLevel),
        EDITOR_MEMBER(boxLevel),      EDITOR_MEMBER(stoneLevel),     EDITOR_MEMBER(chainLevel),
        EDITOR_MEMBER(jellyBlobLevel), EDITOR_MEMBER(creatorQueue),  EDITOR_MEMBER(availableChips),
        EDITOR_MEMBER(objective1),    EDITOR_MEMBER(objective2),     EDITOR_MEMBER(objective3),
        EDITOR_MEMBER(moves),         EDITOR_MEMBER(star1),          EDITOR_MEMBER(star2),
        EDITOR_MEMBER(star3),         EDITOR_MEMBER(shortFinisher),  EDITOR_MEMBER(generateFruits),
        EDITOR_MEMBER(generateBush),  EDITOR_MEMBER(generateMushrooms), EDITOR_MEMBER(generateThiefs),
        EDITOR_MEMBER(haveMonster),   EDITOR_MEMBER(bushPropability), EDITOR_MEMBER(mushroomsPropability),
        EDITOR_MEMBER(thiefsPropability), EDITOR_MEMBER(thiefsParams), EDITOR_MEMBER(monsterParams),
    };
#undef EDITOR_MEMBER
    for (const auto& [name, same] : members) {
        if (!same(level, saved)) {
            return name;
        }
    }
    return {};
}

bool EditorBoardModel::Paint(int r, int c, int brush, bool queueMode)
{
    if (!Contains(r, c)) {
        return false;
    }
    LETileValues& t = cells(r, c);
    // Cells under the monster refuse every brush, the eraser included, until DestroyMonster clears
    // their flags.
    if (t.monsterTile) {
        return false;
    }
    if (brush > MONSTER) {
        if (queueMode || brush > MONSTER + 9) {
            return false;
        }
        // PlaceMonster refuses silently, so success is read from a monster being there that was
        // not there before. A second monster is refused and gives false.
        bool had = monster.has_value();
        PlaceMonster(r, c, brush - MONSTER);
        return monster.has_value() && !had;
    }
    // The copy lets the end of the method report a real change: erasing a cell that has no piece
    // gives false, for example.
    const LETileValues before = t;
    if (queueMode) {
        // The queue accepts only codes 1 to 99 and 801 to 809. The eraser takes off the entry
        // added last, and other brushes leave the cell as it is.
        if ((brush >= 1 && brush <= 99) || (brush >= 801 && brush <= 809)) {
            t.creatorQueue.push_back(brush);
        } else if (brush == ERASER && !t.creatorQueue.empty()) {
            t.creatorQueue.pop_back();
        }
        return t != before;
    }
    if (brush == -1 || (brush >= 1 && brush <= 999)) {
        t.enabled = true;
        t.chipId = brush;
    } else if (brush == ERASER) {
        // Only the piece goes; the layers and the enabled state stay.
        t.chipId = 0;
    } else if (brush == GOLD) {
        t.enabled = true;
        // Four taps run 1, 2, 3, 0. Goo and the green tile exclude each other, so a level above 0
        // removes the green tile, and the green tile brush resets the goo in turn.
        t.gooLevel = Cycle(t.gooLevel);
        if (t.gooLevel > 0) {
            t.greenTile = false;
        }
    } else if (brush == CAGE || brush == ICE || brush == STONE) {
        t.enabled = true;
        // The reference lets cage, ice and stone share one cycle. They can lie on the same cell
        // together, but none of them with grass.
        int& level = brush == CAGE ? t.chainLevel : brush == ICE ? t.boxLevel : t.stoneLevel;
        level = Cycle(level);
        if (level > 0) {
            t.grass = false;
        }
    } else if (brush == CREATOR) {
        t.enabled = true;
        t.creator = !t.creator;
    } else if (brush == CELL) {
        t.enabled = !t.enabled;
    } else if (brush == FRUITS_CATCHER) {
        t.enabled = true;
        t.fruitsCatcher = !t.fruitsCatcher;
    } else if (brush == GRASS) {
        t.enabled = true;
        t.grass = !t.grass;
        // Grass clears the four layers that clear it in their own branches; both sides must agree,
        // or the result would depend on the painting order.
        if (t.grass) {
            t.chainLevel = 0;
            t.boxLevel = 0;
            t.stoneLevel = 0;
            t.jellyBlobLevel = 0;
        }
    } else if (brush == GREEN_TILE) {
        t.enabled = true;
        t.greenTile = !t.greenTile;
        if (t.greenTile) {
            t.gooLevel = 0;
        }
    } else if (brush > JELLY && brush <= JELLY + 6) {
        t.enabled = true;
        int colour = brush - JELLY;
        // Tapping brush 1012 (colour 2) gives 201, 202, 203, then 204 is past level 3 and becomes
        // 0. Another colour starts over at its level 1: 203 under brush 1013 turns into 301.
        if (t.jellyBlobLevel / 100 == colour) {
            ++t.jellyBlobLevel;
            if (t.jellyBlobLevel % 100 > 3) {
                t.jellyBlobLevel = 0;
            }
        } else {
            t.jellyBlobLevel = colour * 100 + 1;
        }
        if (t.jellyBlobLevel > 0) {
            t.grass = false;
        }
    } else {
        return false; // an inert brush
    }
    // This must come before the comparison, so that what Empty changes counts towards the result.
    // It is reached by the CELL brush switching a cell off, or by the eraser on a cell already
    // off.
    if (!t.enabled) {
        t.Empty();
    }
    return t != before;
}

void EditorBoardModel::PlaceMonster(int r, int c, int type)
{
    // There is one monster at most, and (r, c) is the top left of its 2 by 2 block, so the last
    // row and column cannot start one.
    if (monster || r + 1 >= size || c + 1 >= size) {
        return;
    }
    for (int rr = r; rr <= r + 1; ++rr) {
        for (int cc = c; cc <= c + 1; ++cc) {
            LETileValues& t = cells(rr, cc);
            t.enabled = true;
            t.grass = false;
            t.fruitsCatcher = false;
            t.monsterTile = true;
            // A cell without a piece gets -1, the random piece; pieces already there are kept.
            if (t.chipId == 0) {
                t.chipId = -1;
            }
        }
    }
    monster = EditorMonster{};
    monster->id = type;
    monster->r = r;
    monster->c = c;
}

void EditorBoardModel::DestroyMonster()
{
    // Only the flags are cleared; the cells stay on with their pieces.
    for (LETileValues& t : cells.Cells()) {
        t.monsterTile = false;
    }
    monster.reset();
}

void EditorBoardModel::FollowMonsterCells(bool monsterCellLost)
{
    if (!monster) {
        return;
    }
    // One lost cell removes the whole monster, so part of a block is never left behind.
    if (monsterCellLost) {
        DestroyMonster();
        return;
    }
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            // Reading order meets the block's top left cell first, which is what r and c stand
            // for. The scan reads the new grid, so callers must replace cells and size beforehand.
            if (cells(r, c).monsterTile) {
                monster->r = r;
                monster->c = c;
                return;
            }
        }
    }
}

void EditorBoardModel::Move(int direction, bool fullTiles)
{
    if (direction < 0 || direction > 3) {
        return;
    }
    LETileValues fresh;
    if (fullTiles) {
        fresh.chipId = -1;
    } else {
        fresh.enabled = false;
    }
    // The row or column that opens up keeps this filling, as nothing is moved into it.
    Array2D<LETileValues> next(size, size, fresh);
    bool lost = false;
    // Direction 2 gives dr -1: row 3 goes to row 2, row 0 falls off the board and the last row is
    // left with fresh cells.
    int dr = direction == 2 ? -1 : direction == 3 ? 1 : 0;
    int dc = direction == 0 ? -1 : direction == 1 ? 1 : 0;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            if (Contains(r + dr, c + dc)) {
                next(r + dr, c + dc) = std::move(cells(r, c));
            } else if (cells(r, c).monsterTile) {
                lost = true;
            }
        }
    }
    cells = std::move(next);
    FollowMonsterCells(lost);
}

bool EditorBoardModel::Resize(std::optional<int> rows, std::optional<int> columns, std::string& error)
{
    // An empty optional counts as invalid, so WholeNumber's result can be passed straight in.
    auto valid = [](std::optional<int> v) { return v && *v >= MIN_DIMENSION && *v <= MAX_DIMENSION; };
    if (!valid(rows) || !valid(columns)) {
        error = !valid(rows) ? "the rows (X) must be a whole number from 8 to 16"
                             : "the columns (Y) must be a whole number from 8 to 16";
        return false;
    }
    int x = *rows;
    int y = *columns;
    // The board stays square: 10 rows and 14 columns give a 14 by 14 grid with the spare rows
    // switched off below.
    int n = std::max(x, y);
    bool lost = false;
    LETileValues filled;
    filled.chipId = -1;
    Array2D<LETileValues> next(n, n, n > size ? filled : LETileValues{});
    if (n <= size) {
        // The middle is kept, and an odd remainder is cut at the bottom and right. From 12 to 9, d
        // is 1: rows 1 to 9 stay, and rows 0, 10 and 11 go.
        int d = (size - n) / 2;
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                bool kept = r >= d && r < d + n && c >= d && c < d + n;
                if (kept) {
                    next(r - d, c - d) = std::move(cells(r, c));
                } else if (cells(r, c).monsterTile) {
                    lost = true;
                }
            }
        }
    } else {
        // Growing from 8 to 11 gives d 1: the old rows become 1 to 8, with one new row above and
        // two below.
        int d = (n - size) / 2;
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                next(r + d, c + d) = std::move(cells(r, c));
            }
        }
    }
    auto clear = [&](LETileValues& t) {
        // The flag has to be read before it is reset below, or a monster cell switched off here
        // would go unnoticed.
        lost = lost || t.monsterTile;
        t.enabled = false;
        t.Empty();
        t.monsterTile = false;
    };
    if (x != y) {
        int used = std::min(x, y);
        // For 10 rows and 14 columns, n is 14 and e is 2: rows 2 to 11 stay in use, and rows 0, 1,
        // 12 and 13 are cleared.
        int e = (n - used) / 2;
        for (int i = 0; i < n; ++i) {
            if (i >= e && i < e + used) {
                continue;
            }
            for (int j = 0; j < n; ++j) {
                clear(x < y ? next(i, j) : next(j, i));
            }
        }
    }
    cells = std::move(next);
    // The loops above still need the old size, while FollowMonsterCells needs the new one.
    size = n;
    FollowMonsterCells(lost);
    return true;
}

std::optional<int> EditorBoardModel::WholeNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    // std::from_chars takes a minus but no leading plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text such as "12a", and the error code covers missing digits
    // and numbers too large for an int.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> EditorBoardModel::StepLevel(int current, std::string_view button)
{
    if (button == "LEVEL_NEXT") {
        // Single steps give none at either end, while the jumps stop at the limit: 835 plus 10
        // gives 840, and 5 minus 10 gives 1.
        return current < MAX_LEVEL ? std::optional<int>(current + 1) : std::nullopt;
    }
    if (button == "LEVEL_PREV") {
        return current > 1 ? std::optional<int>(current - 1) : std::nullopt;
    }
    if (button == "LEVEL_NEXT_10" || button == "LEVEL_NEXT_100") {
        return std::min(MAX_LEVEL, current + (button == "LEVEL_NEXT_10" ? 10 : 100));
    }
    if (button == "LEVEL_PREV_10" || button == "LEVEL_PREV_100") {
        return std::max(1, current - (button == "LEVEL_PREV_10" ? 10 : 100));
    }
    return std::nullopt;
}

EditorBoardModel::ButtonAction EditorBoardModel::ForButton(std::string_view name)
{
    auto contains = [&](std::string_view part) { return name.find(part) != std::string_view::npos; };
    auto without = [&](std::string_view part) {
        std::string rest(name);
        // The part must occur in the name, since erasing at npos throws; each caller tests
        // contains first.
        rest.erase(rest.find(part), part.size());
        return rest;
    };
    auto brush = [](std::optional<int> n, int base) {
        // "MONSTER_3" becomes brush 2003. Text that is no number gives the default action,
        // UNKNOWN.
        return n ? ButtonAction{ButtonKind::BRUSH, base + *n, {}} : ButtonAction{};
    };
    // The exact name is tested before the general match below, which would try to read "NULL" as a
    // number and answer UNKNOWN.
    if (name == "CHIP_NULL") {
        return {ButtonKind::NOTHING, 0, {}};
    }
    if (contains("CHIP_")) {
        return brush(WholeNumber(without("CHIP_")), 0);
    }
    if (contains("MONSTER_")) {
        return brush(WholeNumber(without("MONSTER_")), MONSTER);
    }
    if (name == "TILE_NULL") {
        return {ButtonKind::NOTHING, 0, {}};
    }
    if (contains("TILE_")) {
        // The ids repeat the brush constants of the header, jelly as JELLY plus colour, and must
        // change with them.
        static const std::vector<std::pair<std::string_view, int>> tiles{
            {"TILE_GOO", 1001},          {"TILE_CHAIN", 1002},       {"TILE_BOX", 1003},
            {"TILE_CREATOR", 1004},      {"TILE_NORMAL", 1005},      {"TILE_FRUITS_CATCHER", 1006},
            {"TILE_STONE", 1007},        {"TILE_GRASS", 1008},       {"TILE_GREEN_TILE", 1009},
            {"TILE_JELLY_YELLOW", 1011}, {"TILE_JELLY_ORANGE", 1012}, {"TILE_JELLY_RED", 1013},
            {"TILE_JELLY_VOILET", 1014}, {"TILE_JELLY_BLUE", 1015},  {"TILE_JELLY_GREEN", 1016},
        };
        for (const auto& [tile, id] : tiles) {
            if (name == tile) {
                return {ButtonKind::BRUSH, id, {}};
            }
        }
        return {ButtonKind::SELECT_ONLY, 0, {}};
    }
    if (contains("AVAILABLE_")) {
        return {ButtonKind::TICK, 0, std::string(name) + "_TICK"};
    }
    for (std::string_view tick : {"FRUITS_ENABLED", "BUSH_ENABLED", "MUSHROOMS_ENABLED", "THIEFS_ENABLED"}) {
        if (contains(tick)) {
            // The tick's name is built from the matched part, so any other text in the button's
            // name is dropped.
            return {ButtonKind::TICK, 0, std::string(tick) + "_TICK"};
        }
    }
    if (name == "PLAY") {
        return {ButtonKind::PLAY, 0, {}};
    }
    if (name == "SAVE") {
        return {ButtonKind::SAVE, 0, {}};
    }
    static const std::vector<std::pair<std::string_view, std::string_view>> inputs{
        {"OBJECTIVE_1", "objective1count"}, {"OBJECTIVE_2", "objective2count"}, {"OBJECTIVE_3", "objective3count"},
        {"MOVES", "movesCount"},           {"THIEFS_MAX", "thiefsMaxCount"},   {"THIEFS_INTERVAL", "thiefsIntervalCount"},
    };
    for (const auto& [prefix, input] : inputs) {
        if (name == std::string(prefix) + "_INCREASE") {
            return {ButtonKind::INCREASE, 0, std::string(input)};
        }
        if (name == std::string(prefix) + "_DECREASE") {
            return {ButtonKind::DECREASE, 0, std::string(input)};
        }
    }
    // StepLevel serves as a name test here. Level 2 is at neither end, so each navigation button
    // gives a result; from level 1 "LEVEL_PREV" would not.
    if (StepLevel(2, name)) {
        return {ButtonKind::LEVEL, 0, std::string(name)};
    }
    return {};
}
