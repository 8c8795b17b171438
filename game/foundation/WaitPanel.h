#pragma once
// WaitPanel: the small animated waiting panel shown while a purchase or a sign-in runs.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
class GameObject;
} // namespace engine

// Responsibility: plays in, waits for Close, plays out and hides itself.
class WaitPanel : public engine::Component {
public:
    static constexpr const char* IN_CLIP = "WaitPanelIn";
    static constexpr const char* OUT_CLIP = "WaitPanelOut";

    // A full-screen wait panel (inactive) with its clips, under a UI parent.
    static WaitPanel* Build(engine::GameObject* parent);

    engine::AnimationPlayer* myAnimation = nullptr;
    int state = 0; // 0 showing, 1 shown, 2 hiding
    bool mustClose = false;

    // Asks the panel to play its out animation and hide (after the in animation, if it still plays).
    void Close() { mustClose = true; }

    std::string TypeName() const override { return "WaitPanel"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
