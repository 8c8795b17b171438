/*
 * Follows one window's video from start to reward through two flags. TryStartVideo raises
 * adInProgress, the finished event raises rewardedVideoWatched, the closed event lowers
 * adInProgress, and after that TakeReward can hand the reward over. The ad events reach every
 * subscribed window, so adInProgress also tells whether an event belongs to this one.
 */
#include "game/windows/RewardedVideo.h"

#include "engine/core/Application.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

void RewardedVideo::Subscribe()
{
    // Cleared before the early return, so a repeated call also drops a reward not yet taken.
    rewardedVideoWatched = false;
    if (subscribed || AdsManager::instance == nullptr) {
        return;
    }
    finished = AdsManager::instance->OnRewardedVideoFinishedDelegate.Subscribe([this] {
        // Another window's video (none of ours running) grants nothing here.
        if (adInProgress) {
            OnRewardedVideoFinished();
        }
    });
    closed = AdsManager::instance->OnRewardedVideoClosedDelegate.Subscribe([this] { OnRewardedVideoClosed(); });
    subscribed = true;
}

void RewardedVideo::Unsubscribe()
{
    if (!subscribed) {
        return;
    }
    subscribed = false;
    if (AdsManager::instance != nullptr) {
        AdsManager::instance->OnRewardedVideoFinishedDelegate.Unsubscribe(finished);
        AdsManager::instance->OnRewardedVideoClosedDelegate.Unsubscribe(closed);
    }
    // Closed while its video ran: the window must not stay blocked when it opens again.
    adInProgress = false;
}

bool RewardedVideo::InEditor() { return engine::Application::Platform() == engine::PlatformKind::EDITOR; }

bool RewardedVideo::TryStartVideo()
{
    if (!AdsManager::IsRewardedVideoLoaded()) {
        return false;
    }
    // Raised before the show call, so an event fired from inside it already counts as this
    // window's.
    adInProgress = true;
    AdsManager::ShowRewardedVideo(placement);
    AdsManager::ResetInterstitialTimer();
    return true;
}

void RewardedVideo::OnRewardedVideoFinished()
{
    AnalyticsManager::LogRewardedVideoWatched(placement);
    double ecpm = AdsManager::instance != nullptr ? AdsManager::instance->rewardedVideoECPM : 0.0;
    AnalyticsManager::LogAdECPM(ecpm, placement, "RewardedVideo");
    rewardedVideoWatched = true;
    if (onFinished) {
        onFinished();
    }
}

void RewardedVideo::OnRewardedVideoClosed()
{
    // Kept in a local because the flag must be down before onTimedOut runs: the callback may start
    // a new video, and clearing afterwards would wipe its mark.
    bool ours = adInProgress;
    adInProgress = false;
    if (ours && onTimedOut && AdsManager::RewardedVideoTimedOut()) {
        onTimedOut();
    }
}

bool RewardedVideo::TakeReward()
{
    if (adInProgress || !rewardedVideoWatched) {
        return false;
    }
    rewardedVideoWatched = false;
    return true;
}
