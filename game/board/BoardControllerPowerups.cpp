// Firing special pieces, the swaps of two specials and of a rainbow, and the board's destroyers.

#include <algorithm>

#include "engine/core/Random.h"
#include "game/board/BlockChipDestroyer.h"
#include "game/board/BoardController.h"
#include "game/board/LineChipDestroyer.h"
#include "game/board/MatchShapes.h"
#include "game/board/RainbowChipDestroyer.h"
#include "game/board/RainbowChipPowerupCharger.h"
#include "game/board/SilentRainbowChipDestroyer.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/Constans.h"
#include "game/foundation/SoundManager.h"

namespace {

// Line destroyers, bombs and rainbows combine when swapped; bushes, fruits and coins never do.
bool CanCombine(int id) { return ChipCodes::IsColoured(id) || ChipCodes::IsRainbow(id); }

} // namespace

void BoardController::PlayPowerupSound(PowerupSound which, bool lock)
{
    SoundManager* sound = SoundManager::instance;
    if (sound == nullptr) {
        return;
    }
    SoundManager::Clip clip = nullptr;
    switch (which) {
    case PowerupSound::LINER: clip = sound->liner; break;
    case PowerupSound::BOMB: clip = sound->bomb; break;
    case PowerupSound::RAINBOW: clip = sound->rainbow; break;
    case PowerupSound::BAD_MOVE: clip = sound->badMove; break;
    }
    sound->PlaySound(clip, false);
    if (lock) {
        sound->LockSoundForThisFrame(clip);
    }
}

// The old piece is destroyed before the new one is made, so the values must stay by-value
// parameters: callers such as MakePowerupOnChip read them from the very piece that is destroyed
// here.
void BoardController::ReplaceChip(Tile& tile, int id, bool mushroom, bool thief, int thiefCounter)
{
    tile.DestroyChipImmediately();
    tile.SetChip(std::make_unique<Chip>(this, id, tile.x(), tile.y(), mushroom, thief, thiefCounter), Chip::NO_MOVE,
        DIRECTION::DOWN);
}

void BoardController::UpdateDestroyers()
{
    // From the last to the first; destroyers added meanwhile first run in the next frame.
    for (size_t i = destroyers.size(); i-- > 0;) {
        // Indexed afresh at each step, because an Update that adds destroyers may reallocate the
        // vector and would invalidate an iterator. Removal waits until the loop is over, so no
        // destroyer is freed during its own Update.
        destroyers[i]->Update();
    }
    std::erase_if(destroyers, [](const std::unique_ptr<ChipDestroyer>& d) { return d->destroyed; });
}

bool BoardController::AnyDestroyersActive() const
{
    return std::any_of(destroyers.begin(), destroyers.end(), [](const auto& d) { return d->active; });
}

