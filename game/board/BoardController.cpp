/*
 * Runs a match-three board: it builds the grid from a level definition, drops and refills pieces,
 * and turns pointer input into swaps. One call of Update is one frame and works as a chain of
 * gates: moving things are stepped first, then empty cells are filled, then matches are judged,
 * and a later stage is reached only when the earlier ones have nothing going on. A swap just sets
 * two pieces moving and notes its cells, and a later frame judges the result once the pieces rest.
 * Cells own their pieces, so a piece moves by being taken out of one cell and set into another.
 */
#include "game/board/BoardController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/BoardEffects.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/LevelDefinition.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/Library.h"
#include "game/foundation/SoundManager.h"
#include "game/services/AnalyticsManager.h"

BoardController* BoardController::instance = nullptr;

namespace {

constexpr DIRECTION DIRECTION_DOWN = DIRECTION::DOWN;

// Stands in when no level is around the board: the level runs and nothing else happens.
class DetachedHost : public IGameController {
public:
    bool IsLevelStarted() const override { return true; }
    bool IsLevelFinished() const override { return false; }
    bool IsLevelFinishedAndFinisherSkiped() const override { return false; }
    bool AnyWindowActive() const override { return false; }
    bool IsAllObjectivesAchieved() const override { return false; }
    bool FruitsObjectiveAchieved() const override { return false; }
    bool ShuldCheckBoostersOnStartup() const override { return false; }
    void GenerateCaption() override {}
    void CheckObjective(int, const BoardVector&, float, int) override {}
    void MakeCoinsCharger(const BoardVector&) override {}
    void DecraseMoves(bool) override {}
    void GeneratePointsCaption(int, const BoardVector&, int) override {}
    bool LockTile(int, int) const override { return false; }
    bool AllTipsDone() const override { return true; }
};

// Shared by the boards without a host; it holds no state, so sharing it has no side effects.
DetachedHost detachedHost;

std::vector<std::vector<int>> Table(int dim)
{
    return std::vector<std::vector<int>>(static_cast<size_t>(dim), std::vector<int>(static_cast<size_t>(dim), 0));
}

} // namespace

BoardController::BoardController(IGameController* gameController) : host(gameController)
{
    instance = this;
}

BoardController::~BoardController()
{
    // The effects are told here because the destructor body runs while the board's members are
    // still alive.
    if (effects != nullptr) {
        effects->BoardGone();
    }
    // A board built later has already put itself into instance; clearing it without this test
    // would cut that board off when the older one goes.
    if (instance == this) {
        instance = nullptr;
    }
}

IGameController& BoardController::Host() const { return host != nullptr ? *host : detachedHost; }

// Undoes ToWorld for x and y, while z passes through as it is. With origin x 2 and scale 0.5,
// world x 3 gives (3 - 2) / 0.5 = 2. A zero scale counts as 1 so that nothing is divided by zero.
BoardVector BoardController::ToLocal(const BoardVector& world) const
{
    float s = boardScale != 0.0f ? boardScale : 1.0f;
    return {(world.x - boardOrigin.x) / s, (world.y - boardOrigin.y) / s, world.z};
}

// ---------------------------------------------------------------------------------------------
// Construction and loading

void BoardController::SetDim(int dim) { boardDim = std::max(1, dim); }

// Drops the old cells with their pieces and leaves boardDim * boardDim null slots, which read as
// holes. It must follow SetDim at once: GetTile checks indices against boardDim and not against
// the grid's real size, so the two have to change together.
void BoardController::CreateBoard()
{
    grid.clear();
    grid.resize(static_cast<size_t>(boardDim * boardDim));
    for (auto* table : {&matchTable, &tempTable, &tempTable2, &tempTable3, &tempTable4, &tempTable5, &tempTable6,
             &tempTable7, &powerupTable, &shufflerGrid}) {
        *table = Table(boardDim);
    }
}

// Null means either outside the board or a hole, so callers can probe neighbours without range
// tests of their own. Cells lie row by row: on a board of 9, cell (2, 3) is slot 2 * 9 + 3 = 21.
Tile* BoardController::GetTile(int r, int c) const
{
    if (r < 0 || c < 0 || r >= boardDim || c >= boardDim || grid.empty()) {
        return nullptr;
    }
    return grid[static_cast<size_t>(r * boardDim + c)].get();
}

std::unique_ptr<Chip> BoardController::MakeChip(int id, const BoardVector& at, bool mushroom, bool thief)
{
    return std::make_unique<Chip>(this, id, at.x, at.y, mushroom, thief, thief ? Constans::thiefChipCounter : 0);
}

