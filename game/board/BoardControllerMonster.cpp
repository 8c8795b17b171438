// The board's side of the monster: its placement, its turn in the after-move checks, the hits it
// takes, and the target finders and cell effects of its attacks.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/Library.h"

namespace {

// PlaceMonster builds the Monster from monsterParams, and CheckMonster then steps it through
// waiting, attacking, dying and removal; a true result means that something is going on or has
// just been done. The target finders only read the board: they filter cells by their state and,
// apart from the fruit search, draw random picks from the candidates. The cell effects change one
// cell given by row and column, and the gold, box and chain ones count towards an objective only
// if the tile accepted the change. Turn logic needs both haveMonster and monsterScript to be set.
constexpr int OBJECTIVE_MONSTER = 1005;
constexpr int OBJECTIVE_GOLD = 1002;
constexpr int OBJECTIVE_CHAIN = 1007;
constexpr int OBJECTIVE_BOX = 1008;

// The robber's and the flower's pieces: up to the rainbow, no hedgehog, no bush, fruits or coin.
bool PieceRule(int code)
{
    // The colour test applies only to codes below 400; from 400 up to RAINBOW a code passes on the
    // range check alone.
    return code <= ChipCodes::RAINBOW && !(code < 400 && ChipCodes::Colour(code) == ChipCodes::LAST_COLOUR);
}

} // namespace

void BoardController::PlaceMonster()
{
    // The old monster goes first, even when the board no longer has one, because UpdateMonster
    // tests only the pointer and would go on driving it.
    monsterScript.reset();
    if (!haveMonster) {
        return;
    }
    // In monsterParams, 0 is the type, 1 and 2 are the row and column, and 3 to 5 go to Prepare
    // unchanged.
    const int r = monsterParams[1];
    const int c = monsterParams[2];
    BoardVector at = BoardSpace::CellCenter(r, c, boardDim, -8.0f);
    // The anchor is shifted off the cell's centre by half a unit on both axes: a centre of (2, -3)
    // gives (2.5, -3.5).
    at.x += 0.5f;
    at.y -= 0.5f;
    monsterScript = std::make_unique<Monster>(*this, at);
    monsterScript->Prepare(static_cast<MONSTER_TYPE>(monsterParams[0]), monsterParams[3], monsterParams[4], monsterParams[5]);
}

void BoardController::UpdateMonster()
{
    if (monsterScript) {
        monsterScript->Update(frameTime, now);
    }
}

bool BoardController::MonsterAtackInProgress() const { return haveMonster && monsterScript && monsterScript->AtackInProgress(); }

void BoardController::DecraseMonsterMoves()
{
    if (haveMonster && monsterScript) {
        monsterScript->DecrementCounter();
    }
}

void BoardController::HitMonster()
{
    // Hits that land after the health has run out are ignored, until CheckMonster starts the
    // death.
    if (haveMonster && monsterScript && !monsterScript->HaveNoHealth()) {
        monsterScript->Hit();
    }
}

// After the busy test there are three states: still with health (may attack), out of health but
// not yet killed (falls through to Kill below), and killed (removed here if the death type asks
// for it). Killing and removing happen in separate calls, so the caller has to keep calling after
// a true result.
bool BoardController::CheckMonster()
{
    if (!haveMonster || !monsterScript) {
        return false;
    }
    Monster& m = *monsterScript;
    if (m.Busy()) {
        return true;
    }
    if (!m.HaveNoHealth() || m.Killed()) {
        if (m.CanAtack()) {
            m.Atack();
            lockNextGlobalCaption = true;
            return true;
        }
        // A monster whose death type is not above DEATH_STAY skips this: its object remains and
        // its tiles keep their monsterTile mark.
        if (m.Killed() && !m.Busy() && m.DeathType() > Monster::DEATH_STAY) {
            haveMonster = false;
            // m refers to the object freed here, so nothing from this point to the return may use
            // it.
            monsterScript.reset();
            for (auto& tile : grid) {
                if (tile && tile->monsterTile) {
                    tile->DestroyMonsterTile();
                }
            }
            return true;
        }
        return false;
    }
    m.Kill();
    lockNextGlobalCaption = true;
    const int death = m.DeathType();
    // Pieces and impediments are cleared first, while the tiles still carry monsterTile; the loop
    // for holes below finds its cells by that same mark.
    if (death == Monster::DEATH_EMPTY_CELLS || death == Monster::DEATH_HOLES) {
        for (auto& tile : grid) {
            if (tile && tile->monsterTile) {
                tile->DestroyChipImmediately();
                tile->DestroyAllImpedimentsImmediately();
            }
        }
    }
    if (death == Monster::DEATH_HOLES) {
        for (auto& tile : grid) {
            if (tile && tile->monsterTile) {
                tile->DestroyMonsterTile();
                tile->DestroyTile();
                // The emptied slot is the hole itself, which is why the loops over grid test the
                // pointer before reading a tile.
                tile.reset();
            }
        }
        // The board has a new outline now, so the frame and coin catchers are redone after the
        // last hole is made, not before.
        DestroyFrame();
        CreateFrame();
        ComputeCoinsCatchers();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Target finders

bool BoardController::MonsterTargetFree(const Tile* t) const
{
    // The finders read t.chip->id straight after this test, so the chip check must stay part of
    // it.
    return t != nullptr && !t->monsterTile && !t->grass && t->stoneLevel < 1 && t->boxLevel < 1 && t->jellyBlobLevel < 1
        && t->chainLevel < 1 && t->chip != nullptr;
}

// Collects, row by row, the cells that eligible accepts. The predicate gets an existing tile that
// may have no piece, so it must test chip before reading it. With encoded set it must also reject
// cells without a piece, because the chip is read below unchecked.
template <typename Eligible>
std::vector<TilePosition> BoardController::MonsterCandidates(Eligible&& eligible, bool encoded) const
{
    std::vector<TilePosition> candidates;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            const Tile* t = GetTile(r, c);
            if (t == nullptr || !eligible(*t)) {
                continue;
            }
            int param = 0;
            if (encoded) {
                param = EncodedPiece::Encode(t->chip->id, t->chip->isMushroom, t->chip->isThief, t->chip->thiefCounter);
            }
            candidates.emplace_back(r, c, t->GetPosition(), param);
        }
    }
    return candidates;
}

