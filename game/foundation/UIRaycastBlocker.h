#pragma once
// UIRaycastBlocker: keeps one box collider in the world under each on-screen panel of the map, so
// that taps on a panel do not reach the map objects behind it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/Enumerations.h"

namespace engine {
class BoxCollider2D;
class GameObject;
} // namespace engine

// Responsibility: fits the map's tap-blocking colliders to the panels of the current layout.
class UIRaycastBlocker : public engine::Component {
public:
    static constexpr const char* MISMATCH = "ui raycast blocke error";

    std::vector<engine::Ref<engine::GameObject>> portraits;
    std::vector<engine::Ref<engine::GameObject>> landscapes;
    // The active box colliders among the blocker's children when it is created, in child order.
    std::vector<engine::BoxCollider2D*> colliders;

    // Throws std::runtime_error(MISMATCH) when the colliders and a panel list differ in number.
    void Resize(GUI_MODE mode);

    std::string TypeName() const override { return "UIRaycastBlocker"; }

protected:
    void Awake() override;
};
