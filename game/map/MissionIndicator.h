#pragma once
// MissionIndicator: the running mission in the level windows: its icon, a vertical bar with the
// three threshold presents, the value, the time left, each threshold's rewards on a tap, and a
// caution when the level cannot add progress. In the level-complete window it counts up to the new
// progress and, for each threshold crossed, shows the rewards pop-up (one at a time, in order). A
// crossed threshold's rewards are granted the moment the new progress is known, so closing the game
// before the pop-up is tapped loses nothing.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/map/MissionsManager.h"

namespace engine {
class GameObject;
class OpacityGroup;
} // namespace engine

class MissionRewardsPopup;

// Responsibility: one window's view of the running mission and its animated progress.
class MissionIndicator : public engine::Component {
public:
    // Builds the indicator's parts into `box` (once) and returns it.
    static MissionIndicator* Of(engine::GameObject* box);
    // Centre of reward `p` of `n` in a tooltip: its row holds up to three; a seventh and later at 0.
    static float TooltipCentre(int n, int p);
    // A reward cell (picture and label) under `parent` between the horizontal anchors.
    static engine::GameObject* RewardCell(engine::GameObject* parent, const MissionsManager::Reward& reward, float xMin,
                                          float xMax, bool hideEmptyLabel);

    engine::Ref<engine::GameObject> timer, actualValueText, progressCaption, progressBar, indicator, cautionButton,
        cautionTooltip, cautionText;
    std::array<engine::Ref<engine::GameObject>, 9> icons;
    std::array<engine::Ref<engine::GameObject>, 3> presents, numbers, tooltips;
    std::array<std::array<engine::Ref<engine::GameObject>, 3>, 3> rewardsContents;
    engine::Ref<MissionRewardsPopup> missionRewardsPopup;

    void Prepare(int levelNumber);
    void UpdateActValue();
    bool Animate() const;
    void PresentClicked(int number);
    void CautionClicked();
    void GrantReward(int number);
    void UpdateTimer();
    void UpdateCheats() {}

    // Read by tests and the screenshots.
    float Progress() const { return progress; }
    int ShownValue() const;
    float TooltipAlpha(int i) const { return tooltipPer[static_cast<size_t>(i)]; }
    const std::vector<int>& RewardQueue() const { return rewardQueue; }
    std::string TypeName() const override { return "MissionIndicator"; }

protected:
    void Update() override;

private:
    void PrepareTooltips();
    void Place(float at);
    float Fraction(int value) const;

    int spTime = -1;
    std::array<int, 3> tresholds{};
    int actValue = 0, oldValue = 0;
    float progress = 0, dProgress = 0, startProgress = 0, progressSpeed = 0.1f;
    bool animate = false;
    std::array<bool, 3> grantReward{};
    std::vector<int> rewardQueue;
    std::array<float, 3> tooltipPer{}, tooltipDPer{};
    float cautionTooltipPer = 0, cautionTooltipDPer = 0, tooltipHidePer = 1, tooltipHideSpeed = 0.01f;
    int levelNumber = 0;
};
