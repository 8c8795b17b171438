#pragma once
// MapTap: the tap idiom every tappable map object shares. An object acts on the release of a press
// that began on it; a press that began elsewhere cannot become a tap by sliding onto it; nothing
// holds while the map is busy. `over` follows the pointer's entry and exit over the object's area.

#include "engine/input/Input.h"

// Responsibility: the hold and release state of one tappable map object.
struct MapTap {
    bool hold = false;
    bool over = false;
    bool lockHold = false;

    // One frame of the idiom; true when the object acts in this frame. `busy`: the map ignores taps.
    bool Step(bool busy)
    {
        bool acts = hold && engine::Input::GetPointerUp();
        bool pressed = engine::Input::GetPointer();
        if (pressed && !over) {
            lockHold = true;
        } else if (!pressed) {
            lockHold = false;
        }
        hold = pressed && over && !lockHold && !busy;
        return acts;
    }
    void Reset() { hold = over = lockHold = false; }
};

// Moves a hold growth value toward its target by 0.1 per frame.
inline float MapHoldStep(float per, bool held)
{
    float target = held ? 1.0f : 0.0f;
    if (per < target) {
        return per + 0.1f > target ? target : per + 0.1f;
    }
    return per - 0.1f < target ? target : per - 0.1f;
}
