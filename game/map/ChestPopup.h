#pragma once
// ChestPopup: the big reward pop-up over the map, in three modes: an opened chest, a push-message
// present and a social present. A glow and the chest (or present) come in, the reward icons fly out
// one by one, a tap anywhere then sends them to the coins counter, the last one first.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/WebhookRewardsSet.h"
#include "game/map/ChestRewardItem.h"
#include "game/services/NotificationRewardItem.h"

namespace engine {
class AnimationPlayer;
class GameObject;
} // namespace engine

class ChestReward;

// Responsibility: shows and hides a set of rewards.
class ChestPopup : public engine::Component {
public:
    // Spacing of the icons and their row, in world units.
    static constexpr float SPACE = 1.8f;

    engine::GameObject* chestGO = nullptr;
    engine::GameObject* claimButton = nullptr;
    engine::AnimationPlayer* chestAnimation = nullptr;
    engine::AnimationPlayer* backgroundAnimation = nullptr;
    engine::GameObject* raycastBlocker = nullptr;
    engine::GameObject* chestElements = nullptr;
    engine::GameObject* presentElements = nullptr;
    engine::GameObject* facebookPresentElements = nullptr;

    // Builds the pop-up (inactive) in the scene; the blocker goes on the given canvas.
    static ChestPopup* Build(engine::GameObject* canvas);

    // Where icon i of n ends, local to the pop-up.
    static engine::Vec3 EndPosition(int i, int n);
    // The chest types of push-message (or web-hook) rewards: bombs 8 -> 9, coins 9 -> 8; others
    // outside 1..9 are left out.
    static std::vector<ChestRewardItem> FromNotification(const std::vector<NotificationRewardItem>& items);
    static std::vector<ChestRewardItem> FromWebhook(const WebhookRewardsSet& set);

    void PrepareForChest(const std::vector<ChestRewardItem>& rewards, int chestId);
    void PrepareForNotificationReward(const std::vector<NotificationRewardItem>& nRewards);
    void PrepareForWebhookReward(const WebhookRewardsSet& set);
    bool IsClosed() const;
    bool IsAnimating() const { return animate; }
    bool ForChest() const { return forChest; }
    const std::vector<ChestRewardItem>& Rewards() const { return rewards; }
    const std::vector<engine::Ref<ChestReward>>& Icons() const { return rewardsObjRefs; }
    engine::Routine StartAnimation();
    void Clear();
    void Resize();

    std::string TypeName() const override { return "ChestPopup"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Hide();
    void ShowMode(int mode);
    void FollowCamera();
    ChestReward* MakeIcon();

    std::vector<ChestRewardItem> rewards;
    std::vector<engine::Ref<ChestReward>> rewardsObjRefs;
    engine::Vec2 lastScreenSize;
    bool animate = false;
    bool closeing = false;
    bool forChest = true;
    bool hidePending = false;
    int chestId = 0;
};
