#pragma once
// Pointer notifications for components (mixed into a Component): enter, exit, down, up and click of
// the primary pointer. World objects get them through their 2D colliders, UI elements through their
// rectangles; only enabled components on active objects receive them.

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEvent {
    Vec2 screenPosition; // pixels from the bottom-left corner
    Vec3 worldPosition;  // through the main camera
    GameObject* target = nullptr;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) { (void)event; }
    virtual void OnPointerExit(const PointerEvent& event) { (void)event; }
    virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
    // To the object the press began on, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEvent& event) { (void)event; }
    // A release over the same object the press began on.
    virtual void OnPointerClick(const PointerEvent& event) { (void)event; }
};

} // namespace engine
