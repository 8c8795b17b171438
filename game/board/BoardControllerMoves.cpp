// The board's moves: the one search for productive swaps (the no-move check, the hint and the
// autoplay read it), the hint, and the shuffle that follows a board without moves.

#include <algorithm>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/Library.h"
#include "game/foundation/SoundManager.h"

namespace {

// VisitMoves copies the board into two tables and reports swaps to a visitor; the hint, the
// autoplay and the no-move check are all built on it and differ in what their visitor does and
// whether special pairs count. When CheckNoMoves finds nothing it starts a shuffle, which
// PrepareShuffler sets up by listing the movable cells. UseShuffler then swaps one pair per call
// and avoids swaps that would line up a match. ShowTip and UpdateTip share tipTab, tip and
// tipShowed to start and end the hint.
struct Cell {
    int r;
    int c;
};

// Right, left, down, up: the search's order of directions.
constexpr int DR[4] = {0, 0, 1, -1};
// The index doubles as the direction number in ProductiveSwap's switch, so the tables and the
// cases must be reordered together.
constexpr int DC[4] = {1, -1, 0, 0};

// Chains are left out on purpose of this test: a chained piece cannot be swapped but can still
// complete a match, so callers that move pieces must check chainLevel themselves.
bool FreeCell(const Tile* t)
{
    return t != nullptr && t->HasChip() && t->boxLevel <= 0 && t->jellyBlobLevel <= 0 && t->stoneLevel <= 0 && !t->grass
        && !t->monsterTile;
}

} // namespace

// Takes the snapshot that the search reads: tempTable3 has the piece id, or -1 for a cell that is
// not free, and tempTable4 has 1 for a chained cell. It must run before ProductiveSwap, which
// never looks at the tiles.
void BoardController::BuildMoveSearchTables()
{
    const int d = boardDim;
    for (int r = 0; r < d; ++r) {
        for (int c = 0; c < d; ++c) {
            Tile* t = GetTile(r, c);
            tempTable3[r][c] = FreeCell(t) ? t->chip->id : -1;
            tempTable4[r][c] = t != nullptr && t->chainLevel > 0 ? 1 : 0;
        }
    }
}

// Tests whether the piece at (r, c), once moved one step, makes three in a row there. Each
// direction tries the two cells straight ahead, then the two on one side, one on each side, and
// the two on the other side. The piece coming back the other way is not tested; VisitMoves covers
// it by starting from its cell. The caller must make sure that the target cell is on the board,
// since the side tests index its row or column unchecked.
bool BoardController::ProductiveSwap(int r, int c, int direction) const
{
    const int d = boardDim;
    const int x = tempTable3[r][c];
    auto pair = [&](Cell a, Cell b) {
        return Chip::ChipsMatches(x, tempTable3[a.r][a.c]) && Chip::ChipsMatches(x, tempTable3[b.r][b.c]);
    };
    switch (direction) {
    case 0: // right
        // The limits keep the farthest index on the board: with d = 8, c may be at most 4, so that
        // c + 3 is 7.
        return (c <= d - 4 && pair({r, c + 2}, {r, c + 3})) || (r >= 2 && pair({r - 1, c + 1}, {r - 2, c + 1}))
            || (r >= 1 && r <= d - 2 && pair({r - 1, c + 1}, {r + 1, c + 1}))
            || (r <= d - 3 && pair({r + 1, c + 1}, {r + 2, c + 1}));
    case 1: // left
        return (c >= 3 && pair({r, c - 2}, {r, c - 3})) || (r >= 2 && pair({r - 1, c - 1}, {r - 2, c - 1}))
            || (r >= 1 && r <= d - 2 && pair({r - 1, c - 1}, {r + 1, c - 1}))
            || (r <= d - 3 && pair({r + 1, c - 1}, {r + 2, c - 1}));
    case 2: // down
        return (r <= d - 4 && pair({r + 2, c}, {r + 3, c})) || (c >= 2 && pair({r + 1, c - 1}, {r + 1, c - 2}))
            || (c >= 1 && c <= d - 2 && pair({r + 1, c - 1}, {r + 1, c + 1}))
            || (c <= d - 3 && pair({r + 1, c + 1}, {r + 1, c + 2}));
    default: // up
        return (r >= 3 && pair({r - 2, c}, {r - 3, c})) || (c >= 2 && pair({r - 1, c - 1}, {r - 1, c - 2}))
            || (c >= 1 && c <= d - 2 && pair({r - 1, c - 1}, {r - 1, c + 1}))
            || (c <= d - 3 && pair({r - 1, c + 1}, {r - 1, c + 2}));
    }
}

