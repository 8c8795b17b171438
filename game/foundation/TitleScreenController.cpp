/*
 * Drives the title screen once its scene is built. Start picks the layout, launches the version
 * check as a coroutine and reads the two sign-in states; from then on Update compares those states
 * with the stored flags every frame and refreshes the buttons on a change. CheckVersion does not
 * open a window itself: it leaves its result in mustShowNewVersionWindow, and Update acts on that
 * in a frame where Idle holds. The playClicked flag is the latch between the parts: once Play is
 * tapped, Idle fails and further Play or Login taps are dropped while the next scene loads.
 */
#include "game/services/WindowLogin.h"
#include "game/windows/WindowBase.h"
#include "game/foundation/TitleScreenController.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Screen.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UIOverlay.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/NotificationRewardPopup.h"
#include "game/services/NotificationsManager.h"
#include "game/services/OpenURLInNewTab.h"
#include "platform/http/Http.h"
#include "platform/http/HttpRegistry.h"
#include "platform/kit/KitCallback.h"
#include "platform/links/LinkRegistry.h"
#include "platform/social/SocialRegistry.h"

namespace {

bool IsWeb() { return engine::Application::Platform() == engine::PlatformKind::WEB; }

// The cast matters because std::isspace is undefined for negative values, which a plain char can
// hold for bytes above 127.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A 32-bit signed integer with white space allowed around it and an optional sign.
std::optional<int32_t> ParseInt32(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    // The sign is taken off by hand because std::from_chars does not accept a leading plus.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // std::from_chars would accept a minus of its own, so without this check "--5" would pass as
    // 5. It also turns away empty text, a lone sign and a space after the sign.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    // Parsed in 64 bits so that -2147483648 works: its magnitude, 2147483648, is one more than an
    // int32_t can hold before the sign is put back.
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping short of the end means stray characters, as in "12a"; a number too long even for 64
    // bits comes back as an error.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

// Splits at the dots and needs exactly three integers: "1.4.2" gives {1, 4, 2}, while "1.4" ends
// with a count of 2 and "1.4." fails on its empty last part. White space around a part is
// accepted, so a line break at the end of the version file does no harm.
std::optional<std::array<int32_t, 3>> ParseVersion(std::string_view text)
{
    std::array<int32_t, 3> parts{};
    size_t count = 0;
    while (true) {
        size_t dot = text.find('.');
        // Tested before the write below, which keeps parts[count++] inside the array.
        if (count == parts.size()) {
            return std::nullopt; // a fourth part
        }
        std::optional<int32_t> part = ParseInt32(text.substr(0, dot));
        if (!part) {
            return std::nullopt;
        }
        parts[count++] = *part;
        if (dot == std::string_view::npos) {
            break;
        }
        text.remove_prefix(dot + 1);
    }
    if (count != parts.size()) {
        return std::nullopt;
    }
    return parts;
}

// Both copies of a button are switched, the one in the hidden set too, so the right state is
// already there when the orientation flips. Empty references are skipped.
void SetAllActive(const std::array<engine::Ref<engine::GameObject>, 2>& objects, bool active)
{
    for (const engine::Ref<engine::GameObject>& ref : objects) {
        if (engine::GameObject* o = ref.Get()) {
            o->SetActive(active);
        }
    }
}

void PlayButtonSound()
{
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->uiButton);
    }
}

} // namespace

// Compares number by number, not as text: "1.10.0" against "1.9.5" is newer because 10 > 9, though
// as strings it would sort lower. Equal versions give false.
bool TitleScreenController::CompareVersions(std::string_view remote, std::string_view local)
{
    std::optional<std::array<int32_t, 3>> r = ParseVersion(remote);
    std::optional<std::array<int32_t, 3>> l = ParseVersion(local);
    if (!r || !l) {
        return false;
    }
    // The first difference in major or minor decides, so 2.0.0 beats 1.9.9 at once; the patch
    // number counts only when both are equal.
    for (size_t i = 0; i < 2; ++i) {
        if ((*r)[i] != (*l)[i]) {
            return (*r)[i] > (*l)[i];
        }
    }
    return (*r)[2] > (*l)[2];
}

