#pragma once
// ChestReward: one reward icon of the chest pop-up: it flies out of the chest to its place with a
// hop and grows, pulses, and at the end flies to the coins counter, where a burst marks its arrival.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/map/ChestRewardItem.h"

namespace engine {
class AnimationPlayer;
class SpriteRenderer;
class TextLabel;
} // namespace engine

// Responsibility: one reward icon's show and hide flights.
class ChestReward : public engine::Component {
public:
    engine::SpriteRenderer* sprite = nullptr;
    engine::TextLabel* text = nullptr;
    engine::AnimationPlayer* animation = nullptr;
    engine::Vec3 startPosition, endPosition;
    engine::Vec3 startPosition2;
    float per[3]{0, 0, 0};
    bool flying = true;
    bool isStatic = false;
    int step = 0;
    int delay = 0;

    // The sprite of a reward type 1..9 (the coins' for another).
    static std::string RewardSprite(int type);
    // The label of a reward: the count for coins in a chest, any count above 1 elsewhere.
    static std::string Label(const ChestRewardItem& reward, bool forChest);

    void Prepare(engine::Vec3 end, const ChestRewardItem& reward, bool forChest);
    void PrepareStatic(const ChestRewardItem& reward);
    bool IsShowAnimationPlaying() const;
    void PlayHideAnimation(int delayMs);
    bool Hidden() const;

    std::string TypeName() const override { return "ChestReward"; }

protected:
    void Update() override;

private:
    void ChargeEffect();
};
