#pragma once
// TitleScreenController: the title screen. It lays out the portrait or the landscape set (again only
// when the orientation flips), shows the Login and Like buttons by the sign-in states, checks the
// game's version file on the web server, and in an idle frame (Play not tapped, no locker, no window,
// the curtain still) grants the rewards of a push message and shows them, or else opens the
// new-version window once. Play leads to the intro story the first time and to the map ever after.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/Enumerations.h"
#include "platform/http/HttpClient.h"

namespace engine {
class GameObject;
}

class NotificationRewardPopup;
class UIOverlay;

// Responsibility: the title screen's layout, buttons, version check and idle-frame pop-ups.
class TitleScreenController : public engine::Component {
public:
    static constexpr const char* INTRO_SCENE = "Intro";
    static constexpr const char* MAP_SCENE = "Map";

    std::vector<engine::Ref<engine::GameObject>> portraits;
    std::vector<engine::Ref<engine::GameObject>> landscapes;
    std::array<engine::Ref<engine::GameObject>, 2> loginButtons;
    std::array<engine::Ref<engine::GameObject>, 2> likeButtons;
    // The sign-in window and the new-version window; a scene without one shows none.
    engine::Ref<engine::GameObject> loginWindow;
    engine::Ref<engine::GameObject> newVersionWindow;
    engine::Ref<NotificationRewardPopup> notificationRewardPopup;
    engine::Ref<UIOverlay> uiOverlay;
    engine::Ref<engine::GameObject> uiLocker;
    engine::Ref<engine::GameObject> chestUiLocker;

    bool playClicked = false;
    bool facebookLogedIn = false;
    bool logedIn = false;
    bool mustShowNewVersionWindow = false;
    engine::Vec2 lastScreenSize;
    GUI_MODE lastGuiMode = GUI_MODE::PORTRAIT;

    // True when `remote` is a newer major.minor.patch than `local`; anything that is not three
    // integers on either side is not newer.
    static bool CompareVersions(std::string_view remote, std::string_view local);

    void PlayClicked();
    void LoginClicked();
    void LikeClicked();

    // The version check has had its answer (or none will come).
    bool VersionCheckDone() const { return versionCheckDone; }

    // After the dimmer, so a window opened earlier in the frame already counts as open.
    int ExecutionOrder() const override { return 100; }
    std::string TypeName() const override { return "TitleScreenController"; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Layout();
    void UpdateLoginButtons();
    void UpdateLikeButtons();
    bool Idle() const;
    engine::Routine CheckVersion(std::string url);

    platform::http::HttpRequestHandle versionRequest;
    std::optional<platform::http::HttpReply> versionReply;
    bool versionCheckDone = false;
};
