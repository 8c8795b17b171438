/*
 * Keeps the state of one cell as layer counters, flags and an owned piece, and changes it one step
 * at a time. The Can tests combine the layers into yes or no answers. The Destroy methods for
 * counted layers use the same fields as guards, so a cover must go before what lies under it:
 * jelly blob, stone, box, chain, then goo. Progress and sounds go out through the board pointer,
 * and with a null board the cell still works but stays silent.
 */
#include "game/board/Tile.h"

#include <cmath>

#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/Enumerations.h"

Tile::Tile(BoardController* owner, int row, int column, int goo, int box, int jelly, int chain, int stone,
    bool hasGrass, bool isMonsterTile, bool isGreen)
    : r(row), c(column), grass(hasGrass), greenTile(isGreen), monsterTile(isMonsterTile), gooLevel(goo),
      boxLevel(box), jellyBlobLevel(jelly), chainLevel(chain), stoneLevel(stone), board(owner)
{
}

Tile::~Tile() = default;

bool Tile::CanMoveChip() const
{
    return boxLevel == 0 && jellyBlobLevel == 0 && chainLevel == 0 && stoneLevel == 0 && !grass && !monsterTile;
}

bool Tile::CanMatchChip() const
{
    // A chain is left out here, unlike in CanMoveChip: a chained piece stays put but can still
    // take part in a match.
    return boxLevel == 0 && jellyBlobLevel == 0 && stoneLevel == 0 && !grass && !monsterTile;
}

// An empty cell passes too, so a true result does not promise that there is a piece.
bool Tile::CanDestroyChip() const
{
    if (!CanMatchChip()) {
        return false;
    }
    // Fruits cannot be destroyed: they leave through a catcher.
    return chip == nullptr || !ChipCodes::IsFruits(chip->id);
}

void Tile::Report(int objective, int param)
{
    if (board != nullptr) {
        board->ReportObjective(objective, GetWorldPosition(), param);
    }
}

// Goo, box, chain and stone share the cap of 3: a count of 2 becomes 3 and returns true, and the
// next call returns false. Other layers on the cell are not consulted.
bool Tile::AddGoo()
{
    if (gooLevel >= 3) {
        return false;
    }
    ++gooLevel;
    return true;
}

bool Tile::AddBox()
{
    if (boxLevel >= 3) {
        return false;
    }
    ++boxLevel;
    return true;
}

bool Tile::AddChain()
{
    if (chainLevel >= 3) {
        return false;
    }
    ++chainLevel;
    return true;
}

bool Tile::AddStone()
{
    if (stoneLevel >= 3) {
        return false;
    }
    ++stoneLevel;
    return true;
}

// Green is reported when it is made, whereas goo, box and chain are reported when a level comes
// off.
bool Tile::AddGreenTile()
{
    if (greenTile) {
        return false;
    }
    greenTile = true;
    greenTileAppeared = true;
    Report(ToInt(OBJECTIVE_ID::GREEN_TILES));
    return true;
}

void Tile::SowGrass() { grass = true; }

void Tile::DestroyGoo()
{
    if (chainLevel > 0 || boxLevel > 0 || jellyBlobLevel > 0 || stoneLevel > 0 || gooLevel <= 0) {
        return;
    }
    --gooLevel;
    Report(ToInt(OBJECTIVE_ID::GOLD_TILES));
    if (board != nullptr) {
        board->PlayLockedSound(BoardController::BoardSound::GOLD_TILE);
    }
}

void Tile::DestroyBox()
{
    if (stoneLevel > 0 || jellyBlobLevel > 0 || boxLevel <= 0) {
        return;
    }
    --boxLevel;
    Report(ToInt(OBJECTIVE_ID::BOX));
    if (board != nullptr) {
        board->PlayLockedSound(BoardController::BoardSound::ICE);
    }
}

// A chain under a box, jelly blob or stone refuses the hit, so one blow never strips the cover and
// the chain in this call.
void Tile::DestroyChain()
{
    if (boxLevel > 0 || jellyBlobLevel > 0 || stoneLevel > 0 || chainLevel <= 0) {
        return;
    }
    --chainLevel;
    Report(ToInt(OBJECTIVE_ID::CHAIN));
    if (board != nullptr) {
        board->PlayLockedSound(BoardController::BoardSound::CAGE);
    }
}

void Tile::DestroyStone()
{
    if (jellyBlobLevel > 0 || stoneLevel <= 0) {
        return;
    }
    --stoneLevel;
    if (board != nullptr) {
        board->PlayLockedSound(BoardController::BoardSound::ICE);
    }
}

