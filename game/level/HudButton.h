#pragma once
// HudButton: a pressable world element of the level's HUD (the moves counter, the menu button, a
// power-up button) with the HUD's hold rule; the pointer entering and leaving its collider sets `over`.

#include <functional>

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"
#include "game/level/HudHoldRule.h"

// Responsibility: runs one HUD element's hold rule each frame and its action on a valid tap.
class HudButton : public engine::Component, public engine::PointerHandler {
public:
    // After the level controller, with the HUD.
    static constexpr int EXECUTION_ORDER = 20;

    // The element's own conditions; the pointer being over it is added here.
    std::function<bool()> canHold;
    std::function<void()> action;
    HudHoldRule rule;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }
    std::string TypeName() const override { return "HudButton"; }

    void OnPointerEnter(const engine::PointerEvent&) override { rule.over = true; }
    void OnPointerExit(const engine::PointerEvent&) override { rule.over = false; }

protected:
    void Update() override;
};
