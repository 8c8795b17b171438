#pragma once
// A bolt of a rainbow swapped with a special piece: turns its target into a special of that kind.

#include "game/board/RainbowChipDestroyer.h"

// Responsibility: flies like a bolt and, on arrival, changes the plain piece there into a line
// destroyer or bomb of its colour; hits nothing.
class RainbowChipPowerupCharger : public RainbowChipDestroyer {
public:
    RainbowChipPowerupCharger(BoardController& board, float x, float y, float x2, float y2, int delay, int id, bool greener);

    Kind GetKind() const override { return Kind::CHARGER; }

    int id = 0;
    bool chipChanged = false;

protected:
    void Arrive() override;
};
