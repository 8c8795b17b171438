/*
 * Creates the map's service windows, wires them to each other, the overlay and the map's
 * controller, then watches each frame for something to show. Rewards take one path: ServePush or
 * ServeWebhook grants first and returns what was granted, and Show presents it in the chest
 * pop-up. Who drives that path depends on Build: given a controller, its start-up queue calls in
 * through hooks; without one, Update does so in idle frames.
 */
#include "game/windows/services/MapServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Fader.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/UIOverlay.h"
#include "game/map/ChestPopup.h"
#include "game/map/MapController.h"
#include "game/map/MapStartupQueue.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/NotificationsManager.h"
#include "game/services/WindowLogin.h"
#include "game/services/WebhookRewardManager.h"
#include "game/services/WebhookRewardRequestManager.h"
#include "game/windows/WindowParts.h"
#include "game/windows/services/CrossPromoIcon.h"
#include "game/windows/services/SettingsArt.h"
#include "game/windows/services/WindowCrossPromo.h"
#include "game/windows/services/WindowRate.h"
#include "game/windows/services/WindowSettingsMap.h"
#include "game/windows/services/WindowSupport.h"
#include "game/windows/services/WindowWebhookRewardInfo.h"
#include "platform/social/SocialRegistry.h"

namespace {

// The anchor is passed to Place twice, first and last, so a button at {0, 0} is offset from the
// canvas corner by its own matching corner.
engine::GameObject* CornerButton(engine::GameObject* canvas, const char* name, const char* sprite, engine::Vec2 anchor,
                                 engine::Vec2 position, std::function<void()> onClick)
{
    engine::GameObject* button = engine::GameObject::Create(name, canvas);
    button->AddComponent<engine::RectTransform>()->Place(anchor, position, {96, 96}, anchor);
    button->AddComponent<engine::Image>(sprite)->preserveAspect = true;
    button->AddComponent<engine::Button>()->AddListener(std::move(onClick));
    return button;
}

} // namespace

