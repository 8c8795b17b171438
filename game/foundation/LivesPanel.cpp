/*
 * Builds the lives counter in code and runs it in one of two modes, chosen by whether the
 * profile's unlimited time lies in the future. Start copies the profile's state into livesCount
 * and infinity, and Update then runs the countdown of the current mode and looks for a change.
 * Each change of mode or count goes through Refresh, which switches the number and the infinity
 * sign. The timer text is shared: the countdowns write it, and Refresh writes it when the lives
 * are full.
 */
#include "game/foundation/LivesPanel.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Constans.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/services/AnalyticsManager.h"
#include "platform/clock/DateTime.h"

namespace {

bool UnlimitedLivesRunning()
{
    return ProfileManager::instance().profile.unlimitedLivesTimestamp.Get() > platform::DateTime::Now();
}

// Falls back to the plain key, which is also the English text, when no localisation manager
// exists.
std::string Full()
{
    LocalizationManager* localization = LocalizationManager::instance;
    return localization != nullptr ? localization->LocalizeString("FULL") : std::string("FULL");
}

} // namespace

LivesPanel* LivesPanel::Build(engine::GameObject* parent)
{
    FoundationArt::Register();
    engine::GameObject* root = engine::GameObject::Create("LivesPanel", parent);
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->Place({0, 1}, {10, -20}, {200, 76}, {0, 1});
    root->AddComponent<engine::Image>(FoundationArt::STRIP);

    engine::GameObject* heart = engine::GameObject::Create("Heart", root);
    heart->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {38, 0}, {64, 64});
    heart->AddComponent<engine::Image>(FoundationArt::HEART)->preserveAspect = true;

    engine::GameObject* count = engine::GameObject::Create("Counter", heart);
    count->AddComponent<engine::RectTransform>()->Stretch();
    auto* counter = count->AddComponent<engine::TextLabel>("5");
    counter->fontSize = 30;
    counter->bold = true;
    counter->outlineWidth = 0.12f;

    engine::GameObject* infinity = engine::GameObject::Create("Infinity", heart);
    infinity->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {46, 46});
    infinity->AddComponent<engine::Image>(FoundationArt::INFINITY_SIGN)->preserveAspect = true;
    infinity->SetActive(false);

    engine::GameObject* time = engine::GameObject::Create("Timer", root);
    time->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {72, 0}, {84, 56}, {0, 0.5f});
    auto* timer = time->AddComponent<engine::TextLabel>("");
    timer->fontSize = 24;
    timer->bold = true;
    timer->color = engine::Color::FromBytes(38, 50, 72);
    timer->shrinkToFit = true;

    engine::GameObject* add = engine::GameObject::Create("Add", root);
    add->AddComponent<engine::RectTransform>()->Place({1, 0.5f}, {-28, 0}, {44, 44});
    add->AddComponent<engine::Image>("button_green");
    auto* plus = engine::GameObject::Create("Plus", add);
    plus->AddComponent<engine::RectTransform>()->Stretch();
    plus->AddComponent<engine::TextLabel>("+")->bold = true;
    auto* button = add->AddComponent<engine::Button>();

    auto* panel = root->AddComponent<LivesPanel>();
    panel->counter = counter;
    panel->timer = timer;
    panel->infinityImage = infinity;
    // The listener keeps a plain pointer to the panel; the button lives in the object tree below
    // the panel's own object.
    button->AddListener([panel] { panel->AddClicked(); });
    // The object is switched on last, when the labels, the sign and the listener are all in place
    // for Start and Update.
    root->SetActive(true);
    return panel;
}

std::string LivesPanel::RefillCountdown(int64_t elapsed)
{
    // Once the elapsed time passes the refill time the result stays at "00:00" instead of going
    // negative. With 425 seconds left, 425 / 60 is 7 and the remainder 5, which gives "07:05".
    int64_t r = std::max<int64_t>(0, Constans::secondsForNextLife - elapsed);
    return fmt::format("{:02}:{:02}", r / 60, r % 60);
}