// Fires the effect of id from cell (r, c). The effect follows the id passed in, not the piece
// lying there, which lets CheckPowerupsSwap fire line destroyers and bombs from neighbouring
// cells. id2 matters only to a rainbow, and forceGreener only to line destroyers and bombs.
void BoardController::ActivatePowerup(int r, int c, int id, int id2, bool forceGreener)
{
    Tile* tile = GetTile(r, c);
    if (tile != nullptr && tile->chip) {
        // A locked piece blocks every shot from its cell, even one whose id differs from its own.
        // Code that fires and locks must therefore lock second.
        if (tile->chip->lockPowerup) {
            return;
        }
        if (ChipCodes::IsRainbow(id) && ChipCodes::IsRainbow(tile->chip->id)) {
            // Locked before firing, so a later activation of this rainbow stops at the check
            // above.
            tile->chip->lockPowerup = true;
            FireRainbow(r, c, id2);
            return;
        }
    }
    int kind = ChipCodes::Kind(id);
    switch (kind) {
    case ChipCodes::KIND_HORIZONTAL_LINER:
    case ChipCodes::KIND_VERTICAL_LINER: {
        int colour = ChipCodes::Colour(id);
        BoardVector at = tile != nullptr ? tile->GetPosition() : BoardSpace::CellCenter(r, c, boardDim);
        // Without a tile the line still starts, from the computed cell centre, and -1 tells the
        // destroyer that it has no starting cell.
        int cellR = tile != nullptr ? r : -1;
        int cellC = tile != nullptr ? c : -1;
        bool greener = tile != nullptr ? (tile->greenTile || forceGreener) : forceGreener;
        const bool horizontal = kind == ChipCodes::KIND_HORIZONTAL_LINER;
        DIRECTION first = horizontal ? DIRECTION::LEFT : DIRECTION::UP;
        DIRECTION second = horizontal ? DIRECTION::RIGHT : DIRECTION::DOWN;
        destroyers.push_back(std::make_unique<LineChipDestroyer>(*this, at.x, at.y, cellR, cellC, first, colour, greener));
        destroyers.push_back(std::make_unique<LineChipDestroyer>(*this, at.x, at.y, cellR, cellC, second, colour, greener));
        break;
    }
    case ChipCodes::KIND_BOMB:
        if (tile != nullptr) {
            BoardVector at = tile->GetPosition();
            destroyers.push_back(std::make_unique<BlockChipDestroyer>(*this, at.x, at.y, r, c, tile->greenTile || forceGreener));
        }
        break;
    case ChipCodes::KIND_RAINBOW:
        // A rainbow fires only from a cell that holds a piece (its particles start there).
        if (tile != nullptr && tile->chip) {
            FireRainbow(r, c, id2);
        }
        // Returns rather than breaks, because FireRainbow does its own counting and plays its own
        // sound.
        return;
    default:
        return;
    }
    // Counted once per activation, so the two halves of a line destroyer add one, not two.
    Host().IncreaseFiredSuperAnimals();
    PlayPowerupSound(kind == ChipCodes::KIND_BOMB ? PowerupSound::BOMB : PowerupSound::LINER, true);
}

