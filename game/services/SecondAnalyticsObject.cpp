/*
 * Starts the push channel and the event analytics service from one object that outlives scene
 * changes. Awake decides which instance stays, the first Update runs Init, and a static flag
 * shared by all instances keeps Init from being run again by later frames. Init connects the push
 * callbacks and settings first and initialises the service last.
 */
#include "game/services/SecondAnalyticsObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/Constans.h"
#include "game/services/NotificationsManager.h"
#include "platform/analytics/AnalyticsRegistry.h"

SecondAnalyticsObject* SecondAnalyticsObject::instance = nullptr;
bool SecondAnalyticsObject::wasInitialized = false;

namespace {

// The service's application id and secret: settings of the installation, none shipped.
const std::string& ApplicationId()
{
    static const std::string id;
    return id;
}
const std::string& ApplicationSecret()
{
    static const std::string secret;
    return secret;
}

} // namespace

SecondAnalyticsObject::~SecondAnalyticsObject()
{
    // An instance turned away in Awake also ends here; the check keeps it from clearing the
    // pointer to the one that stays.
    if (instance == this) {
        instance = nullptr;
    }
}

void SecondAnalyticsObject::Awake()
{
    if (instance != nullptr && instance != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::GameObject* root = GetGameObject();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    engine::SceneManager::DontDestroyOnLoad(root);
}

void SecondAnalyticsObject::Update()
{
    if (!wasInitialized) {
        // Set before the call, so an Init that is left by an exception is not tried again on the
        // next frame.
        wasInitialized = true;
        Init();
    }
}

void SecondAnalyticsObject::Init()
{
    platform::analytics::EventAnalyticsKit& service = platform::analytics::AnalyticsRegistry::Events();
    platform::notifications::PushChannel& push = service.Push();
    // Tokens of an earlier call are dropped first, so the list holds one set of registrations.
    pushHandlers.clear();
    pushHandlers.push_back(push.OnReceived(&NotificationsManager::PushReceived));
    pushHandlers.push_back(push.OnOpened(&NotificationsManager::PushOpened));
    pushHandlers.push_back(push.OnTokenFailed(&NotificationsManager::PushTokenFailed));
    pushHandlers.push_back(push.OnTokenReceived(&NotificationsManager::PushTokenReceived));
    push.SetSenderId(Constans::pushSenderId());
    push.SetEnabled(true);
    push.SetIcons("notification_small", "notification_large");
    service.Initialize(ApplicationId(), ApplicationSecret());
}