// Builds the level in two passes: first the cells with their fixed pieces, then the random pieces,
// which can thus be chosen with the fixed neighbours in view. A refused level leaves a board made
// of holes, its size clamped to the allowed range, and returns false before the level's settings
// are taken over.
bool BoardController::LoadBoard(const LevelDefinition& def)
{
    networkRefusalLogged = false;
    // The one check of a level, shared with the level loader and the level compiler.
    std::string problem;
    if (!LevelManager::Validate(def, problem)) {
        engine::log::Error("BoardController: level refused: {}", problem);
        SetDim(std::clamp(def.boardDim, 1, LevelManager::MAX_BOARD_DIM));
        CreateBoard();
        return false;
    }
    if (def.boardDim != boardDim || grid.size() != static_cast<size_t>(boardDim * boardDim)) {
        SetDim(def.boardDim);
        CreateBoard();
    }
    // The slots must be emptied even when the grid is reused: the loop below skips the holes of
    // the new level, and a cell of the last level would otherwise live on there.
    for (auto& slot : grid) {
        slot.reset();
    }
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            if (!def.isTile(r, c)) {
                continue;
            }
            auto tile = std::make_unique<Tile>(this, r, c, def.gooLevel(r, c), def.boxLevel(r, c),
                def.jellyBlobLevel(r, c), def.chainLevel(r, c), def.stoneLevel(r, c), def.grass(r, c),
                def.monsterTile(r, c), def.greenTile(r, c));
            tile->chipCreator = def.chipCreator(r, c);
            tile->fruitsCatcher = def.fruitsCatcher(r, c);
            if (const auto& queue = def.creatorQueue(r, c)) {
                tile->creatorQueue.insert(tile->creatorQueue.end(), queue->begin(), queue->end());
            }
            // A positive code is a fixed piece, -1 asks for a random piece in the second pass, and
            // 0 leaves the cell empty. The mushroom and thief flags are read from the code before
            // it is reduced to the piece's id.
            int v = def.chipId(r, c);
            if (v > 0) {
                bool mushroom = ChipCodes::IsMushroomCode(v);
                bool thief = ChipCodes::IsThiefCode(v);
                int id = ChipCodes::PieceOfLevelCode(v);
                tile->SetChip(MakeChip(id, tile->GetPosition(), mushroom, thief), Chip::NO_MOVE, DIRECTION_DOWN);
            }
            grid[static_cast<size_t>(r * boardDim + c)] = std::move(tile);
        }
    }
    haveMonster = def.haveMonster;
    for (size_t i = 0; i < monsterParams.size(); ++i) {
        monsterParams[i] = def.monsterParams[i];
    }
    PlaceMonster();
    ComputeCoinsCatchers();

    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* tile = GetTile(r, c);
            if (tile == nullptr || def.chipId(r, c) != -1) {
                continue;
            }
            int id = 0;
            // On a covered cell a plain draw will do; on an open one the colour is drawn again
            // while it would complete a line of three.
            if (tile->jellyBlobLevel > 0 || tile->boxLevel > 0 || tile->stoneLevel > 0 || tile->grass || tile->monsterTile) {
                id = Library::RandFromList(def.availableChips);
            } else {
                id = RandomStartColour(r, c, def.availableChips);
            }
            tile->SetChip(MakeChip(id, tile->GetPosition()), Chip::NO_MOVE, DIRECTION_DOWN);
        }
    }

    needCheckNoMoves = true;
    availableChips.insert(availableChips.end(), def.availableChips.begin(), def.availableChips.end());
    generateFruits = def.generateFruits;
    generateBush = def.generateBush;
    bushPropability = def.bushPropability;
    generateMushrooms = def.generateMushrooms;
    mushroomsPropability = def.mushroomsPropability;
    generateThiefs = def.generateThiefs;
    thiefsPropability = def.thiefsPropability;
    thiefsMax = def.thiefsParams[0];
    thiefsInterval = def.thiefsParams[1];
    // The countdown starts full, so the first thief is held back for a whole interval just like
    // the later ones.
    thiefGenerationInterval = def.thiefsParams[1];
    CreateFrame();
    return true;
}

// Counts matching pieces outwards from the cell, which itself is not looked at, and stops at the
// first hole, empty cell, unmatchable piece or other colour. Two steps are enough, since two equal
// neighbours and the piece to be placed already make three.
int BoardController::CountSame(int r, int c, int dr, int dc, int id) const
{
    int count = 0;
    for (int step = 1; step <= 2; ++step) {
        Tile* t = GetTile(r + dr * step, c + dc * step);
        if (t == nullptr || !t->chip || !t->CanMatchChip() || !Chip::ChipsMatches(t->chip->id, id)) {
            break;
        }
        ++count;
    }
    return count;
}

