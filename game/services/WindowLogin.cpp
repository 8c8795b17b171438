/*
 * Runs a sign-in in two stages, first with the chosen provider and then with the backend, and
 * shows a wait panel meanwhile. A button handler calls Start, the callbacks end in Answered, and
 * WindowUpdate opens the follow-up once the panel has gone. loginInProgress and loginResult carry
 * the state between them: the first blocks further attempts, the second holds the outcome. The
 * callbacks therefore never open a window themselves.
 */
#include "game/services/WindowLogin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/Constans.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/WaitPanel.h"
#include "game/services/AccountArt.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/PlayGamesPlatformHelper.h"
#include "game/services/WindowConnectionError.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "platform/kit/KitCallback.h"
#include "platform/signin/SignInRegistry.h"
#include "platform/social/SocialRegistry.h"

namespace {

// Adds a provider button 0.2 of the area high, measured down from top: 0.68 gives a button from
// 0.48 to 0.68. The icon keeps its proportions inside its own box at the left.
engine::GameObject* ProviderButton(engine::GameObject* area, const char* name, const char* icon,
                                   const std::string& caption, float top, std::function<void()> onClick)
{
    engine::Button* button = WindowParts::TextButton(area, name, WindowArt::BUTTON_BLUE, caption, {0.1f, top - 0.2f},
                                                     {0.9f, top}, std::move(onClick));
    WindowParts::Picture(button->GetGameObject(), "Icon", icon, {0.03f, 0.18f}, {0.15f, 0.82f})->preserveAspect = true;
    return button->GetGameObject();
}

} // namespace

WindowLogin* WindowLogin::Make(engine::GameObject* canvas, engine::GameObject* settingsWindow)
{
    WindowArt::Register();
    AccountArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowLogin", {0.08f, 0.25f}, {0.92f, 0.75f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowLogin>();
    w->SetArea(area, {0.08f, 0.25f}, {0.92f, 0.75f}, {0.26f, 0.08f}, {0.74f, 0.92f});
    w->settingsWindow = settingsWindow;
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("Sign in"));
    WindowParts::Label(area, "Text", WindowParts::Text("Keep your progress on all your devices and play with friends."),
                       WindowParts::SMALL_SIZE, {0.08f, 0.7f}, {0.92f, 0.84f});
    w->providerButtonFacebook = ProviderButton(area, "Facebook", AccountArt::PROVIDER_SOCIAL,
                                               WindowParts::Text("Social network"), 0.68f,
                                               [w] { w->LoginWithFacebookClicked(); });
    w->providerButtonGoogle = ProviderButton(area, "Google", AccountArt::PROVIDER_GAMES, WindowParts::Text("Games service"),
                                             0.44f, [w] { w->LoginWithGoogleClicked(); });
    // Takes the same place as the games service button, so SetupProviders must not show both at
    // once.
    w->providerButtonApple = ProviderButton(area, "Apple", AccountArt::PROVIDER_SIGNIN, WindowParts::Text("Platform sign-in"),
                                            0.44f, [w] { w->LoginWithAppleClicked(); });
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    w->waitPanel = WaitPanel::Build(window);
    // Made under the canvas and not under this window, because the notice has to stay up while
    // this window closes.
    w->connectionErrorWindow = WindowConnectionError::Make(canvas)->GetGameObject();
    return w;
}

void WindowLogin::OnOpening()
{
    // Start does not clear the result, so it is cleared here; otherwise an earlier outcome could
    // be taken for the answer to a new attempt.
    loginResult = 0;
    loginInProgress = false;
    if (waitPanel != nullptr)
        waitPanel->GetGameObject()->SetActive(false);
    SetupProviders();
}

bool WindowLogin::scriptedSignIn = false;

void WindowLogin::OnOpened()
{
    if (!scriptedSignIn)
        return;
    engine::log::Info("WindowLogin: signing in by the command line");
    LoginWithFacebookClicked();
    // The request is used up only if the sign-in really started. While the social kit is not
    // initialized the handler returns early, and the next opening tries again.
    if (loginInProgress)
        scriptedSignIn = false;
}

void WindowLogin::SetupProviders()
{
    WindowParts::Show(providerButtonFacebook.Get(), true);
    WindowParts::Show(providerButtonGoogle.Get(), true);
    WindowParts::Show(providerButtonApple.Get(), false);
}

bool WindowLogin::WaitPanelActive() const
{
    return waitPanel != nullptr && waitPanel->GetGameObject()->ActiveSelf();
}

// Common start of the three sign-ins, called after their guards. From here loginInProgress turns
// further provider taps away until WindowUpdate or a new opening clears it.
void WindowLogin::Start(const char* provider)
{
    engine::log::Info("WindowLogin: signing in with the {}", provider);
    if (waitPanel != nullptr) {
        waitPanel->mustClose = false;
        waitPanel->GetGameObject()->SetActive(true);
    }
    loginInProgress = true;
    PlayButtonSound();
}

