#pragma once
// The stand-in store's panel in a window: a purchase waits for the player's Approve or Decline, as a
// phone's payment sheet would.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

namespace platform::store {

// Responsibility: shows the stand-in store's pending purchase and hands the player's answer back.
class StandInStorePanel : public engine::Component {
public:
    // A scene-surviving canvas with the (hidden) panel.
    static engine::GameObject* Create();

    std::string TypeName() const override { return "StandInStorePanel"; }

protected:
    void Update() override;

private:
    engine::GameObject* panel = nullptr;
    engine::TextLabel* caption = nullptr;
    std::string shown;

    void Answer(bool approve);
};

} // namespace platform::store
