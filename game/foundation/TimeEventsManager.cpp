#include "game/foundation/TimeEventsManager.h"

#include <algorithm>
#include <cstdint>

#include "game/foundation/Constans.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "platform/clock/DateTime.h"

namespace {

constexpr int MAX_LIVES = 5;
constexpr int64_t DAY_SECONDS = 86400;

// Whole seconds from `from` to `to`, the fraction dropped (toward zero).
int64_t WholeSeconds(platform::DateTime from, platform::DateTime to)
{
    return (to - from).Ticks() / platform::TimeSpan::TICKS_PER_SECOND;
}

} // namespace

void TimeEventsManager::Update()
{
    UpdateLives();
    UpdateDaylyRewards();
    UpdateAnalyticsEvents();
}

void TimeEventsManager::UpdateLives()
{
    ProfileManager& manager = ProfileManager::instance();
    Profile& profile = manager.profile;
    platform::DateTime now = platform::DateTime::Now();
    if (now < profile.loseLiveTimestamp.Get()) {
        // The clock was set back: the refill restarts from now; no life is taken.
        profile.loseLiveTimestamp = now;
        manager.Save();
    }
    if (profile.lives >= MAX_LIVES) {
        return;
    }
    int64_t s = WholeSeconds(profile.loseLiveTimestamp, now);
    if (s <= Constans::secondsForNextLife) {
        return;
    }
    int64_t gained = s / Constans::secondsForNextLife;
    profile.lives = static_cast<int>(std::min<int64_t>(MAX_LIVES, profile.lives + gained));
    // The time already run toward the next life carries over.
    profile.loseLiveTimestamp = now.AddSeconds(-static_cast<double>(s % Constans::secondsForNextLife));
    manager.Save();
}

void TimeEventsManager::UpdateDaylyRewards()
{
    ProfileManager& manager = ProfileManager::instance();
    Profile& profile = manager.profile;
    if (profile.daylyRewardAvailable) {
        return;
    }
    platform::DateTime now = platform::DateTime::Now();
    if (profile.daylyRewardTimestamp.Get() > now.AddDays(1)) {
        // A claim made while the clock ran days ahead: once the clock is right the present would wait
        // for days. As with the lives, the wait starts again from now: due at the next midnight.
        profile.daylyRewardTimestamp = now.Date().AddDays(1);
        manager.Save();
        DatabaseManager::instance().DaylyRewardStateEvent(profile.daylyRewardDay, profile.daylyRewardSet,
                                                          profile.daylyRewardTimestamp.ticks,
                                                          profile.daylyRewardGranted);
    }
    bool level6Passed = profile.levelStats.size() > 6 && profile.levelStats[6].passed;
    if (level6Passed && now > profile.daylyRewardTimestamp.Get()) {
        profile.daylyRewardAvailable = true;
        manager.Save();
    }
}

void TimeEventsManager::UpdateAnalyticsEvents()
{
    AnalyticsProfileManager& analytics = AnalyticsProfileManager::instance();
    AnalyticsProfile& flags = analytics.profile;
    if (flags.first5MinutesReported && flags.first10MinutesReported && flags.first15MinutesReported) {
        return;
    }
    PersistenceObject* persistence = PersistenceObject::instance;
    if (persistence == nullptr || !persistence->ReadyToGo() || persistence->ApplicationPaused()) {
        return;
    }
    const Profile& profile = ProfileManager::instance().profile;
    platform::DateTime now = platform::DateTime::Now();
    // A profile without a first-run time counts as long past.
    if (WholeSeconds(profile.firstRunEverTimestamp, now) > DAY_SECONDS) {
        flags.first5MinutesReported = true;
        flags.first10MinutesReported = true;
        flags.first15MinutesReported = true;
        analytics.Save();
        return;
    }
    // A period that comes out negative (the clock set back during play) adds nothing.
    int64_t period = std::max<int64_t>(0, WholeSeconds(persistence->RunTimestamp(), now));
    int64_t earlier = std::max<int64_t>(0, profile.realPlayTime.ticks / platform::TimeSpan::TICKS_PER_SECOND);
    int64_t playTime = earlier + period;
    if (!flags.first5MinutesReported && playTime > 300) {
        AnalyticsManager::Log5MinutesPlaying();
        flags.first5MinutesReported = true;
        analytics.Save();
    }
    if (!flags.first10MinutesReported && playTime > 600) {
        AnalyticsManager::Log10MinutesPlaying();
        flags.first10MinutesReported = true;
        analytics.Save();
    }
    if (!flags.first15MinutesReported && playTime > 900) {
        AnalyticsManager::Log15MinutesPlaying();
        flags.first15MinutesReported = true;
        analytics.Save();
    }
}
