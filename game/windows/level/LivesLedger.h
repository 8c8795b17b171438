#pragma once
// LivesLedger: the rules of a life lost to a level that ends badly. The loss is recorded as owed the
// moment the level cannot go on (so quitting the application then still costs it), given back when
// moves are granted, and taken for good when the player declines. Works on a profile and a time
// given by the caller, who saves.

#include "platform/clock/DateTime.h"

struct Profile;

// Responsibility: the owed life, its give-back and its take, on the profile.
class LivesLedger {
public:
    static constexpr int MAX_LIVES = 5;

    // When the window opens: unless lives are unlimited now, a life is owed and the refill clock
    // starts if lives were full. Returns whether lives were unlimited (then nothing changes). A
    // window reopened before its owed life was settled keeps the refill clock it first saw.
    bool RecordOwedLife(Profile& profile, platform::DateTime now);
    // Moves were granted: the owed life is forgiven and the refill clock is back where it was.
    void GiveBack(Profile& profile);
    // The level is lost: one attempt more, one life less (unless unlimited, never below 0), nothing
    // owed any more. Returns whether the lives are now 0 (after a life was taken).
    bool Take(Profile& profile, int level, bool unlimited, platform::DateTime now);
    static bool UnlimitedAt(const Profile& profile, platform::DateTime now);

    bool infinityLives = false;
    platform::DateTime lastLoseLiveTimestamp;

private:
    bool owing = false;
};
