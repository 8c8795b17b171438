#pragma once
// NotificationReward: one reward icon of the push-present pop-up. It flies in an arc from the
// pop-up's middle to its place, growing, pulses, and when the pop-up closes waits its turn and flies
// up and away in a dip-and-rise arc, shrinking.
//
// Positions are in the pop-up's units: the icon's local position is its place inside the pop-up, its
// world position the same point in the unscaled frame around it.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/services/NotificationRewardItem.h"

namespace engine {
class AnimationPlayer;
class Image;
class RectTransform;
class TextLabel;
} // namespace engine

// Responsibility: the show and leave flights of one reward icon.
class NotificationReward : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/NotificationReward";
    // Where a leaving icon flies to, in the frame around the pop-up.
    static constexpr float LEAVE_X = 2.0f;
    static constexpr float LEAVE_Y = 6.0f;

    // Registers the icon's template (once).
    static void RegisterTemplate();

    engine::Image* sprite = nullptr;
    engine::TextLabel* text = nullptr;
    // One picture per reward type, index type - 1.
    std::array<std::string, 10> rewardSprites;
    engine::AnimationPlayer* animation = nullptr;
    engine::Vec3 startPosition;
    engine::Vec3 endPosition;
    engine::Vec3 startPosition2;
    std::array<float, 3> per{0, 0, 0};
    bool flying = true;
    int step = 0;
    int delay = 0;

    void Prepare(engine::Vec3 end, const NotificationRewardItem& reward);
    bool IsShowAnimationPlaying() const;
    void PlayHideAnimation(int delayMilliseconds);

    engine::Vec3 LocalPosition() const;
    void SetLocalPosition(engine::Vec3 position);
    engine::Vec3 WorldPosition() const;
    void SetWorldPosition(engine::Vec3 position);
    engine::Vec3 LocalScale() const;

    std::string TypeName() const override { return "NotificationReward"; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::RectTransform* rect = nullptr;
    // The pop-up's scale, between the icon's local place and the frame around the pop-up.
    engine::Vec3 ParentScale() const;
};
