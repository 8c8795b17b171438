/*
 * Builds the map screen as a tree of objects and wires them to one MapController. Build makes the
 * camera, has BuildMap place the sections and the pieces standing in them, then stacks the canvas
 * layers: scroll view, HUD containers, dimmer, windows, start-up blocker and photo flash. Pieces
 * come before windows, so gates and chests get their window links in a second pass. The controller
 * and the UIOverlay stay inactive until their references are filled in, and the controller is
 * switched on almost last. Full-screen layers are siblings, so the order of creation decides what
 * covers what.
 */
#include "game/services/ConnectionStatusPanel.h"
#include "game/services/WindowAreSureDisconnect.h"
#include "game/services/WindowLeaderboard.h"
#include "game/services/WindowLogin.h"
#include "game/map/MapScene.h"

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Fader.h"
#include "game/foundation/MyScrollRect.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UIOverlay.h"
#include "game/map/Animal.h"
#include "game/map/Chest.h"
#include "game/map/ChestPopup.h"
#include "game/map/MapArrow.h"
#include "game/map/MapArt.h"
#include "game/map/MapContent.h"
#include "game/map/MapController.h"
#include "game/map/MapHud.h"
#include "game/windows/services/MapServices.h"
#include "game/map/MapLayout.h"
#include "game/map/MapLevel.h"
#include "game/map/MapLevelNumber.h"
#include "game/map/MapLock.h"
#include "game/map/MapSection.h"
#include "game/map/PlayerAvatar.h"
#include "game/shop/ShopButton.h"
#include "game/shop/WindowBuyBoosters.h"
#include "game/shop/WindowShop.h"
#include "game/shop/WindowSpecialOffer.h"
#include "game/map/MapStartupViews.h"
#include "game/windows/level/NoticeWindows.h"
#include "game/windows/level/WindowOutOfLives.h"
#include "game/windows/level/WindowStartLevelNew.h"

namespace {

// An empty object that only carries a height: x and z stay 0, and y is local to the parent, so a
// bumper is measured in map units from the map root.
engine::GameObject* Marker(const char* name, engine::GameObject* parent, float y)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition({0, y, 0});
    return o;
}

// A layer stretched over its parent. Siblings made later lie over earlier ones, so moving a call
// in Build changes the stacking.
engine::GameObject* FullScreen(const char* name, engine::GameObject* parent)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

