#pragma once
// MapArrow: the arrow at the top or bottom edge of the view that counts the animals waiting to be
// photographed beyond it; a tap scrolls to the nearest of them. It fades out when there is none.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandler.h"
#include "game/foundation/Enumerations.h"
#include "game/map/MapTap.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class TextLabel;
} // namespace engine

// Responsibility: one edge arrow's place, count, fade and tap.
class MapArrow : public engine::Component, public engine::PointerHandler {
public:
    DIRECTION dir = DIRECTION::DOWN;
    engine::TextLabel* text = nullptr;
    std::vector<engine::SpriteRenderer*> renderers;
    engine::BoxCollider2D* myCollider = nullptr;
    engine::Vec2 lastScreenSize;
    int unseenAnimals = -1;
    float per = 0;
    float dPer = 0;
    MapTap tap;

    // Builds an arrow under the camera.
    static MapArrow* Build(engine::GameObject* camera, DIRECTION dir);
    // Its local y for a screen and safe area (pixels); landscape arrows also scale to 1.3.
    static float PlaceY(DIRECTION dir, float width, float height, float safeYMin, float safeYMax);
    void SetGuiMode();

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    std::string TypeName() const override { return "MapArrow"; }

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyAlpha();
};