// Adds up both sides of the cell, so it also catches a piece placed in the middle: the same colour
// once on the left and once on the right gives 1 + 1 = 2 and a new draw. After 100 draws the last
// colour stands even if it makes a line, which keeps a level with few colours from looping
// forever.
int BoardController::RandomStartColour(int r, int c, const std::vector<int>& colours)
{
    int id = 0;
    for (int draw = 0; draw < 100; ++draw) {
        id = Library::RandFromList(colours);
        if (CountSame(r, c, 0, -1, id) + CountSame(r, c, 0, 1, id) >= 2) {
            continue;
        }
        if (CountSame(r, c, -1, 0, id) + CountSame(r, c, 1, 0, id) >= 2) {
            continue;
        }
        break;
    }
    return id;
}

// Goes up each column from the bottom and marks the lowest existing cell, skipping holes: if rows
// 8 and 7 are holes, row 6 is the catcher. If that lowest cell is a creator, the column gets no
// catcher, because the cells above it already have a cell below them. Flags from an earlier run
// are overwritten.
void BoardController::ComputeCoinsCatchers()
{
    for (int c = 0; c < boardDim; ++c) {
        bool cellBelow = false;
        for (int r = boardDim - 1; r >= 0; --r) {
            Tile* t = GetTile(r, c);
            if (t == nullptr) {
                continue;
            }
            t->coinsCatcher = !t->chipCreator && !cellBelow;
            cellBelow = true;
        }
    }
}

// Measures the rectangle around the existing cells and raises each side to at least 8. Cells in
// rows 2 to 6 span 5 rows and give 8, while columns 0 to 8 give 9; a board without cells gives 8
// by 8.
std::pair<int, int> BoardController::NormalizedDims() const
{
    int firstRow = boardDim, lastRow = -1, firstCol = boardDim, lastCol = -1;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            if (GetTile(r, c) != nullptr) {
                firstRow = std::min(firstRow, r);
                lastRow = std::max(lastRow, r);
                firstCol = std::min(firstCol, c);
                lastCol = std::max(lastCol, c);
            }
        }
    }
    int rows = lastRow >= firstRow ? lastRow - firstRow + 1 : 0;
    int cols = lastCol >= firstCol ? lastCol - firstCol + 1 : 0;
    return {std::max(rows, 8), std::max(cols, 8)};
}

// Empty rows below the used part minus those above it; the used part's centre lies half that many
// rows off the grid's centre. Two empty rows above and none below give -2. On a board without
// cells both counts stop at boardDim and the result is 0.
int BoardController::ShiftRows() const
{
    int above = 0;
    int below = 0;
    auto rowUsed = [this](int r) {
        for (int c = 0; c < boardDim; ++c) {
            if (GetTile(r, c) != nullptr) {
                return true;
            }
        }
        return false;
    };
    while (above < boardDim && !rowUsed(above)) {
        ++above;
    }
    while (below < boardDim && !rowUsed(boardDim - 1 - below)) {
        ++below;
    }
    return below - above;
}

// The same measure for columns, right minus left: one empty column on the left and three on the
// right give 2.
int BoardController::ShiftCols() const
{
    int left = 0;
    int right = 0;
    auto colUsed = [this](int c) {
        for (int r = 0; r < boardDim; ++r) {
            if (GetTile(r, c) != nullptr) {
                return true;
            }
        }
        return false;
    };
    while (left < boardDim && !colUsed(left)) {
        ++left;
    }
    while (right < boardDim && !colUsed(boardDim - 1 - right)) {
        ++right;
    }
    return right - left;
}

// Numbers outside 0..23 are dropped; the range matches the enum in CreateFrame and has to grow
// with it.
void BoardController::CreateFrameElement(int element, int r, int c)
{
    if (element < 0 || element > 23) {
        return;
    }
    frameElements.push_back({element, r, c});
}

// The revision goes up together with the change, so whoever remembers the last number can tell
// that the frame is a different one.
void BoardController::DestroyFrame()
{
    frameElements.clear();
    ++frameRevision;
}