// Draws without replacement by erasing each pick from the caller's list, so candidates is used up
// along the way. With 3 candidates and a count of 5 it returns 3; a count of zero or less returns
// none.
std::vector<TilePosition> BoardController::DrawMonsterTargets(std::vector<TilePosition>& candidates, int count)
{
    std::vector<TilePosition> result;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const int k = engine::Random::Range(0, static_cast<int>(candidates.size()));
        result.push_back(candidates[static_cast<size_t>(k)]);
        candidates.erase(candidates.begin() + k);
    }
    return result;
}

std::vector<TilePosition> BoardController::GetTilesToGlit(int count)
{
    auto candidates = MonsterCandidates([](const Tile& t) { return !t.monsterTile && !t.greenTile && t.chip; });
    return DrawMonsterTargets(candidates, count);
}

std::vector<TilePosition> BoardController::GetTilesToFroze(int count)
{
    auto candidates = MonsterCandidates([](const Tile& t) { return !t.monsterTile && t.chip && !t.grass; });
    return DrawMonsterTargets(candidates, count);
}

// Shares the freeze filter, so a change to GetTilesToFroze also changes where stones may land.
std::vector<TilePosition> BoardController::GetTilesToStone(int count) { return GetTilesToFroze(count); }

std::vector<TilePosition> BoardController::GetTilesToCage(int count)
{
    auto candidates = MonsterCandidates([](const Tile& t) { return !t.monsterTile && !t.grass && t.chip && t.chip->id <= 7; });
    for (TilePosition& p : candidates) {
        // param holds the chain level at search time; cells that already have a chain stay
        // eligible.
        p.param = GetTile(p.r, p.c)->chainLevel;
    }
    return DrawMonsterTargets(candidates, count);
}

std::vector<TilePosition> BoardController::GetTilesToFlower(int count)
{
    auto candidates = MonsterCandidates([this](const Tile& t) { return MonsterTargetFree(&t) && PieceRule(t.chip->id); });
    return DrawMonsterTargets(candidates, count);
}

std::vector<TilePosition> BoardController::GetTilesToBurnFlower(int count)
{
    // Bushes come first, and low-numbered pieces only fill the remainder: with a count of 5 and 2
    // free bushes, both bushes are taken and 3 others are drawn.
    auto first = MonsterCandidates([this](const Tile& t) { return MonsterTargetFree(&t) && t.chip->id == ChipCodes::BUSH1; });
    std::vector<TilePosition> result = DrawMonsterTargets(first, count);
    auto second = MonsterCandidates([this](const Tile& t) { return MonsterTargetFree(&t) && t.chip->id <= 6; });
    auto more = DrawMonsterTargets(second, std::max(0, count - static_cast<int>(result.size())));
    result.insert(result.end(), more.begin(), more.end());
    return result;
}

