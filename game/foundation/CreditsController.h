#pragma once
// CreditsController: the credits scene's camera tour: the camera glides from anchor to anchor in an
// endless loop, rushing most of each leg and settling slowly, pulled back in the middle of the leg;
// a tap returns to the map. The picture is scaled so one unit is the visible width.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// Responsibility: the credits camera tour, the picture's scale and the tap back to the map.
class CreditsController : public engine::Component {
public:
    // Screens wider than this show the width of a 4:3 screen.
    static constexpr float WIDE_ASPECT = 1.4f;
    static constexpr float REST_Z = -10.0f;

    // The camera's stops, in touring order.
    std::vector<engine::GameObject*> anchors;
    // The travelling camera; its visible height scales with -z / 10.
    engine::GameObject* myCamera = nullptr;

    int actAnchor = 0;
    int nextAnchor = 0;
    float per = 0.0f;
    float speed = 0.0f;
    engine::Vec2 lastScreenSize;
    // The main camera's orthographic size at rest (z -10), taken when the tour starts.
    float restOrthographicSize = 0.0f;

    // The picture's scale for a screen: the visible width in world units, or a 4:3 screen's for
    // screens wider than 1.4.
    static float PictureScale(float orthographicSize, float width, float height);

    std::string TypeName() const override { return "CreditsController"; }

protected:
    void Start() override;
    void Update() override;

private:
    void CheckScaling();
    void UpdateCamera();
};
