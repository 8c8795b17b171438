#pragma once
// SkipFinisherButton: the "Skip" button of the end sequence. Shown, it rises into place; Hide plays
// "tutorialTipDownBack" (down and out) and the button hides itself once that clip has stopped. Its
// tap is bound to the level controller's SkipFinisherClicked.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
}

// Responsibility: the skip button's coming and going.
class SkipFinisherButton : public engine::Component {
public:
    bool isHideing = false;
    engine::AnimationPlayer* myAnimation = nullptr;

    // Adds the clips to the player on the button's object, for a button resting at anchored y `restY`.
    static void AddClips(engine::AnimationPlayer& player, float restY);
    void Hide();
    std::string TypeName() const override { return "SkipFinisherButton"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