std::string LivesPanel::UnlimitedCountdown(platform::TimeSpan left)
{
    // Fractions of a second are dropped and hours are not wrapped into days: 93784 seconds give
    // "26:03:04". Time that has already run out gives "00:00:00".
    int64_t s = std::max<int64_t>(0, left.Ticks() / platform::TimeSpan::TICKS_PER_SECOND);
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

void LivesPanel::Start()
{
    livesCount = ProfileManager::instance().profile.lives;
    infinity = UnlimitedLivesRunning();
    Refresh();
}

void LivesPanel::Refresh()
{
    // The timer is left alone here, because InfinityCountdown rewrites it every frame in this
    // mode.
    if (infinity) {
        if (counter != nullptr) {
            counter->GetGameObject()->SetActive(false);
        }
        if (engine::GameObject* o = infinityImage.Get()) {
            o->SetActive(true);
        }
        return;
    }
    if (counter != nullptr) {
        counter->GetGameObject()->SetActive(true);
        counter->text = std::to_string(livesCount);
    }
    if (engine::GameObject* o = infinityImage.Get()) {
        o->SetActive(false);
    }
    // NormalCountdown does nothing above 4 lives, so "FULL" has to be written here and then stays
    // until the count or the mode changes.
    if (livesCount > 4 && timer != nullptr) {
        timer->text = Full();
    }
    // Forgets the second last shown, so that the next NormalCountdown writes the timer again even
    // if the same second is still running.
    timeToNextLife = -1;
}

void LivesPanel::NormalCountdown()
{
    if (livesCount > 4) {
        return;
    }
    platform::TimeSpan since = platform::DateTime::Now() - ProfileManager::instance().profile.loseLiveTimestamp.Get();
    // The elapsed seconds are capped at the largest 32-bit value, since timeToNextLife is an int
    // and a very old timestamp would not fit.
    int64_t s = std::min<int64_t>(since.Ticks() / platform::TimeSpan::TICKS_PER_SECOND,
                                  std::numeric_limits<int32_t>::max());
    // Despite its name, timeToNextLife holds the seconds elapsed since loseLiveTimestamp. While
    // that second lasts the text would not change, so formatting is skipped.
    if (s == timeToNextLife) {
        return;
    }
    timeToNextLife = static_cast<int>(s);
    if (timer != nullptr) {
        timer->text = RefillCountdown(s);
    }
}

void LivesPanel::InfinityCountdown()
{
    if (timer != nullptr) {
        timer->text = UnlimitedCountdown(ProfileManager::instance().profile.unlimitedLivesTimestamp.Get() -
                                         platform::DateTime::Now());
    }
}

void LivesPanel::Update()
{
    if (infinity) {
        // The countdown comes before the end check, so Refresh has the last word in the frame
        // where the time runs out and can replace the zeros with "FULL". With fewer lives the next
        // Update writes the normal countdown.
        InfinityCountdown();
        if (!UnlimitedLivesRunning()) {
            infinity = false;
            Refresh();
        }
        return;
    }
    NormalCountdown();
    // The mode is tested before the count: a count that changes together with the start of
    // unlimited lives is taken over after they end, when Update reaches the branch below again.
    if (UnlimitedLivesRunning()) {
        infinity = true;
        Refresh();
    } else if (ProfileManager::instance().profile.lives != livesCount) {
        livesCount = ProfileManager::instance().profile.lives;
        Refresh();
    }
}

void LivesPanel::AddClicked()
{
    // With a life left the tap does nothing at all: no window, no sound and no analytics event.
    if (livesCount > 0) {
        return;
    }
    // The window is optional; the sound and the analytics event follow even when none is set.
    if (engine::GameObject* window = outOflivesWindow.Get()) {
        window->SetActive(true);
    }
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlaySound(SoundManager::instance->uiButton);
    }
    AnalyticsManager::LogMapAddLivesTapped();
}
