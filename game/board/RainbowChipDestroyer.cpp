/*
 * Moves a bolt along a wobbling line to its target and hits the tile there. Update first waits out
 * the delay, then runs the flight and life timers side by side; Arrive acts when the flight is
 * full and Finish removes the bolt when its life is.
 */
#include "game/board/RainbowChipDestroyer.h"

#include <cmath>
#include <numbers>

#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"

RainbowChipDestroyer::RainbowChipDestroyer(BoardController& owner, float px, float py, float x2, float y2, int delayMs,
    bool isGreener)
    : ChipDestroyer(owner), delay(delayMs)
{
    greener = isGreener;
    hasView = true;
    particlesPlaying = true;
    particlesColour = ChipCodes::RAINBOW;
    position = startPosition = {px, py, VIEW_DEPTH};
    endPosition = {x2, y2, VIEW_DEPTH};
    for (int i = 0; i < 3; ++i) {
        per[static_cast<size_t>(i)] = 0.0f;
        dPer[static_cast<size_t>(i)] = 1.0f;
    }
    flag = true;
    float dx = x2 - px;
    float dy = y2 - py;
    // Cut to a whole number so that the wobble's sine is zero at the end of the flight: a distance
    // of 3.6 gives 3 half-waves.
    factor = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    // The side of the wobble only changes the look.
    direction = board.cosmeticRandom.Range(0, 2) == 0 ? -1.0f : 1.0f;
}

bool RainbowChipDestroyer::Fly()
{
    Step(2, StepFor(delay));
    if (per[2] < 1.0f) {
        return false;
    }
    Step(0, StepFor(FLIGHT_MS));
    Step(1, StepFor(LIFE_MS));
    float t = per[0];
    float w = std::sin(t * std::numbers::pi_v<float> * static_cast<float>(factor)) * 0.15f * direction;
    position = {startPosition.x + (endPosition.x - startPosition.x) * t + w,
        startPosition.y + (endPosition.y - startPosition.y) * t + w, VIEW_DEPTH};
    return true;
}

void RainbowChipDestroyer::Arrive()
{
    // Update calls this on each frame between arrival and the end of life, so the flag keeps it to
    // one hit.
    if (!flag) {
        return;
    }
    flag = false;
    if (Tile* tile = board.GetTileInDim(position.x, position.y)) {
        HitTile(*tile);
    }
    particlesPlaying = false;
}

void RainbowChipDestroyer::Finish()
{
    if (per[1] >= 1.0f) {
        destroyed = true;
        active = false;
        DestroyViews();
    }
}

void RainbowChipDestroyer::Update()
{
    if (destroyed || !Fly()) {
        return;
    }
    if (per[0] >= 1.0f) {
        Arrive();
    }
    Finish();
}
