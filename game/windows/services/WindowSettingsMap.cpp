/*
 * Builds the map's settings window and keeps it in step with the profile and the social sign-in.
 * Build makes every button once and stores those that are shown or hidden later; Awake then finds
 * the two Toggles, and OnOpening loads their values and decides what is visible. From there the
 * click handlers take over: each stops unless Acts() holds, and those leading to another window
 * open one that is set from outside through a Ref, which may be null.
 */
#include "game/windows/services/WindowSettingsMap.h"

#include <filesystem>

#include "engine/art/ArtProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Constans.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FacebookManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/services/ServiceLinks.h"
#include "game/windows/services/SettingsArt.h"
#include "game/windows/services/SettingsToggles.h"
#include "platform/social/SocialRegistry.h"

namespace {

// The caption is a child of the button, so it hides along with it, yet its anchors put it below
// and wider than the button. For a button from x = 0.1 to 0.3 the caption spans 0.04 to 0.36 of
// the panel, which leaves room for longer words.
engine::GameObject* IconButton(engine::GameObject* area, const char* name, const char* sprite, const char* caption,
                               engine::Vec2 min, engine::Vec2 max, std::function<void()> onClick)
{
    engine::GameObject* button = WindowParts::IconButton(area, name, sprite, min, max, std::move(onClick))->GetGameObject();
    if (auto* image = button->GetComponent<engine::Image>()) {
        image->preserveAspect = true;
    }
    WindowParts::Label(button, "Caption", WindowParts::Text(caption), WindowParts::SMALL_SIZE, {-0.3f, -0.42f},
                       {1.3f, -0.02f});
    return button;
}

} // namespace

WindowSettingsMap* WindowSettingsMap::Build(engine::GameObject* canvas)
{
    SettingsArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowSettingsMap", {0.05f, 0.14f}, {0.95f, 0.86f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowSettingsMap>();
    w->SetArea(area, {0.05f, 0.14f}, {0.95f, 0.86f}, {0.2f, 0.03f}, {0.8f, 0.97f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("Settings"));

    // The picture and the sign-in buttons.
    engine::Image* placeholder =
        WindowParts::Picture(area, "AvatarPlaceholder", SettingsArt::AVATAR_PLACEHOLDER, {0.08f, 0.66f}, {0.34f, 0.84f});
    placeholder->preserveAspect = true;
    // Lies exactly over the placeholder; PrepareProfilePicture shows one of the two and hides the
    // other.
    engine::Image* picture = WindowParts::Picture(area, "ProfilePicture", "white", {0.08f, 0.66f}, {0.34f, 0.84f});
    picture->preserveAspect = true;
    picture->GetGameObject()->SetActive(false);
    w->facebookAvatarPlaceholder = placeholder;
    w->profilePictureImage = picture;
    w->loginButton = WindowParts::TextButton(area, "Login", WindowArt::BUTTON_BLUE, WindowParts::Text("Log in"),
                                             {0.4f, 0.69f}, {0.92f, 0.81f}, [w] { w->LoginClicked(); })
                         ->GetGameObject();
    // Shares its place with the login button, which works because PrepareLoginButton never shows
    // both.
    w->logoutButton = WindowParts::TextButton(area, "Logout", WindowArt::BUTTON_RED, WindowParts::Text("Log out"),
                                              {0.4f, 0.69f}, {0.92f, 0.81f}, [w] { w->LogoutClicked(); })
                          ->GetGameObject();

    // The two switches.
    w->soundToggleGO = SettingsToggles::Row(area, "Sound", SettingsArt::ICON_SOUND, WindowParts::Text("Sound"), 0.52f,
                                            0.63f, [w](bool) { w->ToggleChanged(); });
    // Both rows drop the new value passed to them, since ToggleChanged reads the two switches
    // itself.
    w->musicToggleGO = SettingsToggles::Row(area, "Music", SettingsArt::ICON_MUSIC, WindowParts::Text("Music"), 0.4f,
                                            0.51f, [w](bool) { w->ToggleChanged(); });

    // Two rows of icon buttons: the social ones, then rating, support and credits.
    w->facebookLikeButton = IconButton(area, "Like", SettingsArt::ICON_LIKE, "Like", {0.1f, 0.24f}, {0.3f, 0.35f},
                                       [w] { w->LikeClicked(); });
    w->leaderboardButton = IconButton(area, "Leaderboard", SettingsArt::ICON_LEADERBOARD, "Leaderboard", {0.4f, 0.24f},
                                      {0.6f, 0.35f}, [w] { w->LeaderboardClicked(); });
    w->inviteButton = IconButton(area, "Invite", SettingsArt::ICON_INVITE, "Invite", {0.7f, 0.24f}, {0.9f, 0.35f},
                                 [w] { w->InviteClicked(); });
    w->rateButton = IconButton(area, "Rate", SettingsArt::ICON_RATE, "Rate", {0.1f, 0.07f}, {0.3f, 0.18f},
                               [w] { w->RateClicked(); });
    // Not stored in a field, because this button is never shown or hidden on its own.
    IconButton(area, "Support", SettingsArt::ICON_SUPPORT, "Support", {0.4f, 0.07f}, {0.6f, 0.18f},
               [w] { w->SupportClicked(); });
    w->creditsButton = IconButton(area, "Credits", SettingsArt::ICON_CREDITS, "Credits", {0.7f, 0.07f}, {0.9f, 0.18f},
                                  [w] { w->CreditsClicked(); });
    // Invitation and credits show on the web kind only (elsewhere the credits are in the support window).
    w->inviteButton.Get()->SetActive(false);
    w->creditsButton.Get()->SetActive(false);
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });

    engine::GameObject* locker = engine::GameObject::Create("UILocker", window);
    locker->AddComponent<engine::RectTransform>()->Stretch();
    // Fully transparent, so the locker covers the window without being seen.
    locker->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    locker->SetActive(false);
    w->uiLocker = locker;
    return w;
}