// Adds one destroyer for each target and then a silent one that carries the points and, for a
// special, the follow-up shot. The cell must hold a tile with a piece, as both are used unchecked;
// the two calls in ActivatePowerup test for this first.
void BoardController::FireRainbow(int r, int c, int id2)
{
    Tile& self = *GetTile(r, c);
    const BoardVector from = self.GetPosition();
    const bool greener = self.greenTile;
    // id2: a colour, one of the rainbow's strikes, or the code of a special to turn that colour into.
    const bool strikesColour = id2 < ChipCodes::RAINBOW_STRIKE_COLOURS_END;
    const bool special = !(strikesColour || id2 == ChipCodes::RAINBOW_STRIKES_RANDOM_THIRD
        || id2 == ChipCodes::RAINBOW_STRIKES_ODD_ROWS || id2 == ChipCodes::RAINBOW_STRIKES_EVEN_ROWS);
    int n = 0;
    for (int rr = 0; rr < boardDim; ++rr) {
        for (int cc = 0; cc < boardDim; ++cc) {
            Tile* t = GetTile(rr, cc);
            // The rainbow's own cell is never a target.
            if (t == nullptr || !t->chip || (rr == r && cc == c)) {
                continue;
            }
            int id = t->chip->id;
            bool target = false;
            if (strikesColour) {
                target = !t->monsterTile && ChipCodes::IsMatchable(id) && ChipCodes::Colour(id) == id2;
            } else if (id2 == ChipCodes::RAINBOW_STRIKES_RANDOM_THIRD) {
                // The upper bound of Range is exclusive, so the draw is 1, 2 or 3 and each piece
                // has one chance in three.
                target = engine::Random::Range(1, 4) == 2;
            } else if (id2 == ChipCodes::RAINBOW_STRIKES_ODD_ROWS) {
                target = rr % 2 == 1;
            } else if (id2 == ChipCodes::RAINBOW_STRIKES_EVEN_ROWS) {
                target = rr % 2 == 0;
            } else {
                // The plain pieces of the special's colour.
                target = id == ChipCodes::Colour(id2) && t->chainLevel == 0 && t->CanDestroyChip();
            }
            if (!target) {
                continue;
            }
            BoardVector to = t->GetPosition();
            if (special) {
                // n * 100 spaces the targets out: the first gets 0, the second 100, the third 200.
                destroyers.push_back(std::make_unique<RainbowChipPowerupCharger>(*this, from.x, from.y, to.x, to.y, n * 100, id2, greener));
            } else {
                destroyers.push_back(std::make_unique<RainbowChipDestroyer>(*this, from.x, from.y, to.x, to.y, n * 100, greener));
            }
            ++n;
        }
    }
    if (!special) {
        int points = (id2 == ChipCodes::RAINBOW_STRIKES_ODD_ROWS || id2 == ChipCodes::RAINBOW_STRIKES_EVEN_ROWS)
            ? Constans::pointsForSwapRainbowWithRainbow
            : Constans::pointsForSwapRainbowWithChip;
        // The silent destroyer takes the next value after the last target: with three targets,
        // 300.
        destroyers.push_back(std::make_unique<SilentRainbowChipDestroyer>(*this, from.x, from.y, n * 100, points, nullptr));
    } else {
        int colour = ChipCodes::Colour(id2);
        // Runs later, from the silent destroyer, and so looks at the board afresh: it finds the
        // pieces turned into specials by then as well as those of the colour that were special
        // before. Nothing found while the rainbow fired, such as a tile or piece pointer, should
        // be captured here, as the board may have changed.
        auto fireColour = [this, colour] {
            for (int rr = 0; rr < boardDim; ++rr) {
                for (int cc = 0; cc < boardDim; ++cc) {
                    Tile* t = GetTile(rr, cc);
                    if (t == nullptr || !t->chip || ChipCodes::Colour(t->chip->id) != colour || !ChipCodes::IsMatchable(t->chip->id)
                        || !t->CanDestroyChip()) {
                        continue;
                    }
                    ActivatePowerup(rr, cc, t->chip->id, 0, false);
                    // Must follow ActivatePowerup, which would return at once for a locked piece
                    // and leave it unfired.
                    t->chip->lockPowerup = true;
                }
            }
        };
        // The extra 500 leaves a gap after the last charger: three targets end at 200 and this one
        // gets 800.
        destroyers.push_back(std::make_unique<SilentRainbowChipDestroyer>(*this, from.x, from.y, n * 100 + 500,
            Constans::pointsForSwapRainbowWithPowerup, fireColour));
    }
    Host().IncreaseFiredRainbows();
    self.chip->StartRainbowEffect();
    PlayPowerupSound(PowerupSound::RAINBOW, true);
}

