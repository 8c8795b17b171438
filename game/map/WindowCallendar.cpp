/*
 * Builds the seven-day reward window and keeps it matched to the profile. Build creates the
 * objects once; Prepare then shows or hides them from the profile's day, availability and granted
 * rewards, on opening, after a claim and when availability changes. A click passes today's set and
 * day to the pop-up, which reports back through ClaimReward and DoubleReward, and CallendarRules
 * carries those out. The pop-up reference daylyRewardWindow is not set by Build, and until it is
 * assigned, clicks on a reward do nothing.
 */
#include "game/map/WindowCallendar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/CallendarRules.h"
#include "game/map/MapRewardArt.h"
#include "game/map/WindowDaylyReward.h"
#include "game/services/AnalyticsManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "platform/clock/DateTime.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// The English text doubles as the default for the key and as the whole result when no localization
// manager exists.
std::string Localized(const char* key, const char* english)
{
    const LocalizationManager* localization = LocalizationManager::instance;
    return localization != nullptr ? localization->LocalizeString(key, english) : english;
}

// Fills a holder with a reward's picture and caption.
void Icon(GameObject* holder, int reward)
{
    if (holder == nullptr)
        return;
    // Prepare runs many times over a window's life, so the previous icon and caption are removed
    // first; without this they would pile up.
    for (GameObject* child : holder->Children())
        engine::Destroy(child);
    WindowParts::Picture(holder, "Icon", MapRewardArt::CallendarIcon(reward), {0.1f, 0.18f}, {0.9f, 1.0f})
        ->preserveAspect = true;
    WindowParts::Label(holder, "Count", MapRewardArt::CallendarCaption(reward), WindowParts::SMALL_SIZE, {0, 0},
                       {1, 0.3f}, engine::Color::FromBytes(90, 60, 30))
        ->bold = true;
}

} // namespace

