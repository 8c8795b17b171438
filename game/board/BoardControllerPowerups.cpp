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
#include "game/foundation/Constans.h"
#include "game/foundation/SoundManager.h"

namespace {

bool IsLiner(int id) { return id >= 101 && id <= 299; }
bool IsHorizontal(int id) { return id >= 100 && id <= 199; }
bool IsVertical(int id) { return id >= 200 && id <= 299; }
bool IsBomb(int id) { return id >= 300 && id <= 399; }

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
        destroyers[i]->Update();
    }
    std::erase_if(destroyers, [](const std::unique_ptr<ChipDestroyer>& d) { return d->destroyed; });
}

bool BoardController::AnyDestroyersActive() const
{
    return std::any_of(destroyers.begin(), destroyers.end(), [](const auto& d) { return d->active; });
}

void BoardController::ActivatePowerup(int r, int c, int id, int id2, bool forceGreener)
{
    Tile* tile = GetTile(r, c);
    if (tile != nullptr && tile->chip) {
        if (tile->chip->lockPowerup) {
            return;
        }
        if (id == 401 && tile->chip->id == 401) {
            tile->chip->lockPowerup = true;
            FireRainbow(r, c, id2);
            return;
        }
    }
    int kind = id / 100;
    switch (kind) {
    case 1:
    case 2: {
        int colour = id % 100;
        BoardVector at = tile != nullptr ? tile->GetPosition() : BoardSpace::CellCenter(r, c, boardDim);
        int cellR = tile != nullptr ? r : -1;
        int cellC = tile != nullptr ? c : -1;
        bool greener = tile != nullptr ? (tile->greenTile || forceGreener) : forceGreener;
        DIRECTION first = kind == 1 ? DIRECTION::LEFT : DIRECTION::UP;
        DIRECTION second = kind == 1 ? DIRECTION::RIGHT : DIRECTION::DOWN;
        destroyers.push_back(std::make_unique<LineChipDestroyer>(*this, at.x, at.y, cellR, cellC, first, colour, greener));
        destroyers.push_back(std::make_unique<LineChipDestroyer>(*this, at.x, at.y, cellR, cellC, second, colour, greener));
        break;
    }
    case 3:
        if (tile != nullptr) {
            BoardVector at = tile->GetPosition();
            destroyers.push_back(std::make_unique<BlockChipDestroyer>(*this, at.x, at.y, r, c, tile->greenTile || forceGreener));
        }
        break;
    case 4:
        // A rainbow fires only from a cell that holds a piece (its particles start there).
        if (tile != nullptr && tile->chip) {
            FireRainbow(r, c, id2);
        }
        return;
    default:
        return;
    }
    Host().IncreaseFiredSuperAnimals();
    PlayPowerupSound(kind == 3 ? PowerupSound::BOMB : PowerupSound::LINER, true);
}

