// The matching pass: matched cells and their effects, the swap result, the catcher cells, new
// special pieces, match groups with their points, and green tiles spreading.

#include <algorithm>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/board/ChipDestroyer.h"
#include "game/board/MatchShapes.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/Constans.h"

// Finds the matched cells and turns them into destruction, special pieces, points and green tiles.
// This method marks matches in matchTable, hits the cells and their neighbours, and leaves colour
// copies in tempTable and tempTable2. CheckSwapResult reads the resulting count to keep or undo
// the swap. CheckPowerupsGain uses up tempTable to place special pieces in powerupTable, and
// CreateCaptionsAndGreenTiles uses up tempTable2 and reads powerupTable, so it has to follow. The
// fruit and coin catchers work apart from these tables.
void BoardController::CheckMatches()
{
    for (auto& row : matchTable) {
        std::fill(row.begin(), row.end(), 0);
    }
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            if (t == nullptr || !t->chip || !t->CanMatchChip()) {
                continue;
            }
            int id = t->chip->id;
            // Per cell: a cell in the middle of five sees only two on each side, which is enough.
            if (CountSame(r, c, 0, -1, id) + CountSame(r, c, 0, 1, id) >= 2
                || CountSame(r, c, -1, 0, id) + CountSame(r, c, 1, 0, id) >= 2) {
                matchTable[r][c] = id;
            }
        }
    }
    // Reduced to colours, so that a special piece and a plain one of the same colour count as one
    // run. There are two copies because each later step erases the cells it has used.
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            tempTable[r][c] = tempTable2[r][c] = ChipCodes::Colour(matchTable[r][c]);
        }
    }

    // Marking is finished before anything is destroyed; hitting pieces during the first scan could
    // break up runs not yet counted.
    int count = 0;
    static constexpr int neighbours[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}}; // up, left, down, right
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            // The piece is checked again, since a special piece fired earlier in this loop may
            // already have taken it.
            if (matchTable[r][c] <= 0 || t == nullptr || !t->chip) {
                continue;
            }
            int id = t->chip->id;
            if (ChipCodes::IsSpecial(id)) {
                ActivatePowerup(r, c, id, 0, false);
            }
            if (t->chainLevel < 1) {
                if (t->gooLevel > 0) {
                    // Goo removed now would read as zero by the time green spreads, so the lock
                    // records that this cell was still coated when it matched.
                    t->lockGrenTile = true;
                }
                t->DestroyChip();
                t->DestroyGoo();
            } else {
                // A matched chain loses its hit instead of the piece, and the cell is barred from
                // turning green in this pass.
                t->lockGrenTile = true;
                t->DestroyChain();
            }
            const int colour = ChipCodes::Colour(matchTable[r][c]);
            // Only the four side neighbours feel the match, not the diagonals. The colour goes
            // along to the jelly blob, while the hammer passes -1 in its place.
            for (const auto& d : neighbours) {
                Tile* n = GetTile(r + d[0], c + d[1]);
                if (n == nullptr) {
                    continue;
                }
                if (n->chip && ChipCodes::IsBush(n->chip->id) && n->CanMoveChip() && !n->chip->IsDestroing()) {
                    n->DestroyChip();
                }
                if (!n->monsterTile) {
                    n->DestroyBox();
                    n->DestroyJellyBlob(colour);
                    n->DestroyGrass();
                }
                n->HitMonsterTile();
            }
            ++count;
        }
    }
    matches = count;
}

// Closes a successful swap. Thieves count down before the flag for their check is raised, so
// CheckThiefsCounters sees the new values; the grass flag is likewise used up once by
// CheckGrassExpansion.
void BoardController::EndOfMove()
{
    Host().DecraseMoves(true);
    DecraseMonsterMoves();
    DecraseThiefsMoves();
    if (newFruitsToGenerate > 0) {
        canGenerateNewFruit = true;
    }
    CheckThiefGeneration();
    needCheckNoMoves = true;
    needCheckGrasses = true;
    needCheckThiefsCounters = true;
}