// Handles a swap in which the two pieces act together. False means the swap is not such a pair;
// nothing has been changed then, and the swap cells are still set for the caller. True means that
// the effects were launched, the swap cells cleared and the move ended.
bool BoardController::CheckPowerupsSwap()
{
    Tile* t1 = SwapingTile1();
    Tile* t2 = SwapingTile2();
    if (t1 == nullptr || t2 == nullptr || !t1->chip || !t2->chip || !CanCombine(t1->chip->id) || !CanCombine(t2->chip->id)) {
        return false;
    }
    const int a = t1->chip->id;
    const int b = t2->chip->id;
    // If just one of the two cells is green, the other becomes green too. Each caller runs it
    // before firing, because destroyers take their green flag from the tile when they are created.
    auto spreadGreen = [t1, t2] {
        if (t1->greenTile && !t2->greenTile) {
            t2->AddGreenTile();
        }
        if (t2->greenTile && !t1->greenTile) {
            t1->AddGreenTile();
        }
    };
    const int ar = t1->r, ac = t1->c, br = t2->r, bc = t2->c;
    const int rainbow = ChipCodes::RAINBOW;
    if (ChipCodes::IsRainbow(a) || ChipCodes::IsRainbow(b)) {
        spreadGreen();
        if (ChipCodes::IsRainbow(a) && ChipCodes::IsRainbow(b)) {
            // Together the two strike every other piece: the odd rows from one, the even rows from the other.
            ActivatePowerup(ar, ac, rainbow, ChipCodes::RAINBOW_STRIKES_ODD_ROWS, false);
            ActivatePowerup(br, bc, rainbow, ChipCodes::RAINBOW_STRIKES_EVEN_ROWS, false);
        } else {
            bool firstIsRainbow = ChipCodes::IsRainbow(a);
            int xr = firstIsRainbow ? br : ar;
            int xc = firstIsRainbow ? bc : ac;
            // Taken before the checks below, which may replace the partner. The rainbow still
            // strikes the colour, or copies the special, that was actually swapped.
            int x = firstIsRainbow ? b : a;
            // The green check goes first because it reads the partner's colour, and the gain check
            // may put a different piece on that cell.
            CheckGreenTilesAfterRainbowSwap(xr, xc);
            CheckPowerupsGainAfterRainbowSwap(xr, xc);
            ActivatePowerup(firstIsRainbow ? ar : br, firstIsRainbow ? ac : bc, rainbow, x, false);
        }
    } else {
        // The acting cell is the second swap cell: where the player's piece ended up.
        struct Shot {
            int dr, dc;
        };
        std::vector<Shot> shots;
        int shotId = 0;
        int extra = 0;
        bool pair = false;
        if (ChipCodes::IsLiner(a) && ChipCodes::IsLiner(b)) {
            // The directions of the two do not matter: any two line destroyers fire as a cross.
            pair = true;
        } else if (ChipCodes::IsBomb(a) && ChipCodes::IsHorizontalLiner(b)) {
            shotId = b;
            // A bomb widens a horizontal line to three rows: with the acting cell at (4, 5), lines
            // start in rows 3, 4 and 5. For a vertical one the offsets run along the columns
            // instead.
            shots = {{0, 0}, {-1, 0}, {1, 0}};
            extra = Constans::pointsForSwapLinerWithBomb;
        } else if (ChipCodes::IsBomb(b) && ChipCodes::IsHorizontalLiner(a)) {
            shotId = a;
            shots = {{0, 0}, {-1, 0}, {1, 0}};
            extra = Constans::pointsForSwapLinerWithBomb;
        } else if (ChipCodes::IsBomb(b) && ChipCodes::IsVerticalLiner(a)) {
            shotId = a;
            shots = {{0, 0}, {0, -1}, {0, 1}};
            extra = Constans::pointsForSwapLinerWithBomb;
        } else if (ChipCodes::IsBomb(a) && ChipCodes::IsVerticalLiner(b)) {
            shotId = b;
            shots = {{0, 0}, {0, -1}, {0, 1}};
            extra = Constans::pointsForSwapLinerWithBomb;
        } else if (ChipCodes::IsBomb(a) && ChipCodes::IsBomb(b)) {
            shotId = b;
            // Two bombs go off around the acting cell, not on it: for (4, 5) the blasts centre on
            // (3, 5), (4, 4), (5, 5) and (4, 6).
            shots = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
            extra = Constans::pointsForSwapBombWithBomb;
        } else {
            // Reached when at least one piece is neither a line destroyer, a bomb nor a rainbow,
            // such as a plain piece beside a bomb. Green is spread only after this point, so a
            // refused pair leaves the tiles untouched.
            return false;
        }
        spreadGreen();
        Chip* chipA = t1->chip.get();
        Chip* chipB = t2->chip.get();
        if (pair) {
            // Both lines start from the acting cell, one in each direction, and each takes its
            // colour from a different piece of the pair.
            ActivatePowerup(br, bc, ChipCodes::HorizontalLiner(ChipCodes::Colour(b)), 0, false);
            ActivatePowerup(br, bc, ChipCodes::VerticalLiner(ChipCodes::Colour(a)), 0, false);
            extra = Constans::pointsForSwapLinerWithLiner;
        } else {
            // Read after spreadGreen, so green on either swapped cell makes all the shots green,
            // including those from neighbouring cells that are not green themselves.
            bool force = t1->greenTile;
            for (const Shot& s : shots) {
                int rr = br + s.dr;
                int cc = bc + s.dc;
                // Shots beyond the edge are dropped, so a bomb and a horizontal line destroyer
                // meeting in row 0 fire two rows instead of three.
                if (rr >= 0 && cc >= 0 && rr < boardDim && cc < boardDim) {
                    ActivatePowerup(rr, cc, shotId, 0, force);
                }
            }
        }
        t2->pointsAdd = extra;
        // Locked only now: the shots above start from the acting cell and may start from the other
        // one too, and ActivatePowerup refuses a cell whose piece is locked. From here on neither
        // piece can be set off again through it.
        chipA->lockPowerup = true;
        chipB->lockPowerup = true;
    }
    swapingTile1 = {};
    swapingTile2 = {};
    EndOfMove();
    return true;
}

