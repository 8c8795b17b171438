#include "game/board/ChipDestroyer.h"

#include <cmath>
#include <limits>

#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"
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
    float dt = board.FrameTime();
    // A frame of unknown length ends the timer rather than leave it stuck; no time, no progress.
    if (!std::isfinite(dt)) {
        p = target;
        return;
    }
    if (dt <= 0.0f) {
        return;
    }
    p = Library::UpdatePer(p, target, step, dt);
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
        && tile.stoneLevel == 0 && !tile.grass && (!tile.chip || (!ChipCodes::IsBush(tile.chip->id) && !ChipCodes::IsFruits(tile.chip->id)))) {
        tile.AddGreenTile();
    }
    if (tile.chip && !tile.chip->IsDestroing() && tile.CanDestroyChip()) {
        int id = tile.chip->id;
        if (ChipCodes::IsSpecial(id)) {
            board.ActivatePowerup(tile.r, tile.c, id, ChipCodes::RAINBOW_STRIKES_RANDOM_THIRD, false);
        }
        if (tile.chainLevel < 1) {
            // A fired rainbow is removed only by its own silent destroyer.
            if (!ChipCodes::IsRainbow(id)) {
                tile.DestroyChip();
            }
            if (!ChipCodes::IsBush(id)) {
                tile.DestroyGoo();
            }
        } else {
            tile.DestroyChain();
        }
        if (ChipCodes::IsColoured(id)) {
            int points = Constans::pointsForOneChipDestroy;
            if (tile.pointsAdd > 0) {
                points += tile.pointsAdd;
                tile.pointsAdd = 0;
            }
            board.Host().GeneratePointsCaption(points, tile.GetPosition(), ChipCodes::Colour(id));
        }
    }
    tile.DestroyBox();
    tile.DestroyStone();
    tile.DestroyJellyBlob(-1);
    tile.DestroyGrass();
}
