/*
 * Samples the pointer once per frame, asking canHold only while it hovers.
 */
#include "game/level/HudButton.h"

#include "engine/input/Input.h"

void HudButton::Update()
{
    bool can = rule.over && (!canHold || canHold());
    if (rule.Step(engine::Input::GetPointerUp(), engine::Input::GetPointer(), can) && action) {
        action();
    }
}
