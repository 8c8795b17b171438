/*
 * Asks a yes-or-no question and, on yes, ends the online sessions in order: the backend link, the
 * social login, the games service. Both answers finish alike, by closing this window and reopening
 * the settings window if there is one. Both handlers ask Acts() first, and a tap it refuses
 * changes nothing.
 */
#include "game/services/WindowAreSureDisconnect.h"

#include "engine/core/GameObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/PlayGamesPlatformHelper.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "platform/signin/SignInRegistry.h"
#include "platform/social/SocialRegistry.h"

WindowAreSureDisconnect* WindowAreSureDisconnect::Make(engine::GameObject* canvas, engine::GameObject* settingsWindow)
{
    WindowArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowAreSureDisconnect", {0.08f, 0.32f}, {0.92f, 0.68f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowAreSureDisconnect>();
    // The first two corners repeat those given to Frame above, so a change of the window's size
    // has to be made in both places.
    w->SetArea(area, {0.08f, 0.32f}, {0.92f, 0.68f}, {0.28f, 0.16f}, {0.72f, 0.84f});
    w->settingsWindow = settingsWindow;
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_RED, WindowParts::Text("Disconnect"));
    WindowParts::Label(area, "Text", WindowParts::Text(QUESTION), WindowParts::SMALL_SIZE, {0.08f, 0.3f}, {0.92f, 0.82f});
    WindowParts::TextButton(area, "Disconnect", WindowArt::BUTTON_RED, WindowParts::Text("Disconnect"), {0.08f, 0.05f},
                            {0.48f, 0.25f}, [w] { w->DisconnectClicked(); });
    WindowParts::TextButton(area, "Cancel", WindowArt::BUTTON_GREEN, WindowParts::Text("Cancel"), {0.52f, 0.05f},
                            {0.92f, 0.25f}, [w] { w->CloseClicked(); });
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

void WindowAreSureDisconnect::DisconnectClicked()
{
    if (!Acts())
        return;
    // Without an online profile all three sign-outs are skipped, and a yes just leads back to the
    // settings.
    if (ProfileManager::instance().profile.onlineProfile) {
        DatabaseManager::instance().Disconnect();
        platform::social::SocialKit& social = platform::social::SocialRegistry::Get();
        if (social.IsLoggedIn()) {
            social.LogOut();
            FacebookManager::instance().ForgetFriendsOnMap();
        }
        // The games service is fetched only when its helper has been initialized, which
        // WindowLogin does when the player picks that provider.
        if (PlayGamesPlatformHelper::Initialized()) {
            platform::signin::GamesService& games = platform::signin::SignInRegistry::GetGamesService();
            if (games.IsAuthenticated())
                games.SignOut();
        }
    }
    Close();
    // The settings window is optional: Make defaults it to null, and then nothing is reopened.
    if (settingsWindow.Get() != nullptr)
        WindowBase::Open(settingsWindow.Get());
    PlayButtonSound();
}

void WindowAreSureDisconnect::CloseClicked()
{
    if (!Acts())
        return;
    Close();
    if (settingsWindow.Get() != nullptr)
        WindowBase::Open(settingsWindow.Get());
    PlayButtonSound();
}