// Needs the count from CheckMatches of the same pass. Returns true only when a player's swap
// matched nothing and was turned back.
bool BoardController::CheckSwapResult()
{
    const bool pending = swapingTile1.IsSet();
    if (matches == 0 && pending) {
        Tile* t1 = SwapingTile1();
        Tile* t2 = SwapingTile2();
        if (t1 != nullptr && t2 != nullptr) {
            SwapTiles(*t1, *t2);
        }
        swapingTile1 = {};
        swapingTile2 = {};
        // Cleared so that a refused swap does not steer where later pieces and captions go.
        sr1 = sc1 = sr2 = sc2 = -1;
        PlayPowerupSound(PowerupSound::BAD_MOVE, false);
        int before = forceTipAfterBadMovesCounter++;
        // The value before the increment is 1 on the second bad move in a row, so the tip time is
        // shortened once, not on every further miss.
        if (before == 1) {
            Host().ShortMoveTipTime();
        }
        return true;
    }
    // The pending swap is forgotten, so cascades that follow do not end the move again. sr1 to sc2
    // keep their values, because CheckPowerupsGain and CreateCaptionsAndGreenTiles still look for
    // the swapped cells.
    swapingTile1 = {};
    swapingTile2 = {};
    if (matches > 0 && pending) {
        EndOfMove();
    }
    return false;
}

// fruitsDrop covers this pass alone, while newFruitsToGenerate adds up until fruits are replaced;
// EndOfMove permits new ones while it is above zero.
void BoardController::CheckFruitsCatchers()
{
    fruitsDrop = 0;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            if (t != nullptr && t->chip && !t->chip->IsBusy() && ChipCodes::IsFruits(t->chip->id) && t->fruitsCatcher && t->CanDestroyFruits()) {
                t->DestroyChip();
                ++fruitsDrop;
            }
        }
    }
    newFruitsToGenerate += fruitsDrop;
}

// Works as the fruit catchers do, but caught coins are not queued for replacement.
void BoardController::CheckCoinsCatchers()
{
    coinsDrop = 0;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            if (t != nullptr && t->chip && !t->chip->IsBusy() && ChipCodes::IsCoin(t->chip->id) && t->coinsCatcher && t->CanDestroyCoin()) {
                t->DestroyChip();
                ++coinsDrop;
            }
        }
    }
}