void BoardController::FireRainbow(int r, int c, int id2)
{
    Tile& self = *GetTile(r, c);
    const BoardVector from = self.GetPosition();
    const bool greener = self.greenTile;
    const bool special = !(id2 < 100 || id2 == 402 || id2 == 403 || id2 == 404);
    int n = 0;
    for (int rr = 0; rr < boardDim; ++rr) {
        for (int cc = 0; cc < boardDim; ++cc) {
            Tile* t = GetTile(rr, cc);
            if (t == nullptr || !t->chip || (rr == r && cc == c)) {
                continue;
            }
            int id = t->chip->id;
            bool target = false;
            if (id2 < 100) {
                target = !t->monsterTile && id <= 400 && id % 100 == id2;
            } else if (id2 == 402) {
                target = engine::Random::Range(1, 4) == 2;
            } else if (id2 == 403) {
                target = rr % 2 == 1;
            } else if (id2 == 404) {
                target = rr % 2 == 0;
            } else {
                target = id == id2 % 100 && t->chainLevel == 0 && t->CanDestroyChip();
            }
            if (!target) {
                continue;
            }
            BoardVector to = t->GetPosition();
            if (special) {
                destroyers.push_back(std::make_unique<RainbowChipPowerupCharger>(*this, from.x, from.y, to.x, to.y, n * 100, id2, greener));
            } else {
                destroyers.push_back(std::make_unique<RainbowChipDestroyer>(*this, from.x, from.y, to.x, to.y, n * 100, greener));
            }
            ++n;
        }
    }
    if (!special) {
        int points = (id2 == 403 || id2 == 404) ? Constans::pointsForSwapRainbowWithRainbow : Constans::pointsForSwapRainbowWithChip;
        destroyers.push_back(std::make_unique<SilentRainbowChipDestroyer>(*this, from.x, from.y, n * 100, points, nullptr));
    } else {
        int colour = id2 % 100;
        auto fireColour = [this, colour] {
            for (int rr = 0; rr < boardDim; ++rr) {
                for (int cc = 0; cc < boardDim; ++cc) {
                    Tile* t = GetTile(rr, cc);
                    if (t == nullptr || !t->chip || t->chip->id % 100 != colour || t->chip->id > 400 || !t->CanDestroyChip()) {
                        continue;
                    }
                    ActivatePowerup(rr, cc, t->chip->id, 0, false);
                    t->chip->lockPowerup = true;
                }
            }
        };
        destroyers.push_back(std::make_unique<SilentRainbowChipDestroyer>(*this, from.x, from.y, n * 100 + 500,
            Constans::pointsForSwapRainbowWithPowerup, fireColour));
    }
    Host().IncreaseFiredRainbows();
    self.chip->StartRainbowEffect();
    PlayPowerupSound(PowerupSound::RAINBOW, true);
}