// Records the outcome and asks the panel to close, nothing more. The result is set first, so it is
// already there when WindowUpdate finds the panel gone.
void WindowLogin::Answered(bool error)
{
    loginResult = error ? -1 : 1;
    if (waitPanel != nullptr)
        waitPanel->Close();
}

void WindowLogin::LoginWithFacebookClicked()
{
    platform::social::SocialKit& social = platform::social::SocialRegistry::Get();
    // A second tap while the wait panel is up changes nothing.
    if (!Acts() || !social.IsInitialized() || loginInProgress)
        return;
    Start("social network");
    AnalyticsManager::LogTitleScreenFacebookLoginTapped();
    social.LogInWithReadPermissions(
        {"public_profile", "email", "user_friends"},
        platform::kit::Bind(engine::Ref<WindowLogin>(this), [](WindowLogin& w, const platform::social::LoginReply&) {
            AnalyticsManager::LogTitleScreenFacebookLoginBackToGame();
            // The reply's content is not looked at: whether the kit is logged in now decides, so a
            // cancelled login counts as a failure too.
            if (!platform::social::SocialRegistry::Get().IsLoggedIn()) {
                AnalyticsManager::LogTitleScreenFacebookLoginFailed();
                w.Answered(true);
                return;
            }
            DatabaseManager::instance().AuthenticateWithFacebook(
                platform::kit::Bind(engine::Ref<WindowLogin>(&w), [](WindowLogin& window, bool error) {
                    if (error) {
                        // The social login worked but the backend refused it. Logging out again
                        // keeps the kit from staying logged in without a backend link.
                        platform::social::SocialRegistry::Get().LogOut();
                        AnalyticsManager::LogTitleScreenFacebookLoginFailed();
                    } else {
                        FacebookManager::instance().FetchPlayerProfilePicture();
                        AnalyticsManager::LogTitleScreenFacebookLoginSuccess();
                        AnalyticsManager::FacebookLoginSuccess();
                    }
                    window.Answered(error);
                }));
        }));
}

void WindowLogin::LoginWithAppleClicked()
{
    if (!Acts() || loginInProgress)
        return;
    Start("platform sign-in");
    platform::signin::SignInRegistry::GetPlatformSignIn().SignIn(
        platform::kit::Bind(engine::Ref<WindowLogin>(this), [](WindowLogin& w, const platform::signin::SignInReply& r) {
            // An error text means failure. Otherwise the user id and the authorization code from
            // the reply go on to the backend, whose answer is the final one.
            if (!r.error.empty()) {
                w.Answered(true);
                return;
            }
            DatabaseManager::instance().AuthenticateWithApple(
                std::string(Constans::signWithAppleClientId), r.userId, r.authorizationCode,
                platform::kit::Bind(engine::Ref<WindowLogin>(&w),
                                    [](WindowLogin& window, bool error) { window.Answered(error); }));
        }));
}

void WindowLogin::LoginWithGoogleClicked()
{
    if (!Acts() || loginInProgress)
        return;
    Start("games service");
    // The helper is initialized before the service is asked to authenticate.
    // WindowAreSureDisconnect later relies on this state to decide whether there is a games
    // session to end.
    PlayGamesPlatformHelper::Initialize();
    platform::signin::SignInRegistry::GetGamesService().Authenticate(
        true, platform::kit::Bind(engine::Ref<WindowLogin>(this), [](WindowLogin& w, platform::signin::GamesSignInStatus s) {
            platform::signin::GamesService& games = platform::signin::SignInRegistry::GetGamesService();
            if (s != platform::signin::GamesSignInStatus::SUCCESS) {
                w.Answered(true);
                return;
            }
            DatabaseManager& db = DatabaseManager::instance();
            db.AuthenticateWithGoogle(games.ServerAuthCode(), games.UserDisplayName(), db.RedirectUri(), games.UserId(),
                                      platform::kit::Bind(engine::Ref<WindowLogin>(&w),
                                                          [](WindowLogin& window, bool error) { window.Answered(error); }));
        }));
}

// Waits for three things: an attempt was started, it has an answer, and the wait panel is no
// longer active. After a failure, for example, loginResult is -1 at once, but the notice opens
// only when the panel has disappeared.
void WindowLogin::WindowUpdate()
{
    if (!loginInProgress || loginResult == 0 || WaitPanelActive())
        return;
    if (loginResult == -1) {
        WindowBase::Open(connectionErrorWindow.Get());
    } else {
        if (settingsWindow.Get() != nullptr)
            WindowBase::Open(settingsWindow.Get());
        // Set after a success with any of the providers, but only while the map is the current
        // scene.
        if (PersistenceObject::instance != nullptr && PersistenceObject::instance->actualScene == "Map")
            FacebookManager::instance().waitForProfilePictureOnMap = true;
    }
    // Cleared so that updates arriving while the window closes do not open the follow-up a second
    // time.
    loginInProgress = false;
    Close();
}

void WindowLogin::CloseClicked()
{
    if (!Acts())
        return;
    if (settingsWindow.Get() != nullptr)
        WindowBase::Open(settingsWindow.Get());
    Close();
    PlayButtonSound();
}
