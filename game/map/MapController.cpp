/*
 * Runs the map scene: lays the map out for the screen, opens it at a suitable level, drives the
 * camera from the scroll view and builds the map sections near the camera. Awake wires references
 * and numbers the pins, Start prepares the scene once in a fixed order, and Update repeats the
 * screen check, start events, photo flash, scrolling and streaming. The profile supplies progress,
 * while PersistenceObject carries notes from the previous scene, several of which Start uses and
 * then clears. The camera's height is derived from the scroll position, so code that wants to move
 * the view sets the scroll view.
 */
#include "game/map/MapController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/Library.h"
#include "game/foundation/MyScrollRect.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UIOverlay.h"
#include "game/level/TokenCharger.h"
#include "game/map/Animal.h"
#include "game/map/Chest.h"
#include "game/map/MapArt.h"
#include "game/map/MapLayout.h"
#include "game/map/MapLevel.h"
#include "game/map/MapLock.h"
#include "game/map/MapScene.h"
#include "game/map/MapSection.h"
#include "game/map/MapTutorial.h"
#include "game/map/PlayerAvatar.h"
#include "game/map/WindowMission.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/NativeShareDialog.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/shop/WindowSpecialOffer.h"
#include "game/windows/WindowBase.h"
#include "game/windows/level/NoticeWindows.h"
#include "game/windows/level/WindowOutOfLives.h"
#include "game/windows/level/WindowStartLevelNew.h"
#include "platform/clock/DateTime.h"
#include "platform/social/SocialRegistry.h"

namespace {

// Shared depth for flying tokens: both the start point and the counter icon they aim at are put on
// it, so the flight stays in one plane.
constexpr float FLIGHT_Z = -92.0f;

// The clip is passed as a pointer to member, so callers can name it without first checking that a
// SoundManager exists; without one the call is silent.
void PlaySound(SoundManager::Clip SoundManager::*clip, bool priority = false)
{
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->*clip, priority);
    }
}

bool Active(const engine::Ref<engine::GameObject>& object)
{
    engine::GameObject* o = object.Get();
    return o != nullptr && o->ActiveInHierarchy();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool value)
{
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(value);
    }
}

const Profile& CurrentProfile() { return ProfileManager::instance().profile; }

// levelStats is indexed by the level number itself, not by number - 1. A profile whose list is too
// short for the level reads as not passed.
bool LevelPassed(const Profile& profile, int number)
{
    return number >= 0 && static_cast<size_t>(number) < profile.levelStats.size() &&
           profile.levelStats[static_cast<size_t>(number)].passed;
}

} // namespace

MapController::~MapController()
{
    DisconnectOnline();
    // Cleared only while it still points here, so a controller that woke later and took over the
    // pointer is not wiped out by the old one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

// ---------------------------------------------------------------- wake, start, frame

void MapController::Awake()
{
    instance = this;
    mainCamera = engine::Camera::Main();
    if (engine::GameObject* view = scrollView.Get()) {
        scrollViewScrollRect = view->GetComponent<MyScrollRect>();
    }
    if (engine::GameObject* content = scrollViewContent.Get()) {
        scrollViewContentRectTransform = content->GetComponent<engine::RectTransform>();
    }
    // Pin numbers come from the order of the list, starting at 1. Level() depends on this: pin 7
    // has to be levels[6].
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i]->number = static_cast<int>(i) + 1;
    }
    ConnectOnline();
    firstAnimalScript = nullptr;
    for (Animal* animal : animals) {
        if (animal->id == 1) {
            firstAnimalScript = animal;
        }
    }
}

// The order of the steps matters. The layout comes before the opening position, which is computed
// from the scroll range. PrepareLevels comes before the token step, because it reads
// lastPassedLevel and that step resets it. The avatar and the start-up events come after
// PrepareLevels, because both use lastUnlockedLevel.
void MapController::Start()
{
    started = true;
    if (mapRoot.Get() == nullptr) {
        return; // a bare controller (tests of the counters): nothing to lay out
    }
    // The animals' state first: the scroll position reads the first animal's icon.
    for (Animal* animal : animals) {
        animal->PrepareState();
    }
    // 1. The start-up blocker; the tutorial flags.
    SetActive(startupRaycastBlocker, true);
    startupRaycastBlockerActive = true;
    tutorialFlag_photoIconTapped = false;
    tutorialFlag_levelTapped = false;
    // 2. Outgrown tutorial scenarios.
    DeactivateUnnecessaryTutorials();
    // 3. Layout.
    Resize();
    // 4. Gallery buttons: coloured with a photograph, grey without; the present buttons hidden.
    const Profile& profile = CurrentProfile();
    bool anyPhoto = !profile.animals.empty();
    SetActive(galleryButtonPortrait, anyPhoto);
    SetActive(galleryButtonLandscape, anyPhoto);
    SetActive(galleryButtonGreyPortrait, !anyPhoto);
    SetActive(galleryButtonGreyLandscape, !anyPhoto);
    SetActive(facebookPresentButtonPortrait, false);
    SetActive(facebookPresentButtonLandscape, false);
    // 5. Where the map opens.
    PrepareMapPosition();
    // 6. Pins (sets lastUnlockedLevel).
    PrepareLevels();
    // 7. The shown token count: before a just-won level's stars, so they can fly in.
    PersistenceObject* persistence = PersistenceObject::instance;
    // Example: the profile holds 12 tokens and lastTokens is 10 after a win. The counter opens at
    // 10, and each token that lands adds one through ChargeTokens until it shows 12.
    tokensCount = profile.tokens;
    // Remembered in a member because lastPassedLevel is reset just below, while
    // PrepareStartupEvents still needs to know about the win.
    justWonLevel = persistence != nullptr && persistence->lastPassedLevel != -1;
    if (persistence != nullptr && persistence->lastPassedLevel != -1) {
        tokensCount = persistence->lastTokens;
        persistence->lastPassedLevel = -1;
    }
    // 8. The gate to open, marked before every gate's start step.
    if (persistence != nullptr && persistence->mapLockToAnimate != -1) {
        for (MapLock* gate : mapLocks) {
            if (gate->levelNumber == persistence->mapLockToAnimate) {
                gate->startAnimation = true;
            }
        }
    }
    for (MapLock* gate : mapLocks) {
        gate->PrepareGate();
    }
    // 9. Chests.
    PrepareChests();
    // 10. The player's avatar.
    PreparePlayerAvatar();
    // 11.
    if (persistence != nullptr) {
        // Reset only now: both the gates' step and the avatar's step compare against this value.
        // Left set, it would mark the same gate again on the next visit.
        persistence->mapLockToAnimate = -1;
    }
    // 12. Start-up pop-ups.
    PrepareStartupEvents();
    // 13. Music.
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlayMusic(sound->map);
    }
    // 14.
    AnalyticsManager::LogMapSceneLoaded();
    // Moves the camera to the opening position first, since streaming measures distances from the
    // camera. Every section in build range is then built at once, where Update builds at most one
    // a frame.
    HandleScroll();
    StreamSectionsNow();
}

