/*
 * Two separate waits are polled in Update. One is for the web sign-in and decides when the
 * curtain's lock is released; the other is for PersistenceObject and starts the scene change. Both
 * OnWebSignIn and GoOnOffline end the first wait by clearing webLocked and the curtain's lock. The
 * second ends by clearing flag and starting LoadNextScene.
 */
#include "game/foundation/LoadingScreenController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/StartupScene.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/FacebookManager.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/kit/KitCallback.h"
#include "platform/social/SocialRegistry.h"

void LoadingScreenController::Start()
{
    // The curtain was built while this scene's localisation manager was not awake yet: its text is
    // translated now, before it is first shown.
    Fader* fader = Fader::instance;
    LocalizationManager* localization = LocalizationManager::instance;
    if (fader != nullptr && fader->childText != nullptr && localization != nullptr) {
        fader->childText->text = localization->LocalizeString("Loading\xE2\x80\xA6");
    }
    if (engine::Application::Platform() == engine::PlatformKind::WEB) {
        if (fader != nullptr) {
            fader->locked = true;
            // Set together with the curtain's lock, so without a curtain Update skips the sign-in.
            webLocked = true;
        }
        webWaitStartedAt = engine::Time::RealTimeAsDouble();
        platform::backend::BackendRegistry::Get().Reset();
    }
}

void LoadingScreenController::Update()
{
    if (webLocked && !webglOnlineProfileChecked) {
        if (platform::social::SocialRegistry::Get().IsLoggedIn()) {
            // Marked before the request is sent, since the answer may take many frames and each of
            // them would otherwise ask again. The same mark makes the timeout fire at most once.
            webglOnlineProfileChecked = true;
            DatabaseManager::instance().AuthenticateWithFacebook(platform::kit::Bind(
                engine::Ref<LoadingScreenController>(this),
                [](LoadingScreenController& controller, bool error) { controller.OnWebSignIn(error); }));
        } else if (engine::Time::RealTimeAsDouble() - webWaitStartedAt >= WEB_LOGIN_WAIT_SECONDS) {
            webglOnlineProfileChecked = true;
            GoOnOffline("no social login");
        }
    }
    PersistenceObject* persistence = PersistenceObject::instance;
    if (!flag || persistence == nullptr || !persistence->ReadyToGo()) {
        return;
    }
    // Cleared before the routine starts, so the frames during its half-second wait do not start
    // another.
    flag = false;
    std::string next = StartupScene::ApplyChosenLevel(*persistence) ? StartupScene::LEVEL_SCENE : StartupScene::NEXT_SCENE;
    // A scene named outright wins over both results above, but ApplyChosenLevel has been called by
    // then in either case.
    if (!StartupScene::ChosenScene().empty()) {
        next = StartupScene::ChosenScene();
    }
    StartRoutine(LoadNextScene(next));
}

// The name is taken by value because the routine is suspended and outlives the local string in
// Update.
engine::Routine LoadingScreenController::LoadNextScene(std::string scene)
{
    co_await engine::WaitSeconds(0.5f);
    if (Fader* fader = Fader::instance) {
        fader->LoadScene(scene);
    } else {
        engine::log::Error("LoadingScreenController: no curtain to go to {}", scene);
    }
}

void LoadingScreenController::OnWebSignIn(bool error)
{
    if (error) {
        GoOnOffline("the sign-in failed");
        return;
    }
    webLocked = false;
    if (Fader* fader = Fader::instance) {
        fader->locked = false;
    }
    FacebookManager::instance().FetchPlayerProfilePicture();
    AnalyticsManager::FacebookLoginSuccess();
}

// Releases the lock and nothing more; the move to the next scene still depends on the persistence
// check in Update.
void LoadingScreenController::GoOnOffline(const char* why)
{
    engine::log::Warning("LoadingScreenController: {}; the game goes on offline", why);
    webLocked = false;
    if (Fader* fader = Fader::instance) {
        fader->locked = false;
    }
}
