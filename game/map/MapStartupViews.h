#pragma once
// MapStartupViews: builds into the map scene what its start-up pop-ups open: the calendar with its
// present pop-up and flights, the mission window and the HUD's mission buttons, and the map
// tutorial (its overlay and the input blocker that keeps the HUD and the scrolling still).

#include <vector>

namespace engine {
class GameObject;
} // namespace engine

class MapController;

// Responsibility: the map's calendar, mission and tutorial objects, wired to the controller.
class MapStartupViews {
public:
    MapStartupViews() = delete;
    // `windows` gains the objects the map counts as open windows.
    static void Build(MapController* controller, engine::GameObject* canvas, engine::GameObject* hudContainer,
                      std::vector<engine::GameObject*>& windows);
};