// The visitor returns true to go on and false to end the whole search. Special pairs, if asked
// for, are reported before ordinary swaps. A swap that works for both of its pieces is reported
// twice, once from each cell.
template <typename Visit> void BoardController::VisitMoves(bool withSpecialPairs, Visit&& visit)
{
    BuildMoveSearchTables();
    const int d = boardDim;
    auto inside = [d](int r, int c) { return r >= 0 && c >= 0 && r < d && c < d; };
    if (withSpecialPairs) {
        // Left, up, right, down.
        static constexpr int NR[4] = {0, -1, 0, 1};
        static constexpr int NC[4] = {-1, 0, 1, 0};
        for (int r = 0; r < d; ++r) {
            for (int c = 0; c < d; ++c) {
                const int v = tempTable3[r][c];
                // Only unchained pieces with codes 101 to 449 can start a special pair.
                if (v < 101 || v > 449 || tempTable4[r][c] != 0) {
                    continue;
                }
                for (int k = 0; k < 4; ++k) {
                    const int nr = r + NR[k];
                    const int nc = c + NC[k];
                    if (!inside(nr, nc) || tempTable4[nr][nc] != 0) {
                        continue;
                    }
                    const int n = tempTable3[nr][nc];
                    // A rainbow fires with any coloured neighbour; two specials fire together.
                    bool pairs = (v == ChipCodes::RAINBOW && n >= 1 && n <= 449) || (n >= 101 && n <= 449);
                    if (pairs && !visit(Move{r, c, nr, nc, true})) {
                        return;
                    }
                }
            }
        }
    }
    for (int r = 0; r < d; ++r) {
        for (int c = 0; c < d; ++c) {
            // Both cells need a positive id and no chain, so a swap with an empty or blocked cell
            // is not offered.
            if (tempTable3[r][c] <= 0 || tempTable4[r][c] != 0) {
                continue;
            }
            for (int k = 0; k < 4; ++k) {
                const int nr = r + DR[k];
                const int nc = c + DC[k];
                if (!inside(nr, nc) || tempTable3[nr][nc] <= 0 || tempTable4[nr][nc] != 0) {
                    continue;
                }
                if (ProductiveSwap(r, c, k) && !visit(Move{r, c, nr, nc, false})) {
                    return;
                }
            }
        }
    }
}

std::vector<BoardController::Move> BoardController::ListMoves(bool withSpecialPairs)
{
    std::vector<Move> moves;
    VisitMoves(withSpecialPairs, [&moves](const Move& m) {
        moves.push_back(m);
        return true;
    });
    return moves;
}

std::vector<std::array<int, 4>> BoardController::ProductiveSwaps()
{
    std::vector<std::array<int, 4>> swaps;
    // The first two numbers of each entry are the cell of the piece that makes the match.
    for (const Move& m : ListMoves(false)) {
        swaps.push_back({m.r1, m.c1, m.r2, m.c2});
    }
    return swaps;
}

std::optional<std::array<TilePosition, 2>> BoardController::AsTilePositions(const Move& m) const
{
    auto at = [this](int r, int c) {
        Tile* t = GetTile(r, c);
        // A cell without a tile gets a default position instead of a null access.
        return t != nullptr ? t->GetPosition() : BoardVector{};
    };
    return std::array<TilePosition, 2>{TilePosition(m.r1, m.c1, at(m.r1, m.c1), 0), TilePosition(m.r2, m.c2, at(m.r2, m.c2), 0)};
}