// The screen check runs first so that the later steps see the current layout, and streaming runs
// after HandleScroll so that it uses this frame's camera position.
void MapController::Update()
{
    if (mapRoot.Get() == nullptr) {
        return;
    }
    CheckScreenResolutionChange();
    UpdateStartEvents();
    UpdateFacebook();
    UpdatePhotoFlash();
    HandleScroll();
    StreamSections(1);
    UpdatePresentButton();
}

void MapController::OnApplicationPause(bool paused)
{
    // Runs only on the return from a pause. A bare controller without a map root has no calendar
    // to show.
    if (paused || mapRoot.Get() == nullptr) {
        return;
    }
    // Back from the background with the daily reward due: the calendar, once it exists.
    if (!AnyWindowActive() && CurrentProfile().daylyRewardAvailable && calendarWindow.Get() != nullptr) {
        WindowBase::Open(calendarWindow.Get());
    }
}

// ---------------------------------------------------------------- start steps

void MapController::PrepareLevels()
{
    const Profile& profile = CurrentProfile();
    PersistenceObject* persistence = PersistenceObject::instance;
    // Falls back to level 1, so the avatar and autoplay have a target even if each pin turns out
    // to be locked.
    lastUnlockedLevel = 1;
    // Starts true so that level 1, which has no predecessor, is open in a fresh profile.
    bool previousPassed = true;
    for (MapLevel* level : levels) {
        int n = level->number;
        level->passed = LevelPassed(profile, n);
        level->stars = n >= 0 && static_cast<size_t>(n) < profile.levelStats.size() ? profile.levelStats[static_cast<size_t>(n)].stars : 0;
        // A pin opens when it or the one before it is passed. Example: with levels 1 to 3 passed,
        // pin 4 is open and pin 5 locked, so lastUnlockedLevel ends at 4. A closed gate on 4 locks
        // that pin too and leaves 3. The gate and the level limit apply even to a passed level.
        level->locked = (!level->passed && !previousPassed) || n > Constans::maxLevel || GateCloses(n);
        level->newStarsErned = false;
        // The old star count lets the pin tell newly earned stars from those it already had. This
        // works only while Start has not yet reset lastPassedLevel.
        if (persistence != nullptr && persistence->lastPassedLevel == n) {
            level->newStarsErned = true;
            level->starsOld = persistence->lastStarsOnPassedLavel;
        }
        level->showPolaroid = !level->passed && AnimalUnlockedBy(n);
        level->Prepare();
        if (!level->locked) {
            lastUnlockedLevel = n;
        }
        previousPassed = level->passed;
    }
}

// One profile entry stands for one photograph. A gate closes its own level only; the pins behind
// it stay locked because the level before them is not passed.
bool MapController::GateCloses(int level) const
{
    int photographs = static_cast<int>(CurrentProfile().animals.size());
    return std::any_of(mapLocks.begin(), mapLocks.end(),
                       [level, photographs](const MapLock* g) { return g->levelNumber == level && g->requiredAnimals > photographs; });
}

bool MapController::AnimalUnlockedBy(int level) const
{
    return std::any_of(animals.begin(), animals.end(), [level](const Animal* a) { return a->level == level; });
}

void MapController::PrepareChests()
{
    Profile& profile = ProfileManager::instance().profile;
    bool added = false;
    // Captures the profile by reference, so an id pushed inside the loop is found by the SetHidden
    // call in the same pass and the chest disappears at once.
    auto has = [&profile](int id) { return std::find(profile.mapChests.begin(), profile.mapChests.end(), id) != profile.mapChests.end(); };
    for (Chest* chest : chests) {
        int n = chest->levelNumber;
        const LevelStats* stats = n >= 0 && static_cast<size_t>(n) < profile.levelStats.size() ? &profile.levelStats[static_cast<size_t>(n)] : nullptr;
        // Played before it was opened: the chest is lost.
        if (stats != nullptr && (stats->attempts > 0 || stats->passed) && !has(chest->id)) {
            profile.mapChests.push_back(chest->id);
            added = true;
        }
        chest->SetHidden(has(chest->id));
        // A chest becomes usable only after the level before its own is passed. Level 1 is exempt,
        // as nothing comes before it. Prepare runs after this, with hidden and enabled already
        // settled.
        if (n > 1 && !LevelPassed(profile, n - 1)) {
            chest->enabled = false;
        }
        chest->Prepare();
    }
    // Saves once after the loop, and only if a chest was newly marked, so an ordinary visit to the
    // map writes nothing.
    if (added) {
        ProfileManager::instance().Save();
    }
}

void MapController::PreparePlayerAvatar()
{
    if (playerAvatar == nullptr) {
        return;
    }
    PersistenceObject* persistence = PersistenceObject::instance;
    const Profile& profile = CurrentProfile();
    const int n = lastUnlockedLevel;
    MapLevel* pin = Level(n);
    MapLevel* previous = Level(n - 1);
    if (pin == nullptr) {
        return;
    }
    std::string from = persistence != nullptr ? persistence->previousScene : std::string();
    bool afterWin = from == MapScene::LEVEL_SCENE;
    // Reads mapLockToAnimate, which is why Start clears that value only after this method has run.
    bool afterGate = from == MapScene::GALLERY_SCENE && persistence != nullptr && persistence->mapLockToAnimate == n;
    engine::Vec3 end = pin->GetTransform().LocalPosition();
    // The avatar walks only onto a pin that is newly open. Example: level 12 was played last and
    // won, pin 13 is open and not passed, so it walks from 12 to 13. After replaying level 5 with
    // 13 already open, 13 is not 5 + 1 and the avatar is simply placed there.
    if ((afterWin || afterGate) && !pin->passed && n != 1 && previous != nullptr && n == profile.lastPlayedLevel + 1) {
        engine::Vec3 start = previous->GetTransform().LocalPosition();
        // The last argument is the number of tokens not yet shown on the counter: with 12 in the
        // profile and 10 shown it is 2.
        playerAvatar->SetPosition({start.x, start.y + 0.05f}, {end.x, end.y + 0.05f}, profile.tokens - tokensCount);
        playerAvatar->levelNumber = n;
    } else {
        // No walk: the avatar is placed straight on the pin, slightly higher when the pin is
        // passed than when it is still to be played.
        playerAvatar->SetPosition({end.x, end.y + (pin->passed ? 0.085f : 0.05f)});
    }
    playerAvatar->SetPicture();
}

