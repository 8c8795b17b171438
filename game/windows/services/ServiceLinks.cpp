/*
 * Sends the player to web pages, the store or the credits scene, choosing the route at each call
 * from the platform kind or from what is loaded.
 */
#include "game/windows/services/ServiceLinks.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/services/OpenURLInNewTab.h"
#include "platform/links/LinkRegistry.h"

bool ServiceLinks::IsWeb() { return engine::Application::Platform() == engine::PlatformKind::WEB; }

void ServiceLinks::OpenPage(const std::string& url)
{
    if (IsWeb()) {
        OpenURLInNewTab::Open(url);
    } else {
        platform::links::LinkRegistry::Get().Open(url);
    }
}

const std::string& ServiceLinks::StoreUrl()
{
    // Only IOS has its own address here; every other kind, WEB included, gets the Android one.
    return engine::Application::Platform() == engine::PlatformKind::IOS ? Constans::rateUrlIOS()
                                                                        : Constans::rateUrlAndroidGoogle();
}

void ServiceLinks::OpenStore() { platform::links::LinkRegistry::Get().Open(StoreUrl()); }

void ServiceLinks::LoadCredits()
{
    // The Fader takes priority when it exists; the direct load is the fallback, tried only for a
    // registered scene.
    if (Fader::instance != nullptr) {
        Fader::instance->LoadScene("Credits");
    } else if (engine::SceneManager::IsRegistered("Credits")) {
        engine::SceneManager::LoadScene("Credits");
    } else {
        engine::log::Warning("Credits: no such scene");
    }
}
