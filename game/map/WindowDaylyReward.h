#pragma once
// WindowDaylyReward: opens today's present: rays, a burst and ribbons, the reward shown and claimed
// at once (a second later), then the buttons; one doubling for a rewarded video ("DoubleDailyReward")
// unless a life is in the present. On closing the icons fly to the map's counters.

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/ActionBlocker.h"
#include "game/map/DaylyRewardSet.h"
#include "game/windows/RewardedVideo.h"

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
class GameObject;
} // namespace engine

class WindowCallendar;
class DaylyRewardFlyAnimation;

// Responsibility: the present's opening, its claim and its doubling.
class WindowDaylyReward : public engine::Component, public ActionBlocker {
public:
    static constexpr const char* PLACEMENT = "DoubleDailyReward";
    static constexpr float CLAIM_SECONDS = 1.0f;
    static constexpr float BUTTONS_SECONDS = 1.25f;

    static WindowDaylyReward* Build(engine::GameObject* canvas);

    engine::Ref<WindowCallendar> callendarWindow;
    engine::Ref<DaylyRewardFlyAnimation> daylyRewardFlyAnimation;
    engine::AnimationPlayer* overlayAnimation = nullptr;
    engine::AnimationPlayer* containerAnimation = nullptr;
    engine::Ref<engine::GameObject> rays, boom, ribbons, closeButton, claimButton, doubleButton, doubleText,
        presentIcon, rewardIconDay1To6;
    std::array<engine::Ref<engine::GameObject>, 3> doubleText7, rewardIconsDay7;
    int day = 1;
    DaylyRewardSet rewardSet;

    void CloseClicked();
    void DoubleClicked();
    void OnRewardedVideoFinished() { video.OnRewardedVideoFinished(); }
    void OnRewardedVideoClosed();
    bool Block() override { return video.Block(); }
    bool IsClosing() const { return closeing; }
    const std::array<int, 3>& GrantedReward() const { return grantedReward; }
    bool Claimed() const { return claimed; }
    std::string TypeName() const override { return "WindowDaylyReward"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Prepare();
    engine::Routine ShowEffects();
    void Close();
    void DestroyRewards();
    void ShowDoubled();

    RewardedVideo video{PLACEMENT};
    bool closeing = false;
    bool claimed = false;
    bool canDouble = false;
    bool videoWasRunning = false;
    std::array<int, 3> grantedReward{};
    float rayAngle = 0.0f;
};