void MapController::DeactivateUnnecessaryTutorials() { MapStartupQueue::DeactivateUnnecessaryTutorials(); }

void MapController::PrepareStartupEvents()
{
    // The hooks capture a Ref and test it on each call, so one that fires after the controller is
    // gone does nothing instead of touching a dead object.
    engine::Ref<MapController> self(this);
    MapStartupQueue::Hooks& hooks = startupQueue.hooks;
    // A vanished map answers that a window is active, which holds pop-ups back. Passing false
    // makes tutorial tips count as windows too.
    hooks.anyWindowActive = [self] { return self.Get() == nullptr || self->AnyWindowActive(false); };
    hooks.startTutorial = [self](int scenario) {
        MapController* map = self.Get();
        if (map == nullptr || map->mapTutorial == nullptr)
            return;
        // The pin, the map scale and the overlay edges are handed over before Prepare and the
        // first Step, so the tutorial begins with the current layout.
        if (MapLevel* one = map->Level(1))
            map->mapTutorial->levelOnePin = one->GetGameObject();
        map->mapTutorial->mapScaleX = map->GetScale();
        map->PrepareTutorialOverlay();
        map->mapTutorial->Prepare(scenario);
        map->mapTutorial->Step({});
    };
    hooks.triggerOfferIfNeeded = [] { return SpecialOffersManager::TriggerOfferIfNeeded(); };
    hooks.prepareSpecialOffer = [self] {
        engine::GameObject* window = self.Get() != nullptr ? self->specialOfferWindow.Get() : nullptr;
        // A missing window or component answers false, the same as an offer that could not be
        // prepared.
        auto* offer = window != nullptr ? window->GetComponent<WindowSpecialOffer>() : nullptr;
        return offer != nullptr && offer->Prepare();
    };
    hooks.openExtraLife = [self] {
        if (self.Get() != nullptr && self->getExtraLiveWindow != nullptr)
            self->getExtraLiveWindow->Open();
    };
    hooks.openRate = [self] {
        if (self.Get() != nullptr)
            WindowBase::Open(self->rateWindow.Get());
    };
    hooks.openCalendar = [self] {
        if (self.Get() != nullptr)
            WindowBase::Open(self->calendarWindow.Get());
    };
    hooks.openSpecialOffer = [self] {
        if (self.Get() != nullptr)
            WindowBase::Open(self->specialOfferWindow.Get());
    };
    hooks.openMission = [self] {
        MapController* map = self.Get();
        engine::GameObject* window = map != nullptr ? map->missionWindow.Get() : nullptr;
        if (window == nullptr)
            return;
        // Marks that the window opens by itself; MissionButtonClicked sets the same flag to true
        // before opening it.
        if (auto* mission = window->GetComponent<WindowMission>())
            mission->fromMissionButton = false;
        WindowBase::Open(window);
    };
    // Goes through LevelPressed, so autoplay meets the same check of lives as a tap. The level is
    // read when the hook runs, not when it is set up.
    hooks.pressAutoplay = [self] {
        if (self.Get() != nullptr)
            self->LevelPressed(self->lastUnlockedLevel);
    };
    PersistenceObject* persistence = PersistenceObject::instance;
    const Profile& profile = CurrentProfile();
    // A snapshot of the scene taken once. It needs the pins, chests, photo icons and justWonLevel
    // to be settled, which is why this is among the last steps of Start.
    MapStartupQueue::Facts facts;
    facts.startupScrollEffect = shuldShowStartupScrollEffect;
    facts.anyAnimalCanBeTaken = std::any_of(animals.begin(), animals.end(), [](const Animal* a) { return a->CanTake(); });
    facts.firstAnimalPhotoIconShown = firstAnimalScript != nullptr && firstAnimalScript->IconShown();
    facts.chestOnLastUnlockedLevel = AnyChestOnLevel(lastUnlockedLevel);
    // The avatar walks to a pin a won level opened.
    facts.avatarWalking = justWonLevel && lastUnlockedLevel > profile.lastPlayedLevel;
    facts.rewardedVideoLoaded = AdsManager::IsRewardedVideoLoaded();
    facts.previousScene = persistence != nullptr ? persistence->previousScene : "";
    facts.lastUnlockedLevel = lastUnlockedLevel;
    facts.signedIn = platform::social::SocialRegistry::Get().IsLoggedIn();
    bool afterPicture = false;
    if (persistence != nullptr) {
        // Read and cleared together, so the note left by a taken picture serves one map load only.
        afterPicture = persistence->shuldShowAutoplayAfterPicture;
        persistence->shuldShowAutoplayAfterPicture = false;
    }
    startupQueue.PrepareStartupEvents(facts, afterPicture);
    // A mission begun by this start shows its button in this scene too.
    if (startupQueue.shuldShowMission) {
        // Looks at the direct children of both orientation panels, so the button is already on
        // when the screen turns and the other panel appears.
        for (const engine::Ref<engine::GameObject>& panel : {buttonsPanelPortrait, buttonsPanelLandscape}) {
            if (engine::GameObject* p = panel.Get()) {
                for (engine::GameObject* button : p->Children()) {
                    if (button->GetComponent<MissionButton>() != nullptr) {
                        button->SetActive(true);
                    }
                }
            }
        }
    }
}

void MapController::ChestRewardPopupClosed(int chestId) { startupQueue.ChestRewardPopupClosed(chestId, false); }

// Holds the start-up queue back until the opening of the scene has settled. On a first visit the
// frames go: glide over, rebuild the overlay; next frame, remove the blocker; the frame after
// that, the queue starts. On other visits the blocker goes and the queue runs in the same frame.
void MapController::UpdateStartEvents()
{
    Fader* fader = Fader::instance;
    bool curtainStill = fader == nullptr || fader->FadedOut();
    if (shuldShowStartupScrollEffect) {
        // The first visit's glide: nothing while it runs; then the overlay and blockers follow the
        // layout; the frame after, the start-up blocker goes.
        if (autoscrollStartup || !curtainStill) {
            return;
        }
        if (!glideEnded) {
            glideEnded = true;
            StartRoutine(RecreateTutorialOverlay());
            StartRoutine(RecreateUIRaycastBlockers());
            return;
        }
        shuldShowStartupScrollEffect = false;
        startupRaycastBlockerActive = false;
        SetActive(startupRaycastBlocker, false);
        return;
    }
    if (startupRaycastBlockerActive) {
        // Without the glide: once the curtain is still and the avatar has stopped.
        bool walking = playerAvatar != nullptr && playerAvatar->IsMoveing();
        if (!curtainStill || walking) {
            return;
        }
        startupRaycastBlockerActive = false;
        SetActive(startupRaycastBlocker, false);
    }
    startupQueue.UpdateStartEvents();
}

