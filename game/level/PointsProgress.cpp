/*
 * Moves a bar's fill up to its target in small steps and drops to a lower target at once.
 */
#include "game/level/PointsProgress.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"

void PointsProgress::SetImmediately(float fill)
{
    target = fill;
    shown = fill;
    Show();
}

void PointsProgress::Update()
{
    if (shown == target) {
        return;
    }
    shown = shown < target ? std::min(shown + STEP, target) : target;
    Show();
}

void PointsProgress::Show()
{
    // Only the drawn fill is limited to 0 to 1.
    if (fillRenderer != nullptr) {
        fillRenderer->fill = std::clamp(shown, 0.0f, 1.0f);
    }
}
