/*
 * Covers the screen with a curtain while one scene replaces another, and may show an interstitial
 * while it is covered. AddToScene builds the curtain, Awake starts it opening, LoadScene starts it
 * closing, and Update moves per toward dPer, where 0 is open and 1 is fully covered. Once covered,
 * Update lets one update pass, runs CheckAds, then changes scene when no ad is in progress and the
 * curtain is not locked. A closed ad, a refused show, a resumed application or a timeout ends the
 * wait through ResetAdFlags.
 */
#include "game/foundation/Fader.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Constans.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/Library.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

Fader* Fader::instance = nullptr;
bool Fader::firstRun = true;

namespace {

constexpr const char* LEVEL_SCENE = "CoreGame";
constexpr float STEP = 0.05f;

} // namespace

Fader* Fader::AddToScene(bool firstScene)
{
    FoundationArt::Register();
    engine::GameObject* root = engine::GameObject::Create("Fader");
    // Kept inactive until the fields below are filled in, because Awake already colours and places
    // the curtain through them.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = SORTING_ORDER;
    canvas->referenceResolution = {540, 960};

    engine::GameObject* panel = engine::GameObject::Create("Container", root);
    auto* container = panel->AddComponent<engine::RectTransform>();
    container->Stretch();
    // The full-screen picture also swallows every tap while the curtain is shown.
    auto* image = panel->AddComponent<engine::Image>("white");
    image->raycastTarget = true;

    engine::GameObject* pawObject = engine::GameObject::Create("Paw", panel);
    pawObject->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 40}, {180, 180});
    auto* paw = pawObject->AddComponent<engine::Image>(FoundationArt::PAW);
    paw->preserveAspect = true;
    paw->silhouette = true; // drawn in its colour: white like the text
    paw->raycastTarget = false;

    engine::GameObject* textObject = engine::GameObject::Create("Text", panel);
    textObject->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -100}, {480, 80});
    std::string loading = "Loading\xE2\x80\xA6";
    // Translated once, while the curtain is built; without a LocalizationManager the English text
    // stays.
    if (LocalizationManager* localization = LocalizationManager::instance) {
        loading = localization->LocalizeString(loading);
    }
    auto* text = textObject->AddComponent<engine::TextLabel>(loading);
    text->fontSize = 44;
    text->bold = true;

    auto* fader = root->AddComponent<Fader>();
    fader->container = container;
    fader->childImage = image;
    fader->childPaw = paw;
    fader->childText = text;
    fader->firstScene = firstScene;
    root->SetActive(true);
    return fader;
}

