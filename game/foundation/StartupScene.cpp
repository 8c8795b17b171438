/*
 * Builds the start-up scene and carries the command line's choice of level or scene to the code
 * that applies it. Register files the object makers and Build under fixed names; Build then writes
 * those same names into the PersistenceObject, so both sides must use the constants of the class.
 * The setters fill one shared record, which ApplyChosenLevel and ChosenScene read, so a choice has
 * to be set before they are called.
 */
#include "game/foundation/StartupScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LoadingScreenController.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/SoundManager.h"
#include "game/services/AdsManager.h"
#include "game/services/SecondAnalyticsObject.h"
#include "game/services/WebhookRewardRequestManager.h"

namespace {

// With nothing chosen, both optionals are empty and the scene is an empty string. The setters do
// not clear each other's field, so a number and a definition can be held together.
struct ChosenLevel {
    std::optional<int> number;
    std::optional<LevelDefinition> definition;
    std::string scene;
};

ChosenLevel& Chosen()
{
    // Built on the first call and shared by all callers, so a setter works however early it runs.
    static ChosenLevel chosen;
    return chosen;
}

// For templates without a component of their own; the object is marked here to outlive scene
// changes, which the other makers in RegisterTemplates leave undone.
engine::GameObject* Persistent(const char* name)
{
    engine::GameObject* object = engine::GameObject::Create(name);
    engine::SceneManager::DontDestroyOnLoad(object);
    return object;
}

} // namespace

void StartupScene::SetChosenLevel(std::optional<int> number) { Chosen().number = number; }

void StartupScene::SetChosenLevelDefinition(std::optional<LevelDefinition> level)
{
    Chosen().definition = std::move(level);
}

void StartupScene::SetChosenScene(std::string scene) { Chosen().scene = std::move(scene); }

const std::string& StartupScene::ChosenScene() { return Chosen().scene; }

bool StartupScene::ApplyChosenLevel(PersistenceObject& persistence)
{
    ChosenLevel& chosen = Chosen();
    // A number wins over a definition: with 12 and a file's level both set, only
    // SetActiveLevel(12) runs.
    if (chosen.number) {
        persistence.SetActiveLevel(*chosen.number);
        return true;
    }
    if (chosen.definition) {
        // A level from a file is no level of the map: it plays as level 0 and records nothing.
        persistence.level = chosen.definition;
        persistence.levelNumber = 0;
        // Clears the name too, so that an earlier level's name does not stay beside number 0. The
        // choice itself stays set, so a later call applies it again.
        persistence.levelName.clear();
        return true;
    }
    return false;
}

void StartupScene::RegisterTemplates()
{
    engine::Resources::RegisterTemplate(ADS_MANAGER, [] {
        engine::GameObject* object = engine::GameObject::Create("AdsManager");
        object->AddComponent<AdsManager>();
        return object;
    });
    // The design service needs no object of its own beyond a place in the persistent scene.
    engine::Resources::RegisterTemplate(GAME_ANALYTICS, [] { return Persistent("GameAnalytics"); });
    engine::Resources::RegisterTemplate(SECOND_ANALYTICS, [] {
        engine::GameObject* object = engine::GameObject::Create("SecondAnalyticsObject");
        object->AddComponent<SecondAnalyticsObject>();
        return object;
    });
    engine::Resources::RegisterTemplate(BACKEND, [] { return Persistent("BackendClient"); });
    engine::Resources::RegisterTemplate(WEBHOOK, [] {
        engine::GameObject* object = engine::GameObject::Create("WebhookRewardRequestManager");
        object->AddComponent<WebhookRewardRequestManager>();
        return object;
    });
}

void StartupScene::Register()
{
    RegisterTemplates();
    engine::SceneManager::Register(NAME, Build);
}

void StartupScene::Build(engine::Scene& /*scene*/)
{
    // The texts come first: everything built after may look them up.
    engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();

    // Made inactive so that its templates are set before its start-up work runs.
    engine::GameObject* persistenceObject = engine::GameObject::Create("PersistenceObject");
    persistenceObject->SetActive(false);
    auto* persistence = persistenceObject->AddComponent<PersistenceObject>();
    persistence->adsManagerPrefab = ADS_MANAGER;
    persistence->gameAnalyticsPrefab = GAME_ANALYTICS;
    persistence->secondAnalyticsPrefab = SECOND_ANALYTICS;
    persistence->backendPrefab = BACKEND;
    persistence->webhookRewardRequestPrefab = WEBHOOK;
    persistence->inAppReviewPrefab = IN_APP_REVIEW;
    // The six names must be set above this line, since activation lets the start-up work run and
    // read them.
    persistenceObject->SetActive(true);

    engine::Engine::Require().SetClearColor(engine::Color::FromBytes(250, 246, 236));
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {540, 960};
    engine::GameObject* title = engine::GameObject::Create("Title", canvasObject);
    // Centred on the canvas, the 500-unit title leaves 20 units on each side of the 540-unit
    // reference width.
    title->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {500, 100});
    auto* label = title->AddComponent<engine::TextLabel>("Animal Match");
    label->fontSize = 56;
    label->bold = true;
    label->color = engine::Color::FromBytes(12, 127, 217);

    engine::GameObject::Create("LoadingScreenController")->AddComponent<LoadingScreenController>();
    Fader::AddToScene();
}
