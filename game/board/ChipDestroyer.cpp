#include "game/board/ChipDestroyer.h"

#include <cmath>
#include <limits>

#include "game/board/BoardController.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Library.h"

namespace {

long nextSerial = 0;

} // namespace

ChipDestroyer::ChipDestroyer(BoardController& owner) : serial(++nextSerial), board(owner) {}

ChipDestroyer::~ChipDestroyer() = default;

void ChipDestroyer::DestroyViews()
{
    hasView = false;
    particlesPlaying = false;
}

float ChipDestroyer::StepFor(int ms)
{
    if (ms <= 0) {
        return std::numeric_limits<float>::infinity();
    }
    return Library::TimeToPerStep(ms, 60.0f);
}

void ChipDestroyer::Step(int i, float step)
{
    float& p = per[static_cast<size_t>(i)];
    float target = dPer[static_cast<size_t>(i)];
    p = Library::UpdatePer(p, target, step, board.FrameTime());
    // Steps such as 1/18 do not add up to exactly 1 in single precision; a timer must not run a
    // frame long for a rounding error.
    if (std::fabs(target - p) < 1e-4f) {
        p = target;
    }
}

void ChipDestroyer::HitTile(Tile& tile)
{
    if (tile.monsterTile) {
        // A destroyer hits the monster once however many of its cells it crosses.
        if (!monsterHitted) {
            tile.HitMonsterTile();
            monsterHitted = true;
        }
        return;
    }
    if (greener && tile.gooLevel == 0 && tile.boxLevel == 0 && tile.jellyBlobLevel == 0 && tile.chainLevel == 0
        && tile.stoneLevel == 0 && !tile.grass && (!tile.chip || tile.chip->id < 402 || tile.chip->id == 502)) {
        tile.AddGreenTile();
    }
    if (tile.chip && !tile.chip->IsDestroing() && tile.CanDestroyChip()) {
        int id = tile.chip->id;
        if (id > 100 && id < 450) {
            board.ActivatePowerup(tile.r, tile.c, id, 402, false);
        }
        if (tile.chainLevel < 1) {
            // A fired rainbow is removed only by its own silent destroyer.
            if (id != 401) {
                tile.DestroyChip();
            }
            if (id < 451 || id > 453) {
                tile.DestroyGoo();
            }
        } else {
            tile.DestroyChain();
        }
        if (id < 400) {
            int points = Constans::pointsForOneChipDestroy;
            if (tile.pointsAdd > 0) {
                points += tile.pointsAdd;
                tile.pointsAdd = 0;
            }
            board.Host().GeneratePointsCaption(points, tile.GetPosition(), id % 100);
        }
    }
    tile.DestroyBox();
    tile.DestroyStone();
    tile.DestroyJellyBlob(-1);
    tile.DestroyGrass();
}