std::optional<std::array<TilePosition, 2>> BoardController::GetTipPositions()
{
    return GetTipPositions(engine::Random::Generator());
}

std::optional<std::array<TilePosition, 2>> BoardController::GetTipPositions(engine::RandomGenerator& random)
{
    // Swaps listed from both sides have twice the chance of being picked. An empty list returns
    // before any random number is drawn.
    std::vector<Move> moves = ListMoves(false);
    if (moves.empty()) {
        return std::nullopt;
    }
    return AsTilePositions(moves[static_cast<size_t>(random.Range(0, static_cast<int>(moves.size())))]);
}

std::optional<std::array<TilePosition, 2>> BoardController::GetAutoplayMove()
{
    if (auto tipMove = GetTipPositions()) {
        return tipMove;
    }
    // Only special pairs left: the autoplay fires one rather than stand still for ever.
    std::optional<Move> first;
    VisitMoves(true, [&first](const Move& m) {
        if (m.specialPair) {
            first = m;
        }
        // Ordinary swaps leave first empty and let the search continue; the first special pair
        // ends it.
        return !first;
    });
    return first ? AsTilePositions(*first) : std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The no-move check

bool BoardController::CheckNoMoves()
{
    if (!needCheckNoMoves) {
        return false;
    }
    needCheckNoMoves = false;
    // After ten shuffles in a row the counter is 10, and further checks stop here without
    // resetting it.
    if (noMovesCounter > 9 || Host().IsLevelFinished()) {
        return false;
    }
    // The count is kept in n because the member is zeroed first: finding a move ends the run of
    // shuffles, and finding none restores it as n + 1.
    const int n = noMovesCounter;
    noMovesCounter = 0;
    bool anyMove = false;
    VisitMoves(true, [&anyMove](const Move&) {
        anyMove = true;
        return false;
    });
    if (anyMove) {
        return false;
    }
    needCheckNoMoves = true;
    StartShuffle();
    noMovesCounter = n + 1;
    // The caption starts with the sixth shuffle in a row: n = 5 passes 5, and the tenth, n = 9,
    // passes 1.
    if (n + 1 >= 6) {
        Host().GenerateCounterCaption(10 - n);
    }
    return true;
}

// Moves no piece itself; it resets the hand powerup state and refills the cell list that
// UseShuffler draws from.
void BoardController::StartShuffle()
{
    handPowerupId = 2;
    handPowerupPer = 0.0f;
    handPowerupDPer = 1.0f;
    PrepareShuffler();
}

void BoardController::Shuffle()
{
    needCheckNoMoves = true;
    StartShuffle();
}

// ---------------------------------------------------------------------------------------------
// The hint

void BoardController::ShowTip()
{
    // After idle time: the pick is cosmetic, so waiting never changes a later refill.
    auto positions = GetTipPositions(cosmeticRandom);
    if (!positions) {
        return;
    }
    for (size_t i = 0; i < 2; ++i) {
        const TilePosition& p = (*positions)[i];
        Tile* t = GetTile(p.r, p.c);
        if (t != nullptr && t->chip && ChipCodes::IsPlain(t->chip->id) && t->chip->id <= ChipCodes::LAST_ANIMAL_COLOUR
            && !t->chip->isMushroom && !t->chip->isThief) {
            t->chip->PlaySkeletonAnimationJump();
            // The cell is remembered so that UpdateTip can stop the jump later.
            tipTab[i] = {p.r, p.c};
        }
    }
    const TilePosition& a = (*positions)[0];
    const TilePosition& b = (*positions)[1];
    // The arrow sits halfway between the two cells, and the flag is true for a swap within one
    // row.
    tip = TipArrow{{(a.position.x + b.position.x) / 2.0f, (a.position.y + b.position.y) / 2.0f, -10.0f}, a.r == b.r};
    tipShowed = true;
}

void BoardController::UpdateTip()
{
    // The hint stays until the pointer is held with no window open.
    if (!tipShowed || !pointerHeld || Host().AnyWindowActive()) {
        return;
    }
    for (const CellRef& cell : tipTab) {
        // The cell is looked up again because its piece may have gone or changed since the hint
        // began.
        Tile* t = GetTile(cell);
        if (t != nullptr && t->chip && t->chip->id <= ChipCodes::LAST_ANIMAL_COLOUR) {
            t->chip->StopSkeletonAnimationJump();
        }
    }
    tip.reset();
    tipShowed = false;
}

// ---------------------------------------------------------------------------------------------
// The shuffle

void BoardController::PrepareShuffler()
{
    handPowerupSpeed = Library::TimeToPerStep(100, 60.0f);
    handPowerupPositions.clear();
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            // FreeCell accepts chained pieces, so the chain is tested separately here to keep them
            // in place.
            if (FreeCell(t) && t->chainLevel <= 0 && ChipCodes::Colour(t->chip->id) != ChipCodes::LAST_COLOUR
                && t->chip->id <= 450) {
                handPowerupPositions.push_back({r, c});
            }
        }
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->pwpShuffler, true);
    }
}