// jellyBlobLevel packs colour * 100 + thickness. With 302, a hit by chip 3 leaves 301 and a second
// one leaves 0, while a hit by chip 5 changes nothing. A negative chipId matches every colour.
void Tile::DestroyJellyBlob(int chipId)
{
    if (jellyBlobLevel <= 0) {
        return;
    }
    // Read the colour before the level is rewritten: once the blob is cleared to 0, JellyColour
    // would report 0.
    int colour = JellyColour();
    if (chipId >= 0 && chipId != colour) {
        return;
    }
    int thickness = JellyThickness() - 1;
    jellyBlobLevel = (thickness >= 1 && thickness <= 3) ? colour * 100 + thickness : 0;
    Report(ToInt(OBJECTIVE_ID::JELLY_BLOB), colour);
    if (board != nullptr) {
        board->PlayLockedSound(BoardController::BoardSound::ICE);
    }
}

void Tile::DestroyGrass()
{
    if (!grass) {
        return;
    }
    grass = false;
    Report(ToInt(OBJECTIVE_ID::GRASS));
}

// Wipes the layers without reports or sounds, so no objective advances. The monster flag and the
// piece stay as they are.
void Tile::DestroyAllImpedimentsImmediately()
{
    greenTile = false;
    grass = false;
    stoneLevel = 0;
    chainLevel = 0;
    gooLevel = 0;
    boxLevel = 0;
    jellyBlobLevel = 0;
}

void Tile::DestroyMonsterTile() { monsterTile = false; }

void Tile::HitMonsterTile()
{
    if (monsterTile && board != nullptr) {
        board->HitMonster();
    }
}

void Tile::DestroyTile() { tileDestroyed = true; }

// Takes ownership of the piece, and any piece already here is freed by the assignment. A null
// piece is ignored rather than used to empty the cell; GetChip or DestroyChipImmediately does
// that.
void Tile::SetChip(std::unique_ptr<Chip> piece, int moveType, DIRECTION direction)
{
    if (!piece) {
        return;
    }
    chip = std::move(piece);
    lastChipId = chip->id;
    chip->SetZ(BoardSpace::ChipDepth(r, c));
    chip->MoveTo(GetPosition(), moveType, direction);
}

// Hands ownership to the caller and leaves the cell empty, while lastChipId still names the piece
// that left.
std::unique_ptr<Chip> Tile::GetChip() { return std::move(chip); }

// Only starts the removal: the piece stays in the cell, and HasChip stays true, until Update finds
// that it has finished. A mushroom counts as a mushroom and not under its chip id.
void Tile::DestroyChip()
{
    // Callers check for a piece first; a call on an empty cell is a no-op rather than a crash.
    if (!chip) {
        return;
    }
    if (chip->isMushroom) {
        Report(ToInt(OBJECTIVE_ID::MUSHROOMS));
    } else {
        Report(chip->id);
    }
    if (ChipCodes::IsCoin(chip->id) && board != nullptr) {
        board->MakeCoinsCharger(GetPosition());
    }
    chip->Destroy();
    if (board != nullptr) {
        board->IncreaseDestroyedChips();
    }
}

void Tile::DestroyChipImmediately() { chip.reset(); }

void Tile::Update(float frameTime, double now)
{
    if (!chip) {
        return;
    }
    chip->Update(frameTime, now);
    // Second half of DestroyChip: the piece is freed only once it says it is destroyed, after its
    // own update for this frame.
    if (chip->IsDestroyed()) {
        DestroyChipImmediately();
    }
}

bool Tile::PointInDim(float px, float py) const
{
    // Half a board unit, whatever the board's scale on screen: which cells a sweep hits must not
    // depend on the screen.
    constexpr float half = 0.5f;
    BoardVector p = GetPosition();
    // Both edges count: for a centre at x 2, a px of 2.5 is inside and 2.51 is not.
    return std::fabs(px - p.x) <= half && std::fabs(py - p.y) <= half;
}

BoardVector Tile::GetPosition() const
{
    // A cell without a board is placed as if on a board of size 8, so positions can still be
    // computed.
    int dim = board != nullptr ? board->Dim() : 8;
    return BoardSpace::CellCenter(r, c, dim);
}

BoardVector Tile::GetWorldPosition() const
{
    BoardVector local = GetPosition();
    return board != nullptr ? board->ToWorld(local) : local;
}
