#pragma once
// Objective: one objective slot's view in the HUD (one per slot and layout): the picture of what is to
// be collected with the count still missing, a points goal with its fill, or a green-tile counter
// "done/total"; a tick once it is met, which goes again if the count rises.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class SpriteRenderer;
class TextLabel;
} // namespace engine

// Responsibility: shows one objective's kind and what is left of it.
class Objective : public engine::Component {
public:
    // How long a collected piece's icon blinks; arrivals meanwhile do not restart it.
    static constexpr float BLINK_SECONDS = 0.667f;

    // ---- the template's references (Build sets them) ----
    engine::GameObject* normalContainer = nullptr;
    engine::GameObject* pointsContainer = nullptr;
    engine::GameObject* greenTileContainer = nullptr;
    engine::GameObject* doneMark = nullptr;
    // Animated chip icons by colour 1..6 (entry 0 unused).
    std::array<engine::GameObject*, 7> skeletonAnimation{};
    std::vector<std::string> ncSprites;
    std::vector<std::string> monsterSprites;
    engine::GameObject* iconObject = nullptr;
    engine::GameObject* ncTextObject = nullptr;
    engine::GameObject* pcTextObject = nullptr;
    engine::GameObject* pcProgressObject = nullptr;
    engine::GameObject* gtcTextObject = nullptr;

    // ---- found when it wakes ----
    engine::TextLabel* ncText = nullptr;
    engine::TextLabel* pcText = nullptr;
    engine::TextLabel* gtcText = nullptr;
    engine::SpriteRenderer* pcProgress = nullptr;
    engine::AnimationPlayer* gtcCounterBgAnimation = nullptr;
    engine::AnimationPlayer* tickAnimation = nullptr;

    // ---- state ----
    int id = 0;
    int startCount = 0;
    // The icon's side, as built.
    float size = 1.0f;
    bool skeletonAnimationPlaying = false;

    // Builds the view's tree under a holder: `size` is the icon's side in the holder's units.
    static Objective* Build(engine::GameObject* holder, float size);

    void Prepare(int objectiveId, int count, int monsterId);
    void Set(int count);
    void PlaySkeletonAnimation();
    std::string TypeName() const override { return "Objective"; }

protected:
    void Awake() override;
    // A blink cut short (the view turned off) leaves the static icon showing.
    void OnDisable() override;

private:
    engine::Routine Blink(engine::GameObject* animated);
    void ShowDone(bool done);
    engine::SpriteRenderer* Icon() const;
};
