#pragma once
// The layout rectangle of a UI element, relative to its parent's rectangle: anchors (min and max per
// axis, each settable alone), pivot, anchored position and size delta, as in any anchor layout. The
// canvas lays its tree out every frame (LayoutNow does it at once) and places the object's transform
// at the pivot, so the transform's world space is screen pixels from the bottom-left corner.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    std::string TypeName() const override { return "RectTransform"; }

    void SetAnchorMinX(float v) { anchorMin.x = v; }
    void SetAnchorMinY(float v) { anchorMin.y = v; }
    void SetAnchorMaxX(float v) { anchorMax.x = v; }
    void SetAnchorMaxY(float v) { anchorMax.y = v; }
    void SetAnchors(Vec2 min, Vec2 max)
    {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at both corners of the parent, no margins.
    void Stretch();
    // Fixed size at a fixed anchor point.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});

    // The rectangle in its own local space (pivot at the origin), as of the last layout.
    Rect LocalRect() const { return localRect; }
    Vec2 Size() const { return localRect.Size(); }
    // Corners in world space (screen pixels; world units when the canvas has a camera): bottom-left,
    // top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 corners[4]) const;
    Vec3 WorldCenter() const;
    // The screen-pixel bounds of the rectangle (rotation ignored).
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // Lays out this element and everything below it now, against its parent's current rectangle.
    void LayoutNow();
    Canvas* GetCanvas() const;

    // The layout step for one element inside a parent rectangle (parent-local units); the canvas
    // calls it down the tree.
    void Apply(Rect parentRect);
    // Lays out the children of an object whose own rectangle is `rect` (its local units).
    static void LayoutChildren(GameObject& object, Rect rect);

private:
    Rect localRect{-50, -50, 100, 100};
};

} // namespace engine
