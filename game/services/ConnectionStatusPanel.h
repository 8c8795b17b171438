#pragma once
// ConnectionStatusPanel: a two-state icon for whether the backend kit holds a signed-in player,
// refreshed in the frame the state changes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Responsibility: shows the backend connection's state.
class ConnectionStatusPanel : public engine::Component {
public:
    // A small panel with both icons under a UI parent, at its anchors.
    static ConnectionStatusPanel* Build(engine::GameObject* parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax);

    engine::Ref<engine::GameObject> iconOn;
    engine::Ref<engine::GameObject> iconOff;
    bool connected = false;

    void Refresh();

    std::string TypeName() const override { return "ConnectionStatusPanel"; }

protected:
    void Start() override { Refresh(); }
    void Update() override;
};
