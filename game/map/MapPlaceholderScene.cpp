/*
 * Assembles a simple map scene in code and answers its two buttons. Build creates the camera,
 * canvas, counters, buttons and windows, and links windows to one another once both ends exist.
 * From then on the MapPlaceholder component is in charge: Start begins the music, PlayClicked
 * chooses between the out-of-lives window and the pre-level window, and CreditsClicked leaves the
 * scene through Go. Lives and passed levels come from the profile.
 */
#include "game/map/MapPlaceholderScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/CoinsPanel.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LivesPanel.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/TokensPanel.h"
#include "game/foundation/UIOverlay.h"
#include "game/shop/WindowBuyBoosters.h"
#include "game/shop/ShopButton.h"
#include "game/shop/WindowShop.h"
#include "game/shop/WindowSpecialOffer.h"
#include "game/windows/level/NoticeWindows.h"
#include "game/windows/level/WindowOutOfLives.h"
#include "game/windows/level/WindowStartLevelNew.h"
#include "platform/clock/DateTime.h"

namespace {

// Falls back to the English text itself when there is no LocalizationManager, so labels are not
// left blank.
std::string Localized(const std::string& english)
{
    LocalizationManager* localization = LocalizationManager::instance;
    return localization != nullptr ? localization->LocalizeString(english) : english;
}

engine::GameObject* MakeButton(const char* name, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 size,
                               const char* sprite, const std::string& text, MapPlaceholder* controller,
                               void (MapPlaceholder::*handler)())
{
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>()->Place(anchor, {0, 0}, size);
    object->AddComponent<engine::Image>(sprite);
    // The listener keeps a Ref and looks the controller up at click time, so a click after the
    // controller is gone does nothing.
    object->AddComponent<engine::Button>()->AddListener([controller = engine::Ref<MapPlaceholder>(controller), handler] {
        if (MapPlaceholder* c = controller.Get()) {
            (c->*handler)();
        }
    });
    engine::GameObject* textObject = engine::GameObject::Create("Text", object);
    textObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = textObject->AddComponent<engine::TextLabel>(text);
    // The text scales with the button: a height of 120 gives 55.2, a height of 80 gives 36.8. A
    // long translation is then shrunk to fit.
    label->fontSize = size.y * 0.46f;
    label->bold = true;
    label->shrinkToFit = true;
    label->outlineWidth = 0.1f;
    return object;
}

} // namespace

void MapPlaceholderScene::Register() { engine::SceneManager::Register(NAME, Build); }

int MapPlaceholderScene::LowestUnpassedLevel()
{
    const Profile& profile = ProfileManager::instance().profile;
    int last = 0;
    // The scan ends at the first number without a resource, so numbering must have no gaps: with
    // levels 1 to 5 and 7 present, 7 is not reached.
    for (int n = 1; n <= Constans::maxLevel; ++n) {
        if (!engine::Resources::Exists("Levels/level" + std::to_string(n))) {
            break;
        }
        last = n;
        // The level number indexes levelStats directly. A level past the end of that list has no
        // record yet and counts as not passed.
        bool passed = n < static_cast<int>(profile.levelStats.size()) && profile.levelStats[static_cast<size_t>(n)].passed;
        if (!passed) {
            return n;
        }
    }
    // Reached when the existing levels are all passed, or with 0 when even level 1 has no
    // resource; PlayClicked tests for that 0.
    return last;
}

