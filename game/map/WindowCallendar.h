#pragma once
// WindowCallendar: the daily-reward calendar: seven day slots (claimed with their reward, today's
// present glowing, later presents waiting), the footer (claim, or a countdown to the next present)
// and the opening of today's present. It follows the profile: the frame a present falls due, an
// open calendar turns claimable.

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/Closeable.h"
#include "game/map/DaylyRewardSet.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

class WindowDaylyReward;

// Responsibility: shows the calendar's week and hands today's present to the pop-up.
class WindowCallendar : public WindowBase, public Closeable {
public:
    static WindowCallendar* Build(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> daylyRewardWindow, claimButton, closeButton, descText, timeText, timeDescText;
    std::array<engine::Ref<engine::GameObject>, 7> greenBases, greenBaseEffects, yellowBases, rewardButtons, presents,
        checkmarks, rewards;
    std::array<engine::Ref<engine::GameObject>, 3> rewards7;

    void CloseClicked();
    // Today's present and the claim button: opens the pop-up while a present is available.
    void RewardClicked();
    // The pop-up's claim and doubling.
    void ClaimReward(const std::array<int, 3>& reward);
    void DoubleReward(int day, const std::array<int, 3>& reward);
    void UpdateTime();
    void Close() override;
    bool RewardAvailable() const { return rewardAvailable; }
    std::string TypeName() const override { return "WindowCallendar"; }

protected:
    void OnOpening() override;
    void WindowUpdate() override;
    void ApplyLayout(GUI_MODE mode) override;

private:
    void Prepare(bool showAllRewardsAsClaimed);

    bool rewardAvailable = false;
    bool closedReported = false;
};
