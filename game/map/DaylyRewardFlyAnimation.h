#pragma once
// DaylyRewardFlyAnimation: after the present's pop-up closes, its icons fly in arcs to the map's
// counters (lives for unlimited lives, coins for everything else), day 7's three one after another.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
} // namespace engine

// Responsibility: the flights of a claimed present to the counters.
class DaylyRewardFlyAnimation : public engine::Component {
public:
    static constexpr float STEP = 0.02f;

    // The start holders and the counters in the two layouts.
    engine::Ref<engine::GameObject> rewardIconDay1To6, coinIconPortrait, coinIconLandscape, liveIconPortrait,
        liveIconLandscape;
    std::array<engine::Ref<engine::GameObject>, 3> rewardIconsDay7;

    void Set(int day, int reward1, int reward2, int reward3);
    int Arrived() const { return arrived; }
    std::string TypeName() const override { return "DaylyRewardFlyAnimation"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Prepare();
    void ChargeEffect(engine::Vec2 endPosition);
    engine::Vec2 Target(int reward) const;
    engine::GameObject* rewardsIconsOr(size_t i) const;

    int day = 1;
    std::array<int, 3> grantedReward{};
    std::array<engine::Ref<engine::GameObject>, 3> rewardsObjects;
    std::array<engine::Vec2, 3> rewardsStartPositions{};
    std::array<float, 3> per{};
    int arrived = 0;
    bool finished = false;
};