// Gives the tutorial the world edges of the camera's view. The half height is ORTHOGRAPHIC_SIZE
// and the half width follows the screen's shape: on a 1920 x 1080 screen it is about 1.78 times
// the half height. The height is held at 1 or more to avoid dividing by zero.
void MapController::PrepareTutorialOverlay()
{
    if (mapTutorial == nullptr || mainCamera == nullptr) {
        return;
    }
    engine::Vec3 c = mainCamera->GetTransform().Position();
    float h = ORTHOGRAPHIC_SIZE;
    float w = h * static_cast<float>(engine::Screen::Width()) / static_cast<float>(std::max(1, engine::Screen::Height()));
    mapTutorial->PrepareOverlay(c.x - w, c.x + w, c.y + h, c.y - h, guiMode);
}

// ---------------------------------------------------------------- services

bool MapController::AnyWindowActive(bool exceptTutorial) const
{
    // Answers more broadly than its name: a moving curtain, a walking avatar, the first-visit
    // glide, an open chest pop-up and a photo in progress all count as busy. Passing true leaves
    // out only the tutorial tips. A glide toward an animal is not counted.
    if (!exceptTutorial && mapTutorial != nullptr && mapTutorial->AnyTipActive()) {
        return true;
    }
    if (uiOverlay != nullptr && uiOverlay->AnyWindowActive()) {
        return true;
    }
    if (Fader* fader = Fader::instance; fader != nullptr && !fader->FadedOut()) {
        return true;
    }
    if (playerAvatar != nullptr && playerAvatar->IsMoveing()) {
        return true;
    }
    return autoscrollStartup || chestPopupOpen || Active(photoEffect) || photoWasTaken;
}

bool MapController::AnyChestOnLevel(int levelNumber) const
{
    // A hidden chest is one already recorded in the profile, so only chests still on offer are
    // found.
    return std::any_of(chests.begin(), chests.end(),
                       [levelNumber](const Chest* c) { return c->levelNumber == levelNumber && !c->Hidden(); });
}

void MapController::ForceTakePhoto(int animalId)
{
    for (Animal* animal : animals) {
        if (animal->id == animalId) {
            animal->ForceTakePhoto();
            return;
        }
    }
}

// Starts the flash. photoWasTaken goes false here and is raised again by UpdatePhotoFlash partway
// through the animation, so the two must be read as a pair.
void MapController::TakePhoto()
{
    photoWasTaken = false;
    if (engine::GameObject* effect = photoEffect.Get()) {
        effect->SetActive(true);
        if (auto* player = effect->GetComponent<engine::AnimationPlayer>()) {
            player->Play("photoAnimation");
        }
    }
    PlaySound(&SoundManager::takePhoto, true);
}

// Also true when there is no flash object at all, so a caller waiting for the end is not stuck.
bool MapController::PhotoFinished() const { return !Active(photoEffect); }

void MapController::UpdatePhotoFlash()
{
    engine::GameObject* effect = photoEffect.Get();
    if (effect == nullptr || !effect->ActiveInHierarchy()) {
        return;
    }
    auto* player = effect->GetComponent<engine::AnimationPlayer>();
    // The photo counts as taken once the animation's time passes 0.5, before the flash has
    // finished. Without a player there is no animation to wait for, so it counts at once and the
    // effect is hidden below.
    if (player == nullptr || player->Time("photoAnimation") > 0.5f) {
        photoWasTaken = true;
    }
    // Hiding the effect is what makes PhotoFinished true. The flag is set here again in case the
    // animation stopped before reaching 0.5.
    if (player == nullptr || !player->IsPlaying("photoAnimation")) {
        effect->SetActive(false);
        photoWasTaken = true;
    }
}

void MapController::ShowNotEnoughTokensWindow(int animalId, int animalCost)
{
    if (notEnoughTokensWindowRV != nullptr) {
        notEnoughTokensWindowRV->Prepare(animalId, animalCost);
        notEnoughTokensWindowRV->Open();
    }
}

// Turns the counter icon's screen position into a world point, so that objects flying in the map's
// space can aim at a HUD element. The icon of the panel shown in the current orientation is used;
// without an icon or camera the answer is the world origin at flight depth.
engine::Vec3 MapController::GetTokensIconPosition() const
{
    const engine::Ref<engine::GameObject>& icon = guiMode == GUI_MODE::LANDSCAPE_NARROW ? tokensImageLandscape : tokensImagePortrait;
    engine::GameObject* o = icon.Get();
    if (o == nullptr || mainCamera == nullptr) {
        return {0, 0, FLIGHT_Z};
    }
    engine::Vec3 screen = o->GetTransform().Position();
    engine::Vec3 world = mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y, FLIGHT_Z};
}

