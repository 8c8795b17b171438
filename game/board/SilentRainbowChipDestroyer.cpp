#include "game/board/SilentRainbowChipDestroyer.h"

#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"

SilentRainbowChipDestroyer::SilentRainbowChipDestroyer(BoardController& owner, float px, float py, int delayMs,
    int pointsGiven, Callback onFire)
    : ChipDestroyer(owner), callback(std::move(onFire)), delay(delayMs), points(pointsGiven)
{
    x = px;
    y = py;
    position = {px, py, VIEW_DEPTH};
    per[0] = 0.0f;
    dPer[0] = 1.0f;
}

void SilentRainbowChipDestroyer::Update()
{
    if (destroyed) {
        return;
    }
    // No bolts means no wait: a delay of 0 fires at the first update.
    Step(0, StepFor(delay));
    if (per[0] < 1.0f) {
        return;
    }
    if (Tile* tile = board.GetTileInDim(x, y)) {
        if (tile->chip && !tile->chip->IsDestroing()) {
            tile->DestroyChip();
            tile->DestroyGoo();
            if (points > 0) {
                board.Host().GeneratePointsCaption(points, tile->GetPosition(), ChipCodes::RAINBOW);
            }
        }
    }
    destroyed = true;
    active = false;
    if (callback) {
        // The callback may add destroyers to the board's list; this object stays alive meanwhile.
        Callback run = callback;
        run();
    }
}
