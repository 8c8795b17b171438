#include "game/windows/services/MapServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Fader.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/UIOverlay.h"
#include "game/map/MapController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/NotificationRewardPopup.h"
#include "game/services/NotificationsManager.h"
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
    object->SetActive(false);
    auto* s = object->AddComponent<MapServices>();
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
        s->presentButton.Get()->SetActive(false);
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
        map->settingsWindow = s->settingsWindow->GetGameObject();
        map->rateWindow = s->rateWindow->GetGameObject();
        map->webhookRewardInfoWindow = s->presentWindow->GetGameObject();
        // The map's settings buttons waited hidden for their window.
        WindowParts::Show(map->settingsButtonPortrait.Get(), true);
        WindowParts::Show(map->settingsButtonLandscape.Get(), true);
        s->mapShowsPresent = true;
    }
    object->SetActive(true);
    return s;
}

std::optional<MapServices::OutsideReward> MapServices::ServeIdleFrame()
{
    PersistenceObject* persistence = PersistenceObject::instance;
    if (persistence != nullptr && persistence->shuldGrantNotificationReward) {
        // Cleared first, so the rewards are granted once whatever happens next.
        persistence->shuldGrantNotificationReward = false;
        OutsideReward reward{OutsideReward::Source::PUSH, persistence->notificationRewardList};
        NotificationsManager::GrantRewards(reward.items);
        return reward;
    }
    if (std::optional<WebhookRewardsSet> set = WebhookRewardManager::GrantReward()) {
        OutsideReward reward{OutsideReward::Source::WEBHOOK, {}};
        for (const WebhookRewardItem& item : set->rewards) {
            reward.items.push_back({static_cast<NOTIFICATION_REWARD_TYPE>(item.type), item.count});
        }
        return reward;
    }
    return std::nullopt;
}

void MapServices::Start()
{
    if (requestWebhookOnStart && platform::social::SocialRegistry::Get().IsLoggedIn()) {
        if (WebhookRewardRequestManager* hook = WebhookRewardRequestManager::instance) {
            hook->RequestReward();
        }
    }
    pictureDownloading = FacebookManager::instance().profilePictureDownloadInProgress;
}

bool MapServices::Idle() const
{
    if (uiOverlay != nullptr && uiOverlay->AnyWindowActive()) {
        return false;
    }
    if (rewardPopup != nullptr && rewardPopup->GetGameObject()->ActiveSelf()) {
        return false;
    }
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
    if (pictureDownloading && !downloading && settingsWindow != nullptr && settingsWindow->IsOpen()) {
        settingsWindow->PrepareProfilePicture();
    }
    pictureDownloading = downloading;

    MapController* map = MapController::instance;
    if (!mapShowsPresent && !presentShown && map != nullptr && map->needShowFacebookPresent && !autoScrolling) {
        presentShown = true;
        WindowParts::Show(presentButton.Get(), true);
        AnalyticsManager::LogFecebookPresentShownOnMap();
    }

    if (!serveRewards || !Idle()) {
        return;
    }
    if (std::optional<OutsideReward> reward = ServeIdleFrame()) {
        engine::log::Info("Map: {} rewards granted", reward->source == OutsideReward::Source::PUSH ? "push" : "web-hook");
        if (rewardPopup != nullptr) {
            rewardPopup->Prepare(reward->items);
            rewardPopup->GetGameObject()->SetActive(true);
        }
    }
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
    WindowParts::Show(presentButton.Get(), false);
    if (presentWindow != nullptr) {
        presentWindow->Open();
    }
}
