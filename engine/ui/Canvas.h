#pragma once
// A screen-space UI root: lays out its tree of rect transforms every frame over the whole screen,
// scaled by a factor (fixed, or fitted to a reference resolution), and is drawn over the world in
// sorting order (or, with `behindWorld`, under it: a backdrop). With a camera set, world corners of its elements come back in that camera's world
// units (so world colliders can be fitted to UI panels).

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera;

class Canvas : public Component {
public:
    int sortingOrder = 0;
    // Zero reference size: one canvas unit is one pixel times scaleFactor.
    Vec2 referenceResolution;
    float matchWidthOrHeight = 0.5f; // 0 follows the width, 1 the height
    float scaleFactor = 1.0f;
    Camera* camera = nullptr;
    // Drawn after the camera's clear and before the world's drawables, and hit only where no world
    // collider is: a screen-filling backdrop behind the world.
    bool behindWorld = false;

    std::string TypeName() const override { return "Canvas"; }

    // The root rectangle in canvas units (the whole screen).
    Rect RootRect() const;
    void UpdateScale();
    void Layout();
    // Lays out every canvas now.
    static void ForceUpdateCanvases();
    // A canvas inside another canvas is part of that canvas's tree: laid out, drawn and hit in its
    // order there, at its scale. Only a root canvas has its own pass.
    bool IsRoot() const;
    // The outermost canvas above (or on) the object, or null.
    static Canvas* RootOf(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
