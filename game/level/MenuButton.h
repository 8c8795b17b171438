#pragma once
// MenuButton: the HUD's ⚙️ button (one per layout). Held, its picture grows to 1.3 times its size; a
// tap (the HUD's hold rule) opens the settings window, or on a busy board only plays its own wiggle.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
class GameObject;
} // namespace engine

// Responsibility: the menu button's press look and its tap.
class MenuButton : public engine::Component {
public:
    engine::GameObject* spriteContainer = nullptr;
    engine::AnimationPlayer* myAnimation = nullptr;
    float per = 0.0f;
    float dPer = 0.0f;
    // Set by the scene.
    std::function<bool()> boardBusy;
    std::function<void()> openSettings;

    // Adds the wiggle clip to a player on the sprite container.
    static void AddClips(engine::AnimationPlayer& player);
    // The tap's action.
    void Clicked();
    std::string TypeName() const override { return "MenuButton"; }
    // With the HUD, before the hold rule recomputes its flags.
    int ExecutionOrder() const override { return 19; }

protected:
    void Awake() override;
    void Update() override;
};
