#pragma once
// HudHoldRule: how a HUD button tells a tap: it acts on the release of a press that began over it and
// stayed pressable on every frame while held; leaving it, or it ceasing to be pressable, cancels the
// press until the pointer is released.

// Responsibility: the per-frame press state of one HUD button.
class HudHoldRule {
public:
    // One frame: whether the pointer was released this frame, is held, and the element can be held
    // now (over it, no window, level started and not finished, and its own conditions). True when
    // the element's action runs.
    bool Step(bool releasedThisFrame, bool pointerHeld, bool canHold)
    {
        bool act = releasedThisFrame && hold;
        hold = false;
        if (pointerHeld) {
            if (over && !locked) {
                hold = true;
            }
            if (!canHold) {
                hold = false;
                locked = true;
            }
        } else {
            locked = false;
        }
        return act;
    }

    bool over = false;
    bool hold = false;
    bool locked = false;
};
