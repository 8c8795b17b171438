#pragma once
// MapServices: the map's side of the settings and the outside services: it builds the settings,
// support, rate, present and promotion windows with the settings button, the present button and the
// promotion icon; asks the web hook when the map starts while the social network is logged in; shows
// the present button once the web hook has found a present; refreshes the settings picture when it
// arrives; and serves push and web-hook rewards, one per idle frame, push first, in the map's chest
// pop-up (as a present or a social present).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/WebhookRewardsSet.h"
#include "game/services/NotificationRewardItem.h"

namespace engine {
class GameObject;
}

class ChestPopup;
class CrossPromoIcon;
class MapController;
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
        // The push message's rewards; for a web-hook set the same items (the two share their type
        // numbers 1..9), with the set itself in `set`.
        std::vector<NotificationRewardItem> items;
        WebhookRewardsSet set;
    };

    // Builds the windows and the promotion icon under the map's canvas and adds the windows to the
    // overlay's list. With the map's controller the windows are handed to it and its own settings
    // and present buttons and its chest pop-up are used; without one (tests) the two buttons and a
    // chest pop-up are built here.
    static MapServices* Build(engine::GameObject* canvas, UIOverlay* overlay, MapController* map = nullptr);

    // Grants what waits for this idle frame and returns it for the chest pop-up: the push rewards
    // first (the flag cleared before the grant), else the oldest web-hook set; nothing when none
    // waits. The map's start-up queue calls it once per idle frame.
    static std::optional<OutsideReward> ServeIdleFrame();
    // The two halves: the push rewards when the flag is set; the oldest pending web-hook set.
    static std::optional<OutsideReward> ServePush();
    static std::optional<OutsideReward> ServeWebhook();
    // Shows granted rewards in the chest pop-up, in its present (push) or social-present (web hook)
    // mode; false when there were none.
    bool Show(const std::optional<OutsideReward>& reward);

    engine::Ref<engine::GameObject> settingsButton, presentButton;
    WindowSettingsMap* settingsWindow = nullptr;
    WindowSupport* supportWindow = nullptr;
    WindowRate* rateWindow = nullptr;
    WindowWebhookRewardInfo* presentWindow = nullptr;
    WindowCrossPromo* crossPromoWindow = nullptr;
    CrossPromoIcon* crossPromoIcon = nullptr;
    // Where served rewards are shown: the map's chest pop-up.
    ChestPopup* chestPopup = nullptr;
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