// Must run after Build has filled the two switch references. Any earlier, both pointers would stay
// null, OnOpening would set no switch, and ToggleChanged would save sound and music as off.
void WindowSettingsMap::Awake()
{
    WindowBase::Awake();
    soundToggle = soundToggleGO.Get() != nullptr ? soundToggleGO.Get()->GetComponent<engine::Toggle>() : nullptr;
    musicToggle = musicToggleGO.Get() != nullptr ? musicToggleGO.Get()->GetComponent<engine::Toggle>() : nullptr;
}

void WindowSettingsMap::SetToggleValue(engine::Toggle* toggle, bool value) { SettingsToggles::SetSilently(toggle, value); }

void WindowSettingsMap::OnOpening()
{
    // The platform kind needs applying only once, since no later opening touches these three
    // buttons. The web kind swaps rating for credits and invitation.
    if (!firstActivationDone) {
        firstActivationDone = true;
        if (ServiceLinks::IsWeb()) {
            WindowParts::Show(rateButton.Get(), false);
            WindowParts::Show(creditsButton.Get(), true);
            WindowParts::Show(inviteButton.Get(), true);
        }
    }
    const Profile& profile = ProfileManager::instance().profile;
    // Silence matters here: a normal change of the first switch could run ToggleChanged, which
    // would write the music switch's old position into the profile before the next line reads it.
    SetToggleValue(soundToggle, profile.soundEnabled);
    SetToggleValue(musicToggle, profile.musicEnabled);
    PrepareLoginButton();
    PrepareFacebookButton();
    PrepareProfilePicture();
    WindowParts::Show(uiLocker.Get(), false);
}

// At most one of the two buttons shows: log out for a linked profile, log in for an unlinked one,
// and neither on the web.
void WindowSettingsMap::PrepareLoginButton()
{
    bool linked = ProfileManager::instance().profile.onlineProfile;
    bool web = ServiceLinks::IsWeb();
    WindowParts::Show(logoutButton.Get(), linked && !web);
    WindowParts::Show(loginButton.Get(), !linked && !web);
}

void WindowSettingsMap::PrepareFacebookButton()
{
    // This is the social network's own sign-in, tested apart from the profile's onlineProfile flag
    // that governs the login buttons.
    bool social = platform::social::SocialRegistry::Get().IsLoggedIn();
    WindowParts::Show(facebookLikeButton.Get(), social);
    WindowParts::Show(leaderboardButton.Get(), social);
}