// Each pass erases the cells it uses from tempTable, so a cell serves one new piece and the order
// of the passes sets the priority: five in a line, then bombs, then four in a line.
void BoardController::CheckPowerupsGain()
{
    const int n = boardDim;
    for (auto& row : powerupTable) {
        std::fill(row.begin(), row.end(), 0);
    }
    // Cells off the board count as no match, so the shapes below need no limits of their own.
    auto eq = [&](int r, int c, int v) { return r >= 0 && c >= 0 && r < n && c < n && tempTable[r][c] == v; };

    // Five in a line: a rainbow at the middle of the five.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            int v = tempTable[r][c];
            if (v <= 0) {
                continue;
            }
            // In a run of six from column 0, the cell at column 2 takes columns 0 to 4 and the
            // sixth is left over.
            if (c >= 2 && c <= n - 3 && eq(r, c - 2, v) && eq(r, c - 1, v) && eq(r, c + 1, v) && eq(r, c + 2, v)) {
                powerupTable[r][c] = ChipCodes::RAINBOW;
                for (int k = -2; k <= 2; ++k) {
                    tempTable[r][c + k] = 0;
                }
            } else if (r >= 2 && r <= n - 3 && eq(r - 2, c, v) && eq(r - 1, c, v) && eq(r + 1, c, v) && eq(r + 2, c, v)) {
                powerupTable[r][c] = ChipCodes::RAINBOW;
                for (int k = -2; k <= 2; ++k) {
                    tempTable[r + k][c] = 0;
                }
            }
        }
    }
    // Corners and crossings: a bomb at the joint.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            int v = tempTable[r][c];
            if (v <= 0) {
                continue;
            }
            // The first shape that fits wins, so the order of bombShapes matters where several
            // would fit.
            for (const auto& shape : MatchShapes::bombShapes) {
                bool fits = true;
                for (const auto& d : shape) {
                    fits = fits && eq(r + d[0], c + d[1], v);
                }
                if (!fits) {
                    continue;
                }
                powerupTable[r][c] = ChipCodes::Bomb(v);
                tempTable[r][c] = 0;
                for (const auto& d : shape) {
                    tempTable[r + d[0]][c + d[1]] = 0;
                }
                break;
            }
        }
    }
    // Four in a line: a line destroyer, on a swapped cell when one lies in the run.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            int v = tempTable[r][c];
            if (v <= 0) {
                continue;
            }
            int dr = 0;
            int dc = 0;
            if (c <= n - 4 && eq(r, c + 1, v) && eq(r, c + 2, v) && eq(r, c + 3, v)) {
                dc = 1;
            } else if (r <= n - 4 && eq(r + 1, c, v) && eq(r + 2, c, v) && eq(r + 3, c, v)) {
                dr = 1;
            } else {
                continue;
            }
            // The kind: 1 a horizontal, 2 a vertical line destroyer.
            int k = engine::Random::Range(ChipCodes::KIND_HORIZONTAL_LINER, ChipCodes::KIND_VERTICAL_LINER + 1);
            // Draws 1 or 2, an inner cell of the run: for columns 2 to 5 the piece goes to column
            // 3 or 4. This and the drawn kind count only when no swapped cell lies in the run.
            int o = engine::Random::Range(1, 3);
            auto inRun = [&](int rr, int cc) {
                for (int i = 0; i < 4; ++i) {
                    if (rr == r + dr * i && cc == c + dc * i) {
                        return true;
                    }
                }
                return false;
            };
            int pr = r + dr * o;
            int pc = c + dc * o;
            int id = ChipCodes::Make(k, v);
            bool swapped = false;
            // The second swapped cell is tried first. The value -1, set after a refused swap,
            // never lies in a run, so the drawn place then stands.
            if (inRun(sr2, sc2)) {
                pr = sr2;
                pc = sc2;
                swapped = true;
            } else if (inRun(sr1, sc1)) {
                pr = sr1;
                pc = sc1;
                swapped = true;
            }
            if (swapped) {
                // The new piece crosses the swap, whatever the run's direction.
                id = sc1 == sc2 ? ChipCodes::VerticalLiner(v) : ChipCodes::HorizontalLiner(v);
            }
            powerupTable[pr][pc] = id;
            for (int i = 0; i < 4; ++i) {
                tempTable[r + dr * i][c + dc * i] = 0;
            }
        }
    }
    // Put the new pieces in.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            Tile* t = GetTile(r, c);
            if (powerupTable[r][c] <= 0 || t == nullptr) {
                continue;
            }
            bool mushroom = t->chip && t->chip->isMushroom;
            ReplaceChip(*t, powerupTable[r][c], mushroom, false, 0);
        }
    }
}

// Flood fill over side neighbours of one colour; id is a colour here. Clearing the cell first
// ensures that each is listed once and that the recursion ends. lastMatchGroup must point to the
// group being filled.
void BoardController::CheckMatchGroup(int r, int c, int id)
{
    tempTable2[r][c] = 0;
    lastMatchGroup->list.emplace_back(r, c);
    if (Tile* t = GetTile(r, c); t != nullptr && t->greenTile) {
        lastMatchGroup->haveGreenTile = true;
    }
    static constexpr int order[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}; // down, up, right, left
    for (const auto& d : order) {
        int rr = r + d[0];
        int cc = c + d[1];
        if (rr >= 0 && cc >= 0 && rr < boardDim && cc < boardDim && tempTable2[rr][cc] == id) {
            CheckMatchGroup(rr, cc, id);
        }
    }
}

