#pragma once
// StartupScene: the first scene ("Startup"). It holds the localisation and sound managers, the
// cross-scene object with the templates it creates, the loading screen's controller and a curtain.

#include <optional>
#include <string>

#include "game/foundation/LevelDefinition.h"

namespace engine {
class Scene;
}

class PersistenceObject;

// Responsibility: builds the start-up scene and registers it and the start-up templates by name.
class StartupScene {
public:
    static constexpr const char* NAME = "Startup";
    // The scene the start-up moves on to, and the one it goes to when the command line chose a level.
    static constexpr const char* NEXT_SCENE = "TitleScreen";
    static constexpr const char* LEVEL_SCENE = "CoreGame";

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
    // Makes the chosen level the active one; false when the command line chose none.
    static bool ApplyChosenLevel(PersistenceObject& persistence);
    // A scene the command line chose to go to after the start-up (a developer scene); it wins over
    // the level scene of a chosen level. Empty: none.
    static void SetChosenScene(std::string scene);
    static const std::string& ChosenScene();
};
