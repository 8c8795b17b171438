#pragma once
// A bolt of a fired rainbow, flying to one target cell.

#include "game/board/ChipDestroyer.h"

// Responsibility: after its delay, flies to its target in 350 ms and hits it on arrival; busy
// until 750 ms after its delay.
class RainbowChipDestroyer : public ChipDestroyer {
public:
    RainbowChipDestroyer(BoardController& board, float x, float y, float x2, float y2, int delay, bool greener);

    Kind GetKind() const override { return Kind::RAINBOW; }
    void Update() override;

    static constexpr int FLIGHT_MS = 350;
    static constexpr int LIFE_MS = 750;

    int delay = 0;
    int factor = 0;
    float direction = 1.0f;

protected:
    // Advances the timers and the flight; false while the delay still runs.
    bool Fly();
    // What happens on arrival at the cell under the bolt.
    virtual void Arrive();
    void Finish();
};