void TitleScreenController::Start()
{
    Layout();
    StartRoutine(CheckVersion(Constans::appVersionCheckUrlAndroidGoogle()));
    // Both flags are filled before the buttons are drawn from them, and Update then reacts only to
    // later changes.
    facebookLogedIn = platform::social::SocialRegistry::Get().IsLoggedIn();
    logedIn = ProfileManager::instance().profile.onlineProfile;
    UpdateLikeButtons();
    UpdateLoginButtons();
    AnalyticsManager::LogTitleScreenSceneLoaded();
    // On the web the music waits for PlayClicked, since browsers hold back sound until the user
    // has acted on the page.
    if (!IsWeb()) {
        if (SoundManager* sound = SoundManager::instance) {
            sound->PlayMusic(sound->map);
        }
    }
}

// Cancels a version request that may still be under way when the title goes.
void TitleScreenController::OnDestroy() { versionRequest.Cancel(); }

void TitleScreenController::Layout()
{
    int w = engine::Screen::Width();
    int h = engine::Screen::Height();
    lastScreenSize = {static_cast<float>(w), static_cast<float>(h)};
    // A square screen counts as landscape here and in Update; the two tests must agree, or Layout
    // would run again and again.
    bool portrait = w < h;
    // The outgoing set is switched off first, so the two sets are not left on together.
    for (const engine::Ref<engine::GameObject>& o : portrait ? landscapes : portraits) {
        if (o.Get() != nullptr) {
            o->SetActive(false);
        }
    }
    for (const engine::Ref<engine::GameObject>& o : portrait ? portraits : landscapes) {
        if (o.Get() != nullptr) {
            o->SetActive(true);
        }
    }
    lastGuiMode = portrait ? GUI_MODE::PORTRAIT : GUI_MODE::LANDSCAPE_NARROW;
}

void TitleScreenController::UpdateLikeButtons() { SetAllActive(likeButtons, facebookLogedIn); }

void TitleScreenController::UpdateLoginButtons()
{
    // Without a sign-in window the button would lead nowhere.
    SetAllActive(loginButtons, !logedIn && !IsWeb() && loginWindow.Get() != nullptr);
}

// A locker, overlay or fader that does not exist counts as not blocking, so a scene without them
// can still be idle.
bool TitleScreenController::Idle() const
{
    if (playClicked) {
        return false;
    }
    for (const engine::Ref<engine::GameObject>* locker : {&uiLocker, &chestUiLocker}) {
        if (locker->Get() != nullptr && (*locker)->ActiveInHierarchy()) {
            return false;
        }
    }
    if (uiOverlay.Get() != nullptr && uiOverlay->AnyWindowActive()) {
        return false;
    }
    return Fader::instance == nullptr || Fader::instance->FadedOut();
}

void TitleScreenController::Update()
{
    int w = engine::Screen::Width();
    int h = engine::Screen::Height();
    if (static_cast<float>(w) != lastScreenSize.x || static_cast<float>(h) != lastScreenSize.y) {
        bool portrait = w < h;
        // Only Layout stores the new size. After a resize that keeps the orientation, say 540x960
        // to 600x960, this test simply repeats each frame and changes nothing.
        if (portrait != (lastGuiMode == GUI_MODE::PORTRAIT)) {
            Layout();
        }
    }
    bool online = ProfileManager::instance().profile.onlineProfile;
    if (online != logedIn) {
        logedIn = online;
        UpdateLoginButtons();
    }
    // A run that signs itself in taps Login once the title is idle.
    if (WindowLogin::scriptedSignIn && !online && loginWindow.Get() != nullptr && !loginWindow->ActiveSelf() && Idle()) {
        LoginClicked();
    }
    bool social = platform::social::SocialRegistry::Get().IsLoggedIn();
    if (social != facebookLogedIn) {
        facebookLogedIn = social;
        UpdateLikeButtons();
    }
    // The state polling above runs in busy frames too; only the pop-ups below wait for an idle
    // one.
    if (!Idle()) {
        return;
    }
    PersistenceObject* persistence = PersistenceObject::instance;
    if (persistence != nullptr && persistence->shuldGrantNotificationReward) {
        // Cleared first, so the rewards are granted once whatever happens next.
        persistence->shuldGrantNotificationReward = false;
        NotificationsManager::GrantRewards(persistence->notificationRewardList);
        // The grant above does not depend on the pop-up: a scene without one still hands out the
        // rewards.
        if (NotificationRewardPopup* popup = notificationRewardPopup.Get()) {
            popup->Prepare(persistence->notificationRewardList);
            popup->GetGameObject()->SetActive(true);
        }
        // Leaves the new-version flag set, so that window waits for a later idle frame instead of
        // opening together with the rewards.
        return;
    }
    if (mustShowNewVersionWindow) {
        mustShowNewVersionWindow = false;
        if (engine::GameObject* window = newVersionWindow.Get()) {
            window->SetActive(true);
        } else {
            engine::log::Info("TitleScreen: a newer version is out; this screen has no window to say so");
        }
    }
}