// Works in two passes over the grid. Holes come first and get an inner corner wherever two of
// their neighbouring cells meet; existing cells then get their edges and outer corners. The order
// matters, because an edge is cut short where the first pass has put a corner. Elements outside
// the grid lie at row or column -1 or dim.
void BoardController::CreateFrame()
{
    // The order gives the numbers stored in frameElements, from UP_FULL = 0 to CORNER_OUT_UP_RIGHT
    // = 23, so moving a name changes the number its shape is stored under.
    enum : int {
        UP_FULL = 0, DOWN_FULL, RIGHT_FULL, LEFT_FULL, CORNER_IN_UP_RIGHT, CORNER_IN_UP_LEFT, CORNER_IN_DOWN_RIGHT,
        CORNER_IN_DOWN_LEFT, UP_CUT_BOTH, DOWN_CUT_BOTH, RIGHT_CUT_BOTH, LEFT_CUT_BOTH, UP_CUT_RIGHT, UP_CUT_LEFT,
        DOWN_CUT_RIGHT, DOWN_CUT_LEFT, RIGHT_CUT_UP, RIGHT_CUT_DOWN, LEFT_CUT_UP, LEFT_CUT_DOWN,
        CORNER_OUT_DOWN_LEFT, CORNER_OUT_DOWN_RIGHT, CORNER_OUT_UP_LEFT, CORNER_OUT_UP_RIGHT
    };
    const int dim = boardDim;
    auto exists = [this](int r, int c) { return GetTile(r, c) != nullptr; };
    // True just for holes inside the grid. Places beyond the border have no entry in corners, so
    // asking at() for them would read outside the vector; the border tests below give those sides
    // a full edge instead.
    auto isHole = [&](int r, int c) { return r >= 0 && c >= 0 && r < dim && c < dim && !exists(r, c); };
    struct Corners {
        bool upLeft = false, upRight = false, downLeft = false, downRight = false;
    };
    std::vector<Corners> corners(static_cast<size_t>(dim * dim));
    auto at = [&](int r, int c) -> Corners& { return corners[static_cast<size_t>(r * dim + c)]; };

    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            if (exists(r, c)) {
                continue;
            }
            Corners& k = at(r, c);
            bool up = exists(r - 1, c), down = exists(r + 1, c), left = exists(r, c - 1), right = exists(r, c + 1);
            if (up && left) {
                CreateFrameElement(CORNER_IN_UP_LEFT, r, c);
                k.upLeft = true;
            }
            if (up && right) {
                CreateFrameElement(CORNER_IN_UP_RIGHT, r, c);
                k.upRight = true;
            }
            if (down && left) {
                CreateFrameElement(CORNER_IN_DOWN_LEFT, r, c);
                k.downLeft = true;
            }
            if (down && right) {
                CreateFrameElement(CORNER_IN_DOWN_RIGHT, r, c);
                k.downRight = true;
            }
        }
    }
    // Chooses the edge by which of its two ends a corner already fills. For a lone hole with cells
    // on four sides, the cell above it finds upLeft and upRight set and gets DOWN_CUT_BOTH; with
    // upLeft alone it would be DOWN_CUT_LEFT.
    auto pick = [](bool a, bool b, int full, int both, int onlyA, int onlyB) {
        return a && b ? both : (a ? onlyA : (b ? onlyB : full));
    };
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            if (!exists(r, c)) {
                continue;
            }
            if (r == 0) {
                CreateFrameElement(UP_FULL, -1, c);
            }
            if (r == dim - 1) {
                CreateFrameElement(DOWN_FULL, dim, c);
            }
            if (c == 0) {
                CreateFrameElement(LEFT_FULL, r, -1);
            }
            if (c == dim - 1) {
                CreateFrameElement(RIGHT_FULL, r, dim);
            }
            if (isHole(r - 1, c)) {
                const Corners& k = at(r - 1, c);
                CreateFrameElement(pick(k.downLeft, k.downRight, UP_FULL, UP_CUT_BOTH, UP_CUT_LEFT, UP_CUT_RIGHT), r - 1, c);
            }
            if (isHole(r + 1, c)) {
                const Corners& k = at(r + 1, c);
                CreateFrameElement(pick(k.upLeft, k.upRight, DOWN_FULL, DOWN_CUT_BOTH, DOWN_CUT_LEFT, DOWN_CUT_RIGHT), r + 1, c);
            }
            if (isHole(r, c - 1)) {
                const Corners& k = at(r, c - 1);
                CreateFrameElement(pick(k.upRight, k.downRight, LEFT_FULL, LEFT_CUT_BOTH, LEFT_CUT_UP, LEFT_CUT_DOWN), r, c - 1);
            }
            if (isHole(r, c + 1)) {
                const Corners& k = at(r, c + 1);
                CreateFrameElement(pick(k.upLeft, k.downLeft, RIGHT_FULL, RIGHT_CUT_BOTH, RIGHT_CUT_UP, RIGHT_CUT_DOWN), r, c + 1);
            }
            // An outer corner needs both sides and the diagonal free, and places off the grid
            // count as free: cell (0, 0) puts one at (-1, -1). If the diagonal cell exists, the
            // holes beside it have already received inner corners there.
            bool up = exists(r - 1, c), down = exists(r + 1, c), left = exists(r, c - 1), right = exists(r, c + 1);
            if (!up && !left && !exists(r - 1, c - 1)) {
                CreateFrameElement(CORNER_OUT_UP_LEFT, r - 1, c - 1);
            }
            if (!up && !right && !exists(r - 1, c + 1)) {
                CreateFrameElement(CORNER_OUT_UP_RIGHT, r - 1, c + 1);
            }
            if (!down && !left && !exists(r + 1, c - 1)) {
                CreateFrameElement(CORNER_OUT_DOWN_LEFT, r + 1, c - 1);
            }
            if (!down && !right && !exists(r + 1, c + 1)) {
                CreateFrameElement(CORNER_OUT_DOWN_RIGHT, r + 1, c + 1);
            }
        }
    }
    // A coin must always be able to leave the board, whatever shape the grid has now.
    ComputeCoinsCatchers();
    ++frameRevision;
}