// Spreads green along a line of three or more that the rainbow's partner completes at (r, c),
// since such a line is not matched in the usual way here. tempTable6 holds the colours and
// tempTable7 the cells of the line. The cell must lie on the board.
void BoardController::CheckGreenTilesAfterRainbowSwap(int r, int c)
{
    for (int rr = 0; rr < boardDim; ++rr) {
        for (int cc = 0; cc < boardDim; ++cc) {
            Tile* t = GetTile(rr, cc);
            tempTable7[rr][cc] = 0;
            // 0 stands for a hole, an empty cell or a piece that cannot match, so none of these
            // can extend a line.
            tempTable6[rr][cc] = (t != nullptr && t->chip && ChipCodes::IsMatchable(t->chip->id) && t->CanMatchChip())
                ? ChipCodes::Colour(t->chip->id)
                : 0;
        }
    }
    const int colour = tempTable6[r][c];
    if (colour == 0) {
        return;
    }
    tempTable7[r][c] = colour;
    auto same = [&](int rr, int cc) { return rr >= 0 && cc >= 0 && rr < boardDim && cc < boardDim && tempTable6[rr][cc] == colour; };
    auto count = [&](int dr, int dc) {
        int n = 0;
        // Two steps each way are enough to tell whether there is a line of three; mark then
        // follows the whole run. With the cell in column 3 and equal pieces in columns 2, 4, 5 and
        // 6, the count is 1 + 2 = 3 and all four are marked.
        for (int k = 1; k <= 2 && same(r + dr * k, c + dc * k); ++k) {
            ++n;
        }
        return n;
    };
    auto mark = [&](int dr, int dc) {
        for (int k = 1; same(r + dr * k, c + dc * k); ++k) {
            tempTable7[r + dr * k][c + dc * k] = colour;
        }
    };
    bool line = false;
    // Two equal neighbours plus the cell itself make three. Row and column are tested separately,
    // so one neighbour on each axis is not a line.
    if (count(0, -1) + count(0, 1) >= 2) {
        mark(0, -1);
        mark(0, 1);
        line = true;
    }
    if (count(-1, 0) + count(1, 0) >= 2) {
        mark(-1, 0);
        mark(1, 0);
        line = true;
    }
    if (!line) {
        return;
    }
    bool anyGreen = false;
    for (int rr = 0; rr < boardDim; ++rr) {
        for (int cc = 0; cc < boardDim; ++cc) {
            // No null check is needed: a cell is marked only if its colour is not 0, which
            // requires a tile. The swapped cell counts as well, and it may have just received
            // green from the rainbow's cell.
            if (tempTable7[rr][cc] != 0 && GetTile(rr, cc)->greenTile) {
                anyGreen = true;
            }
        }
    }
    if (!anyGreen) {
        return;
    }
    for (int rr = 0; rr < boardDim; ++rr) {
        for (int cc = 0; cc < boardDim; ++cc) {
            Tile* t = GetTile(rr, cc);
            if (tempTable7[rr][cc] != 0 && t->gooLevel == 0) {
                t->AddGreenTile();
            }
        }
    }
}