MapServices* MapServices::Build(engine::GameObject* canvas, UIOverlay* overlay, MapController* map)
{
    SettingsArt::Register();
    engine::GameObject* object = engine::GameObject::Create("MapServices");
    // Held inactive until the end of Build, so that Start and Update first run with the windows
    // set and the serveRewards and requestWebhookOnStart flags decided.
    object->SetActive(false);
    auto* s = object->AddComponent<MapServices>();
    // The callbacks below outlive this call, so they keep a Ref instead of the raw pointer and
    // test it each time; once it no longer resolves they do nothing.
    engine::Ref<MapServices> self(s);
    if (map == nullptr) {
        s->settingsButton = CornerButton(canvas, "SettingsButton", SettingsArt::ICON_SETTINGS, {0, 0}, {20, 24}, [self] {
            if (MapServices* m = self.Get()) {
                m->SettingsClicked();
            }
        });
        s->presentButton = CornerButton(canvas, "PresentButton", SettingsArt::PRESENT, {0, 0}, {20, 140}, [self] {
            if (MapServices* m = self.Get()) {
                m->PresentClicked();
            }
        });
        // Hidden until Update finds a present to announce.
        s->presentButton.Get()->SetActive(false);
        s->chestPopup = ChestPopup::Build(canvas);
    } else {
        s->chestPopup = map->chestRewardPopupScript;
    }
    s->crossPromoWindow = WindowCrossPromo::Build(canvas);
    s->crossPromoIcon = CrossPromoIcon::Build(canvas, s->crossPromoWindow);
    s->settingsWindow = WindowSettingsMap::Build(canvas);
    s->supportWindow = WindowSupport::Build(canvas);
    s->rateWindow = WindowRate::Build(canvas);
    s->presentWindow = WindowWebhookRewardInfo::Build(canvas);
    s->settingsWindow->supportWindow = s->supportWindow->GetGameObject();
    s->uiOverlay = overlay;
    if (overlay != nullptr) {
        for (engine::Component* w : std::initializer_list<engine::Component*>{
                 s->settingsWindow, s->supportWindow, s->rateWindow, s->presentWindow, s->crossPromoWindow}) {
            overlay->windows.emplace_back(w->GetGameObject());
        }
    }
    if (map != nullptr) {
        // Must come before the login window is linked below, which copies this field from the map.
        map->settingsWindow = s->settingsWindow->GetGameObject();
        // The account windows the map already holds open from the settings window.
        s->settingsWindow->loginWindow = map->loginWindow;
        s->settingsWindow->areSureDisconnectWindow = map->areSureDisconnectWindow;
        s->settingsWindow->leaderboardWindow = map->leaderboardWindow;
        if (engine::GameObject* login = map->loginWindow.Get()) {
            if (auto* window = login->GetComponent<WindowLogin>()) {
                window->settingsWindow = map->settingsWindow;
            }
        }
        map->rateWindow = s->rateWindow->GetGameObject();
        map->webhookRewardInfoWindow = s->presentWindow->GetGameObject();
        // The map's settings buttons waited hidden for their window.
        WindowParts::Show(map->settingsButtonPortrait.Get(), true);
        WindowParts::Show(map->settingsButtonLandscape.Get(), true);
        // No present button is built on this path, so Update must skip its own announcement of the
        // present.
        s->mapShowsPresent = true;
        // The map's start-up queue asks the web hook and serves the rewards in its own order.
        s->serveRewards = false;
        s->requestWebhookOnStart = false;
        MapStartupQueue::Hooks& hooks = map->startupQueue.hooks;
        hooks.requestWebhookReward = [] {
            if (WebhookRewardRequestManager* hook = WebhookRewardRequestManager::instance) {
                hook->RequestReward();
            }
        };
        hooks.grantNotificationReward = [self] {
            MapServices* m = self.Get();
            // The null test comes first on purpose: ServePush runs only if there is a component to
            // show the result, otherwise the flag stays set and the reward is still waiting. The
            // answer tells the queue whether a reward was served.
            return m != nullptr && m->Show(ServePush());
        };
        hooks.grantWebhookReward = [self] {
            MapServices* m = self.Get();
            // Same order as the push hook: without a component no web-hook set is taken.
            return m != nullptr && m->Show(ServeWebhook());
        };
    }
    object->SetActive(true);
    return s;
}

std::optional<MapServices::OutsideReward> MapServices::ServePush()
{
    PersistenceObject* persistence = PersistenceObject::instance;
    if (persistence == nullptr || !persistence->shuldGrantNotificationReward) {
        return std::nullopt;
    }
    // Cleared first, so the rewards are granted once whatever happens next.
    persistence->shuldGrantNotificationReward = false;
    // The list is copied into the result and not emptied here; the cleared flag alone keeps a
    // second call from granting it again.
    OutsideReward reward{OutsideReward::Source::PUSH, persistence->notificationRewardList};
    NotificationsManager::GrantRewards(reward.items);
    return reward;
}

std::optional<MapServices::OutsideReward> MapServices::ServeWebhook()
{
    std::optional<WebhookRewardsSet> set = WebhookRewardManager::GrantReward();
    if (!set) {
        return std::nullopt;
    }
    OutsideReward reward{OutsideReward::Source::WEBHOOK, {}, *set};
    // The set was granted by the call above, so this only describes it in the push reward's item
    // type and grants nothing more. A set with no items still gives a result, and so counts as
    // served.
    for (const WebhookRewardItem& item : set->rewards) {
        reward.items.push_back({static_cast<NOTIFICATION_REWARD_TYPE>(item.type), item.count});
    }
    return reward;
}

std::optional<MapServices::OutsideReward> MapServices::ServeIdleFrame()
{
    // When both kinds wait, this call returns the push rewards and leaves the web-hook set
    // untouched for a later call.
    if (std::optional<OutsideReward> push = ServePush()) {
        return push;
    }
    return ServeWebhook();
}