// Returns up to nine cells, the centre included. Holes and places off the board are left out, so
// the list holds no null but may be shorter, down to empty.
std::vector<Tile*> BoardController::GetBlock(int r, int c) const
{
    std::vector<Tile*> block;
    for (int rr = r - 1; rr <= r + 1; ++rr) {
        for (int cc = c - 1; cc <= c + 1; ++cc) {
            if (Tile* t = GetTile(rr, cc)) {
                block.push_back(t);
            }
        }
    }
    return block;
}

bool BoardController::AnyChipIsBusy() const
{
    return std::any_of(grid.begin(), grid.end(), [](const auto& t) { return t && t->chip && t->chip->IsBusy(); });
}

// Without a board object the call does nothing, and the given object keeps the parent it has.
void BoardController::PinToBoard(engine::GameObject* object) const
{
    if (object != nullptr && boardObject != nullptr) {
        object->SetParent(boardObject, true);
    }
}

// A scale that is zero, negative or not finite becomes 1, so ToLocal can divide by the stored
// value and ToWorld cannot mirror or collapse the board.
void BoardController::SetPlacement(const BoardVector& origin, float scale)
{
    boardOrigin = origin;
    boardScale = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

BoardVector BoardController::ToWorld(const BoardVector& local) const
{
    return {boardOrigin.x + local.x * boardScale, boardOrigin.y + local.y * boardScale, boardOrigin.z + local.z * boardScale};
}

// ---------------------------------------------------------------------------------------------
// The frame

void BoardController::Update(float dt, double gameTime)
{
    frameTime = dt;
    now = gameTime;
    // A release is this frame's event: it is used by this frame's steps or not at all.
    releasedThisFrame = std::exchange(pointerReleased, false);
    IGameController& level = Host();

    // Busy is assumed at the start, so an early return below leaves it set without further care.
    // It falls only for a finished level whose finisher was skipped and at the end, where the
    // board is at rest.
    busy = true;
    if (monsterScript) {
        monsterScript->BeginFrame();
    }
    UpdateTip();
    UpdateDestroyers();
    UpdateToolRecords();
    UpdateMonster();
    UpdateTiles();
    // The order of the tests counts: UpdateHandPowerups does work of its own and runs only when no
    // destroyer, monster attack or grass maker is under way.
    if (AnyDestroyersActive() || MonsterAtackInProgress() || AnyGrassMakerActive() || UpdateHandPowerups()) {
        return;
    }
    // Refilling comes before the busy test, so pieces set falling here are seen by it and matches
    // are not judged on a half-filled board.
    CheckEmptyTiles();
    if (AnyChipIsBusy() || CheckPowerupsSwap()) {
        return;
    }
    if (level.IsLevelFinishedAndFinisherSkiped()) {
        busy = false;
        return;
    }
    // The count belongs to this frame alone; left over from an earlier one, it would send the
    // board into the match branch below.
    matches = 0;
    CheckMatches();
    if (CheckSwapResult()) {
        return;
    }
    CheckFruitsCatchers();
    CheckCoinsCatchers();
    if (matches > 0) {
        CheckPowerupsGain();
        CreateCaptionsAndGreenTiles();
        ResetSwapCells();
        return;
    }
    // The swap cells are cleared only now, after the swap and match steps have had their chance to
    // read them. Kept longer, they would tie a later match to an old swap.
    ResetSwapCells();
    if (fruitsDrop > 0 || coinsDrop > 0) {
        return;
    }
    // The first step that reports work ends the frame, so the steps take turns in this order. The
    // search for possible moves comes last, when the others have nothing left that would change
    // the board.
    if (CheckHandPowerupsActivation() || CheckThiefsCounters() || CheckMonster() || CheckGrassExpansion()
        || CheckNoMoves()) {
        return;
    }
    busy = false;
    if (level.IsLevelStarted() && !level.IsLevelFinished()) {
        CheckGlobalCaption();
        CheckSwap();
    }
}

// -1 stands for no swap; GetTile answers null for it, so a stale lookup finds no cell.
void BoardController::ResetSwapCells()
{
    sr1 = sc1 = sr2 = sc2 = -1;
}

// Goes from the bottom row up, like CheckEmptyTiles, so a cell is stepped after the one below it.
void BoardController::UpdateTiles()
{
    for (int r = boardDim - 1; r >= 0; --r) {
        for (int c = boardDim - 1; c >= 0; --c) {
            if (Tile* t = GetTile(r, c)) {
                t->Update(frameTime, now);
            }
        }
    }
}

// Judges the pieces destroyed since the last rest. The count is cleared whether or not a caption
// comes, so small cascades do not add up over several moves, and the lock holds back a single
// check.
void BoardController::CheckGlobalCaption()
{
    IGameController& level = Host();
    if (destroyedChips >= Constans::captionChipsCount && !level.IsAllObjectivesAchieved() && !lockNextGlobalCaption
        && level.AllTipsDone() && !level.ShuldCheckBoostersOnStartup()) {
        level.GenerateCaption();
    }
    destroyedChips = 0;
    lockNextGlobalCaption = false;
}

// Serves both tapping and dragging. Pressing (3, 4) stores it in overTile; releasing shows the
// selector, and pressing (3, 5) next swaps the two. Dragging from (3, 4) to (3, 5) without a
// release reaches the same branch directly. A cell that is no direct neighbour takes over the
// selection instead.
void BoardController::CheckSwap()
{
    IGameController& level = Host();
    if (!pointerHeld) {
        overLock = false;
        if (overTile.IsSet() && !selectorActive) {
            selectorActive = true;
        }
    }
    // The selection can be dropped elsewhere, and the selector must not stay on the board without
    // it.
    if (!overTile.IsSet() && selectorActive) {
        selectorActive = false;
    }
    if (!pointerHeld || level.AnyWindowActive() || overLock) {
        return;
    }
    bool handled = false;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            if (t == nullptr || !t->chip || level.LockTile(r, c) || !t->CanSwapChip() || !t->over) {
                continue;
            }
            handled = true;
            Tile* selected = OverTile();
            if (selected == nullptr) {
                overTile = {r, c};
                BoardVector p = t->GetPosition();
                selectorPosition = {p.x, p.y, selectorPosition.z};
            } else if (selected == t) {
                // still on the selected cell
            } else if ((selected->r == r && std::abs(selected->c - c) == 1) || (selected->c == c && std::abs(selected->r - r) == 1)) {
                if (Constans::saveDatasetsForNeuralNetwork) {
                    AddNeuralNetworkDataSet(*selected, *t);
                }
                SwapTiles(*selected, *t);
                swapingTile1 = {selected->r, selected->c};
                swapingTile2 = {r, c};
                sr1 = r;
                sc1 = c;
                sr2 = selected->r;
                sc2 = selected->c;
                overTile = {};
                // Holds further input back until the pointer is released; otherwise the cell still
                // under the pointer would be selected at once and one long drag would go on
                // swapping.
                overLock = true;
                selectorActive = false;
            } else {
                overTile = {r, c};
                selectorActive = false;
                BoardVector p = t->GetPosition();
                selectorPosition = {p.x, p.y, selectorPosition.z};
            }
            break; // the rest of this row is not looked at
        }
    }
    // A press that meets no usable cell, such as one beside the board or on a locked cell, gives
    // up the selection.
    if (!handled) {
        overTile = {};
    }
}