engine::Vec3 MapController::GetCoinsIconPosition() const
{
    const engine::Ref<engine::GameObject>& icon = guiMode == GUI_MODE::LANDSCAPE_NARROW ? coinIconLandscape : coinIconPortrait;
    engine::GameObject* o = icon.Get();
    if (o == nullptr || mainCamera == nullptr) {
        return {};
    }
    engine::Vec3 screen = o->GetTransform().Position();
    return mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

// Sends one token from a map position to the counter. The count and the spark come from the
// callback on arrival, so the number on screen rises with each landing and not at the launch.
void MapController::MakeTokenCharger(engine::Vec3 startPosition)
{
    bool landscape = guiMode == GUI_MODE::LANDSCAPE_NARROW;
    TokenCharger* charger = TokenCharger::Create({startPosition.x, startPosition.y, FLIGHT_Z}, landscape ? 0.9f : 0.6f);
    if (charger == nullptr) {
        return;
    }
    engine::Ref<MapController> self(this);
    charger->Initialize(GetTokensIconPosition(), [self] {
        if (MapController* map = self.Get()) {
            map->ChargeTokens();
        }
    });
    PlaySound(&SoundManager::mapStarFly);
}

// Raises only the number shown on the map; the profile is not touched, as it already holds the
// total.
void MapController::ChargeTokens()
{
    engine::Vec3 at = GetTokensIconPosition();
    MapArt::SparkBurst("StarBurst", at, 14);
    ++tokensCount;
    PlaySound(&SoundManager::mapStarFinish);
}

// Jumps straight to the profile's total, for changes that have no flying tokens to deliver them
// one by one.
void MapController::RefreshTokens() { tokensCount = CurrentProfile().tokens; }

void MapController::TriggerMapLockAnimation()
{
    int photographs = static_cast<int>(CurrentProfile().animals.size());
    for (MapLock* gate : mapLocks) {
        // Takes the first enabled gate in list order that the photographs now satisfy, and notes
        // its level. Nothing moves here: the next Start reads the note and marks the gate for its
        // opening. One gate is noted per call.
        if (gate->enabled && gate->requiredAnimals <= photographs) {
            if (PersistenceObject* persistence = PersistenceObject::instance) {
                persistence->mapLockToAnimate = gate->levelNumber;
            }
            return;
        }
    }
}

// Progress changes reload the whole scene, so Start rebuilds pins, chests and gates from the
// merged profile. A change of tokens alone only refreshes the counter. If both happen the reload
// covers the tokens too, so the second branch is not needed.
void MapController::AfterProfileMerge(bool tokensChanged, bool animalsProgressUpdate, bool levelsProgressUpdate,
                                      bool /*boostersChanged*/, bool daylyRewardsChanged, bool missionChanged)
{
    if (animalsProgressUpdate || levelsProgressUpdate || daylyRewardsChanged || missionChanged) {
        // Progress changed under the map: show it afresh, unless a scene change is already running.
        if (Fader* fader = Fader::instance; fader != nullptr && fader->FadedOut()) {
            fader->LoadScene("Map");
        }
    } else if (tokensChanged) {
        RefreshTokens();
        tokensCountChangedAfterProfileMerge = true;
    }
}

// Reading x is enough because Resize gives x and y the same scale. Without a map root the scale is
// 1, so callers can still divide by it.
float MapController::GetScale() const
{
    engine::GameObject* root = mapRoot.Get();
    return root != nullptr ? root->GetTransform().LocalScale().x : 1.0f;
}

// Returns null outside the list, so a caller may ask for Level(n - 1) at n = 1 and test the
// result.
MapLevel* MapController::Level(int number) const
{
    if (number < 1 || static_cast<size_t>(number) > levels.size()) {
        return nullptr;
    }
    return levels[static_cast<size_t>(number - 1)];
}

void MapController::LevelPressed(int number)
{
    tutorialFlag_levelTapped = true;
    PlaySound(&SoundManager::uiButton);
    const Profile& profile = CurrentProfile();
    // Unlimited lives last until a moment in time, so a timestamp in the future lets the player
    // start with zero lives.
    bool unlimited = profile.unlimitedLivesTimestamp.Get() > platform::DateTime::Now();
    if (profile.lives <= 0 && !unlimited) {
        // Keeps the wanted level in the object that outlives the scene, because the tap itself
        // ends here at the window for lives.
        if (PersistenceObject* persistence = PersistenceObject::instance) {
            persistence->levelNumber = number;
        }
        if (outOfLivesWindow != nullptr) {
            outOfLivesWindow->Open();
        }
        return;
    }
    if (number > Constans::maxLevel || number < 1) {
        return;
    }
    AnalyticsManager::LogMapLevelTapped(number);
    // A false answer from the window is logged as a level without a resource; the map stays as it
    // is and other pins can still be tapped.
    if (startLevelWindow == nullptr || !startLevelWindow->OpenForLevel(number)) {
        engine::log::Warning("Map: level {} has no resource; its pin opens nothing", number);
    }
}

void MapController::LevelPressedShowPowerup(int powerup)
{
    PlaySound(&SoundManager::uiButton);
    if (unavailablePowerupWindow != nullptr) {
        unavailablePowerupWindow->Prepare(powerup);
        unavailablePowerupWindow->Open();
    }
}

// ---------------------------------------------------------------- buttons

void MapController::GoToScene(const char* scene)
{
    // One accepted request blocks the later ones, so a double tap cannot load two scenes.
    if (sceneButtonClicked) {
        return;
    }
    if (!engine::SceneManager::IsRegistered(scene)) {
        engine::log::Warning("Map: there is no scene '{}' in this build", scene);
        return;
    }
    Fader* fader = Fader::instance;
    if (fader != nullptr && !fader->FadedOut()) {
        return;
    }
    // Set only after the checks have passed, so a request refused for an unknown scene or a moving
    // curtain can be made again.
    sceneButtonClicked = true;
    if (fader != nullptr) {
        fader->LoadScene(scene);
    } else {
        engine::SceneManager::LoadScene(scene);
    }
}

void MapController::InviteClicked()
{
    if (AnyWindowActive()) {
        return;
    }
    AnalyticsManager::LogInviteFriendsTapped();
    NativeShareDialog::InviteFriends();
    PlaySound(&SoundManager::uiButton);
}

void MapController::MissionButtonClicked()
{
    if (engine::GameObject* window = missionWindow.Get()) {
        if (auto* mission = window->GetComponent<WindowMission>()) {
            mission->fromMissionButton = true;
        }
        WindowBase::Open(window);
        PlaySound(&SoundManager::uiButton);
    }
}

void MapController::SettingsClicked()
{
    if (engine::GameObject* window = settingsWindow.Get()) {
        WindowBase::Open(window);
        PlaySound(&SoundManager::uiButton);
        AnalyticsManager::LogMapSettingsTapped();
    }
}

// The conditions are tested before the analytics call and the sound, so a refused tap is neither
// logged nor heard. GoToScene checks the pending scene change too, but only after both would have
// happened.
void MapController::PinBoardClicked()
{
    if (CurrentProfile().animals.empty() || AnyWindowActive() || sceneButtonClicked) {
        return;
    }
    AnalyticsManager::LogGalleryButtonTapped();
    PlaySound(&SoundManager::uiButton);
    GoToScene("PinBoard");
}

void MapController::AchievementsClicked()
{
    if (AnyWindowActive() || sceneButtonClicked) {
        return;
    }
    PlaySound(&SoundManager::uiButton);
    GoToScene("Credits");
}

void MapController::FecebookPresentButtonClicked()
{
    if (engine::GameObject* window = webhookRewardInfoWindow.Get()) {
        WindowBase::Open(window);
        PlaySound(&SoundManager::uiButton);
    }
}

// Shows the button at most once per scene, and waits until neither glide is running, because
// showing it also stops the scroll view's movement.
void MapController::UpdatePresentButton()
{
    if (facebookPresentShown || autoscrollStartup || autoscrollAnimal || !needShowFacebookPresent) {
        return;
    }
    facebookPresentShown = true;
    SetActive(facebookPresentButtonPortrait, true);
    SetActive(facebookPresentButtonLandscape, true);
    if (scrollViewScrollRect != nullptr) {
        scrollViewScrollRect->StopMovement();
    }
    StartRoutine(RecreateUIRaycastBlockers());
    AnalyticsManager::LogFecebookPresentShownOnMap();
}

// ---------------------------------------------------------------- layout

float MapController::MapScale(float width, float height)
{
    // No size gives scale 0; Resize returns before it gets that far, so the map root is not
    // flattened.
    if (width <= 0 || height <= 0) {
        return 0;
    }
    float ratio = width / height;
    // Up to WIDE_RATIO the map is exactly as wide as the view: at 1080 x 1920 the ratio is 0.5625,
    // and the scale is 0.5625 of the visible height. On wider screens it keeps the width it would
    // have at 4:3 and leaves room at the sides.
    float r = ratio <= WIDE_RATIO ? ratio : 4.0f / 3.0f;
    return 2.0f * ORTHOGRAPHIC_SIZE * r;
}

// Returns false when the size changed and the layout was redone, true when it still stands. In the
// second case a scroll position pulled past an end is brought back into 0 to 1, which keeps the
// camera inside the map.
bool MapController::CheckScreenResolutionChange()
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    if (size.x != lastScreenSize.x || size.y != lastScreenSize.y) {
        Resize();
        return false;
    }
    if (scrollViewScrollRect != nullptr) {
        float p = scrollViewScrollRect->VerticalNormalizedPosition();
        if (p < 0 || p > 1) {
            scrollViewScrollRect->SetVerticalNormalizedPosition(std::clamp(p, 0.0f, 1.0f));
        }
    }
    return true;
}

