#pragma once
// MissionRewardsPopup: a crossed threshold's present opening over the level-complete window, its
// rewards popping out one by one, then flying to the counters on a tap anywhere. The rewards are in
// the profile already (the indicator granted them when the progress crossed the threshold): the
// pop-up only shows them. Its input blocker keeps taps from the window below while it shows.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/map/MissionsManager.h"

namespace engine {
class GameObject;
} // namespace engine

// Responsibility: one threshold's reward icon: popping out, then flying to its counter.
class MissionReward : public engine::Component {
public:
    // Canvas units from the pop-up's centre.
    void Prepare(engine::Vec2 endPosition, const MissionsManager::Reward& reward, float scale);
    bool IsShowAnimationPlaying() const { return step == 0 && flying; }
    void PlayHideAnimation(int delayMs);
    void ChargeEffect();
    MISSION_REWARD_TYPE RewardType() const { return rewardType; }
    // Where a reward of this type lands, in screen pixels: the lives icon for unlimited lives, the
    // coins icon for the rest, of the running level's strip or else of the map's HUD; nothing when
    // neither shows one.
    static std::optional<engine::Vec2> CounterOnScreen(MISSION_REWARD_TYPE type);
    // The end of the hide flight in the icon's anchored units: its counter, or without one the
    // corner where that counter would stand.
    engine::Vec2 Target() const;
    std::string TypeName() const override { return "MissionReward"; }

protected:
    void Update() override;

private:
    engine::Vec2 startPosition{}, endPosition{}, startPosition2{};
    MISSION_REWARD_TYPE rewardType = MISSION_REWARD_TYPE::COINS;
    std::array<float, 3> per{};
    bool flying = true;
    int step = 0;
    int delay = 0;
};

// Responsibility: shows one threshold's rewards at a time.
class MissionRewardsPopup : public engine::Component {
public:
    static MissionRewardsPopup* Build(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> presentContainer, claimButton, raycastBlocker, content;
    std::array<engine::Ref<engine::GameObject>, 3> presents;

    void Prepare(int presentNumber, const std::vector<MissionsManager::Reward>& rewards);
    void Hide();
    bool IsClosed() const { return closeing && !GetGameObject()->ActiveSelf(); }
    bool Animating() const { return animate; }
    int PresentNumber() const { return presentNumber; }
    float Space() const { return space; }
    float RewardScale() const { return rewardScale; }
    // The pop-up's scale for a screen: width over height in portrait, else 1.
    static float FitScale(float width, float height) { return width < height ? width / height : 1.0f; }
    const std::vector<engine::Ref<engine::GameObject>>& RewardObjects() const { return rewardsObjRefs; }
    std::string TypeName() const override { return "MissionRewardsPopup"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine ShowSequence();
    void FitSize();

    std::vector<MissionsManager::Reward> rewards;
    std::vector<engine::Ref<engine::GameObject>> rewardsObjRefs;
    int presentNumber = 0;
    float space = 1.8f, rewardScale = 1.2f;
    engine::Vec2 lastScreenSize{};
    bool animate = false, closeing = false, sequenceDone = false;
    float closeTimer = 0;
};
