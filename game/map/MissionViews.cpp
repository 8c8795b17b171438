/*
 * Fills the windows' mission seam with small functions that forward to the mission classes. Most
 * of them keep no state, but the indicator entries share one remembered indicator:
 * prepareIndicator sets it, and updateActValue and indicatorAnimating then act on it, so preparing
 * has to come first. The last step hooks the granting of rewards to the running level.
 */
#include "game/map/MissionViews.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/level/GameController.h"
#include "game/map/MissionIndicator.h"
#include "game/map/MissionRewardsPopup.h"
#include "game/map/MissionsManager.h"
#include "game/map/MissionsTexts.h"
#include "game/map/StarMissionTrail.h"
#include "game/windows/MissionSeam.h"

namespace {

// The indicator last filled: the level-complete window animates the one it just prepared.
engine::Ref<MissionIndicator>& LastIndicator()
{
    // Empty until the first prepareIndicator, so callers test Get() for null before using it.
    static engine::Ref<MissionIndicator> last;
    return last;
}

// The rewards pop-up goes over everything on the indicator's canvas.
void AttachPopup(MissionIndicator* indicator)
{
    // One pop-up per indicator: later calls keep the one already built.
    if (indicator->missionRewardsPopup.Get() != nullptr)
        return;
    engine::GameObject* root = indicator->GetGameObject();
    while (root->Parent() != nullptr)
        root = root->Parent();
    indicator->missionRewardsPopup = MissionRewardsPopup::Build(root);
}

} // namespace

void MissionViews::Register()
{
    MissionSeam::Script& s = MissionSeam::Scripted();
    s.lossAversion = [](int level, const std::array<int, 6>& chips, int supers, int rainbows) {
        return MissionsManager::ShowLossAversionOnLevelFailed(level, chips, supers, rainbows);
    };
    s.processPassedLevel = [](int level, bool firstPass, int stars, int oldStars, const std::array<int, 6>& chips,
                              int supers, int rainbows) {
        return MissionsManager::ProcessPassedLevel(level, firstPass, stars, oldStars, chips, supers, rainbows);
    };
    s.missionType = [] { return MissionsManager::MissionType(); };
    s.indicatorAnimating = [] {
        MissionIndicator* indicator = LastIndicator().Get();
        return indicator != nullptr && indicator->Animate();
    };
    s.prepareIndicator = [](engine::GameObject* box, int level) {
        MissionIndicator* indicator = MissionIndicator::Of(box);
        if (indicator == nullptr)
            return;
        // A newly prepared indicator replaces the remembered one, and an earlier window's
        // indicator gets no further updates through the seam.
        LastIndicator() = indicator;
        indicator->Prepare(level);
    };
    s.updateActValue = [] {
        if (MissionIndicator* indicator = LastIndicator().Get()) {
            // The pop-up is attached first because the new progress may cross a threshold, whose
            // rewards it has to show.
            AttachPopup(indicator);
            indicator->UpdateActValue();
        }
    };
    s.prepareStarTrail = [](engine::GameObject* trail, engine::GameObject* source, engine::GameObject* target) {
        // Adds a new StarMissionTrail on each call, so a trail object is meant to be prepared
        // once.
        if (trail != nullptr)
            trail->AddComponent<StarMissionTrail>()->Prepare(source, target);
    };
    s.lossAversionInfo = [](MISSION_TYPE type) { return MissionsTexts::LossAversionInfo(ToInt(type)); };
    s.counterColor = [](MISSION_TYPE type) {
        const MissionsColors::Rgba c = MissionsColors::CounterColor(ToInt(type));
        return engine::Color::FromBytes(c.r, c.g, c.b, c.a);
    };
    // Granted rewards reach a running level's power-up buttons.
    MissionsManager::afterRewardsGranted = [] {
        // A controller can exist before its level has started; the buttons are refreshed only
        // after that.
        if (GameController* level = GameController::instance; level != nullptr && level->IsLevelStarted())
            level->UpdatePowerupButtons();
    };
}