void MapController::PlaceSafeAreaContainers()
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    engine::Rect safe = engine::Screen::SafeArea();
    for (const auto& ref : {safeAreaUIContainerBack, safeAreaUIContainerFront}) {
        engine::GameObject* o = ref.Get();
        auto* rect = o != nullptr ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        // Portrait insets only the top and bottom, landscape only the sides. Example: height 2000,
        // safe.y 60 and safe height 1840 give anchors from 0.03 to 0.95, since 100 pixels remain
        // at the top.
        if (guiMode == GUI_MODE::PORTRAIT) {
            rect->SetAnchors({0, safe.y / size.y}, {1, 1 - (size.y - safe.y - safe.height) / size.y});
        } else {
            rect->SetAnchors({safe.x / size.x, 0}, {1 - (size.x - safe.x - safe.width) / size.x, 1});
        }
        // With no extra size or offset, the container's edges lie exactly on the anchors set
        // above.
        rect->sizeDelta = {0, 0};
        rect->anchoredPosition = {0, 0};
    }
}

void MapController::ShowOrientationPanels()
{
    bool landscape = guiMode == GUI_MODE::LANDSCAPE_NARROW;
    for (const auto* ref : {&livesPanelLandscape, &tokensPanelLandscape, &coinsPanelLandscape, &buttonsPanelLandscape}) {
        SetActive(*ref, landscape);
    }
    for (const auto* ref : {&livesPanelPortrait, &tokensPanelPortrait, &coinsPanelPortrait, &buttonsPanelPortrait}) {
        SetActive(*ref, !landscape);
    }
}

// The lowest height of the camera's centre: half a view above the bottom bumper, so the lower edge
// of the view just touches it. The bumper is chosen by orientation, so guiMode must be current.
float MapController::ScrollLow() const
{
    const auto& bottom = guiMode == GUI_MODE::LANDSCAPE_NARROW ? bumperBottomLandscape : bumperBottomPortrait;
    float y = bottom.Get() != nullptr ? bottom.Get()->GetTransform().Position().y : 0;
    return y + ORTHOGRAPHIC_SIZE;
}

float MapController::ScrollHigh() const
{
    const auto& top = guiMode == GUI_MODE::LANDSCAPE_NARROW ? bumperTopLandscape : bumperTopPortrait;
    float y = top.Get() != nullptr ? top.Get()->GetTransform().Position().y : 0;
    // Never below ScrollLow: a map shorter than the view has no travel, rather than a negative
    // one.
    return std::max(ScrollLow(), y - ORTHOGRAPHIC_SIZE);
}

// Converts a wished camera height to the scroll view's 0 to 1, with 0 at the bottom. Example: with
// low 0 and high 200, y = 50 gives 0.25. Heights beyond the ends are clamped, so a level near the
// bottom opens at 0 and not centred. No travel gives 0 and avoids dividing by zero.
float MapController::NormalizedOfWorldY(float y) const
{
    float low = ScrollLow();
    float high = ScrollHigh();
    if (high <= low) {
        return 0;
    }
    float p = (y - low) / (high - low);
    return std::max(0.0f, std::min(1.0f, p));
}

// Fits scale, safe area, scroll length and panels to the screen. guiMode has to be set before the
// safe area, the travel and the panels, because each of them chooses by it.
void MapController::Resize()
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    // Stored before the size is tested, so a screen without a size logs one warning and is not
    // tried again each frame; a real size later differs and brings the layout back here.
    lastScreenSize = size;
    if (size.x <= 0 || size.y <= 0) {
        engine::log::Warning("Map: the screen has no size; the layout waits for one");
        return;
    }
    // The relative position is saved before the content changes length and restored at the end, so
    // a turned screen shows about the same part of the map.
    float p = scrollViewScrollRect != nullptr ? scrollViewScrollRect->VerticalNormalizedPosition() : 0;
    float s = MapScale(size.x, size.y);
    if (engine::GameObject* root = mapRoot.Get()) {
        root->GetTransform().SetLocalScale({s, s, 1});
    }
    guiMode = size.x < size.y ? GUI_MODE::PORTRAIT : GUI_MODE::LANDSCAPE_NARROW;
    PlaceSafeAreaContainers();

    // The content is the view plus the camera's travel in canvas units, so a drag follows the finger
    // 1:1. (The travel is measured with the camera at 0: it stays right after a turn while scrolled.)
    if (scrollViewContentRectTransform != nullptr && scrollView.Get() != nullptr) {
        engine::Canvas* canvas = engine::Canvas::RootOf(*scrollView.Get());
        if (canvas != nullptr) {
            canvas->UpdateScale();
        }
        float canvasScale = canvas != nullptr && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
        float travel = std::max(0.0f, ScrollHigh() - ScrollLow());
        // Example: on a screen 1920 pixels high with canvas scale 2, the view is 960 canvas units.
        // A travel of five view heights adds 5 * 960 = 4800, so the content is 5760 units tall.
        float pixelsPerUnit = size.y / (2.0f * ORTHOGRAPHIC_SIZE);
        float k = pixelsPerUnit / canvasScale;
        auto* content = scrollViewContentRectTransform;
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, size.y / canvasScale + travel * k};
        // The new length has to take effect before the saved position is restored, as that
        // position is a fraction of the length.
        content->LayoutNow();
    }
    if (scrollViewScrollRect != nullptr) {
        scrollViewScrollRect->SetVerticalNormalizedPositionDirty(p);
    }
    ShowOrientationPanels();
    // Before Start there is no tutorial layout to follow, so the two routines are left out.
    if (started) {
        StartRoutine(RecreateTutorialOverlay());
        StartRoutine(RecreateUIRaycastBlockers());
    }
}

