/*
 * Turns anchors, pivot, position and size delta into a placed transform and a rectangle in local
 * units. Apply handles one element; LayoutChildren calls it down the tree, handing each child the
 * rectangle just computed for its parent, so parents come before children. LayoutNow climbs until
 * the parent rectangle is known, then goes down. The corner, bounds and hit queries read the
 * stored rectangle, so they answer for the last layout, not for anchors or sizes changed since.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutController.h"

namespace engine {

void RectTransform::Stretch()
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint)
{
    anchorMin = anchor;
    anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

void RectTransform::Apply(Rect parent)
{
    // Controllers rewrite the anchors and size delta that the lines below read, so they run first.
    for (LayoutController* c : GetGameObject()->GetComponents<LayoutController>()) {
        if (c->IsEnabled()) {
            c->ControlLayout(*this, parent);
        }
    }
    // A 100 by 100 element with anchors and pivot at 0.5, in a 400 by 300 parent rectangle
    // starting at 0, 0, is placed at (200, 150) with localRect {-50, -50, 100, 100}.
    Vec2 aMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 aMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    Vec2 at{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
            aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
    Transform& t = GetTransform();
    t.SetLocalPosition({at.x, at.y, t.LocalPosition().z});
    localRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::LayoutChildren(GameObject& object, Rect rect)
{
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        // Inactive children too: a panel activated later in the frame already has its place.
        GameObject* child = object.Child(i);
        if (auto* rt = child->GetComponent<RectTransform>()) {
            rt->Apply(rect);
            LayoutChildren(*child, rt->LocalRect());
        } else {
            // A plain object passes the rectangle on, seen from its own position.
            Vec3 p = child->GetTransform().LocalPosition();
            LayoutChildren(*child, {rect.x - p.x, rect.y - p.y, rect.width, rect.height});
        }
    }
}

void RectTransform::LayoutNow()
{
    GameObject* object = GetGameObject();
    GameObject* parent = object->Parent();
    if (auto* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->IsRoot()) {
        canvas->Layout();
        return;
    }
    Rect parentRect;
    if (parent != nullptr) {
        auto* canvas = parent->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsRoot()) {
            canvas->UpdateScale();
            parentRect = canvas->RootRect();
        } else if (canvas != nullptr && parent->GetComponent<RectTransform>() == nullptr) {
            // A nested canvas without a rectangle of its own passes its root's on.
            Canvas::RootOf(*parent)->Layout();
            return;
        } else if (auto* prt = parent->GetComponent<RectTransform>()) {
            // The parent's walk places this element too.
            prt->LayoutNow();
            return;
        }
    }
    // Reached when the parent is a root canvas, has neither a canvas nor a RectTransform, or does
    // not exist; in the last two cases parentRect is still default-constructed.
    Apply(parentRect);
    LayoutChildren(*object, localRect);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const
{
    const Transform& t = GetTransform();
    Rect r = localRect;
    corners[0] = t.TransformPoint({r.XMin(), r.YMin(), 0});
    corners[1] = t.TransformPoint({r.XMin(), r.YMax(), 0});
    corners[2] = t.TransformPoint({r.XMax(), r.YMax(), 0});
    corners[3] = t.TransformPoint({r.XMax(), r.YMin(), 0});
    Canvas* canvas = GetCanvas();
    if (canvas != nullptr && canvas->camera != nullptr) {
        for (int i = 0; i < 4; ++i) {
            corners[i] = canvas->camera->ScreenToWorldPoint({corners[i].x, corners[i].y, 0});
        }
    }
}

Vec3 RectTransform::WorldCenter() const
{
    Vec3 c[4];
    GetWorldCorners(c);
    // Opposite corners average to the centre, whatever the rotation.
    return (c[0] + c[2]) * 0.5f;
}

Rect RectTransform::ScreenRect() const
{
    const Transform& t = GetTransform();
    Rect r = localRect;
    Vec3 p[4] = {t.TransformPoint({r.XMin(), r.YMin(), 0}), t.TransformPoint({r.XMin(), r.YMax(), 0}),
                 t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.YMin(), 0})};
    Vec2 lo = p[0].XY();
    Vec2 hi = p[0].XY();
    // Each corner is folded in, since rotation can make a different one the extreme: at scale 1, a
    // 100 by 100 element turned by 45 degrees gives about 141 by 141.
    for (const Vec3& q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const
{
    // The point is taken into local space instead of being tested against ScreenRect, so a rotated
    // element is hit on its true shape.
    Vec3 local = GetTransform().InverseTransformPoint({screen.x, screen.y, 0});
    return localRect.Contains(local.XY());
}

Canvas* RectTransform::GetCanvas() const
{
    return Canvas::RootOf(*GetGameObject());
}

} // namespace engine
