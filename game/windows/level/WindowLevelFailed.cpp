/*
 * Shows what is left after a lost level and offers the ways on. OnOpening takes a snapshot of the
 * lives and the unlimited state, and Refresh draws it; WindowUpdate then compares the profile with
 * that snapshot and redraws on a change. Trying again leads to the retry window, or to the lives
 * window when none are left. The booster button goes through a rewarded video first, whose reward
 * WindowUpdate picks up. Click handlers do nothing while an ad is in progress.
 */
#include "game/windows/level/WindowLevelFailed.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AdsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/LevelFlowWindow.h"
#include "game/windows/level/WindowStartLevelNew.h"
#include "platform/clock/DateTime.h"

namespace {

const char* const FILM = "\xF0\x9F\x8E\xAC "; // the film mark of a video button

// Uses the fader when there is one, and otherwise switches scenes directly, so the window also
// works in a scene without it.
void Load(const std::string& scene)
{
    if (Fader* fader = Fader::instance) {
        fader->LoadScene(scene);
    } else {
        engine::SceneManager::LoadScene(scene);
    }
}

} // namespace

WindowLevelFailed* WindowLevelFailed::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowLevelFailed", {0.05f, 0.22f}, {0.95f, 0.78f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowLevelFailed>();
    w->SetArea(area, {0.05f, 0.22f}, {0.95f, 0.78f}, {0.24f, 0.06f}, {0.76f, 0.9f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_RED, WindowParts::Text("Level failed"));
    engine::GameObject* normal = WindowParts::Box(area, "Hearts", {0.05f, 0.36f}, {0.95f, 0.8f});
    for (size_t k = 0; k < 5; ++k) {
        // Five slots 0.18 wide at steps of 0.196 fill the row: the first starts at 0.02, the last
        // at 0.804 and ends at 0.984.
        float x = 0.02f + 0.196f * static_cast<float>(k);
        engine::GameObject* slot = WindowParts::Box(normal, "Slot" + std::to_string(k), {x, 0.0f}, {x + 0.18f, 1.0f});
        WindowParts::Picture(slot, "Empty", WindowArt::SLOT, {0.05f, 0.4f}, {0.95f, 1.0f});
        engine::Image* heart = WindowParts::Picture(slot, "Heart", FoundationArt::HEART, {0.05f, 0.4f}, {0.95f, 1.0f});
        auto* pop = heart->GetGameObject()->AddComponent<engine::AnimationPlayer>();
        // Refresh switches hearts on and off, so playing on enable would pop them on each opening.
        // Refresh starts the clip itself, for newly gained hearts only.
        pop->playOnEnable = false;
        pop->AddClip(engine::anim::ClipLibrary::PopIn(HEART_CLIP));
        pop->SetDefaultClip(HEART_CLIP);
        w->lives[k] = heart->GetGameObject();
        // The label reaches 0.3 of a slot beyond both sides to give the time room; Refresh shows
        // one of these labels at most, so they do not overlap.
        w->livesTextGO[k] = WindowParts::Label(slot, "Time", "x", WindowParts::SMALL_SIZE, {-0.3f, 0.0f}, {1.3f, 0.36f})
                                ->GetGameObject();
    }
    w->normalModeObjects.emplace_back(normal);
    engine::GameObject* unlimited = WindowParts::Box(area, "Unlimited", {0.05f, 0.36f}, {0.95f, 0.8f});
    WindowParts::Picture(unlimited, "Heart", FoundationArt::HEART, {0.3f, 0.3f}, {0.5f, 1.0f});
    WindowParts::Picture(unlimited, "Infinity", FoundationArt::INFINITY_SIGN, {0.5f, 0.3f}, {0.7f, 1.0f});
    w->infinityText =
        WindowParts::Label(unlimited, "Time", "00:00:00", WindowParts::TEXT_SIZE, {0.1f, 0.0f}, {0.9f, 0.3f})
            ->GetGameObject();
    w->unlimitedModeObjects.emplace_back(unlimited);
    // This centred button and the pair below share the same strip of the window; PrepareButtons
    // shows either the one or the other two.
    w->tryAgainButtonAlone = WindowParts::TextButton(area, "TryAgainAlone", WindowArt::BUTTON_GREEN,
                                                     WindowParts::Text("Try again"), {0.22f, 0.08f}, {0.78f, 0.28f},
                                                     [w] { w->TryAgainClicked(); })
                                 ->GetGameObject();
    w->tryAgainButton = WindowParts::TextButton(area, "TryAgain", WindowArt::BUTTON_GREEN,
                                                WindowParts::Text("Try again"), {0.05f, 0.08f}, {0.48f, 0.28f},
                                                [w] { w->TryAgainClicked(); })
                            ->GetGameObject();
    w->tryAgainButtonBooster = WindowParts::TextButton(area, "TryAgainBooster", WindowArt::BUTTON_ORANGE,
                                                       FILM + WindowParts::Text("+3 moves"), {0.52f, 0.08f},
                                                       {0.95f, 0.28f}, [w] { w->TryAgainBoosterClicked(); })
                                   ->GetGameObject();
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

// Looks up the players and labels once, as Refresh and the countdown use them repeatedly. Entries
// may be null, so users of both arrays check them.
void WindowLevelFailed::Awake()
{
    WindowBase::Awake();
    for (size_t k = 0; k < 5; ++k) {
        livesAnimation[k] = lives[k].Get() != nullptr ? lives[k]->GetComponent<engine::AnimationPlayer>() : nullptr;
        livesText[k] = WindowParts::LabelOf(livesTextGO[k].Get());
    }
}

int WindowLevelFailed::ActiveLevel()
{
    return PersistenceObject::instance != nullptr ? PersistenceObject::instance->levelNumber : 0;
}

// Gives 0 stars for a level without stats. The sign is tested before the cast, since a negative
// number would turn into a huge index.
int WindowLevelFailed::Stars()
{
    const Profile& profile = ProfileManager::instance().profile;
    int level = ActiveLevel();
    return level >= 0 && static_cast<size_t>(level) < profile.levelStats.size()
               ? profile.levelStats[static_cast<size_t>(level)].stars
               : 0;
}

void WindowLevelFailed::OnOpening()
{
    leaving = false;
    video.Subscribe();
    const Profile& profile = ProfileManager::instance().profile;
    // The unlimited state and the life count must be set before Refresh, which draws from these
    // two fields and not from the profile.
    infinity = profile.unlimitedLivesTimestamp.Get() > platform::DateTime::Now();
    livesCount = std::clamp(profile.lives, 0, 5);
    PrepareButtons();
    Refresh(false);
}

// Offers the video only if one can be shown, the player owns no booster of index 0 and the level
// has reached the one that unlocks it. WindowUpdate does not call this, so the choice made on
// opening stands even if an ad loads later.
void WindowLevelFailed::PrepareButtons()
{
    const Profile& profile = ProfileManager::instance().profile;
    bool owned = !profile.boosters.empty() && profile.boosters[0] > 0;
    bool pair = (RewardedVideo::InEditor() || AdsManager::IsRewardedVideoLoaded()) && !owned &&
                ActiveLevel() >= Constans::boosterAvailableOnLevel[0];
    WindowParts::Show(tryAgainButton.Get(), pair);
    WindowParts::Show(tryAgainButtonBooster.Get(), pair);
    WindowParts::Show(tryAgainButtonAlone.Get(), !pair);
}

// Draws the stored state. With unlimited lives it stops after switching the two sets, leaving
// hearts and labels as they were. With `animate`, only hearts that were hidden before pop in.
void WindowLevelFailed::Refresh(bool animate)
{
    for (auto& o : normalModeObjects) {
        WindowParts::Show(o.Get(), !infinity);
    }
    for (auto& o : unlimitedModeObjects) {
        WindowParts::Show(o.Get(), infinity);
    }
    if (infinity) {
        return;
    }
    for (size_t k = 0; k < 5; ++k) {
        engine::GameObject* heart = lives[k].Get();
        if (heart == nullptr) {
            continue;
        }
        bool shown = static_cast<int>(k) < livesCount;
        bool was = heart->ActiveSelf();
        heart->SetActive(shown);
        if (shown && !was && animate && livesAnimation[k] != nullptr) {
            livesAnimation[k]->Play();
        }
    }
    // The countdown sits under the first empty slot: 3 lives fill slots 0 to 2 and the time goes
    // to slot 3. With 5 lives there is none. The lower bound covers the initial count of -1.
    activeText = livesCount <= 4 ? livesText[static_cast<size_t>(std::max(livesCount, 0))] : nullptr;
    for (size_t k = 0; k < 5; ++k) {
        if (livesText[k] != nullptr) {
            livesText[k]->text = "x";
            livesText[k]->GetGameObject()->SetActive(false);
        }
    }
    if (activeText != nullptr) {
        activeText->GetGameObject()->SetActive(true);
    }
    // Forgets the last second shown, so the next UpdateTimeNormal replaces the "x" with a time.
    timeToNextLife = -1;
}

// Counts down from 900 seconds: 125 elapsed leave 775, shown as "12:55". Anything past 900 stays
// at "00:00".
std::string WindowLevelFailed::NormalTime(long long elapsed)
{
    // A clock set back shows the full wait until the timers mend it.
    long long left = std::clamp<long long>(REFILL_SECONDS - elapsed, 0, REFILL_SECONDS);
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", left / 60, left % 60);
    return text;
}

std::string WindowLevelFailed::InfinityTime(double secondsLeft)
{
    // Infinite, NaN and negative values become 0, and the cap of 3.6e9 seconds is applied before
    // the cast so the number fits. For example, 90061 seconds give "25:01:01".
    long long s = std::isfinite(secondsLeft) && secondsLeft > 0 ? static_cast<long long>(std::min(secondsLeft, 3.6e9))
                                                                : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return text;
}

void WindowLevelFailed::UpdateTimeNormal()
{
    if (activeText == nullptr) {
        return;
    }
    double seconds =
        (platform::DateTime::Now() - ProfileManager::instance().profile.loseLiveTimestamp.Get()).TotalSeconds();
    // The conversion is guarded because a cast of NaN or of a value out of range is undefined.
    // Fractions are dropped, so 12.7 seconds count as 12.
    long long s = !std::isfinite(seconds)                                          ? 0
                  : seconds >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                    : static_cast<long long>(seconds);
    // Despite its name, timeToNextLife holds the elapsed seconds last drawn. The text is rebuilt
    // only when that whole second changes, not on each update.
    if (s == timeToNextLife) {
        return;
    }
    timeToNextLife = s;
    activeText->text = NormalTime(s);
}

void WindowLevelFailed::UpdateTimeInfinity()
{
    if (engine::TextLabel* label = WindowParts::LabelOf(infinityText.Get())) {
        label->text = InfinityTime(
            (ProfileManager::instance().profile.unlimitedLivesTimestamp.Get() - platform::DateTime::Now()).TotalSeconds());
    }
}

// Follows changes made to the profile while the window is open: unlimited time starting or ending,
// and lives coming or going. The video reward is looked at last.
void WindowLevelFailed::WindowUpdate()
{
    const Profile& profile = ProfileManager::instance().profile;
    bool unlimitedNow = profile.unlimitedLivesTimestamp.Get() > platform::DateTime::Now();
    if (infinity) {
        UpdateTimeInfinity();
        if (!unlimitedNow) {
            infinity = false;
            Refresh(false);
        }
    } else {
        UpdateTimeNormal();
        if (unlimitedNow) {
            infinity = true;
            Refresh(false);
            // The state has just changed, so the rest, including the reward check, waits for the
            // next update.
            return;
        }
        // Clamped the same way as on opening; otherwise a profile with more than 5 lives would
        // differ from the stored count and redraw on every update.
        int now = std::clamp(profile.lives, 0, 5);
        if (now != livesCount) {
            livesCount = now;
            Refresh(true);
        }
    }
    if (video.TakeReward()) {
        // The booster is granted here and not in the click handler, which only starts or finishes
        // the video.
        TryAgainWithBoosterAction();
    }
}

// Opens the retry window with the level's stars, prepared before it opens. Without such a window
// the level scene loads directly and `withBooster` has no effect.
void WindowLevelFailed::OpenRetry(bool withBooster)
{
    engine::GameObject* retry = startLevelWindow.Get();
    if (retry == nullptr) {
        // No retry window in this scene: the level starts again straight away.
        Load("CoreGame");
        return;
    }
    if (auto* start = retry->GetComponent<WindowStartLevelNew>()) {
        start->Prepare(Stars());
        if (withBooster) {
            start->SelectBooster(0);
        }
    }
    WindowBase::Open(retry);
}

void WindowLevelFailed::TryAgainClicked()
{
    if (video.adInProgress || !Acts()) {
        return;
    }
    // `infinity` is the window's own flag, kept up to date by WindowUpdate, so unlimited time
    // allows a retry even at 0 lives.
    if (ProfileManager::instance().profile.lives > 0 || infinity) {
        OpenRetry(false);
    } else {
        WindowBase::Open(getLivesWindow.Get());
    }
    Close();
    PlayButtonSound();
}

void WindowLevelFailed::TryAgainBoosterClicked()
{
    if (video.adInProgress || !Acts()) {
        return;
    }
    // Lives are checked before the video, so a player who could not retry is sent to the lives
    // window instead of watching an ad. On the video paths this window stays open, as its update
    // has to collect the reward.
    if (ProfileManager::instance().profile.lives <= 0 && !infinity) {
        WindowBase::Open(getLivesWindow.Get());
        Close();
    } else if (RewardedVideo::InEditor()) {
        video.OnRewardedVideoFinished();
    } else {
        video.TryStartVideo();
    }
    PlayButtonSound();
}

// Adds the earned booster to the profile and saves it before the retry window opens with that
// booster selected.
void WindowLevelFailed::TryAgainWithBoosterAction()
{
    Profile& profile = ProfileManager::instance().profile;
    if (profile.boosters.empty()) {
        // A profile without any booster entries gets five zeros first, since the increment below
        // needs entry 0 to exist.
        profile.boosters.resize(5, 0);
    }
    ++profile.boosters[0];
    ProfileManager::instance().Save();
    DatabaseManager::instance().DeltaEvent(TQD::BOOSTER1, 1);
    OpenRetry(true);
    Close();
}

void WindowLevelFailed::CloseClicked()
{
    if (video.adInProgress || !Acts() || leaving) {
        return;
    }
    leaving = true;
    // This way out does not call Close, so it ends the video subscription itself instead of
    // leaving it to OnClosing.
    video.Unsubscribe();
    PlayButtonSound();
    LevelFlowWindow::LeaveLevel();
}

void WindowLevelFailed::Close() { WindowBase::Close(); }