void BoardController::CreateCaptionsAndGreenTiles()
{
    matchGroups.clear();
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            // tempTable2 still holds whole matches, as CheckPowerupsGain erased only tempTable.
            // Touching runs of the same colour become one group and earn one caption.
            if (tempTable2[r][c] != 0) {
                int colour = tempTable2[r][c];
                matchGroups.emplace_back(colour);
                lastMatchGroup = &matchGroups.back();
                CheckMatchGroup(r, c, colour);
            }
        }
    }
    // The pointer leads into matchGroups and is dropped as soon as filling is over.
    lastMatchGroup = nullptr;

    for (const MatchGroup& group : matchGroups) {
        if (group.list.empty()) {
            continue;
        }
        // The caption cell: a swapped cell, else the middle of the bounding box when it belongs
        // to the group, else the middle of the fill order.
        const VectorGeneric2<int>* at = nullptr;
        for (const auto& cell : group.list) {
            if ((cell.x == sr1 && cell.y == sc1) || (cell.x == sr2 && cell.y == sc2)) {
                at = &cell;
                break;
            }
        }
        if (at == nullptr) {
            int minR = boardDim, maxR = -1, minC = boardDim, maxC = -1;
            for (const auto& cell : group.list) {
                minR = std::min(minR, cell.x);
                maxR = std::max(maxR, cell.x);
                minC = std::min(minC, cell.y);
                maxC = std::max(maxC, cell.y);
            }
            VectorGeneric2<int> centre(minR + (maxR - minR) / 2, minC + (maxC - minC) / 2);
            auto it = std::find(group.list.begin(), group.list.end(), centre);
            // For an L of (2,2), (3,2), (4,2), (4,3), (4,4) the box centre (3,3) is not in the
            // group, so the third cell filled, (4,2), is used.
            at = it != group.list.end() ? &*it : &group.list[group.list.size() / 2];
        }
        int best = 0;
        int bonus = 0;
        for (const auto& cell : group.list) {
            best = std::max(best, powerupTable[cell.x][cell.y]);
            // A matched line destroyer or bomb adds to the group's points.
            int kind = ChipCodes::Kind(matchTable[cell.x][cell.y]);
            if (kind >= ChipCodes::KIND_HORIZONTAL_LINER && kind <= ChipCodes::KIND_BOMB) {
                bonus += 100;
            }
        }
        // A new special piece replaces this per-piece sum by a fixed award, and the bonus comes on
        // top: a match of four that contains an old bomb earns pointsForMatch4 plus 100.
        int points = Constans::pointsForOneChipDestroy * static_cast<int>(group.list.size());
        switch (ChipCodes::Kind(best)) {
        case ChipCodes::KIND_RAINBOW: points = Constans::pointsForMatch5; break;
        case ChipCodes::KIND_BOMB: points = Constans::pointsForMatchLT; break;
        case ChipCodes::KIND_HORIZONTAL_LINER:
        case ChipCodes::KIND_VERTICAL_LINER: points = Constans::pointsForMatch4; break;
        default: break;
        }
        points += bonus;
        Tile* tile = GetTile(at->x, at->y);
        BoardVector position = tile != nullptr ? tile->GetPosition() : BoardSpace::CellCenter(at->x, at->y, boardDim);
        Host().GeneratePointsCaption(points, position, group.id);
    }

    // One green cell is enough to paint the whole group, apart from cells that are covered,
    // chained, coated or locked.
    for (const MatchGroup& group : matchGroups) {
        if (!group.haveGreenTile) {
            continue;
        }
        for (const auto& cell : group.list) {
            Tile* t = GetTile(cell.x, cell.y);
            if (t != nullptr && !t->greenTile && !t->lockGrenTile && !t->grass && !t->monsterTile && t->boxLevel == 0
                && t->jellyBlobLevel == 0 && t->chainLevel == 0 && t->gooLevel == 0 && t->stoneLevel == 0) {
                t->AddGreenTile();
            }
            // The sweeps and blasts that the match set off inside the group paint what they hit.
            for (auto& d : destroyers) {
                if (d->r == cell.x && d->c == cell.y
                    && (d->GetKind() == ChipDestroyer::Kind::LINE || d->GetKind() == ChipDestroyer::Kind::BLOCK)) {
                    d->greener = true;
                }
            }
        }
    }
    // The locks hold for one pass and are lifted only after every group has been painted.
    for (auto& t : grid) {
        if (t) {
            t->lockGrenTile = false;
        }
    }
}

// Holes in the grid are null slots and are skipped.
int BoardController::GetGreenTilesCount() const
{
    return static_cast<int>(std::count_if(grid.begin(), grid.end(), [](const auto& t) { return t && t->greenTile; }));
}

// Gives the first coin in row order, in world coordinates, not the board's own. With no coin the
// result is a default vector, which the caller cannot tell from a real position by itself.
BoardVector BoardController::GetCoinPosition() const
{
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            if (t != nullptr && t->chip && ChipCodes::IsCoin(t->chip->id)) {
                return t->GetWorldPosition();
            }
        }
    }
    return {};
}