// Fills the controller's lists with sections, pins, animals, gates and chests. Sections must be
// made first, because each piece is then added to the section that holds its level. Pieces get
// data here but no view; MapSection::Build asks for that later.
void BuildMap(MapController* controller)
{
    const MapLayout& layout = MapLayout::Get();
    engine::GameObject* root = engine::GameObject::Create("Map");
    controller->mapRoot = root;
    controller->bumperBottomPortrait = Marker("BumperBottomPortrait", root, MapScene::BUMPER_BOTTOM_PORTRAIT);
    controller->bumperBottomLandscape = Marker("BumperBottomLandscape", root, MapScene::BUMPER_BOTTOM_LANDSCAPE);
    // Both orientations share the top limit, the full height of the layout; only the bottom
    // bumpers differ.
    controller->bumperTopPortrait = Marker("BumperTopPortrait", root, layout.Height());
    controller->bumperTopLandscape = Marker("BumperTopLandscape", root, layout.Height());
    for (const MapLayout::Section& s : layout.Sections()) {
        // The name counts from 1 and the index from 0, so index 0 is called "Section (1)".
        engine::GameObject* o = engine::GameObject::Create("Section (" + std::to_string(s.index + 1) + ")", root);
        auto* section = o->AddComponent<MapSection>();
        section->index = s.index;
        // Pushed in the order of layout.Sections(), because SectionOfLevel's result is used below
        // as a position in this list.
        controller->sections.push_back(section);
    }
    engine::GameObject* pins = engine::GameObject::Create("Levels", root);
    // Levels count from 1 while the list starts at 0: level n sits at levels[n - 1], so level 1 is
    // the first element.
    for (int n = 1; n <= MapLayout::LEVELS; ++n) {
        engine::GameObject* o = engine::GameObject::Create("Level (" + std::to_string(n) + ")", pins);
        engine::Vec2 p = layout.PinPosition(n);
        o->GetTransform().SetLocalPosition({p.x, p.y, 0});
        auto* level = o->AddComponent<MapLevel>();
        level->number = n;
        o->AddComponent<MapLevelNumber>();
        controller->levels.push_back(level);
        // The pin's object hangs under "Levels", not under its section. This list is the only tie
        // between them here, and a piece left out of it would not get its view from the section.
        controller->sections[static_cast<size_t>(layout.SectionOfLevel(n))]->pieces.push_back(level);
    }
    // The avatar hangs on the map root and is not added to a section's pieces, so building or
    // releasing a section leaves it alone.
    controller->playerAvatar = PlayerAvatar::Build(root);

    const MapContent content = MapContent::Load();
    engine::GameObject* animals = engine::GameObject::Create("Animals", root);
    for (const MapContent::AnimalEntry& entry : content.animals) {
        engine::GameObject* o = engine::GameObject::Create("Animal (" + std::to_string(entry.id) + ")", animals);
        engine::Vec2 p = layout.AnimalPosition(entry.level);
        // Pins lie at depth 0 and a more negative z is nearer, so at one spot the order from back
        // to front is pin, animal (-0.2), chest (-0.25), gate (-0.3).
        o->GetTransform().SetLocalPosition({p.x, p.y, -0.2f});
        auto* animal = o->AddComponent<Animal>();
        animal->id = entry.id;
        animal->level = entry.level;
        animal->tokens = entry.tokens;
        controller->animals.push_back(animal);
        controller->sections[static_cast<size_t>(layout.SectionOfLevel(entry.level))]->pieces.push_back(animal);
    }
    engine::GameObject* gates = engine::GameObject::Create("Gates", root);
    for (const MapContent::GateEntry& entry : content.gates) {
        engine::GameObject* o = engine::GameObject::Create("MapLock (" + std::to_string(entry.level) + ")", gates);
        engine::Vec2 p = layout.PinPosition(entry.level);
        // A gate stands on the pin of its own level, raised by 0.01 and placed nearest, so it
        // covers the pin.
        o->GetTransform().SetLocalPosition({p.x, p.y + 0.01f, -0.3f});
        auto* gate = o->AddComponent<MapLock>();
        gate->levelNumber = entry.level;
        gate->requiredAnimals = entry.requiredAnimals;
        controller->mapLocks.push_back(gate);
        controller->sections[static_cast<size_t>(layout.SectionOfLevel(entry.level))]->pieces.push_back(gate);
    }
    engine::GameObject* chests = engine::GameObject::Create("Chests", root);
    for (const MapContent::ChestEntry& entry : content.chests) {
        engine::GameObject* o = engine::GameObject::Create("Chest (" + std::to_string(entry.id) + ")", chests);
        engine::Vec2 p = layout.ChestPosition(entry.level);
        o->GetTransform().SetLocalPosition({p.x, p.y, -0.25f});
        auto* chest = o->AddComponent<Chest>();
        chest->id = entry.id;
        chest->levelNumber = entry.level;
        // Type and count are copied one by one, since content is local and is gone when this
        // function returns.
        for (const MapContent::RewardEntry& r : entry.rewards) {
            chest->rewards.push_back({r.type, r.count});
        }
        controller->chests.push_back(chest);
        controller->sections[static_cast<size_t>(layout.SectionOfLevel(entry.level))]->pieces.push_back(chest);
    }
}

// Makes the flash ready but hidden. Whoever uses it must both activate the object and play
// "photoAnimation", because enabling it does not start the clip.
engine::GameObject* BuildPhotoEffect(engine::GameObject* canvas)
{
    engine::GameObject* flash = FullScreen("PhotoEffect", canvas);
    auto* image = flash->AddComponent<engine::Image>(MapArt::FLASH);
    // Starts fully transparent, so activating the object shows nothing until the clip raises the
    // alpha.
    image->color = engine::Color(1, 1, 1, 0);
    // Takes presses while active, even at alpha 0, so the object has to be inactive whenever no
    // flash is running.
    image->raycastTarget = true;
    auto* player = flash->AddComponent<engine::AnimationPlayer>();
    player->playOnEnable = false;
    // Alpha climbs from 0 to 1 by 0.08, holds until 0.5 and is back at 0 by 1.0; at 0.3, for
    // example, the flash is fully opaque.
    player->AddClip(engine::anim::AnimationClip("photoAnimation").Curve("", engine::anim::Property::ALPHA,
                                                                        {{0, 0}, {0.08f, 1}, {0.5f, 1}, {1.0f, 0}}));
    flash->SetActive(false);
    return flash;
}

} // namespace

// Hands Build to the scene manager under NAME; nothing is built by this call.
void MapScene::Register() { engine::SceneManager::Register(NAME, Build); }