// Waits a frame so that the layout and camera have settled before the overlay is measured. While
// the level one or photo tip is up, the map also scrolls back to the pin concerned, level 1 or
// level 5, because a new layout may have moved it off the screen.
engine::Routine MapController::RecreateTutorialOverlay()
{
    co_await engine::NextFrame();
    if (mapTutorial != nullptr) {
        int tip = mapTutorial->ActualTipId();
        if (tip == MapTutorial::LEVEL_ONE_TIP || tip == MapTutorial::PHOTO_TIP) {
            mapTutorial->ForceCircleScale(GetScale() / 3.0f);
        }
        if (mapTutorial->AnyTipActive() && (tip == MapTutorial::LEVEL_ONE_TIP || tip == MapTutorial::PHOTO_TIP)) {
            SetPositionOnLevel(tip == MapTutorial::LEVEL_ONE_TIP ? 1 : 5);
        }
        PrepareTutorialOverlay();
    }
}

engine::Routine MapController::RecreateUIRaycastBlockers()
{
    co_await engine::WaitFrames(2);
    // The raycast blockers under the HUD panels follow the layout here once the map has any.
}

// Keeps the object visible for four frames, then hides it. PrepareMapPosition starts this only on
// the first run.
engine::Routine MapController::DisablePrerenderedTexturesFirstRunEver()
{
    co_await engine::WaitFrames(4);
    SetActive(prerenderTexturesFirstRunEver, false);
}

// Sets only the scroll position; the camera gets there at the next HandleScroll. An unknown level
// leaves the map where it is.
void MapController::SetPositionOnLevel(int number)
{
    MapLevel* level = Level(number);
    if (level == nullptr || scrollViewScrollRect == nullptr) {
        return;
    }
    scrollViewScrollRect->SetVerticalNormalizedPositionDirty(NormalizedOfWorldY(level->GetPosition().y));
}

void MapController::PrepareMapPosition()
{
    PersistenceObject* persistence = PersistenceObject::instance;
    const Profile& profile = CurrentProfile();
    bool tutorialZeroDone = MapTutorialDone(MapTutorial::LEVEL_ONE_TIP);
    // The glide is for the very first visit only: the first map of this session, the first run
    // ever, and the level one tutorial not yet done.
    if (sceneFirstRun && persistence != nullptr && persistence->FirstRunEver() && !tutorialZeroDone) {
        SetPositionOnLevel(50);
        shuldShowStartupScrollEffect = true;
        autoscrollStartup = true;
        autoscrollStartupRecreateTutorialOverlay = true;
        autoscrollPer = 0;
        autoscrollDPer = 1;
        // Both values take the position of level 50. scrollSPer stays fixed as the start of the
        // glide, while scrollPer moves along with it.
        scrollPer = scrollSPer = scrollViewScrollRect != nullptr ? scrollViewScrollRect->VerticalNormalizedPosition() : 0;
        if (engine::GameObject* prerender = prerenderTexturesFirstRunEver.Get()) {
            prerender->SetActive(true);
            StartRoutine(DisablePrerenderedTexturesFirstRunEver());
        }
    } else if (firstAnimalScript != nullptr && firstAnimalScript->IconShown() && !MapTutorialDone(1)) {
        // The first animal can be photographed and its tutorial is still due, so the map opens
        // where RecreateTutorialOverlay also puts the photo tip.
        SetPositionOnLevel(5);
    } else {
        int level = profile.lastPlayedLevel;
        if (level < 1 || level > Constans::maxLevel) {
            level = 1; // also a damaged save's value
        }
        SetPositionOnLevel(level);
    }
    sceneFirstRun = false;
}

bool MapController::MapTutorialDone(int scenario)
{
    const auto& done = CurrentProfile().lockTutorialForMap;
    return std::find(done.begin(), done.end(), scenario) != done.end();
}

void MapController::ArriveAtAnimals()
{
    if (mainCamera == nullptr) {
        return;
    }
    // The animals the arrow counted that are now on screen point themselves out.
    float cameraY = ScrollLow() + (ScrollHigh() - ScrollLow()) * scrollPer;
    for (Animal* animal : animals) {
        if (std::find(unseenAnimals.begin(), unseenAnimals.end(), animal->id) != unseenAnimals.end() &&
            std::fabs(animal->GetPhotoIconPosition().y - cameraY) <= 10.0f) {
            animal->StartArrowParticle();
        }
    }
}