void WindowSettingsMap::PrepareProfilePicture()
{
    // Stays null when the player is signed out, the file is absent or it does not decode; all
    // three cases end at the placeholder below.
    engine::art::SurfacePtr pixels;
    if (platform::social::SocialRegistry::Get().IsLoggedIn()) {
        std::error_code ignored;
        std::filesystem::path file = FacebookManager::ProfilePicturePath();
        // The error_code form returns false on a file system error instead of throwing.
        if (std::filesystem::exists(file, ignored)) {
            pixels = engine::image::Png::Load(file);
            if (!pixels) {
                engine::log::Warning("Settings: the profile picture cannot be read; the placeholder shows");
            }
        }
    }
    engine::Image* picture = profilePictureImage.Get();
    if (pixels && picture != nullptr) {
        // Pixels per unit equal to the width make any picture one unit wide: a 200 pixel file gets
        // 200.
        float ppu = static_cast<float>(pixels->w);
        // The pixels go in under the name before the sprite is set to it. The name is the same for
        // every picture, so a newer one replaces the last.
        engine::art::ArtProvider::Instance().SetPicture(SettingsArt::PROFILE_PICTURE, pixels, ppu);
        picture->SetSprite(SettingsArt::PROFILE_PICTURE);
        WindowParts::Show(picture->GetGameObject(), true);
        if (facebookAvatarPlaceholder.Get() != nullptr) {
            WindowParts::Show(facebookAvatarPlaceholder.Get()->GetGameObject(), false);
        }
        return;
    }
    // Needed on later calls as well: after signing out, a picture shown earlier has to give way to
    // the placeholder.
    if (picture != nullptr) {
        WindowParts::Show(picture->GetGameObject(), false);
    }
    if (facebookAvatarPlaceholder.Get() != nullptr) {
        WindowParts::Show(facebookAvatarPlaceholder.Get()->GetGameObject(), true);
    }
}

void WindowSettingsMap::ToggleChanged()
{
    if (!Acts()) {
        return;
    }
    Profile& profile = ProfileManager::instance().profile;
    // Both values are saved whichever switch moved, and a missing switch counts as off.
    profile.soundEnabled = soundToggle != nullptr && soundToggle->IsOn();
    profile.musicEnabled = musicToggle != nullptr && musicToggle->IsOn();
    ProfileManager::instance().Save();
    PlayButtonSound();
}

void WindowSettingsMap::LoginClicked()
{
    if (!Acts()) {
        return;
    }
    // Without a sign-in window in the scene only a log line is written, and the settings still
    // close.
    if (loginWindow.Get() != nullptr) {
        WindowBase::Open(loginWindow.Get());
    } else {
        engine::log::Info("Settings: this scene has no sign-in window");
    }
    Close();
    PlayButtonSound();
}

void WindowSettingsMap::LogoutClicked()
{
    if (!Acts()) {
        return;
    }
    // The link is checked again at the click: if the profile is no longer linked, the window stays
    // open and only the click sounds. Otherwise the settings close before the confirmation opens.
    if (ProfileManager::instance().profile.onlineProfile) {
        Close();
        if (areSureDisconnectWindow.Get() != nullptr) {
            WindowBase::Open(areSureDisconnectWindow.Get());
        } else {
            engine::log::Info("Settings: this scene has no disconnect window");
        }
    }
    PlayButtonSound();
}

void WindowSettingsMap::LikeClicked()
{
    if (!Acts()) {
        return;
    }
    PlayButtonSound();
    // Unlike rating or support, this leaves the settings open behind the page.
    ServiceLinks::OpenPage(Constans::facebookPageUrl());
}

void WindowSettingsMap::InviteClicked()
{
    if (!Acts()) {
        return;
    }
    AnalyticsManager::LogInviteFriendsTapped();
    platform::social::SocialRegistry::Get().AppRequest(std::string(Constans::inviteAppRequestText), {});
}

void WindowSettingsMap::RateClicked()
{
    if (!Acts()) {
        return;
    }
    AnalyticsManager::LogRateFromSettings();
    // The store page of the platform kind, as the rate window opens it.
    ServiceLinks::OpenStore();
    Close();
    PlayButtonSound();
}

void WindowSettingsMap::SupportClicked()
{
    if (!Acts()) {
        return;
    }
    // A scene may have no support window; the settings then simply close.
    if (supportWindow.Get() != nullptr) {
        WindowBase::Open(supportWindow.Get());
    }
    Close();
    PlayButtonSound();
}

void WindowSettingsMap::CreditsClicked()
{
    if (!Acts()) {
        return;
    }
    ServiceLinks::LoadCredits();
    PlayButtonSound();
}

void WindowSettingsMap::LeaderboardClicked()
{
    if (!Acts()) {
        return;
    }
    if (leaderboardWindow.Get() != nullptr) {
        WindowBase::Open(leaderboardWindow.Get());
    } else {
        engine::log::Info("Settings: this scene has no leaderboard window");
    }
    Close();
    PlayButtonSound();
}

void WindowSettingsMap::CloseClicked()
{
    if (!Acts()) {
        return;
    }
    Close();
    PlayButtonSound();
}
