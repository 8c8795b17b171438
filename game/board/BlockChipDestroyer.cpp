/*
 * Runs three timers from the moment of firing: the first hits the block once, the second ends the
 * busy time, and the third removes the views and marks the destroyer as finished.
 */
#include "game/board/BlockChipDestroyer.h"

#include "game/board/BoardController.h"

BlockChipDestroyer::BlockChipDestroyer(BoardController& owner, float px, float py, int row, int column, bool isGreener)
    : ChipDestroyer(owner)
{
    r = row;
    c = column;
    greener = isGreener;
    hasView = true;
    position = {px, py, VIEW_DEPTH};
    flag = true;
    for (int i = 0; i < 3; ++i) {
        per[static_cast<size_t>(i)] = 0.0f;
        dPer[static_cast<size_t>(i)] = 1.0f;
    }
}

void BlockChipDestroyer::Update()
{
    if (destroyed) {
        return;
    }
    Step(0, StepFor(HIT_MS));
    Step(1, StepFor(ACTIVE_MS));
    Step(2, StepFor(VIEW_MS));
    // The flag limits the hit to a single frame, however long per[0] stays at 1 or above.
    if (per[0] >= 1.0f && flag) {
        flag = false;
        for (Tile* tile : board.GetBlock(r, c)) {
            HitTile(*tile);
        }
    }
    if (per[1] >= 1.0f) {
        active = false;
    }
    if (per[2] >= 1.0f) {
        destroyed = true;
        DestroyViews();
    }
}
