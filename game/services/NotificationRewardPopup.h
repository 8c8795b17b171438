#pragma once
// NotificationRewardPopup: the title screen's big present that shows the rewards of an opened push
// message (already granted when it opens): a glow, the present dropping in, the reward icons flying
// out one after another, then a claim button; a tap anywhere sends the icons away, last one first,
// and the pop-up closes once they have gone.
//
// It lives on a canvas of its own above the title's buttons; its blocker swallows every tap meant for
// what lies below while it is up.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/NotificationRewardItem.h"

namespace engine {
class AnimationPlayer;
class GameObject;
} // namespace engine

class NotificationReward;

// Responsibility: shows, and sends away, the rewards of a push message.
class NotificationRewardPopup : public engine::Component {
public:
    // At most this many rewards are shown (a push message carries no more).
    static constexpr size_t MAX_REWARDS = 5;
    // Sorting order of its canvas: above a scene's windows, below the curtain.
    static constexpr int SORTING_ORDER = 5000;
    // The pop-up is laid out for a frame this many units high.
    static constexpr float FRAME_HEIGHT_UNITS = 10.0f;

    // Builds the pop-up (inactive) on its own canvas in the scene being built.
    static NotificationRewardPopup* Build();

    std::string notyficationtRewardPrefab;
    engine::Ref<engine::GameObject> chestGO;
    engine::Ref<engine::GameObject> claimButton;
    engine::AnimationPlayer* chestAnimation = nullptr;
    engine::AnimationPlayer* backgroundAnimation = nullptr;
    engine::Ref<engine::GameObject> raycastBlocker;
    std::vector<NotificationRewardItem> rewards;
    std::vector<engine::Ref<NotificationReward>> rewardsObjRefs;
    float space = 1.8f;
    engine::Vec2 lastScreenSize;
    bool animate = false;
    bool closeing = false;
    // The unscaled frame around the pop-up (its units are the pop-up's).
    engine::Ref<engine::GameObject> frame;

    // The rewards shown at the next activation (the first MAX_REWARDS of them).
    void Prepare(const std::vector<NotificationRewardItem>& list);

    std::string TypeName() const override { return "NotificationRewardPopup"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Clear();
    void Resize();
    void Hide();
    bool AnimationsPlaying() const;
    engine::Routine StartAnimation();

    bool iconsPending = false;
};