void MapPlaceholderScene::Build(engine::Scene& /*scene*/)
{
    // A SoundManager that already exists is kept; a second one is not created beside it.
    if (SoundManager::instance == nullptr) {
        engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }
    engine::Engine::Require().SetClearColor(engine::Color::FromBytes(120, 196, 244));
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->GetTransform().SetLocalPosition({0, 0, -100});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5;

    engine::GameObject* controllerObject = engine::GameObject::Create("MapPlaceholder");
    auto* controller = controllerObject->AddComponent<MapPlaceholder>();

    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    // Sizes in the canvas are in these units, so the 320-wide Play button takes 320 of 540 across
    // at the reference resolution.
    canvasObject->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
    engine::GameObject* sky = engine::GameObject::Create("Sky", canvasObject);
    sky->AddComponent<engine::RectTransform>()->Stretch();
    // The backdrop takes no pointer hits, which leaves them to the buttons.
    sky->AddComponent<engine::Image>("gradient_sky")->raycastTarget = false;
    engine::GameObject* grass = engine::GameObject::Create("Grass", canvasObject);
    auto* grassRect = grass->AddComponent<engine::RectTransform>();
    // The anchors alone define the meadow: full width and the lowest 35 percent, 336 of 960 units.
    // The zero sizeDelta adds nothing to that.
    grassRect->SetAnchors({0, 0}, {1, 0.35f});
    grassRect->sizeDelta = {0, 0};
    grass->AddComponent<engine::Image>("gradient_grass")->raycastTarget = false;

    LivesPanel::Build(canvasObject);
    TokensPanel::Build(canvasObject);
    // Kept because the special offer needs this panel's "Coin" child as a target further down.
    CoinsPanel* coinsPanel = CoinsPanel::Build(canvasObject);

    engine::GameObject* note = engine::GameObject::Create("Note", canvasObject);
    note->AddComponent<engine::RectTransform>()->Place({0.5f, 0.66f}, {0, 0}, {460, 120});
    auto* noteLabel = note->AddComponent<engine::TextLabel>(Localized("The map is on its way"));
    noteLabel->fontSize = 34;
    noteLabel->bold = true;
    noteLabel->color = engine::Color::FromBytes(38, 50, 72);

    MakeButton("PlayButton", canvasObject, {0.5f, 0.45f}, {320, 120}, "button_green", Localized("Play"), controller,
               &MapPlaceholder::PlayClicked);
    MakeButton("CreditsButton", canvasObject, {0.5f, 0.27f}, {260, 80}, "button_blue", Localized("Credits"), controller,
               &MapPlaceholder::CreditsClicked);

    // The windows: the pre-level window and the shop, over a dimmer.
    engine::GameObject* dim = engine::GameObject::Create("Dim", canvasObject);
    dim->AddComponent<engine::RectTransform>()->Stretch();
    dim->AddComponent<engine::Image>()->raycastTarget = false;
    // Starts hidden; the overlay receives it as imageGO below.
    dim->SetActive(false);
    controller->startLevelWindow = WindowStartLevelNew::Build(canvasObject);
    WindowShop* shop = WindowShop::Build(canvasObject);
    // One info window serves both the shop and the special offer, which takes the same pointer
    // below.
    shop->infoWindow = WindowInfo::Build(canvasObject)->GetGameObject();
    WindowBuyBoosters* buyBoosters = WindowBuyBoosters::Build(canvasObject);
    // The pre-level window and the booster shop point at each other, so neither link can be set
    // until both are built.
    buyBoosters->startLevelWindow = controller->startLevelWindow->GetGameObject();
    buyBoosters->shopWindow = shop->GetGameObject();
    controller->startLevelWindow->buyBoostersWindow = buyBoosters->GetGameObject();
    controller->outOfLivesWindow = WindowOutOfLivesMap::Build(canvasObject);
    controller->getExtraLiveWindow = WindowGetExtraLive::Build(canvasObject);
    controller->outOfLivesWindow->shopWindow = shop->GetGameObject();
    WindowSpecialOffer* offerWindow = WindowSpecialOffer::Build(canvasObject);
    auto* camera = cameraObject->GetComponent<engine::Camera>();
    offerWindow->infoWindow = shop->infoWindow;
    offerWindow->mainCamera = camera;
    // The target is the coin icon of the counter, worked out with the scene's camera, so both the
    // panel and the camera must exist by now.
    offerWindow->coinsIconPosition =
        SpecialOfferPupupItemFly::TowardsUi(coinsPanel->GetGameObject()->FindChild("Coin"), camera);
    offerWindow->mapGuiMode = [offerWindow] { return offerWindow->GuiMode(); };
    ShopButton* shopButton = ShopButton::Build(canvasObject);
    shopButton->shopWindow = shop->GetGameObject();
    shopButton->specialOfferWindow = offerWindow->GetGameObject();
    controller->outOfLivesWindow->getExtraLiveWindow = controller->getExtraLiveWindow->GetGameObject();
    engine::GameObject* overlayObject = engine::GameObject::Create("UIOverlay");
    // The overlay object stays inactive while its fields are filled, so it first becomes active
    // with its windows, dimmer and camera in place.
    overlayObject->SetActive(false);
    auto* overlay = overlayObject->AddComponent<UIOverlay>();
    overlay->windows = {controller->startLevelWindow->GetGameObject(), controller->outOfLivesWindow->GetGameObject(),
                        controller->getExtraLiveWindow->GetGameObject(), buyBoosters->GetGameObject(),
                        offerWindow->GetGameObject(), shop->GetGameObject()};
    overlay->imageGO = dim;
    overlay->myCamera = cameraObject;
    overlay->shopWindow = shop->GetGameObject();
    overlayObject->SetActive(true);
    // PlayClicked asks this overlay whether a window is open before it reacts.
    controller->uiOverlay = overlay;
    Fader::AddToScene();
}