bool BoardController::CheckPowerupsSwap()
{
    Tile* t1 = SwapingTile1();
    Tile* t2 = SwapingTile2();
    if (t1 == nullptr || t2 == nullptr || !t1->chip || !t2->chip || t1->chip->id > 450 || t2->chip->id > 450) {
        return false;
    }
    const int a = t1->chip->id;
    const int b = t2->chip->id;
    auto spreadGreen = [t1, t2] {
        if (t1->greenTile && !t2->greenTile) {
            t2->AddGreenTile();
        }
        if (t2->greenTile && !t1->greenTile) {
            t1->AddGreenTile();
        }
    };
    const int ar = t1->r, ac = t1->c, br = t2->r, bc = t2->c;
    if (a == 401 || b == 401) {
        spreadGreen();
        if (a == 401 && b == 401) {
            ActivatePowerup(ar, ac, 401, 403, false);
            ActivatePowerup(br, bc, 401, 404, false);
        } else {
            bool firstIsRainbow = a == 401;
            int xr = firstIsRainbow ? br : ar;
            int xc = firstIsRainbow ? bc : ac;
            int x = firstIsRainbow ? b : a;
            CheckGreenTilesAfterRainbowSwap(xr, xc);
            CheckPowerupsGainAfterRainbowSwap(xr, xc);
            ActivatePowerup(firstIsRainbow ? ar : br, firstIsRainbow ? ac : bc, 401, x, false);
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
        if (IsLiner(a) && IsLiner(b)) {
            pair = true;
        } else if (IsBomb(a) && IsHorizontal(b)) {
            shotId = b;
            shots = {{0, 0}, {-1, 0}, {1, 0}};
            extra = Constans::pointsForSwapLinerWithBomb;
        } else if (IsBomb(b) && IsHorizontal(a)) {
            shotId = a;
            shots = {{0, 0}, {-1, 0}, {1, 0}};
            extra = Constans::pointsForSwapLinerWithBomb;
        } else if (IsBomb(b) && IsVertical(a)) {
            shotId = a;
            shots = {{0, 0}, {0, -1}, {0, 1}};
            extra = Constans::pointsForSwapLinerWithBomb;
        } else if (IsBomb(a) && IsVertical(b)) {
            shotId = b;
            shots = {{0, 0}, {0, -1}, {0, 1}};
            extra = Constans::pointsForSwapLinerWithBomb;
        } else if (IsBomb(a) && IsBomb(b)) {
            shotId = b;
            shots = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
            extra = Constans::pointsForSwapBombWithBomb;
        } else {
            return false;
        }
        spreadGreen();
        Chip* chipA = t1->chip.get();
        Chip* chipB = t2->chip.get();
        if (pair) {
            ActivatePowerup(br, bc, 100 + b % 100, 0, false);
            ActivatePowerup(br, bc, 200 + a % 100, 0, false);
            extra = Constans::pointsForSwapLinerWithLiner;
        } else {
            bool force = t1->greenTile;
            for (const Shot& s : shots) {
                int rr = br + s.dr;
                int cc = bc + s.dc;
                if (rr >= 0 && cc >= 0 && rr < boardDim && cc < boardDim) {
                    ActivatePowerup(rr, cc, shotId, 0, force);
                }
            }
        }
        t2->pointsAdd = extra;
        chipA->lockPowerup = true;
        chipB->lockPowerup = true;
    }
    swapingTile1 = {};
    swapingTile2 = {};
    EndOfMove();
    return true;
}

void BoardController::CheckGreenTilesAfterRainbowSwap(int r, int c)
{
    for (int rr = 0; rr < boardDim; ++rr) {
        for (int cc = 0; cc < boardDim; ++cc) {
            Tile* t = GetTile(rr, cc);
            tempTable7[rr][cc] = 0;
            tempTable6[rr][cc] = (t != nullptr && t->chip && t->chip->id <= 400 && t->CanMatchChip()) ? t->chip->id % 100 : 0;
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

void BoardController::CheckPowerupsGainAfterRainbowSwap(int r, int c)
{
    for (int rr = 0; rr < boardDim; ++rr) {
        for (int cc = 0; cc < boardDim; ++cc) {
            Tile* t = GetTile(rr, cc);
            tempTable5[rr][cc] = (t != nullptr && t->chip && t->chip->id <= 400 && t->CanMatchChip()) ? t->chip->id % 100 : 0;
        }
    }
    const int colour = tempTable5[r][c];
    Tile* tile = GetTile(r, c);
    if (colour == 0 || tile == nullptr) {
        return; // nothing there can form a shape
    }
    const int n = boardDim;
    auto eq = [&](int rr, int cc) { return rr >= 0 && cc >= 0 && rr < n && cc < n && tempTable5[rr][cc] == colour; };
    bool rowFive = c >= 2 && c <= n - 3 && eq(r, c - 2) && eq(r, c - 1) && eq(r, c + 1) && eq(r, c + 2);
    bool colFive = r >= 2 && r <= n - 3 && eq(r - 2, c) && eq(r - 1, c) && eq(r + 1, c) && eq(r + 2, c);
    if (rowFive || colFive) {
        ReplaceChip(*tile, 401, false, false, 0);
        return;
    }
    if (!tile->chip || tile->chip->id > 100) {
        return;
    }
    int newId = 0;
    for (const auto& shape : MatchShapes::bombShapes) {
        bool fits = true;
        for (const auto& d : shape) {
            fits = fits && eq(r + d[0], c + d[1]);
        }
        if (fits) {
            newId = 300 + colour;
            break;
        }
    }
    if (newId == 0) {
        // Four in a line through (r, c), not at an end; the new line destroyer crosses its line.
        if ((c >= 1 && c <= n - 3 && eq(r, c - 1) && eq(r, c + 1) && eq(r, c + 2))
            || (c >= 2 && c <= n - 2 && eq(r, c - 2) && eq(r, c - 1) && eq(r, c + 1))) {
            newId = 200 + colour;
        } else if ((r >= 1 && r <= n - 3 && eq(r - 1, c) && eq(r + 1, c) && eq(r + 2, c))
            || (r >= 2 && r <= n - 2 && eq(r - 2, c) && eq(r - 1, c) && eq(r + 1, c))) {
            newId = 100 + colour;
        }
    }
    if (newId == 0) {
        return;
    }
    ReplaceChip(*tile, newId, tile->chip->isMushroom, false, 0);
}
