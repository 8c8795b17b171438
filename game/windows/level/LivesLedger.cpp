/*
 * Carries a life from the failed level to its settlement: RecordOwedLife marks the debt, then
 * GiveBack or Take ends it. The number of lives changes only in Take; until then just the owed
 * flag and the refill time move.
 */
#include "game/windows/level/LivesLedger.h"

#include <algorithm>

#include "game/foundation/Profile.h"

bool LivesLedger::UnlimitedAt(const Profile& profile, platform::DateTime now)
{
    return profile.unlimitedLivesTimestamp.Get() > now;
}

bool LivesLedger::RecordOwedLife(Profile& profile, platform::DateTime now)
{
    infinityLives = UnlimitedAt(profile, now);
    if (!infinityLives) {
        profile.loseLiveAtStart = true;
        // A second call with the debt still open would store the time already overwritten by
        // `now`, and GiveBack would restore that one.
        if (!owing) {
            lastLoseLiveTimestamp = profile.loseLiveTimestamp.Get();
        }
        owing = true;
        if (profile.lives >= MAX_LIVES) {
            profile.loseLiveTimestamp = now;
        }
    }
    return infinityLives;
}

void LivesLedger::GiveBack(Profile& profile)
{
    owing = false;
    if (!infinityLives) {
        profile.loseLiveTimestamp = lastLoseLiveTimestamp;
        profile.loseLiveAtStart = false;
    }
}

bool LivesLedger::Take(Profile& profile, int level, bool unlimited, platform::DateTime now)
{
    if (level >= 1 && static_cast<size_t>(level) < profile.levelStats.size()) {
        ++profile.levelStats[static_cast<size_t>(level)].attempts;
    }
    bool tookLife = false;
    if (!unlimited) {
        if (profile.lives >= MAX_LIVES) {
            profile.loseLiveTimestamp = now;
        }
        // A damaged file may hold more than five or fewer than none.
        profile.lives = std::clamp(profile.lives - 1, 0, MAX_LIVES);
        tookLife = true;
    }
    profile.loseLiveAtStart = false;
    owing = false;
    // A profile already at 0 also returns true: -1 is clamped to 0 and still counts as taken.
    return tookLife && profile.lives == 0;
}
