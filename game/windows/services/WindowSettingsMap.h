#pragma once
// WindowSettingsMap: the map's settings: sound and music switches, the player's social picture, sign
// in or out, and the community page, friends' leaderboard, invitation, rating, support and credits.
// Its handlers do nothing while it fades out.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

// Responsibility: the player's settings and the ways out of the map's settings.
class WindowSettingsMap : public WindowBase {
public:
    static WindowSettingsMap* Build(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> soundToggleGO, musicToggleGO;
    engine::Ref<engine::GameObject> supportWindow, leaderboardWindow;
    engine::Ref<engine::GameObject> loginButton, logoutButton, rateButton, creditsButton, inviteButton;
    engine::Ref<engine::GameObject> uiLocker;
    engine::Ref<engine::GameObject> loginWindow, areSureDisconnectWindow;
    engine::Ref<engine::Image> profilePictureImage;
    engine::Ref<engine::Image> facebookAvatarPlaceholder;
    engine::Ref<engine::GameObject> facebookLikeButton, leaderboardButton;
    engine::Toggle* soundToggle = nullptr;
    engine::Toggle* musicToggle = nullptr;

    // Sets a switch without its change handlers running.
    static void SetToggleValue(engine::Toggle* toggle, bool value);

    void CloseClicked();
    void LoginClicked();
    void LogoutClicked();
    void LikeClicked();
    void InviteClicked();
    void RateClicked();
    void SupportClicked();
    void CreditsClicked();
    void LeaderboardClicked();
    void ToggleChanged();

    void PrepareLoginButton();
    void PrepareFacebookButton();
    // The player's picture when signed in to the social network and its file decodes; else the
    // placeholder. The map calls it again when the picture arrives while the window is open.
    void PrepareProfilePicture();

    std::string TypeName() const override { return "WindowSettingsMap"; }

protected:
    void Awake() override;
    void OnOpening() override;

private:
    bool firstActivationDone = false;
};
