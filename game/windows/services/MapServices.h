#pragma once
// MapServices: the map's side of the settings and the outside services: it builds the settings,
// support, rate, present and promotion windows with the settings button, the present button and the
// promotion icon; asks the web hook when the map starts while the social network is logged in; shows
// the present button once the web hook has found a present; refreshes the settings picture when it
// arrives; and serves push and web-hook rewards, one per idle frame, push first.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/NotificationRewardItem.h"

namespace engine {
class GameObject;
}

class CrossPromoIcon;
class MapController;
class NotificationRewardPopup;
class UIOverlay;
class WindowCrossPromo;
class WindowRate;
class WindowSettingsMap;
class WindowSupport;
class WindowWebhookRewardInfo;

// Responsibility: the map's settings, present and promotion, and its outside rewards.
class MapServices : public engine::Component {
public:
    // Rewards granted for the chest pop-up: from a push message or one web-hook set.
    struct OutsideReward {
        enum class Source { PUSH, WEBHOOK };
        Source source = Source::PUSH;
        // Push and web-hook rewards share their type numbers (1..9).
        std::vector<NotificationRewardItem> items;
    };

    // Builds the windows and the promotion icon under the map's canvas and adds the windows to the
    // overlay's list. With the map's controller the windows are handed to it and its own settings
    // and present buttons are used; without one (tests) the two buttons are built here.
    static MapServices* Build(engine::GameObject* canvas, UIOverlay* overlay, MapController* map = nullptr);

    // Grants what waits for this idle frame and returns it for the chest pop-up: the push rewards
    // first (the flag cleared before the grant), else the oldest web-hook set; nothing when none
    // waits. The map's start-up queue calls it once per idle frame.
    static std::optional<OutsideReward> ServeIdleFrame();

    engine::Ref<engine::GameObject> settingsButton, presentButton;
    WindowSettingsMap* settingsWindow = nullptr;
    WindowSupport* supportWindow = nullptr;
    WindowRate* rateWindow = nullptr;
    WindowWebhookRewardInfo* presentWindow = nullptr;
    WindowCrossPromo* crossPromoWindow = nullptr;
    CrossPromoIcon* crossPromoIcon = nullptr;
    // Where served rewards are shown while the map has no chest pop-up of its own.
    NotificationRewardPopup* rewardPopup = nullptr;
    UIOverlay* uiOverlay = nullptr;
    // Serve rewards in this component's own idle frames (off once a start-up queue serves them).
    bool serveRewards = true;
    // Ask the web hook when the map starts (off once a start-up queue asks it).
    bool requestWebhookOnStart = true;
    // Set while the map scrolls by itself; the present button waits for it to end.
    bool autoScrolling = false;

    void SettingsClicked();
    void PresentClicked();
    // True when no window, pop-up or curtain holds the player's attention.
    bool Idle() const;

    std::string TypeName() const override { return "MapServices"; }

protected:
    void Start() override;
    void Update() override;

private:
    bool presentShown = false;
    // The map's controller shows its own present button.
    bool mapShowsPresent = false;
    bool pictureDownloading = false;
};
