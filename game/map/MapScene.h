#pragma once
// MapScene: builds the "Map" scene in code: the camera, the map root with its 34 sections, 820 pins
// and the four bumpers, the controller, the scroll view that drives the camera, the HUD of both
// orientations, the start-up blocker, the photo flash, the map's windows over their dimmer, and the
// curtain.

namespace engine {
class Scene;
}

// Responsibility: registers and builds the map scene.
class MapScene {
public:
    static constexpr const char* NAME = "Map";
    static constexpr const char* LEVEL_SCENE = "CoreGame";
    static constexpr const char* CREDITS_SCENE = "Credits";
    static constexpr const char* GALLERY_SCENE = "PinBoard";

    // Bumpers in map units: the camera's travel ends a little below pin 1 and at the map's top.
    static constexpr float BUMPER_BOTTOM_PORTRAIT = -0.22f;
    static constexpr float BUMPER_BOTTOM_LANDSCAPE = 0.02f;

    static void Register();
    static void Build(engine::Scene& scene);
};
