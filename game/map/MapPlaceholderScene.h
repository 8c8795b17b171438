#pragma once
// MapPlaceholderScene: the "Map" scene until the scrolling map is built: a sky over a meadow, the
// lives, coins and tokens counters, a Play button that opens the lowest level not yet passed among
// the level resources (the last one once all are passed) and a Credits button.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Scene;
}

// Responsibility: registers and builds the placeholder map.
class MapPlaceholderScene {
public:
    static constexpr const char* NAME = "Map";
    static constexpr const char* LEVEL_SCENE = "CoreGame";
    static constexpr const char* CREDITS_SCENE = "Credits";

    static void Register();
    static void Build(engine::Scene& scene);
    // The lowest level number whose resource exists and that the profile has not passed; the highest
    // existing one when all are passed; 0 when there is no level resource at all.
    static int LowestUnpassedLevel();
};

// Responsibility: the placeholder map's two buttons.
class MapPlaceholder : public engine::Component {
public:
    bool clicked = false;

    void PlayClicked();
    void CreditsClicked();

    std::string TypeName() const override { return "MapPlaceholder"; }

protected:
    void Start() override;

private:
    void Go(const char* scene);
};