Fader::~Fader()
{
    // Another curtain may have taken over the pointer in its Awake, so only the current holder
    // clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

void Fader::Awake()
{
    instance = this;
    pauseSubscription = engine::Application::PauseChanged().Subscribe(this, [this](bool paused) {
        // Coming back to the game ends a wait for an interstitial that may never report its close.
        if (!paused && adsInProgress) {
            engine::log::Warning("Fader: the application resumed while waiting for an interstitial; loading {}",
                                 sceneToLoad);
            ResetAdFlags();
        }
    });
    // The first curtain of the run has no earlier scene to uncover from, so it hides at once;
    // LoadScene activates it again. The pause subscription above is made in either case.
    if (firstRun) {
        firstRun = false;
        GetGameObject()->SetActive(false);
        return;
    }
    // Other curtains start fully covering the screen and open from there.
    per = 1.0f;
    dPer = 0.0f;
    SetAlpha(1.0f);
    SetPosition(0.0f);
    engine::Canvas::ForceUpdateCanvases();
}

void Fader::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

bool Fader::LoadScene(const std::string& scene)
{
    // Refused before anything changes, so an unknown name leaves the curtain as it was.
    if (!engine::SceneManager::IsRegistered(scene)) {
        engine::log::Error("Fader: no scene named '{}'; the change is refused", scene);
        return false;
    }
    sceneToLoad = scene;
    // One number serves both calls: the first scene's curtain starts transparent and in place (0,
    // 0), others start opaque and one screen width to the right (1, 1).
    float a = firstScene ? 0.0f : 1.0f;
    SetAlpha(a);
    SetPosition(a);
    per = 0.0f;
    dPer = 1.0f;
    frames = 0;
    GetGameObject()->SetActive(true);
    engine::Canvas::ForceUpdateCanvases();
    return true;
}

void Fader::SetAlpha(float alpha)
{
    if (childImage != nullptr) {
        childImage->color = engine::Color(0.047058824f, 0.49803922f, 0.8509804f, alpha);
    }
    if (childPaw != nullptr) {
        childPaw->color = engine::Color(1, 1, 1, alpha);
    }
    if (childText != nullptr) {
        childText->color = engine::Color(1, 1, 1, alpha);
    }
}

void Fader::SetPosition(float pos)
{
    if (container != nullptr) {
        // The anchors stay one screen width apart: pos 0 covers the screen, 1 lies just past the
        // right edge and -1 just past the left.
        container->SetAnchorMinX(pos);
        container->SetAnchorMaxX(pos + 1.0f);
    }
}

void Fader::Update()
{
    if (per == 0.0f && dPer == 0.0f) {
        return;
    }
    // A positive count holds the curtain still for that many updates.
    if (frames > 0) {
        --frames;
        return;
    }
    per = Library::UpdatePer(per, dPer, STEP);
    if (firstScene) {
        SetAlpha(per);
    } else {
        // Closing runs from 1 to 0, entering from the right; opening runs from 0 to -1, leaving to
        // the left. At per 0.25 that is 0.75 while closing and -0.75 while opening.
        SetPosition(dPer == 1.0f ? 1.0f - per : per - 1.0f);
    }
    if (per == 0.0f && dPer == 0.0f) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (per != 1.0f || dPer != 1.0f) {
        return;
    }
    // Covering, the ad check and the scene change fall in separate updates: the one that reaches 1
    // only sets waitFrame, the next runs CheckAds, and a later one loads.
    if (!waitFrame) {
        waitFrame = true;
        return;
    }
    if (!adsChecked) {
        CheckAds();
        return;
    }
    // Measured in real time from the start of the wait; clearing the flags here lets the load
    // below go ahead in this same update.
    if (adsInProgress && engine::Time::RealTimeAsDouble() - waitStartedAt >= waitLimitSeconds) {
        engine::log::Warning("Fader: no interstitial close after {} s; loading {}", waitLimitSeconds, sceneToLoad);
        ResetAdFlags();
    }
    if (!adsInProgress && !locked) {
        if (PersistenceObject* persistence = PersistenceObject::instance) {
            // The old actualScene must be copied before it is overwritten.
            persistence->previousScene = persistence->actualScene;
            persistence->actualScene = sceneToLoad;
        }
        engine::SceneManager::LoadScene(sceneToLoad);
    }
}

void Fader::CheckAds()
{
    // Set before any early return, so the check is not repeated while the curtain stays covered.
    adsChecked = true;
    PersistenceObject* persistence = PersistenceObject::instance;
    int levelNumber = persistence != nullptr ? persistence->levelNumber : 0;
    engine::PlatformKind platform = engine::Application::Platform();
    // An ad is tried only on iOS or Android, on the way into the level scene, from the minimum
    // level on, and for players who have not removed ads. The ad manager is asked last, once the
    // other conditions hold.
    bool attempt = !ProfileManager::instance().profile.removeAds &&
                   (platform == engine::PlatformKind::IOS || platform == engine::PlatformKind::ANDROID) &&
                   sceneToLoad == LEVEL_SCENE && levelNumber >= Constans::interstitialMinLevel &&
                   AdsManager::ItsTimeToShowInterstitial() && AdsManager::IsInterstitialLoaded();
    if (!attempt) {
        return;
    }
    // The flag, start time and subscription are in place before the ad is shown, so even an
    // immediate close finds them ready.
    adsInProgress = true;
    waitStartedAt = engine::Time::RealTimeAsDouble();
    if (AdsManager* ads = AdsManager::instance) {
        interstitialSubscription = ads->OnInterstitialClosedDelegate.Subscribe(this, [this] { OnInterstitialClosed(); });
    }
    AdsManager::ResetInterstitialTimer();
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->StopMusic();
    }
    if (AdsManager::ShowInterstitial(INTERSTITIAL_PLACEMENT)) {
        AnalyticsManager::LogInterstitialShow();
    } else {
        // Nothing was shown, so no close will come; the next update can load the scene.
        ResetAdFlags();
    }
}

void Fader::OnInterstitialClosed() { StartRoutine(CloseAfterInterstitial()); }

engine::Routine Fader::CloseAfterInterstitial()
{
    // adsInProgress stays set during this pause and the logging, so Update holds the scene change
    // meanwhile unless the wait is ended another way.
    co_await engine::WaitSeconds(0.5f);
    AnalyticsManager::LogInterstitialClosed();
    double ecpm = AdsManager::instance != nullptr ? AdsManager::instance->interstitialECPM : 0.0;
    AnalyticsManager::LogAdECPM(ecpm, INTERSTITIAL_PLACEMENT, "Interstitial");
    ResetAdFlags();
}

void Fader::ResetAdFlags()
{
    // Several paths can end the same wait; the handle is emptied after use, so a repeated call
    // does not unsubscribe twice. adsChecked is left alone, so ending the wait does not bring up
    // another ad.
    if (interstitialSubscription.IsValid()) {
        if (AdsManager* ads = AdsManager::instance) {
            ads->OnInterstitialClosedDelegate.Unsubscribe(interstitialSubscription);
        }
        interstitialSubscription = {};
    }
    adsInProgress = false;
}