std::vector<TilePosition> BoardController::GetTilesToRob(int count)
{
    IGameController& level = Host();
    auto wanted = [&](const Tile& t) { return level.IsObjectiveOfTypeActive(t.chip->id); };
    // The two filters differ only in wanted and its negation, so no cell can be drawn twice. The
    // encoded param keeps a description of the piece that outlasts its removal by RobTile.
    auto first = MonsterCandidates([&](const Tile& t) { return MonsterTargetFree(&t) && PieceRule(t.chip->id) && wanted(t); }, true);
    std::vector<TilePosition> result = DrawMonsterTargets(first, count);
    auto second = MonsterCandidates([&](const Tile& t) { return MonsterTargetFree(&t) && PieceRule(t.chip->id) && !wanted(t); }, true);
    auto more = DrawMonsterTargets(second, std::max(0, count - static_cast<int>(result.size())));
    result.insert(result.end(), more.begin(), more.end());
    return result;
}

// Returns a flat list in twos: a fruit, then its partner from the same column. Only the lowest
// free fruit of a column counts, and its partner is the topmost free piece above it that is not a
// fruit. With fruits in rows 3 and 6 and a free piece in row 1 as the topmost, the pair is rows 6
// and 1. A fruit without such a partner adds nothing.
std::vector<TilePosition> BoardController::GetTilesToSwapFruits()
{
    auto isFruit = [](const Tile* t) { return t->chip->id == ChipCodes::FRUITS; };
    std::vector<TilePosition> fruits;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            const Tile* t = GetTile(r, c);
            if (!MonsterTargetFree(t) || !isFruit(t)) {
                continue;
            }
            bool fruitBelow = false;
            for (int below = r + 1; below < boardDim && !fruitBelow; ++below) {
                const Tile* b = GetTile(below, c);
                fruitBelow = MonsterTargetFree(b) && isFruit(b);
            }
            if (!fruitBelow) {
                fruits.emplace_back(r, c, t->GetPosition(), ChipCodes::FRUITS);
            }
        }
    }
    std::vector<TilePosition> pairs;
    for (const TilePosition& fruit : fruits) {
        for (int r = 0; r < fruit.r; ++r) {
            const Tile* t = GetTile(r, fruit.c);
            if (MonsterTargetFree(t) && !isFruit(t)) {
                pairs.push_back(fruit);
                pairs.emplace_back(r, fruit.c, t->GetPosition(),
                    EncodedPiece::Encode(t->chip->id, t->chip->isMushroom, t->chip->isThief, t->chip->thiefCounter));
                break;
            }
        }
    }
    return pairs;
}

// ---------------------------------------------------------------------------------------------
// Effects

void BoardController::GiltTile(int r, int c)
{
    // The objective grows only when AddGoo reports a change, so a refused tile is not counted;
    // FrozeTile and CageTile follow the same rule.
    if (Tile* t = GetTile(r, c); t != nullptr && t->AddGoo()) {
        Host().IncreaseObjective(OBJECTIVE_GOLD);
    }
}

void BoardController::FrozeTile(int r, int c)
{
    if (Tile* t = GetTile(r, c); t != nullptr && t->AddBox()) {
        Host().IncreaseObjective(OBJECTIVE_BOX);
    }
}

void BoardController::CageTile(int r, int c)
{
    if (Tile* t = GetTile(r, c); t != nullptr && t->AddChain()) {
        Host().IncreaseObjective(OBJECTIVE_CHAIN);
    }
}

void BoardController::StoneTile(int r, int c)
{
    if (Tile* t = GetTile(r, c)) {
        t->AddStone();
    }
}

void BoardController::BurnChip(int r, int c)
{
    if (Tile* t = GetTile(r, c)) {
        t->DestroyChipImmediately();
    }
}

void BoardController::RobTile(int r, int c) { BurnChip(r, c); }

void BoardController::FlowerTile(int r, int c) { SetChip(r, c, ChipCodes::BUSH1, false, false, 0); }

// Both rejections come before any change, so a missing cell or an invalid id leaves the board as
// it was. An occupied cell is only logged, and the replacement still goes ahead.
void BoardController::SetChip(int r, int c, int id, bool isMushroom, bool isThief, int thiefCounter)
{
    Tile* t = GetTile(r, c);
    if (t == nullptr) {
        engine::log::Warning("BoardController: monster piece {} for ({}, {}) dropped: no cell there", id, r, c);
        return;
    }
    if (!Chip::IsValidId(id)) {
        engine::log::Warning("BoardController: monster piece {} for ({}, {}) dropped: not a piece", id, r, c);
        return;
    }
    if (t->chip) {
        // Never orphan a piece with its view: the one still there goes first.
        engine::log::Warning("BoardController: monster piece {} replaces piece {} at ({}, {})", id, t->chip->id, r, c);
    }
    ReplaceChip(*t, id, isMushroom, isThief, thiefCounter);
}

void BoardController::TornadoEffect()
{
    // Asks for a fresh no-move check, since the shuffle can leave a board without moves.
    needCheckNoMoves = true;
    StartShuffle();
}
