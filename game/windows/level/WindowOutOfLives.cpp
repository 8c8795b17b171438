/*
 * Gives lives back to a player who has run out, five for coins or one for a rewarded video.
 * LivesPurchase holds the shared steps that change and save the profile, and the three windows
 * around it serve the level, the map and the map's video offer. The windows do not get told about
 * a new life: each watches profile.lives in WindowUpdate and leaves once it is above zero, whether
 * the life came from a video or from elsewhere. The two video windows subscribe on opening and
 * unsubscribe on closing, and both refuse clicks while an ad is in progress.
 */
#include "game/windows/level/WindowOutOfLives.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/Constans.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/WindowShop.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/WindowLevelFailed.h"
#include "platform/clock/DateTime.h"

namespace {

const char* const FILM = "\xF0\x9F\x8E\xAC ";

engine::GameObject* Hearts(engine::GameObject* area, engine::Vec2 min, engine::Vec2 max)
{
    engine::GameObject* box = WindowParts::Box(area, "Hearts", min, max);
    WindowParts::Picture(box, "Heart", WindowArt::BROKEN_HEART, {0.36f, 0.0f}, {0.64f, 1.0f});
    return box;
}

// Returns the price box, not the button. The Awake methods look up the child LivesPriceText inside
// that box to write the real price, so the name here and the one they search for must stay the
// same.
engine::GameObject* PriceButton(engine::GameObject* area, const std::string& name, std::function<void()> onClick,
                                engine::Vec2 min, engine::Vec2 max)
{
    engine::Button* b = WindowParts::TextButton(area, name, WindowArt::BUTTON_GREEN, WindowParts::Text("Refill"), min,
                                                max, std::move(onClick));
    engine::GameObject* price = WindowParts::Box(b->GetGameObject(), "Price", {0.62f, 0.1f}, {0.98f, 0.9f});
    WindowParts::Picture(price, "Coin", FoundationArt::COIN, {0.0f, 0.15f}, {0.4f, 0.85f});
    WindowParts::Label(price, "LivesPriceText", "90", WindowParts::TEXT_SIZE, {0.4f, 0.0f}, {1.0f, 1.0f},
                       engine::Color::White());
    return price;
}

} // namespace

// Compares the coins first and changes nothing when they fall short, whether or not a shop window
// was given. Exactly enough is enough: 90 coins at a price of 90 leave 0.
bool LivesPurchase::Buy(engine::GameObject* window, engine::GameObject* shopWindow, int price, int level,
                        const char* scene)
{
    Profile& profile = ProfileManager::instance().profile;
    if (profile.coins < price) {
        if (shopWindow != nullptr) {
            if (auto* shop = shopWindow->GetComponent<WindowShop>()) {
                // Set before the shop opens, so that the shop already knows where to return.
                shop->SetBackWindow(window);
            }
            WindowBase::Open(shopWindow);
        }
        return false;
    }
    profile.coins = std::max(profile.coins - price, 0);
    // Lives are set to five, not raised by five, so a player who still had two also ends with
    // five.
    profile.lives = 5;
    // Coins and lives are saved together before the change is queued, so the saved profile already
    // holds the purchase when the event is made.
    ProfileManager::instance().Save();
    DatabaseManager::instance().DeltaEvent(TQD::COINS, -price);
    AdsManager::ResetInterstitialTimer();
    AnalyticsManager::LogBought5Lives(level, scene);
    return true;
}

void LivesPurchase::GrantVideoLife()
{
    Profile& profile = ProfileManager::instance().profile;
    // Kept as the game has it: the video life starts the refill clock again.
    profile.loseLiveTimestamp = platform::DateTime::Now();
    // Clamps at both ends: -1 and 0 both become 1, 4 becomes 5 and 5 stays 5.
    profile.lives = std::min(std::max(profile.lives, 0) + 1, 5);
    ProfileManager::instance().Save();
}

// Works in double first, because converting a non-finite or too large value to an integer is
// undefined. Fractions are cut toward zero, so 61.9 gives 61, and a refill time that lies in the
// future gives a negative result.
long long LivesPurchase::SecondsSinceRefillClock()
{
    double s = (platform::DateTime::Now() - ProfileManager::instance().profile.loseLiveTimestamp.Get()).TotalSeconds();
    if (!std::isfinite(s)) {
        return 0;
    }
    return s >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                       : static_cast<long long>(s);
}

// --- the level's window ---

