#pragma once
// WindowLogin: signs the player in with one of three providers (the social network, the platform
// sign-in, the games service), shows the wait panel meanwhile, and once it has closed opens the
// follow-up: the settings window after a success, the connection-error window after a failure.

#include <string>

#include "engine/core/Ref.h"
#include "game/windows/WindowBase.h"

class WaitPanel;

// Responsibility: the sign-in window's providers and its follow-up.
class WindowLogin : public WindowBase {
public:
    // Builds the login window with its wait panel under a canvas (inactive); the connection-error
    // window is built beside it.
    static WindowLogin* Make(engine::GameObject* canvas, engine::GameObject* settingsWindow = nullptr);

    engine::Ref<engine::GameObject> settingsWindow;
    engine::Ref<engine::GameObject> connectionErrorWindow;
    WaitPanel* waitPanel = nullptr;
    engine::Ref<engine::GameObject> providerButtonFacebook;
    engine::Ref<engine::GameObject> providerButtonApple;
    engine::Ref<engine::GameObject> providerButtonGoogle;
    // A run that signs itself in: the title taps Login and the window its social-network button.
    static bool scriptedSignIn;

    int loginResult = 0; // 0 no answer yet, 1 success, -1 failure
    bool loginInProgress = false;

    void LoginWithFacebookClicked();
    void LoginWithAppleClicked();
    void LoginWithGoogleClicked();
    void CloseClicked();
    void SetupProviders();

    std::string TypeName() const override { return "WindowLogin"; }

protected:
    void OnOpening() override;
    void OnOpened() override;
    void WindowUpdate() override;

private:
    void Start(const char* provider);
    void Answered(bool error);
    bool WaitPanelActive() const;
};
