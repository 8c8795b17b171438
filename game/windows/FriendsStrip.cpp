/*
 * Slides a strip in and out by moving a progress value toward a target and turning it into an
 * offset that the host window reads.
 */
#include "game/windows/FriendsStrip.h"

#include <cmath>
#include <numbers>

#include "game/foundation/Library.h"

void FriendsStrip::LoadLeaderboard()
{
    leaderboardLoaded = false;
    myRank = 0;
    count = 0;
}

void FriendsStrip::Reset()
{
    per = 0.0f;
    dPer = 0.0f;
    leaderboardLoaded = false;
    UpdateLeaderboardsPanelsPositions();
}

void FriendsStrip::Update(bool hostClosing, float openClipNormalizedTime)
{
    if (dPer == 0.0f && per == 0.0f && !hostClosing && leaderboardLoaded && openClipNormalizedTime > 0.5f) {
        dPer = 1.0f;
    }
    if (per != dPer) {
        per = Library::UpdatePer(per, dPer, Library::TimeToPerStep(500, 60));
        UpdateLeaderboardsPanelsPositions();
    }
}

void FriendsStrip::UpdateLeaderboardsPanelsPositions()
{
    // A quarter sine makes the strip settle gently: with hiddenOffset 0.2, progress 0 gives 0.2,
    // 0.5 gives about 0.059 and 1 gives 0.
    offset = (1.0f - std::sin(per * std::numbers::pi_v<float> / 2.0f)) * hiddenOffset;
}

void FriendsStrip::SetLeaderboardPosition() {}

void FriendsStrip::SetGuiMode(GUI_MODE m)
{
    mode = m;
    if (leaderboardLoaded) {
        SetLeaderboardPosition();
    }
}
