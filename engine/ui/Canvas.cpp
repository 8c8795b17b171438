/*
 * Fits a tree of UI rectangles to the screen. Layout first updates the scale and writes it to the
 * transform, and only then hands the children the root rectangle, which is divided by that scale.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void Canvas::OnEnable()
{
    Registry<Canvas>::Add(this);
    Layout();
}

void Canvas::OnDisable()
{
    Registry<Canvas>::Remove(this);
}

void Canvas::UpdateScale()
{
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        float w = std::log2(Screen::Width() / referenceResolution.x);
        float h = std::log2(Screen::Height() / referenceResolution.y);
        // Blending logarithms treats doubling and halving alike: with the width at twice the
        // reference, the height equal to it and a match of 0.5, the scale is 2^0.5, about 1.41.
        scaleFactor = std::pow(2.0f, w + (h - w) * matchWidthOrHeight);
    }
    // RootRect divides by the scale, so zero or less is replaced.
    if (scaleFactor <= 0) {
        scaleFactor = 1;
    }
    Transform& t = GetTransform();
    t.SetPosition({0, 0, t.Position().z});
    t.SetLocalRotation(0);
    t.SetLocalScale({scaleFactor, scaleFactor, 1});
}

Rect Canvas::RootRect() const
{
    return {0, 0, Screen::Width() / scaleFactor, Screen::Height() / scaleFactor};
}

void Canvas::Layout()
{
    UpdateScale();
    RectTransform::LayoutChildren(*GetGameObject(), RootRect());
}

void Canvas::ForceUpdateCanvases()
{
    for (Canvas* c : Registry<Canvas>::Snapshot()) {
        if (c->IsRoot()) {
            c->Layout();
        }
    }
}

bool Canvas::IsRoot() const
{
    GameObject* parent = GetGameObject()->Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::RootOf(const GameObject& object)
{
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) {
            // The walk goes on after a hit, so the canvas furthest up replaces the nearer ones.
            root = c;
        }
    }
    return root;
}

} // namespace engine
