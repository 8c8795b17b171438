#pragma once
// The blast of a fired bomb.

#include "game/board/ChipDestroyer.h"

// Responsibility: hits the 3 x 3 block around its cell once, 300 ms after firing; busy for 750 ms.
class BlockChipDestroyer : public ChipDestroyer {
public:
    BlockChipDestroyer(BoardController& board, float x, float y, int r, int c, bool greener);

    Kind GetKind() const override { return Kind::BLOCK; }
    void Update() override;

    static constexpr int HIT_MS = 300;
    static constexpr int ACTIVE_MS = 750;
    static constexpr int VIEW_MS = 1500;
};
