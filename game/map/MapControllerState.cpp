// The controller's static state, apart from its code: the counters outside the map (which the
// rules library also holds) read the live instance without linking the map scene.
#include "game/map/MapController.h"

#include "engine/core/GameObject.h"

MapController* MapController::instance = nullptr;
bool MapController::sceneFirstRun = true;

bool MapController::AnyRewardWindowActive() const
{
    auto active = [](const engine::Ref<engine::GameObject>& o) { return o.Get() != nullptr && o.Get()->ActiveInHierarchy(); };
    return rewardWindowActive || (chestPopupOpen && !chestPopupClosed) || active(daylyRewardWindow) || active(specialOfferWindow);
}