// The first piece is parked in a local, since a cell owns its piece alone and setting the second
// one straight in would displace it. Whether the swap makes a match is not asked here.
void BoardController::SwapTiles(Tile& tile1, Tile& tile2)
{
    std::unique_ptr<Chip> first = tile1.GetChip();
    tile1.SetChip(tile2.GetChip(), Chip::MOVE_SWAP, DIRECTION_DOWN);
    tile2.SetChip(std::move(first), Chip::MOVE_SWAP, DIRECTION_DOWN);
}

// Swaps without the pointer. Row and column distance must add up to exactly 1, which rules out the
// same cell (0) and diagonals: (2, 2) and (3, 3) give 2. Unlike CheckSwap, it asks neither
// LockTile nor CanSwapChip nor whether the board is busy; that is left to the caller.
void BoardController::ForceSwap(int r1, int c1, int r2, int c2)
{
    Tile* a = GetTile(r1, c1);
    Tile* b = GetTile(r2, c2);
    bool neighbours = std::abs(r1 - r2) + std::abs(c1 - c2) == 1;
    if (a == nullptr || b == nullptr || !a->chip || !b->chip || !neighbours) {
        engine::log::Warning("BoardController: forced swap ({}, {})-({}, {}) ignored: not two neighbouring pieces", r1, c1, r2, c2);
        return;
    }
    if (Constans::saveDatasetsForNeuralNetwork) {
        AddNeuralNetworkDataSet(*a, *b);
    }
    SwapTiles(*a, *b);
    swapingTile1 = {r1, c1};
    swapingTile2 = {r2, c2};
    sr1 = r1;
    sc1 = c1;
    sr2 = r2;
    sc2 = c2;
}

// ---------------------------------------------------------------------------------------------
// Gravity and refill