void MapPlaceholder::Start()
{
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlayMusic(sound->map);
    }
}

void MapPlaceholder::Go(const char* scene)
{
    // One accepted click is enough: later ones are dropped while the new scene is on its way.
    if (clicked) {
        return;
    }
    // Clicks during a fade are ignored, so a scene change cannot start on top of another fade.
    if (Fader* fader = Fader::instance; fader != nullptr && !fader->FadedOut()) {
        return;
    }
    // Checked before clicked is set, so a scene that is not registered leaves the buttons working.
    if (!engine::SceneManager::IsRegistered(scene)) {
        engine::log::Warning("Map: there is no scene '{}' in this build", scene);
        return;
    }
    // Set once the refusals above are past. This class does not reset it, so the buttons stay dead
    // until the scene is replaced.
    clicked = true;
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->uiButton);
    }
    // Without a fader the scene changes directly, with no fade.
    if (Fader* fader = Fader::instance) {
        fader->LoadScene(scene);
    } else {
        engine::SceneManager::LoadScene(scene);
    }
}

void MapPlaceholder::PlayClicked()
{
    if (clicked) {
        return;
    }
    // Map objects ignore taps while a window is open.
    if (uiOverlay != nullptr && uiOverlay->AnyWindowActive()) {
        return;
    }
    int level = MapPlaceholderScene::LowestUnpassedLevel();
    const Profile& profile = ProfileManager::instance().profile;
    // Unlimited lives hold as long as their end time lies in the future, whatever the life count
    // says.
    bool unlimited = profile.unlimitedLivesTimestamp.Get() > platform::DateTime::Now();
    // If the out-of-lives window is missing, a player without lives falls through to the normal
    // opening below.
    if (profile.lives <= 0 && !unlimited && outOfLivesWindow != nullptr) {
        // The level number is stored before the window opens, so the choice is already there while
        // the window is up. 0 means no level and is not stored.
        if (PersistenceObject* persistence = PersistenceObject::instance; persistence != nullptr && level != 0) {
            persistence->levelNumber = level;
        }
        outOfLivesWindow->Open();
        if (SoundManager* sound = SoundManager::instance) {
            sound->PlaySound(sound->uiButton);
        }
        return;
    }
    if (level == 0 || startLevelWindow == nullptr) {
        engine::log::Warning("Map: no level to open");
        return;
    }
    // The level becomes the active one and its pre-level window opens; its Play goes to the level.
    if (startLevelWindow->OpenForLevel(level)) {
        // The click sounds after a true result; a refused opening stays silent.
        if (SoundManager* sound = SoundManager::instance) {
            sound->PlaySound(sound->uiButton);
        }
    }
}

void MapPlaceholder::CreditsClicked() { Go(MapPlaceholderScene::CREDITS_SCENE); }
