#pragma once
// A vertical scroll view on a viewport element: its content (a rect transform anchored to the
// viewport's top) is dragged by the pointer and keeps moving with inertia after release, clamped to
// its ends. The normalised position runs from 0 (bottom of the content shown) to 1 (top). A drag
// beyond a few pixels cancels the click of a button inside.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class ScrollView : public Component {
public:
    RectTransform* content = nullptr;
    float decelerationRate = 0.135f; // share of the speed left after one second
    float dragThreshold = 10.0f;     // pixels before a press becomes a drag
    bool inertia = true;
    float wheelStep = 60.0f;         // canvas units per wheel step
    // A wheel step glides to its place (eased over a few frames) instead of jumping there.
    bool wheelGlides = false;
    float wheelGlideRate = 14.0f;    // share of the way left shrinks by e^-rate per second
    // Also drag on presses inside the view that reach the world (a map under a view without a tap
    // catcher): the world objects still get their pointer events, and the drag cancels their click.
    bool dragsOverWorld = false;

    std::string TypeName() const override { return "ScrollView"; }

    float VerticalNormalizedPosition() const;
    // Moves the content there at once (clamped to 0..1) and lays it out.
    void SetVerticalNormalizedPosition(float value);
    void StopMovement()
    {
        velocity = 0;
        gliding = false;
    }
    bool IsGliding() const { return gliding; }
    float Velocity() const { return velocity; }
    bool IsDragging() const { return dragging; }
    // The hidden length of the content in canvas units (content height minus viewport height).
    float ScrollRange() const;

    // The input system calls this when a press lands on the view or on anything inside it (or, with
    // dragsOverWorld, on the world inside its rectangle).
    void BeginDrag(Vec2 screen);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Clamp();
    float CanvasScale() const;

    bool tracking = false;
    bool dragging = false;
    Vec2 pressAt;
    float lastY = 0;
    float velocity = 0; // canvas units per second, positive moves the content up
    bool gliding = false;
    float glideTarget = 0;
};

} // namespace engine