void MapScene::Build(engine::Scene& /*scene*/)
{
    // A sound manager may already exist when the map is entered, so one is made only if there is
    // none.
    if (SoundManager::instance == nullptr) {
        engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }
    // Comes before any object that names a map sprite, such as the photo flash.
    MapArt::Register();
    engine::Engine::Require().SetClearColor(engine::Color::FromBytes(120, 196, 244));
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // Far in front of the map, whose depths here run from -0.3 for the gates to 8 for the ground.
    cameraObject->GetTransform().SetLocalPosition({0, 0, -100});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = MapController::ORTHOGRAPHIC_SIZE;

    // Children of the camera, so the arrows keep their place on the screen while the map scrolls.
    MapArrow::Build(cameraObject, DIRECTION::UP);
    MapArrow::Build(cameraObject, DIRECTION::DOWN);

    engine::GameObject* controllerObject = engine::GameObject::Create("MapController");
    // Kept inactive until the end of Build, so the controller does not start with half of its
    // references empty.
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<MapController>();
    // Must run before the windows are made: the loops below walk mapLocks and chests to link them.
    BuildMap(controller);

    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    // Portrait reference size; the sizes and offsets of the interface below are in these units.
    canvasObject->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};

    // The scroll view: a screen-wide view with no picture, so presses reach the map's objects and
    // still drag the map.
    engine::GameObject* view = FullScreen("ScrollView", canvasObject);
    auto* scroll = view->AddComponent<MyScrollRect>();
    scroll->dragsOverWorld = true;
    scroll->wheelGlides = true;
    scroll->wheelStep = 120.0f;
    engine::GameObject* content = engine::GameObject::Create("Content", view);
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    // Anchored to the view's top edge with the pivot at its top, so a change of height extends the
    // content downwards. The width offset of 0 keeps it as wide as the view, and 960 is one
    // reference screen.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 960};
    scroll->content = contentRect;
    controller->scrollView = view;
    controller->scrollViewContent = content;

    // Both containers come after the scroll view and before the dimmer, so HUD buttons lie over
    // the drag area and under the windows.
    engine::GameObject* back = FullScreen("SafeAreaUIContainerBack", canvasObject);
    engine::GameObject* front = FullScreen("SafeAreaUIContainer", canvasObject);
    controller->safeAreaUIContainerBack = back;
    controller->safeAreaUIContainerFront = front;

    // The HUD under the front container; the windows and their dimmer draw over it.
    engine::GameObject* dim = FullScreen("Dim", canvasObject);
    // The dimmer only darkens: it takes no presses itself. It starts hidden and is handed to the
    // overlay below.
    dim->AddComponent<engine::Image>()->raycastTarget = false;
    dim->SetActive(false);
    controller->startLevelWindow = WindowStartLevelNew::Build(canvasObject);
    WindowShop* shop = WindowShop::Build(canvasObject);
    controller->outOfLivesWindow = WindowOutOfLivesMap::Build(canvasObject);
    controller->getExtraLiveWindow = WindowGetExtraLive::Build(canvasObject);
    controller->unavailablePowerupWindow = WindowUnavailablePowerupInfo::Build(canvasObject);
    controller->notEnoughTokensWindowRV = WindowNotEnoughTokensRV::Build(canvasObject);
    controller->notEnoughPhotosWindow = WindowNotEnoughPhotos::Build(canvasObject);
    controller->unavailableChestInfoWindow = WindowUnavailableChestInfo::Build(canvasObject);
    // The gates were made before this window existed, so the link is set now. Gates added after
    // this loop would lack it.
    for (MapLock* gate : controller->mapLocks) {
        gate->NotEnoughPhotosWindow = controller->notEnoughPhotosWindow;
    }
    controller->chestRewardPopupScript = ChestPopup::Build(canvasObject);
    // Same second pass for the chests: all of them share one reward pop-up and one info window.
    for (Chest* chest : controller->chests) {
        chest->chestPopup = controller->chestRewardPopupScript;
        chest->unavailableChestInfoWindow = controller->unavailableChestInfoWindow;
    }
    // Looks the controller up when called instead of capturing it, so a call after the map is gone
    // does nothing.
    controller->notEnoughTokensWindowRV->forceTakePhoto = [](int animalId) {
        if (MapController* map = MapController::instance) {
            map->ForceTakePhoto(animalId);
        }
    };
    // The shop is not stored in the controller here; the other windows reach it through links like
    // this one.
    controller->outOfLivesWindow->shopWindow = shop->GetGameObject();
    shop->infoWindow = WindowInfo::Build(canvasObject)->GetGameObject();
    WindowBuyBoosters* buyBoosters = WindowBuyBoosters::Build(canvasObject);
    // The start window and the booster window point at each other, so both must exist before
    // either link is set.
    buyBoosters->startLevelWindow = controller->startLevelWindow->GetGameObject();
    buyBoosters->shopWindow = shop->GetGameObject();
    controller->startLevelWindow->buyBoostersWindow = buyBoosters->GetGameObject();
    // The offer pop-up: its bought items fly to the coin icon while the map is there.
    WindowSpecialOffer* offerWindow = WindowSpecialOffer::Build(canvasObject);
    offerWindow->infoWindow = shop->infoWindow;
    offerWindow->mainCamera = cameraObject->GetComponent<engine::Camera>();
    // An empty result tells the offer window that there is no map, and so no coin icon to fly to.
    offerWindow->coinsIconPosition = []() -> std::optional<engine::Vec3> {
        if (MapController::instance == nullptr) {
            return std::nullopt;
        }
        return MapController::instance->GetCoinsIconPosition();
    };
    // Without a controller the answer falls back to portrait.
    offerWindow->mapGuiMode = [] {
        return MapController::instance != nullptr ? MapController::instance->GuiMode() : GUI_MODE::PORTRAIT;
    };
    controller->specialOfferWindow = offerWindow->GetGameObject();
    controller->outOfLivesWindow->getExtraLiveWindow = controller->getExtraLiveWindow->GetGameObject();
    // The windows passed on to MapStartupViews and then registered with the overlay. A new window
    // that the overlay must know about has to be in this list before the loop that fills
    // overlay->windows.
    std::vector<engine::GameObject*> windowObjects = {
        controller->startLevelWindow->GetGameObject(),
        controller->outOfLivesWindow->GetGameObject(),
        controller->getExtraLiveWindow->GetGameObject(),
        shop->GetGameObject(),
        buyBoosters->GetGameObject(),
        offerWindow->GetGameObject(),
        controller->unavailablePowerupWindow->GetGameObject(),
        controller->notEnoughTokensWindowRV->GetGameObject(),
        controller->notEnoughPhotosWindow->GetGameObject(),
        controller->unavailableChestInfoWindow->GetGameObject(),
    };
    // The account's windows (the settings window opens them) and the connection icon.
    WindowLogin* login = WindowLogin::Make(canvasObject);
    controller->loginWindow = login->GetGameObject();
    controller->areSureDisconnectWindow = WindowAreSureDisconnect::Make(canvasObject)->GetGameObject();
    controller->leaderboardWindow = WindowLeaderboard::Make(canvasObject)->GetGameObject();
    // The login window brings its own connection error window, which is listed here too. The loop
    // goes over pointers to the references, so no reference is copied.
    for (const engine::Ref<engine::GameObject>* w : {&controller->loginWindow, &login->connectionErrorWindow,
                                                     &controller->areSureDisconnectWindow, &controller->leaderboardWindow})
        windowObjects.push_back(w->Get());
    MapHud::Build(front, controller);
    // The connection icon stands beside the promotion icon, under the lives, in both orientations.
    if (auto* status = ConnectionStatusPanel::Build(front, {0, 1}, {0, 1})) {
        // Anchored and pivoted at the top left: the icon starts 128 to the right and 108 down and
        // is 36 square, so it spans 128 to 164 across and 108 to 144 down.
        if (auto* rect = status->GetGameObject()->GetComponent<engine::RectTransform>()) {
            rect->pivot = {0, 1};
            rect->anchoredPosition = {128, -108};
            rect->sizeDelta = {36, 36};
        }
    }
    // AddButton returns a pair, and either half may be null, hence the check in the loop. Both
    // buttons get the same shop and offer windows.
    auto shopButtons = MapHud::AddButton(controller, "ShopButton", "\xF0\x9F\x8F\xAA", "Shop", {}, MapHud::ORDER_SHOP);
    for (engine::GameObject* b : {shopButtons.first, shopButtons.second}) {
        if (b != nullptr) {
            ShopButton* shopButton = ShopButton::Attach(b);
            shopButton->shopWindow = shop->GetGameObject();
            shopButton->specialOfferWindow = offerWindow->GetGameObject();
        }
    }
    // Needs the HUD container and the window list, and runs before the overlay copies that list.
    MapStartupViews::Build(controller, canvasObject, front, windowObjects);

    // Made after the windows above, so it lies over them; its colour has alpha 0, so it shows
    // nothing.
    engine::GameObject* blocker = FullScreen("StartupRaycastBlocker", canvasObject);
    blocker->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    controller->startupRaycastBlocker = blocker;
    // Made after the blocker, so the flash covers that as well.
    controller->photoEffect = BuildPhotoEffect(canvasObject);

    engine::GameObject* overlayObject = engine::GameObject::Create("UIOverlay");
    // Inactive while its windows, dimmer and camera are set, then switched on with everything in
    // place.
    overlayObject->SetActive(false);
    auto* overlay = overlayObject->AddComponent<UIOverlay>();
    for (engine::GameObject* w : windowObjects) {
        overlay->windows.emplace_back(w);
    }
    overlay->imageGO = dim;
    overlay->myCamera = cameraObject;
    overlay->shopWindow = shop->GetGameObject();
    overlayObject->SetActive(true);
    controller->uiOverlay = overlay;
    // The settings, support, rate, present and promotion windows, and the outside rewards.
    MapServices::Build(canvasObject, overlay, controller);

    // The controller wakes only now, when the map, windows, HUD and overlay it refers to are
    // complete. A reference assigned below this line could be missed by its start-up.
    controllerObject->SetActive(true);
    Fader::AddToScene();
}