bool MapServices::Show(const std::optional<OutsideReward>& reward)
{
    if (!reward) {
        return false;
    }
    const bool push = reward->source == OutsideReward::Source::PUSH;
    engine::log::Info("Map: {} rewards granted", push ? "push" : "web-hook");
    // Already granted and saved: leaving the map before the pop-up closes loses nothing.
    if (chestPopup != nullptr) {
        if (push) {
            chestPopup->PrepareForNotificationReward(reward->items);
        } else {
            chestPopup->PrepareForWebhookReward(reward->set);
        }
        // Filled before it is activated. While it is active Idle answers false, so Update serves
        // no further reward until this one is closed.
        chestPopup->GetGameObject()->SetActive(true);
    }
    // True even without a pop-up, because the rewards have been granted either way.
    return true;
}

void MapServices::Start()
{
    if (requestWebhookOnStart && platform::social::SocialRegistry::Get().IsLoggedIn()) {
        if (WebhookRewardRequestManager* hook = WebhookRewardRequestManager::instance) {
            hook->RequestReward();
        }
    }
    // Takes the current state as the starting point, so that a download already running at this
    // moment is still noticed by Update when it ends.
    pictureDownloading = FacebookManager::instance().profilePictureDownloadInProgress;
}

bool MapServices::Idle() const
{
    if (uiOverlay != nullptr && uiOverlay->AnyWindowActive()) {
        return false;
    }
    if (chestPopup != nullptr && chestPopup->GetGameObject()->ActiveSelf()) {
        return false;
    }
    // Looks at the live controller instance, not the one given to Build, and skips the test when
    // there is none.
    if (MapController* map = MapController::instance) {
        if (map->AnyWindowActive() || map->AnyRewardWindowActive() || map->chestPopupOpen ||
            map->startupRaycastBlockerActive || map->autoscrollStartup || map->autoscrollAnimal) {
            return false;
        }
    }
    return Fader::instance == nullptr || Fader::instance->FadedOut();
}

void MapServices::Update()
{
    // The picture arrived while the settings are open: show it there at once.
    bool downloading = FacebookManager::instance().profilePictureDownloadInProgress;
    // Acts only in the frame where the flag goes from true to false. If the settings are closed in
    // that frame, the change is used up and nothing is refreshed from here later.
    if (pictureDownloading && !downloading && settingsWindow != nullptr && settingsWindow->IsOpen()) {
        settingsWindow->PrepareProfilePicture();
    }
    pictureDownloading = downloading;

    MapController* map = MapController::instance;
    // presentShown makes this happen once per component: the button and its analytics event do not
    // repeat, even though needShowFacebookPresent may stay set.
    if (!mapShowsPresent && !presentShown && map != nullptr && map->needShowFacebookPresent && !autoScrolling) {
        presentShown = true;
        WindowParts::Show(presentButton.Get(), true);
        AnalyticsManager::LogFecebookPresentShownOnMap();
    }

    if (!serveRewards || !Idle()) {
        return;
    }
    // Reached only after the idle test, since serving grants the rewards at once and cannot be put
    // off afterwards.
    Show(ServeIdleFrame());
}

void MapServices::SettingsClicked()
{
    if (uiOverlay != nullptr && uiOverlay->AnyWindowActive()) {
        return;
    }
    AnalyticsManager::LogMapSettingsTapped();
    if (settingsWindow != nullptr) {
        settingsWindow->Open();
    }
}

void MapServices::PresentClicked()
{
    if (uiOverlay != nullptr && uiOverlay->AnyWindowActive()) {
        return;
    }
    // The button goes away on the tap, and as presentShown stays true Update does not bring it
    // back.
    WindowParts::Show(presentButton.Get(), false);
    if (presentWindow != nullptr) {
        presentWindow->Open();
    }
}
