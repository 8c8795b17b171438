#include "game/board/RainbowChipPowerupCharger.h"

#include "engine/core/Random.h"
#include "game/board/BoardController.h"

RainbowChipPowerupCharger::RainbowChipPowerupCharger(BoardController& owner, float px, float py, float x2, float y2,
    int delayMs, int special, bool isGreener)
    : RainbowChipDestroyer(owner, px, py, x2, y2, delayMs, isGreener), id(special)
{
}

void RainbowChipPowerupCharger::Arrive()
{
    if (chipChanged) {
        return;
    }
    chipChanged = true;
    int k = engine::Random::Range(1, 3);
    Tile* tile = board.GetTileInDim(position.x, position.y);
    if (tile != nullptr && tile->chip && !tile->chip->IsDestroing()) {
        bool mushroom = tile->chip->isMushroom;
        int newId = (id >= 300 && id <= 399) ? id % 100 + 300 : id % 100 + k * 100;
        board.ReplaceChip(*tile, newId, mushroom, false, 0);
        if (greener) {
            tile->AddGreenTile();
        }
    }
    particlesPlaying = false;
}