// Runs as a coroutine across frames. The address is passed by value so that the coroutine's frame
// owns it.
engine::Routine TitleScreenController::CheckVersion(std::string url)
{
    if (url.empty()) {
        engine::log::Info("TitleScreen: no version file address is set; no version check");
        versionCheckDone = true;
        co_return;
    }
    // The random number makes the address differ from check to check, so a cache keyed on the full
    // address is unlikely to answer with an old copy.
    int n = engine::Random::Range(1, 100000000);
    // A reply left from before would end the wait below at once.
    versionReply.reset();
    // The handle is kept in a member so that OnDestroy can cancel the request. The callback only
    // stores the reply; the work on it goes on in this routine.
    versionRequest = platform::http::HttpRegistry::Get().Get(
        url + platform::http::Http::Query({{"p", std::to_string(n)}}),
        platform::kit::Bind(engine::Ref<TitleScreenController>(this),
                            [](TitleScreenController& title, const platform::http::HttpReply& r) { title.versionReply = r; }));
    // Only `this` in the condition: the routine's own frame holds the reply.
    co_await engine::WaitUntil([this] { return versionReply.has_value(); });
    platform::http::HttpReply answer = std::move(*versionReply);
    // Moving the value out leaves the optional engaged, so it has to be emptied explicitly.
    versionReply.reset();
    // Set before the reply is judged, so a failed check counts as done too.
    versionCheckDone = true;
    // Sorted out before the comparison, because the body of an error page is not a version and
    // would be taken for "not newer".
    if (answer.networkError || answer.IsHttpError()) {
        engine::log::Info("TitleScreen: version check failed: {}",
                          answer.error.empty() ? "status " + std::to_string(answer.status) : answer.error);
        co_return;
    }
    std::string local = engine::Application::Version();
    if (CompareVersions(answer.body, local)) {
        engine::log::Info("TitleScreen: a newer version than {} is out", local);
        mustShowNewVersionWindow = true;
    } else {
        engine::log::Info("TitleScreen: version {} is up to date", local);
    }
}

void TitleScreenController::PlayClicked()
{
    if (playClicked) {
        return;
    }
    PlayButtonSound();
    if (IsWeb()) {
        if (SoundManager* sound = SoundManager::instance) {
            sound->PlayMusic(sound->map);
        }
    }
    // From here on a second tap is ignored and Idle stays false, so no pop-up opens during the
    // fade.
    playClicked = true;
    AnalyticsManager::LogTitleScreenPlayTapped();
    Profile& profile = ProfileManager::instance().profile;
    const char* next = MAP_SCENE;
    if (!profile.introWatched) {
        // Seen from this tap on, even if skipped or left half way.
        profile.introWatched = true;
        // Saved before the scene change. The flag stays set even when the intro scene is not
        // registered, so the next Play goes straight to the map.
        ProfileManager::instance().Save();
        next = INTRO_SCENE;
        if (!engine::SceneManager::IsRegistered(INTRO_SCENE)) {
            engine::log::Warning("TitleScreen: there is no intro story in this build; on to the map");
            next = MAP_SCENE;
        }
    }
    // Without a fader the scene is loaded directly, with no fade.
    if (Fader* fader = Fader::instance) {
        fader->LoadScene(next);
    } else {
        engine::SceneManager::LoadScene(next);
    }
}

// The tap sounds even when there is no window to open; Update also calls this for a scripted
// sign-in.
void TitleScreenController::LoginClicked()
{
    if (playClicked) {
        return;
    }
    PlayButtonSound();
    if (engine::GameObject* window = loginWindow.Get()) {
        WindowBase::Open(window);
    }
}

void TitleScreenController::LikeClicked()
{
    AnalyticsManager::LogTitleScreenFacebookLikeTapped();
    PlayButtonSound();
    const std::string& page = Constans::facebookPageUrl();
    if (IsWeb()) {
        OpenURLInNewTab::Open(page);
    } else {
        platform::links::LinkRegistry::Get().Open(page);
    }
}
