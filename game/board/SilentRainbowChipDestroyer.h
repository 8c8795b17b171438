#pragma once
// The invisible timer that removes a fired rainbow once its bolts are under way.

#include <functional>

#include "game/board/ChipDestroyer.h"

// Responsibility: after its delay, removes the rainbow at its cell with its points and runs its
// callback, exactly once.
class SilentRainbowChipDestroyer : public ChipDestroyer {
public:
    using Callback = std::function<void()>;

    SilentRainbowChipDestroyer(BoardController& board, float x, float y, int delay, int points, Callback callback);

    Kind GetKind() const override { return Kind::SILENT; }
    void Update() override;

    Callback callback;
    int delay = 0;
    int points = 0;
};