// Each call removes one cell from the list for good, even if no partner is found in 100 tries, so
// a list of 20 allows at most 19 swaps. The partner stays listed and may move again. As the first
// cell is already erased, the two can never be the same.
void BoardController::UseShuffler()
{
    if (handPowerupPositions.size() < 2) {
        return;
    }
    auto& list = handPowerupPositions;
    const size_t ai = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
    const CellRef a = list[ai];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(ai));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const CellRef b = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        if (!WillBeMatchWhenSwapThisTiles(a, b)) {
            SwapTilesShuffle(*GetTile(a), *GetTile(b));
            return;
        }
    }
}

// Tries the swap on a copy of the ids, leaving the tiles alone. Cells that cannot match count as
// 0. Only the two swapped cells are checked, since a new line has to pass through one of them.
bool BoardController::WillBeMatchWhenSwapThisTiles(const CellRef& pos1, const CellRef& pos2)
{
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            shufflerGrid[r][c] = t != nullptr && t->chip && t->CanMatchChip() ? t->chip->id : 0;
        }
    }
    std::swap(shufflerGrid[pos1.r][pos1.c], shufflerGrid[pos2.r][pos2.c]);
    return CheckShufflerMatchInPosition(pos1.r, pos1.c) || CheckShufflerMatchInPosition(pos2.r, pos2.c);
}

// Counts matching ids up to two cells away on each side, the cell itself included, without asking
// that they touch. This finds every line of three through the cell but also turns down a spread
// such as 4 1 4 1 4.
bool BoardController::CheckShufflerMatchInPosition(int r, int c) const
{
    const int v = shufflerGrid[r][c];
    int count = 0;
    for (int rr = std::max(0, r - 2); rr <= std::min(boardDim - 1, r + 2); ++rr) {
        count += Chip::ChipsMatches(shufflerGrid[rr][c], v) ? 1 : 0;
    }
    if (count > 2) {
        return true;
    }
    count = 0;
    for (int cc = std::max(0, c - 2); cc <= std::min(boardDim - 1, c + 2); ++cc) {
        count += Chip::ChipsMatches(shufflerGrid[r][cc], v) ? 1 : 0;
    }
    return count > 2;
}

void BoardController::SwapTilesShuffle(Tile& tile1, Tile& tile2)
{
    // The first piece is held in a local so that its tile is free before the second piece moves
    // in.
    std::unique_ptr<Chip> first = tile1.GetChip();
    tile1.SetChip(tile2.GetChip(), Chip::MOVE_SHUFFLE, DIRECTION::LEFT);
    tile2.SetChip(std::move(first), Chip::MOVE_SHUFFLE, DIRECTION::RIGHT);
}