WindowOutOfLives* WindowOutOfLives::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowOutOfLives", {0.06f, 0.24f}, {0.94f, 0.76f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowOutOfLives>();
    w->SetArea(area, {0.06f, 0.24f}, {0.94f, 0.76f}, {0.26f, 0.06f}, {0.74f, 0.88f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_RED, WindowParts::Text("Out of lives"));
    Hearts(area, {0.1f, 0.62f}, {0.9f, 0.82f});
    WindowParts::Label(area, "Caption", WindowParts::Text("Refill your lives now!"), WindowParts::TEXT_SIZE,
                       {0.06f, 0.5f}, {0.94f, 0.62f});
    // Keeps the box around the coin and the number, which Awake searches for the label.
    w->livesPriceText = PriceButton(area, "GetLives", [w] { w->GetLivesClicked(); }, {0.1f, 0.3f}, {0.9f, 0.46f});
    w->videoText = WindowParts::Label(area, "VideoText", WindowParts::Text("Or watch a video for a life"),
                                      WindowParts::SMALL_SIZE, {0.06f, 0.2f}, {0.56f, 0.3f})
                       ->GetGameObject();
    // The std::string is needed: two plain character pointers cannot be joined with a plus sign.
    w->videoButton = WindowParts::TextButton(area, "FreeLife", WindowArt::BUTTON_ORANGE, FILM + std::string("+1"),
                                             {0.58f, 0.16f}, {0.9f, 0.3f}, [w] { w->FreeLifeClicked(); })
                         ->GetGameObject();
    WindowParts::TextButton(area, "Continue", WindowArt::BUTTON_BLUE, WindowParts::Text("Continue"), {0.3f, 0.03f},
                            {0.7f, 0.15f}, [w] { w->ContinueClicked(); });
    // The callback works on the shared profile and needs no window. WindowUpdate then sees the new
    // life and moves on.
    w->video.onFinished = [] { LivesPurchase::GrantVideoLife(); };
    return w;
}

// Writes priceForLives over the fixed text from PriceButton, so the number shown is the number
// charged.
void WindowOutOfLives::Awake()
{
    WindowBase::Awake();
    if (engine::TextLabel* label = WindowParts::LabelOf(
            livesPriceText.Get() != nullptr ? livesPriceText->FindChild("LivesPriceText") : nullptr)) {
        label->text = std::to_string(priceForLives);
    }
}

// Allows one new purchase and decides about the video row. The row is set only here, so an ad that
// finishes loading while the window is open does not bring it up.
void WindowOutOfLives::OnOpening()
{
    bought = false;
    video.Subscribe();
    bool loaded = AdsManager::IsRewardedVideoLoaded();
    WindowParts::Show(videoText.Get(), loaded);
    WindowParts::Show(videoButton.Get(), loaded);
}

void WindowOutOfLives::GetLivesClicked()
{
    // The bought flag keeps a second click from charging again, and at five lives there is nothing
    // left to sell.
    if (video.adInProgress || !IsOpen() || bought || ProfileManager::instance().profile.lives >= 5) {
        return;
    }
    GameController* level = GameController::instance;
    // The level number serves only the purchase report; without a controller it is 0.
    if (LivesPurchase::Buy(GetGameObject(), shopWindow.Get(), priceForLives, level != nullptr ? level->levelNumber : 0,
                           "CoreGame")) {
        bought = true;
        // Only a purchase leads back to the level-failed window. With too few coins, Buy has
        // opened the shop instead, and this window closes in both cases.
        WindowBase::Open(levelFailedWindow.Get());
    }
    Close();
    PlayButtonSound();
}

void WindowOutOfLives::ContinueClicked()
{
    if (video.adInProgress || !Acts()) {
        return;
    }
    WindowBase::Open(levelFailedWindow.Get());
    Close();
    PlayButtonSound();
}

// Asks again whether an ad is loaded, since the answer from the opening may be out of date. The
// window stays open during the video and leaves through WindowUpdate.
void WindowOutOfLives::FreeLifeClicked()
{
    if (video.adInProgress || !Acts() || !AdsManager::IsRewardedVideoLoaded()) {
        return;
    }
    video.TryStartVideo();
    PlayButtonSound();
}

// Goes through ContinueClicked rather than Close so that the level-failed window opens too. A life
// granted while the ad is still running has to wait for its end.
void WindowOutOfLives::WindowUpdate()
{
    if (ProfileManager::instance().profile.lives > 0 && !video.adInProgress) {
        ContinueClicked();
    }
}

// --- the map's window ---

WindowOutOfLivesMap* WindowOutOfLivesMap::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowOutOfLivesMap", {0.06f, 0.24f}, {0.94f, 0.76f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowOutOfLivesMap>();
    w->SetArea(area, {0.06f, 0.24f}, {0.94f, 0.76f}, {0.26f, 0.06f}, {0.74f, 0.88f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_RED, WindowParts::Text("Out of lives"));
    Hearts(area, {0.1f, 0.64f}, {0.9f, 0.82f});
    WindowParts::Label(area, "NextLife", WindowParts::Text("Next life in"), WindowParts::SMALL_SIZE, {0.06f, 0.56f},
                       {0.6f, 0.64f});
    w->timeText =
        WindowParts::Label(area, "Time", "15:00", WindowParts::TEXT_SIZE, {0.6f, 0.54f}, {0.94f, 0.66f})->GetGameObject();
    w->livesPriceText = PriceButton(area, "GetLives", [w] { w->GetLivesClicked(); }, {0.1f, 0.3f}, {0.9f, 0.48f});
    WindowParts::TextButton(area, "Continue", WindowArt::BUTTON_BLUE, WindowParts::Text("Continue"), {0.3f, 0.06f},
                            {0.7f, 0.22f}, [w] { w->ContinueClicked(); });
    return w;
}