// Gives the partner's cell the special its shape would have earned, before the rainbow strikes.
// The order decides when several shapes fit: five in a line, then a bomb shape, then four in a
// line. The cell must lie on the board.
void BoardController::CheckPowerupsGainAfterRainbowSwap(int r, int c)
{
    for (int rr = 0; rr < boardDim; ++rr) {
        for (int cc = 0; cc < boardDim; ++cc) {
            Tile* t = GetTile(rr, cc);
            tempTable5[rr][cc] = (t != nullptr && t->chip && ChipCodes::IsMatchable(t->chip->id) && t->CanMatchChip())
                ? ChipCodes::Colour(t->chip->id)
                : 0;
        }
    }
    const int colour = tempTable5[r][c];
    Tile* tile = GetTile(r, c);
    if (colour == 0 || tile == nullptr) {
        return; // nothing there can form a shape
    }
    const int n = boardDim;
    auto eq = [&](int rr, int cc) { return rr >= 0 && cc >= 0 && rr < n && cc < n && tempTable5[rr][cc] == colour; };
    // Only the middle of a five counts: for c = 3 the equal pieces must be in columns 1, 2, 4 and
    // 5.
    bool rowFive = c >= 2 && c <= n - 3 && eq(r, c - 2) && eq(r, c - 1) && eq(r, c + 1) && eq(r, c + 2);
    bool colFive = r >= 2 && r <= n - 3 && eq(r - 2, c) && eq(r - 1, c) && eq(r + 1, c) && eq(r + 2, c);
    if (rowFive || colFive) {
        // Comes before the plain-piece test, so even a partner that is already special becomes a
        // rainbow. The mushroom mark is not carried over.
        ReplaceChip(*tile, ChipCodes::RAINBOW, false, false, 0);
        return;
    }
    if (!tile->chip || !ChipCodes::IsPlain(tile->chip->id)) {
        return;
    }
    int newId = 0;
    for (const auto& shape : MatchShapes::bombShapes) {
        bool fits = true;
        for (const auto& d : shape) {
            // Offsets are row first, then column, relative to the swapped cell. Those off the
            // board count as unequal, so shapes need no edge checks of their own.
            fits = fits && eq(r + d[0], c + d[1]);
        }
        if (fits) {
            newId = ChipCodes::Bomb(colour);
            break;
        }
    }
    if (newId == 0) {
        // Four in a line through (r, c), not at an end; the new line destroyer crosses its line.
        if ((c >= 1 && c <= n - 3 && eq(r, c - 1) && eq(r, c + 1) && eq(r, c + 2))
            || (c >= 2 && c <= n - 2 && eq(r, c - 2) && eq(r, c - 1) && eq(r, c + 1))) {
            newId = ChipCodes::VerticalLiner(colour);
        } else if ((r >= 1 && r <= n - 3 && eq(r - 1, c) && eq(r + 1, c) && eq(r + 2, c))
            || (r >= 2 && r <= n - 2 && eq(r - 2, c) && eq(r - 1, c) && eq(r + 1, c))) {
            newId = ChipCodes::HorizontalLiner(colour);
        }
    }
    if (newId == 0) {
        return;
    }
    // The mushroom mark is read from the old piece before ReplaceChip destroys it; a thief mark
    // and its counter are dropped.
    ReplaceChip(*tile, newId, tile->chip->isMushroom, false, 0);
}
