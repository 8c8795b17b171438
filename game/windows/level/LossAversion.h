#pragma once
// LossAversion: the mission panel a losing window swaps in at the first decline press when the
// level's failure would cost mission progress, and the darkening of the window that goes with it.

#include <array>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Responsibility: the loss-aversion step shared by the out-of-moves and give-up windows.
class LossAversion {
public:
    static constexpr float DARKEST = 0.37735849f; // the window ends at brightness 0.62264151

    // The panel (hidden) inside `parent`, with its icons, value and sentence.
    void Build(engine::GameObject* parent);
    // Asks the mission; shows the icon, value and sentence when the failure would cost progress.
    // Returns whether the first decline press should only show the panel.
    bool Prepare();
    // Every frame: the darkening of `panel` and `headerText` toward the target.
    void Update();
    void Reset();
    void Start() { dPer = 1.0f; }

    engine::Ref<engine::GameObject> lossAversionPanel;
    engine::Ref<engine::GameObject> lossAversionDescryption;
    std::array<engine::Ref<engine::GameObject>, 9> missionIcons;
    engine::Ref<engine::GameObject> missionActValue;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> headerText;
    float per = 0.0f;
    float dPer = 0.0f;

private:
    void Paint();
};