bool BoardController::RollSucceeds(float p, int draw)
{
    // p is a chance from 0 to 1 and draw a number from 1 to 100. A chance of 0.25 gives 25, so
    // draws 1 to 25 succeed and 26 fails; parts of a percent are cut off, so 0.005 gives 0 and no
    // such draw succeeds.
    if (p == 1.0f) {
        return true;
    }
    float scaled = p * 100.0f;
    // The finite test must stand before the cast, because turning NaN or infinity into an int is
    // undefined.
    return std::isfinite(scaled) && draw <= static_cast<int>(scaled);
}

bool BoardController::Roll(float p)
{
    // A sure chance returns before a random number is drawn.
    if (p == 1.0f) {
        return true;
    }
    return RollSucceeds(p, engine::Random::Range(1, 101));
}

// The tests stop at the first false one, so a switched-off or zero chance draws no random number.
bool BoardController::CanGenerateBush() { return generateBush && bushPropability != 0.0f && Roll(bushPropability); }

bool BoardController::CanGenerateMushroom()
{
    return generateMushrooms && mushroomsPropability != 0.0f && Roll(mushroomsPropability);
}

// Decides whether the next creator may make a thief; it makes none itself. With an interval of 2,
// two calls count down 2, 1, 0 and the third rolls. A failed roll leaves the countdown at 0, so
// the next call rolls again. While the board holds its maximum, the countdown is kept full, and a
// new wait starts once a thief is gone.
void BoardController::CheckThiefGeneration()
{
    if (!generateThiefs) {
        canGenerateNewThief = false;
        return;
    }
    int thieves = static_cast<int>(std::count_if(grid.begin(), grid.end(), [](const auto& t) { return t && t->chip && t->chip->isThief; }));
    if (thieves >= thiefsMax) {
        canGenerateNewThief = false;
        thiefGenerationInterval = thiefsInterval;
    } else if (thiefGenerationInterval <= 0) {
        canGenerateNewThief = Roll(thiefsPropability);
    } else {
        --thiefGenerationInterval;
        canGenerateNewThief = false;
    }
}

// Picks the new piece by rank: the cell's queue, a fruit, a coin, a bush, a thief, then an
// ordinary colour. The first that applies wins, and a permission passed over stays set for a later
// creator.
void BoardController::MakeCreatorChip(Tile& tile)
{
    int id = 0;
    bool mushroom = false;
    bool thief = false;
    if (!tile.creatorQueue.empty()) {
        int v = tile.creatorQueue.front();
        tile.creatorQueue.erase(tile.creatorQueue.begin());
        mushroom = ChipCodes::IsMushroomCode(v);
        id = ChipCodes::PieceOfLevelCode(v);
    } else if (generateFruits && canGenerateNewFruit && newFruitsToGenerate > 0 && !Host().FruitsObjectiveAchieved()) {
        // One permission makes one fruit: the flag falls here, so a second creator in the same
        // pass goes on to the next choice, and the number of fruits still owed shrinks by one.
        id = ChipCodes::FRUITS;
        --newFruitsToGenerate;
        canGenerateNewFruit = false;
    } else if (canGenerateNewCoin) {
        id = ChipCodes::COIN;
        canGenerateNewCoin = false;
        AnalyticsManager::LogCustomCoinApear();
    } else if (CanGenerateBush()) {
        id = ChipCodes::BUSH1;
    } else if (canGenerateNewThief) {
        id = Library::RandFromList(availableChips);
        // A hedgehog cannot be a thief: it comes plain and the permission waits for the next creator.
        if (ChipCodes::IsAnimalColour(id)) {
            thief = true;
            canGenerateNewThief = false;
            thiefGenerationInterval = thiefsInterval;
        }
    } else {
        // With controlledCreators the cell's lastChipId is left out of the draw, so this creator
        // does not repeat it.
        id = controlledCreators ? Library::RandFromIntListWithout(availableChips, tile.lastChipId)
                                : Library::RandFromList(availableChips);
        if (id < ToInt(CHIP_ID::CHIP_HEDGEHOG)) {
            mushroom = CanGenerateMushroom();
        }
    }
    BoardVector p = tile.GetPosition();
    // The piece starts one cell higher, as y grows upwards, and falls into its cell like one
    // coming from the row above.
    tile.SetChip(MakeChip(id, {p.x, p.y + 1.0f, 0.0f}, mushroom, thief), Chip::MOVE_DOWN, DIRECTION_DOWN);
}

// Goes from the bottom row up: a cell that takes the piece above it leaves a gap that is visited
// later in the same pass. A creator fills itself and takes nothing from above, and a plain cell in
// row 0 stays empty because no row lies above it.
void BoardController::CheckEmptyTiles()
{
    for (int r = boardDim - 1; r >= 0; --r) {
        for (int c = boardDim - 1; c >= 0; --c) {
            Tile* t = GetTile(r, c);
            if (t == nullptr || t->chip || !t->CanMoveChip()) {
                continue;
            }
            if (t->chipCreator) {
                MakeCreatorChip(*t);
            } else if (r == 0) {
                continue;
            } else {
                FillFromAbove(*t);
            }
        }
    }
}

