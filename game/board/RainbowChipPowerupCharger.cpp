/*
 * Replaces the piece under an arriving bolt with a special one derived from id, while the base
 * class keeps running the flight and lifetime.
 */
#include "game/board/RainbowChipPowerupCharger.h"

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"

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
    // Drawn before the tile is checked, so one number is used up even for a bomb or an empty cell.
    int k = engine::Random::Range(ChipCodes::KIND_HORIZONTAL_LINER, ChipCodes::KIND_VERTICAL_LINER + 1);
    Tile* tile = board.GetTileInDim(position.x, position.y);
    // An empty cell or a piece already being destroyed is left alone.
    if (tile != nullptr && tile->chip && !tile->chip->IsDestroing()) {
        bool mushroom = tile->chip->isMushroom;
        // A bomb makes bombs; a line destroyer makes line destroyers of either direction.
        int newId = ChipCodes::IsBomb(id) ? id : ChipCodes::Make(k, ChipCodes::Colour(id));
        board.ReplaceChip(*tile, newId, mushroom, false, 0);
        if (greener) {
            tile->AddGreenTile();
        }
    }
    particlesPlaying = false;
}