// Either a glide or the player's drag decides the scroll position, and the camera is set from it
// last. Both glides write into the scroll view first, so the final step does not need to know
// which of them is running.
void MapController::HandleScroll()
{
    if (scrollViewScrollRect == nullptr || mainCamera == nullptr) {
        return;
    }
    Fader* fader = Fader::instance;
    bool curtainStill = fader == nullptr || fader->FadedOut();
    // 1. The first visit's glide from level 50 to the bottom, once the curtain is still.
    if (autoscrollStartup && curtainStill) {
        autoscrollPer = Library::UpdatePer(autoscrollPer, autoscrollDPer, 0.01f);
        constexpr float QUARTER = 1.5707964f;
        float position = 0;
        if (autoscrollDPer == 1.0f) {
            // The glide has two halves that join at half the start position. From 0.5, the first
            // runs to 0.25 as autoscrollPer goes from 0 to 1; the second runs from 0.25 to 0 as it
            // returns to 0. The cosine makes the movement start slowly, run fastest in the middle
            // and end slowly.
            position = scrollSPer - 0.5f * scrollSPer * (1.0f - std::cos(autoscrollPer * QUARTER));
            if (autoscrollPer >= 1.0f) {
                autoscrollDPer = 0;
            }
        } else {
            position = 0.5f * scrollSPer * (1.0f - std::cos(autoscrollPer * QUARTER));
        }
        scrollPer = position;
        scrollViewScrollRect->SetVerticalNormalizedPositionDirty(position);
        // Both must be 0: at the very start autoscrollPer is 0 as well, but its target is still 1,
        // so the glide does not end before it begins.
        if (autoscrollPer == 0 && autoscrollDPer == 0) {
            autoscrollStartup = false;
        }
    }
    // 2. Toward an animal an arrow asked for; a press stops it where it is.
    if (autoscrollAnimal) {
        if (engine::Input::GetPointerDown()) {
            autoscrollAnimal = false;
        } else {
            scrollPer = Library::UpdatePer(scrollPer, scrollDPer, 0.01f);
            scrollViewScrollRect->SetVerticalNormalizedPositionDirty(scrollPer);
            if (scrollPer == scrollDPer) {
                autoscrollAnimal = false;
                ArriveAtAnimals();
            }
        }
    }
    engine::Transform& camera = mainCamera->GetTransform();
    engine::Vec3 c = camera.Position();
    float low = ScrollLow();
    float high = ScrollHigh();
    // 3. A held map object: the map stays under the finger.
    if (scrollLock) {
        scrollViewScrollRect->StopMovement();
        scrollViewScrollRect->SetVerticalNormalizedPosition(NormalizedOfWorldY(c.y));
        scrollLock = false;
        return;
    }
    // 4. The camera follows the scroll view.
    float p = scrollViewScrollRect->VerticalNormalizedPosition();
    // Position 0 puts the camera at low and 1 at high; x and z are left alone.
    camera.SetPosition({c.x, low + (high - low) * p, c.z});
}

// Starts a glide to the closest animal that can be photographed beyond the arrow range in the
// given direction. Example: with the camera at 100, going up, and icons beyond range at 130 and
// 160, it goes to 130. Both ids stay in unseenAnimals, so ArriveAtAnimals can point out each one
// that is on screen by then.
void MapController::SetPositionOnNearestAnimal(DIRECTION dir)
{
    unseenAnimals.clear();
    if (mainCamera == nullptr || scrollViewScrollRect == nullptr || (dir != DIRECTION::UP && dir != DIRECTION::DOWN)) {
        return;
    }
    float cameraY = mainCamera->GetTransform().Position().y;
    Animal* target = nullptr;
    for (Animal* animal : animals) {
        if (!animal->CanTake()) {
            continue;
        }
        float y = animal->GetPhotoIconPosition().y;
        bool beyond = dir == DIRECTION::UP ? y > cameraY + ARROW_RANGE : y < cameraY - ARROW_RANGE;
        if (!beyond) {
            continue;
        }
        unseenAnimals.push_back(animal->id);
        float ty = target != nullptr ? target->GetPhotoIconPosition().y : 0;
        if (target == nullptr || (dir == DIRECTION::UP ? y < ty : y > ty)) {
            target = animal;
        }
    }
    if (target == nullptr) {
        return;
    }
    // The glide starts from where the map is now; HandleScroll moves scrollPer to scrollDPer and
    // stops when they are equal.
    scrollPer = scrollViewScrollRect->VerticalNormalizedPosition();
    scrollDPer = NormalizedOfWorldY(target->GetTransform().Position().y);
    autoscrollAnimal = true;
}

// Uses the same range test as SetPositionOnNearestAnimal, so an arrow with a count above zero has
// an animal to go to. Icons within the range count on neither side.
int MapController::CountAnimalsBeyond(bool above) const
{
    if (mainCamera == nullptr) {
        return 0;
    }
    float cameraY = mainCamera->GetTransform().Position().y;
    int count = 0;
    for (const Animal* animal : animals) {
        if (!animal->CanTake()) {
            continue;
        }
        float y = animal->GetPhotoIconPosition().y;
        count += (above ? y > cameraY + ARROW_RANGE : y < cameraY - ARROW_RANGE) ? 1 : 0;
    }
    return count;
}

int MapController::AnimalsUnderMap() const { return CountAnimalsBeyond(false); }

int MapController::AnimalsAboveMap() const { return CountAnimalsBeyond(true); }

// ---------------------------------------------------------------- sections

void MapController::StreamSectionsNow() { StreamSections(static_cast<int>(sections.size())); }

// Builds sections near the camera and releases distant ones, with at most maxBuilds built per
// call. Update passes 1 to spread the work over frames; StreamSectionsNow passes the number of
// sections, which lifts the limit.
void MapController::StreamSections(int maxBuilds)
{
    if (mainCamera == nullptr || sections.empty()) {
        return;
    }
    float s = GetScale();
    if (s <= 0) {
        return;
    }
    const MapLayout& layout = MapLayout::Get();
    float rootY = mapRoot.Get() != nullptr ? mapRoot.Get()->GetTransform().Position().y : 0;
    // Section bounds are in the map's own units, so the camera's height is taken relative to the
    // map root and divided by its scale; the half view is divided likewise.
    float centre = (mainCamera->GetTransform().Position().y - rootY) / s;
    float half = ORTHOGRAPHIC_SIZE / s;
    float screen = 2 * half;
    // The nearest sections first.
    std::vector<std::pair<float, MapSection*>> wanted;
    for (MapSection* section : sections) {
        const MapLayout::Section& bounds = layout.Sections()[static_cast<size_t>(section->index)];
        // The distance from the view to the section, 0 when they overlap. Example: a view from 8
        // to 12 is 3 away from a section at 15 to 20, and 2 away from one at 3 to 6.
        float gap = std::max({0.0f, bounds.yMin - (centre + half), (centre - half) - bounds.yMax});
        if (!section->IsBuilt() && gap <= PREFETCH_SCREENS * screen) {
            // Pictures are made on worker threads well before the section is built.
            section->PrefetchArt();
        }
        if (!section->IsBuilt() && gap <= BUILD_SCREENS * screen) {
            wanted.emplace_back(gap, section);
        } else if (section->IsBuilt() && gap > RELEASE_SCREENS * screen && !section->Busy()) {
            // A busy section is left built however far away it is, and is looked at again on the
            // next call.
            section->Release();
        }
    }
    std::sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sections over the limit are not remembered: the list is made afresh on each call, so a
    // section the camera has since left behind is not built needlessly.
    for (size_t i = 0; i < wanted.size() && static_cast<int>(i) < maxBuilds; ++i) {
        wanted[i].second->Build();
    }
}