// Looks up the column for a piece or creator that can reach the cell. If one is there, the cell
// waits for it, even over several frames; a hole or a cell that cannot pass pieces on ends the
// search, and then the piece has to come from the side.
void BoardController::FillFromAbove(Tile& tile)
{
    const int r = tile.r;
    const int c = tile.c;
    bool somethingAbove = false;
    for (int rr = r - 1; rr >= 0; --rr) {
        Tile* above = GetTile(rr, c);
        if (above == nullptr || !above->CanMoveChip()) {
            break;
        }
        if (above->chip || above->chipCreator) {
            somethingAbove = true;
            break;
        }
    }
    if (!somethingAbove) {
        FillDiagonal(tile);
        return;
    }
    // Not null here: the search began with this cell and would have ended without success on a
    // hole.
    Tile* above = GetTile(r - 1, c);
    if (!above->chip) {
        return; // wait for what comes from further up
    }
    Chip& falling = *above->chip;
    if (falling.IsMoveing() || falling.IsDestroing()) {
        return;
    }
    // Staggers a falling column. If cell (5, 2) has just received its piece, the one waiting in
    // (3, 2) may drop into (4, 2) only after the lower piece's per has reached chipFallDelay;
    // without this the pieces would fall as one block.
    if (Tile* below = GetTile(r + 1, c); below != nullptr && below->chip) {
        const Chip& lower = *below->chip;
        bool falls = lower.state == Chip::STATE_MOVE_DOWN || lower.state == Chip::STATE_MOVE_CROSS;
        if (falls && lower.per < chipFallDelay) {
            return;
        }
    }
    tile.SetChip(above->GetChip(), Chip::MOVE_DOWN, DIRECTION_DOWN);
}

bool BoardController::DiagonalSourceUsable(int r, int side) const
{
    if (side < 0 || side >= boardDim) {
        return false;
    }
    Tile* source = GetTile(r - 1, side);
    if (source == nullptr || !source->CanMoveChip() || !source->chip || source->chip->IsMoveing() || source->chip->IsDestroing()) {
        return false;
    }
    // The source piece may slide over only if it cannot fall straight down. To fill (5, 3) from
    // (4, 4), cell (5, 4) must be a hole or hold a piece that is not moving; if it is empty, the
    // piece at (4, 4) is left for it.
    Tile* beside = GetTile(r, side);
    if (beside == nullptr) {
        return true;
    }
    return beside->chip && !beside->chip->IsMoveing();
}

// The side tried first is drawn at random, so gaps are not fed from the same side each time.
// Columns beyond the border are refused by DiagonalSourceUsable, and if neither side can give a
// piece, the cell stays empty until a later frame.
void BoardController::FillDiagonal(Tile& tile)
{
    const int r = tile.r;
    const int c = tile.c;
    bool rightFirst = engine::Random::Range(0, 2) == 1;
    int sides[2] = {rightFirst ? c + 1 : c - 1, rightFirst ? c - 1 : c + 1};
    for (int side : sides) {
        if (DiagonalSourceUsable(r, side)) {
            tile.SetChip(GetTile(r - 1, side)->GetChip(), Chip::MOVE_CROSS, DIRECTION_DOWN);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Calls from cells and pieces

void BoardController::ReportObjective(int objective, const BoardVector& worldPosition, int param)
{
    // The position is already in world units, and the board's scale goes along with it;
    // MakeCoinsCharger below passes a local position instead.
    Host().CheckObjective(objective, worldPosition, boardScale, param);
}

void BoardController::MakeCoinsCharger(const BoardVector& localPosition) { Host().MakeCoinsCharger(localPosition); }


void BoardController::PlayDropSound()
{
    // Without a sound manager the board stays silent. The drop uses number 1 and the match sound
    // 0, which keeps the two apart.
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySoundOnReservedChannel(sound->chipDrop, 1, true);
    }
}

void BoardController::PlayMatchSound()
{
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySoundOnReservedChannel(sound->match, 0, true);
    }
}

void BoardController::PlayLockedSound(BoardSound which)
{
    SoundManager* sound = SoundManager::instance;
    if (sound == nullptr) {
        return;
    }
    // Whatever is neither gold nor ice gets the cage sound, so a new BoardSound value needs its
    // own case here.
    SoundManager::Clip clip = which == BoardSound::GOLD_TILE ? sound->goldTile : (which == BoardSound::ICE ? sound->ice : sound->cage);
    sound->PlaySound(clip);
    // Locked after it has been played, so that several cells breaking in one frame sound once.
    sound->LockSoundForThisFrame(clip);
}

// ---------------------------------------------------------------------------------------------
// Steps that later parts of the board build; until then they have nothing to do.




