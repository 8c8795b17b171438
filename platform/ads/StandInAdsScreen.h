#pragma once
// The stand-in ads' screen in a window: a full-screen ad with a 5 s countdown and a close box.
// Closing before the countdown ends closes a rewarded video early (no reward).

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

namespace platform::ads {

// Responsibility: plays the stand-in ads' current ad on the screen.
class StandInAdsScreen : public engine::Component {
public:
    // A scene-surviving canvas with the (hidden) ad.
    static engine::GameObject* Create();

    std::string TypeName() const override { return "StandInAdsScreen"; }

protected:
    void Update() override;

private:
    engine::GameObject* screen = nullptr;
    engine::TextLabel* title = nullptr;
    engine::TextLabel* countdown = nullptr;
};

} // namespace platform::ads