WindowCallendar* WindowCallendar::Build(GameObject* canvas)
{
    MapRewardArt::Register();
    GameObject* window = WindowParts::Frame(canvas, "WindowCallendar", {0.04f, 0.18f}, {0.96f, 0.84f});
    GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowCallendar>();
    w->SetArea(area, {0.04f, 0.18f}, {0.96f, 0.84f}, {0.2f, 0.04f}, {0.8f, 0.96f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, Localized("DAYLY_REWARD_TITLE", "Daily Reward"));

    // Days 1 to 4 on the upper row, 5 and 6 below with the wide seventh.
    const Vec2 mins[7] = {{0.04f, 0.58f}, {0.28f, 0.58f}, {0.52f, 0.58f}, {0.76f, 0.58f},
                          {0.04f, 0.3f},  {0.28f, 0.3f},  {0.52f, 0.3f}};
    // The seventh slot spans 0.52 to 0.96, the width of the third and fourth columns together with
    // the gap between them.
    const Vec2 maxs[7] = {{0.24f, 0.84f}, {0.48f, 0.84f}, {0.72f, 0.84f}, {0.96f, 0.84f},
                          {0.24f, 0.56f}, {0.48f, 0.56f}, {0.96f, 0.56f}};
    // Slot arrays are indexed from 0 while days count from 1, so day 7 is index 6 throughout.
    for (size_t i = 0; i < 7; ++i) {
        const int day = static_cast<int>(i) + 1;
        GameObject* slot = WindowParts::Box(area, "Day" + std::to_string(day), mins[i], maxs[i]);
        // The green and yellow bases fill the same area. Prepare shows exactly one of them, so
        // their order does not matter to the eye.
        GameObject* green = WindowParts::Picture(slot, "GreenBase", WindowArt::SLOT, {0, 0}, {1, 1})->GetGameObject();
        green->GetComponent<engine::Image>()->color = engine::Color::FromBytes(170, 230, 150);
        GameObject* glow = WindowParts::Picture(green, "Glow", MapRewardArt::GLOW, {-0.1f, -0.1f}, {1.1f, 1.1f})
                               ->GetGameObject();
        glow->GetComponent<engine::Image>()->raycastTarget = false;
        GameObject* yellow = WindowParts::Picture(slot, "YellowBase", WindowArt::SLOT, {0, 0}, {1, 1})->GetGameObject();
        yellow->GetComponent<engine::Image>()->color = engine::Color::FromBytes(255, 226, 150);
        WindowParts::Label(slot, "DayText", Localized("DAY", "Day") + " " + std::to_string(day), WindowParts::SMALL_SIZE,
                           {0, 0.78f}, {1, 0.98f}, engine::Color::FromBytes(110, 70, 30))
            ->bold = true;
        GameObject* present =
            WindowParts::Picture(slot, "Present", MapRewardArt::Present(day), {0.12f, 0.06f}, {0.88f, 0.78f})->GetGameObject();
        present->GetComponent<engine::Image>()->preserveAspect = true;
        GameObject* holder = WindowParts::Box(slot, "Reward", {0.05f, 0.04f}, {0.95f, 0.78f});
        if (day == 7) {
            for (size_t k = 0; k < 3; ++k) {
                // Day 7 holds three rewards side by side, starting at x 0.04, 0.35 and 0.66, each
                // 0.3 wide, with the last ending at 0.96.
                const float x = 0.04f + 0.31f * static_cast<float>(k);
                w->rewards7[k] = WindowParts::Box(holder, "Reward7_" + std::to_string(k + 1), {x, 0}, {x + 0.3f, 1});
            }
        }
        GameObject* tick = WindowParts::Picture(slot, "Checkmark", WindowArt::TICK, {0.62f, 0.0f}, {0.98f, 0.3f})->GetGameObject();
        tick->GetComponent<engine::Image>()->preserveAspect = true;
        GameObject* button = WindowParts::Box(slot, "RewardButton", {0, 0}, {1, 1});
        // A fully transparent image gives the button an area to be clicked without covering the
        // slot's art. It is added last so that it lies over the slot's other children.
        button->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
        button->AddComponent<engine::Button>()->AddListener([w] { w->RewardClicked(); });
        w->greenBases[i] = green;
        w->greenBaseEffects[i] = glow;
        w->yellowBases[i] = yellow;
        w->presents[i] = present;
        w->rewards[i] = holder;
        w->checkmarks[i] = tick;
        w->rewardButtons[i] = button;
    }
    w->descText = WindowParts::Label(area, "DescText", "", WindowParts::TEXT_SIZE, {0.05f, 0.16f}, {0.95f, 0.28f})
                      ->GetGameObject();
    w->timeDescText = WindowParts::Label(area, "TimeDescText", Localized("NEXT_REWARD_IN", "Next reward in"),
                                         WindowParts::SMALL_SIZE, {0.05f, 0.08f}, {0.5f, 0.15f})
                          ->GetGameObject();
    auto* time = WindowParts::Label(area, "TimeText", "00:00:00", WindowParts::TEXT_SIZE, {0.5f, 0.07f}, {0.95f, 0.16f},
                                    engine::Color::FromBytes(214, 96, 40));
    time->bold = true;
    w->timeText = time->GetGameObject();
    // Claim and today's slot lead to the same handler, so both go through the same checks.
    w->claimButton = WindowParts::TextButton(area, "Claim", WindowArt::BUTTON_GREEN, Localized("CLAIM", "Claim"),
                                             {0.25f, 0.03f}, {0.75f, 0.15f}, [w] { w->RewardClicked(); })
                         ->GetGameObject();
    w->closeButton = WindowParts::CloseButton(area, [w] { w->CloseClicked(); })->GetGameObject();
    return w;
}

void WindowCallendar::ApplyLayout(GUI_MODE mode) { WindowBase::ApplyLayout(mode); }

// Resetting the flag lets each opening report one close of its own. Prepare starts from the
// profile, dropping any all-claimed view left by an earlier claim.
void WindowCallendar::OnOpening()
{
    AnalyticsManager::LogCustomCallendarDisplayed();
    closedReported = false;
    Prepare(false);
}

// Redraws all slots and the footer from the profile. With the flag set, all seven days appear
// claimed whatever the current day is.
void WindowCallendar::Prepare(bool showAllRewardsAsClaimed)
{
    const Profile& profile = ProfileManager::instance().profile;
    const int today = profile.daylyRewardDay;
    const bool available = profile.daylyRewardAvailable;
    // Indices 0 to 5 hold the rewards of days 1 to 6, and 6 to 8 the three of day 7. An index past
    // the stored list reads as 0, so a short list is accepted.
    auto granted = [&](size_t index) {
        return index < profile.daylyRewardGranted.size() ? profile.daylyRewardGranted[index] : 0;
    };
    for (size_t i = 0; i < 7; ++i) {
        const int d = static_cast<int>(i) + 1;
        if (d < 7) {
            Icon(rewards[i].Get(), granted(i));
        } else {
            for (size_t k = 0; k < 3; ++k)
                Icon(rewards7[k].Get(), granted(6 + k));
        }
        // A slot is claimed, due now or waiting. With today 3 and a present available, days 1 and
        // 2 are claimed, day 3 glows and is clickable, and days 4 to 7 wait. With nothing
        // available, day 3 waits as well.
        const bool claimed = d < today || showAllRewardsAsClaimed;
        const bool now = !claimed && d == today && available;
        WindowParts::Show(greenBases[i].Get(), claimed || now);
        WindowParts::Show(greenBaseEffects[i].Get(), now);
        WindowParts::Show(yellowBases[i].Get(), !claimed && !now);
        WindowParts::Show(rewardButtons[i].Get(), now);
        WindowParts::Show(presents[i].Get(), !claimed);
        WindowParts::Show(checkmarks[i].Get(), claimed);
        WindowParts::Show(rewards[i].Get(), claimed);
    }
    // The footer has two states: while a present is available there is a claim button but no close
    // button or countdown; otherwise it is the reverse.
    WindowParts::Show(closeButton.Get(), !available);
    WindowParts::Show(claimButton.Get(), available);
    WindowParts::Show(timeText.Get(), !available);
    WindowParts::Show(timeDescText.Get(), !available);
    if (engine::TextLabel* desc = WindowParts::LabelOf(descText.Get()))
        desc->text = available ? Localized("NEW_DAYLY_REWARD", "You have a new\nreward to collect!")
                               : Localized("COME_BACK_TOMOROW", "Come back tomorrow\nfor your next reward");
    // Stored before UpdateTime, which reads it to decide whether a countdown is needed.
    // WindowUpdate compares it with the profile to notice a change.
    rewardAvailable = available;
    UpdateTime();
}

// The countdown is worked out from the stored timestamp and the current time on each call, so it
// does not drift with the frame rate.
void WindowCallendar::UpdateTime()
{
    if (rewardAvailable)
        return;
    if (engine::TextLabel* label = WindowParts::LabelOf(timeText.Get()))
        label->text = CallendarRules::TimeText(ProfileManager::instance().profile.daylyRewardTimestamp.Get(),
                                               platform::DateTime::Now());
}

void WindowCallendar::WindowUpdate()
{
    // The glow of today's present turns slowly.
    for (const auto& glow : greenBaseEffects)
        if (GameObject* g = glow.Get(); g != nullptr && g->ActiveSelf())
            g->GetTransform().SetLocalRotation(g->GetTransform().LocalRotation() + 40.0f * engine::Time::DeltaTime());
    UpdateTime();
    // Prepare updates rewardAvailable, so this redraw happens once per change and not on each
    // frame.
    if (ProfileManager::instance().profile.daylyRewardAvailable != rewardAvailable)
        Prepare(false);
}

// The flag keeps a repeated Close from logging the event twice in one opening.
void WindowCallendar::Close()
{
    if (!closedReported) {
        closedReported = true;
        AnalyticsManager::LogCustomCallendarClosed();
    }
    WindowBase::Close();
}

void WindowCallendar::CloseClicked()
{
    if (!IsOpen())
        return;
    if (auto* popup = daylyRewardWindow.Get() ? daylyRewardWindow->GetComponent<WindowDaylyReward>() : nullptr;
        popup != nullptr && daylyRewardWindow->ActiveSelf())
        return; // the present's pop-up is over the calendar
    Close();
    PlayButtonSound();
}

void WindowCallendar::RewardClicked()
{
    const Profile& profile = ProfileManager::instance().profile;
    GameObject* popupObject = daylyRewardWindow.Get();
    // Each condition drops the click silently: the window is not accepting actions, the pop-up is
    // unassigned or already showing, nothing is due, or the day lies outside 1 to 7.
    if (!Acts() || popupObject == nullptr || popupObject->ActiveSelf() || !profile.daylyRewardAvailable ||
        profile.daylyRewardDay < 1 || profile.daylyRewardDay > 7)
        return;
    auto* popup = popupObject->GetComponent<WindowDaylyReward>();
    // The pop-up gets its set, day and way back to this window before it is activated, so they are
    // in place when it opens.
    popup->rewardSet = CallendarRules::GetRewardSet(profile.daylyRewardSet);
    popup->day = profile.daylyRewardDay;
    popup->callendarWindow = this;
    // Moved to the end of its siblings so that it is drawn over the calendar.
    popupObject->SetAsLastSibling();
    popupObject->SetActive(true);
    PlayButtonSound();
}

// Redraws only if the rules accept the claim. A profile day of 1 afterwards means the week has
// wrapped round: by the plain comparison no day would count as claimed, so the finished week is
// shown with all seven ticked. That view lasts until availability changes or the window is opened
// again.
void WindowCallendar::ClaimReward(const std::array<int, 3>& reward)
{
    if (CallendarRules::ClaimReward(reward))
        Prepare(ProfileManager::instance().profile.daylyRewardDay == 1);
}

void WindowCallendar::DoubleReward(int day, const std::array<int, 3>& reward) { CallendarRules::DoubleReward(day, reward); }
