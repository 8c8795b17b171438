/*
 * Creates the windows under the canvas and the tutorial objects, links them to each other, and
 * stores them on the controller. The order of the steps matters, because each link needs both of
 * its ends to exist already. Callbacks hold the controller through a Ref and test it when they are
 * called. Taps reach the tutorial by polling: it asks the controller's flags each frame instead of
 * being told.
 */
#include "game/map/MapStartupViews.h"

#include "engine/core/GameObject.h"
#include "engine/ui/OpacityGroup.h"
#include "game/foundation/MyScrollRect.h"
#include "game/level/TutorialOverlay.h"
#include "game/map/DaylyRewardFlyAnimation.h"
#include "game/map/MapController.h"
#include "game/map/MapHud.h"
#include "game/map/MapTutorial.h"
#include "game/map/WindowCallendar.h"
#include "game/map/WindowDaylyReward.h"
#include "game/map/WindowMission.h"
#include "game/windows/WindowParts.h"

namespace {

// While a map tip shows: the HUD takes no taps and the map does not scroll; the pins decide for
// themselves (the first tip's pin still answers).
class MapInputBlocker : public engine::Component {
public:
    engine::Ref<engine::GameObject> hud;
    engine::Ref<MapController> map;
    std::string TypeName() const override { return "MapInputBlocker"; }

protected:
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }

private:
    void Apply(bool on)
    {
        // Both references are looked up on every switch, so a HUD or controller that is gone is
        // simply passed over. The opacity group is added on first use and then kept; later
        // switches only flip its flag.
        if (engine::GameObject* h = hud.Get()) {
            auto* group = h->GetComponent<engine::OpacityGroup>();
            if (group == nullptr)
                group = h->AddComponent<engine::OpacityGroup>();
            group->interactable = !on;
        }
        if (MapController* m = map.Get(); m != nullptr && m->scrollViewScrollRect != nullptr)
            m->scrollViewScrollRect->SetEnabled(!on);
    }
};

} // namespace

void MapStartupViews::Build(MapController* controller, engine::GameObject* canvas, engine::GameObject* hudContainer,
                            std::vector<engine::GameObject*>& windows)
{
    WindowCallendar* calendar = WindowCallendar::Build(canvas);
    WindowDaylyReward* popup = WindowDaylyReward::Build(canvas);
    engine::GameObject* flyObject = WindowParts::Box(canvas, "DaylyRewardFlyAnimation", {0, 0}, {1, 1});
    flyObject->SetActive(false);
    auto* fly = flyObject->AddComponent<DaylyRewardFlyAnimation>();
    // The flight takes its end points from the controller and its icons from the present pop-up,
    // so the pop-up has to be built first.
    fly->coinIconPortrait = controller->coinIconPortrait;
    fly->coinIconLandscape = controller->coinIconLandscape;
    fly->liveIconPortrait = controller->livesPanelPortrait;
    fly->liveIconLandscape = controller->livesPanelLandscape;
    fly->rewardIconDay1To6 = popup->rewardIconDay1To6;
    fly->rewardIconsDay7 = popup->rewardIconsDay7;
    calendar->daylyRewardWindow = popup->GetGameObject();
    popup->callendarWindow = calendar;
    popup->daylyRewardFlyAnimation = fly;
    controller->calendarWindow = calendar->GetGameObject();
    controller->daylyRewardWindow = popup->GetGameObject();

    WindowMission* mission = WindowMission::Build(canvas);
    controller->missionWindow = mission->GetGameObject();
    // The flight object is left out of this list, so a running flight does not count as an open
    // window.
    windows.push_back(calendar->GetGameObject());
    windows.push_back(popup->GetGameObject());
    windows.push_back(mission->GetGameObject());

    engine::Ref<MapController> map(controller);
    auto [portrait, landscape] = MapHud::AddButton(
        controller, "MissionButton", "\xF0\x9F\x8E\xAF", WindowParts::Text("Mission"),
        [map] {
            if (MapController* m = map.Get())
                m->MissionButtonClicked();
        },
        MapHud::ORDER_MISSIONS);
    // Either layout's button may be null, hence the test before attaching.
    for (engine::GameObject* button : {portrait, landscape})
        if (button != nullptr)
            MissionButton::Attach(button);

    engine::GameObject* tutorialObject = engine::GameObject::Create("MapTutorial");
    // The overlay goes on before the tutorial and on the same object, because MapTutorial::Awake
    // looks it up there.
    auto* overlay = tutorialObject->AddComponent<TutorialOverlay>();
    overlay->stepsItself = true;
    auto* tutorial = tutorialObject->AddComponent<MapTutorial>();
    engine::GameObject* blocker = engine::GameObject::Create("TutorialInputBlocker", tutorialObject);
    // Starts inactive. MapTutorial::Step activates it with a tip and deactivates it after the
    // fade, and that is what drives OnEnable and OnDisable above.
    blocker->SetActive(false);
    auto* block = blocker->AddComponent<MapInputBlocker>();
    block->hud = hudContainer;
    block->map = controller;
    tutorial->uiRaycastBlocker = blocker;
    // Once the controller is gone these answer false, so a tip waiting for such a tap stays up.
    tutorial->levelTapped = [map] { return map.Get() != nullptr && map->tutorialFlag_levelTapped; };
    tutorial->photoIconTapped = [map] { return map.Get() != nullptr && map->tutorialFlag_photoIconTapped; };
    controller->tutorial = tutorialObject;
    controller->mapTutorial = tutorial;
}
