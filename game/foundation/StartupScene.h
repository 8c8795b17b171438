#pragma once
// StartupScene: the first scene ("Startup"). It holds the localisation and sound managers, the
// cross-scene object with the templates it creates, and a curtain; a step waits for the cross-scene
// object's first-frame work and then goes through the curtain to the level scene.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/foundation/LevelDefinition.h"

namespace engine {
class Scene;
}

// Responsibility: builds the start-up scene and registers it and the start-up templates by name.
class StartupScene {
public:
    static constexpr const char* NAME = "Startup";
    // The scene the start-up moves on to.
    static constexpr const char* NEXT_SCENE = "CoreGame";

    // Template names of the objects the cross-scene object creates at start-up.
    static constexpr const char* ADS_MANAGER = "Prefabs/AdsManager";
    static constexpr const char* GAME_ANALYTICS = "Prefabs/GameAnalytics";
    static constexpr const char* SECOND_ANALYTICS = "Prefabs/SecondAnalyticsObject";
    static constexpr const char* BACKEND = "Prefabs/BackendClient";
    static constexpr const char* WEBHOOK = "Prefabs/WebhookRewardRequestManager";
    // Not registered: the in-app review has no behaviour in this game.
    static constexpr const char* IN_APP_REVIEW = "Prefabs/InAppReview";

    static void Register();
    static void RegisterTemplates();
    static void Build(engine::Scene& scene);

    // The level the command line chose, made active once the first-frame work has run: by number, or
    // a definition read from a file.
    static void SetChosenLevel(std::optional<int> number);
    static void SetChosenLevelDefinition(std::optional<LevelDefinition> level);
};

// Responsibility: moves on from the start-up scene once the cross-scene object is ready (until the
// loading scene takes this over).
class StartupStep : public engine::Component {
public:
    bool started = false;

    std::string TypeName() const override { return "StartupStep"; }

protected:
    void Start() override;
    void Update() override;
};