void WindowOutOfLivesMap::Awake()
{
    WindowBase::Awake();
    timeTextScript = WindowParts::LabelOf(timeText.Get());
    if (engine::TextLabel* label = WindowParts::LabelOf(
            livesPriceText.Get() != nullptr ? livesPriceText->FindChild("LivesPriceText") : nullptr)) {
        label->text = std::to_string(priceForLives);
    }
}

// No count of zero or more equals -1, so the first update after opening writes the label.
void WindowOutOfLivesMap::OnOpening() { timeToNextLife = -1; }

// Runs each frame but rewrites the label only when the whole second changes, and only at zero
// lives. Whatever its name suggests, timeToNextLife holds the seconds passed since the refill
// clock, as last shown.
void WindowOutOfLivesMap::UpdateTime()
{
    long long s = LivesPurchase::SecondsSinceRefillClock();
    if (s == timeToNextLife || ProfileManager::instance().profile.lives != 0) {
        return;
    }
    timeToNextLife = s;
    if (timeTextScript != nullptr) {
        timeTextScript->text = WindowLevelFailed::NormalTime(s);
    }
}

void WindowOutOfLivesMap::GetLivesClicked()
{
    if (!Acts()) {
        return;
    }
    int level = PersistenceObject::instance != nullptr ? PersistenceObject::instance->levelNumber : 0;
    // The result is not needed: after a purchase, as after a move to the shop, the window closes.
    LivesPurchase::Buy(GetGameObject(), shopWindow.Get(), priceForLives, level, "Map");
    Close();
    PlayButtonSound();
}

// Offers the video window only while there are no lives and an ad is ready. When WindowUpdate
// calls this because a life has arrived, that test fails and the window simply closes.
void WindowOutOfLivesMap::ContinueClicked()
{
    if (!Acts()) {
        return;
    }
    if (ProfileManager::instance().profile.lives == 0 && AdsManager::IsRewardedVideoLoaded()) {
        WindowBase::Open(getExtraLiveWindow.Get());
    }
    Close();
    PlayButtonSound();
}

void WindowOutOfLivesMap::WindowUpdate()
{
    UpdateTime();
    if (ProfileManager::instance().profile.lives > 0) {
        ContinueClicked();
    }
}

// --- the map's video window ---

WindowGetExtraLive* WindowGetExtraLive::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowGetExtraLive", {0.08f, 0.28f}, {0.92f, 0.72f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowGetExtraLive>();
    w->SetArea(area, {0.08f, 0.28f}, {0.92f, 0.72f}, {0.28f, 0.1f}, {0.72f, 0.86f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("Free life"));
    WindowParts::Picture(area, "Heart", FoundationArt::HEART, {0.38f, 0.56f}, {0.62f, 0.8f});
    WindowParts::Label(area, "Caption", WindowParts::Text("Watch a video to get a life!"), WindowParts::TEXT_SIZE,
                       {0.06f, 0.42f}, {0.94f, 0.56f});
    WindowParts::TextButton(area, "FreeLife", WindowArt::BUTTON_ORANGE, FILM + WindowParts::Text("Watch"),
                            {0.52f, 0.1f}, {0.92f, 0.32f}, [w] { w->FreeLifeClicked(); });
    WindowParts::TextButton(area, "Continue", WindowArt::BUTTON_BLUE, WindowParts::Text("No, thanks"), {0.08f, 0.1f},
                            {0.48f, 0.32f}, [w] { w->ContinueClicked(); });
    w->video.onFinished = [] { LivesPurchase::GrantVideoLife(); };
    return w;
}

// Pairs with the Unsubscribe in OnClosing.
void WindowGetExtraLive::OnOpening() { video.Subscribe(); }

void WindowGetExtraLive::FreeLifeClicked()
{
    if (video.adInProgress || !Acts()) {
        return;
    }
    // If the video cannot start, this window has nothing else to offer and closes; otherwise it
    // stays until WindowUpdate sees the new life.
    if (!video.TryStartVideo()) {
        Close();
    }
    PlayButtonSound();
}

void WindowGetExtraLive::ContinueClicked()
{
    if (video.adInProgress || !Acts()) {
        return;
    }
    Close();
    PlayButtonSound();
}

// Waits for the ad to end before closing, and closes directly, without the button sound that
// ContinueClicked would add.
void WindowGetExtraLive::WindowUpdate()
{
    if (ProfileManager::instance().profile.lives > 0 && !video.adInProgress) {
        Close();
    }
}
