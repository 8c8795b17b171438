/*
 * Receives the ad kit's callbacks and reduces them to three atomic flags plus optional log lines.
 * A callback here touches no game state; the main thread learns of it when it takes the flag.
 */
#include "platform/ads/AdsListenerFlags.h"

#include "engine/core/Log.h"

namespace platform::ads {

// The atomic debug flag is read on each call, so logging can be switched while callbacks arrive on
// another thread.
void AdsListenerFlags::Note(const char* line) const
{
    if (debug) {
        engine::log::Info("{}", line);
    }
}

void AdsListenerFlags::onRewardedVideoLoaded(bool) { Note("RewardedVideo loaded"); }
void AdsListenerFlags::onRewardedVideoFailedToLoad() { Note("RewardedVideo failed"); }
void AdsListenerFlags::onRewardedVideoShowFailed() { Note("RewardedVideo failed"); }
void AdsListenerFlags::onRewardedVideoShown() { Note("RewardedVideo shown"); }
// The amount and name are dropped: the flag tells only that a reward was earned.
void AdsListenerFlags::onRewardedVideoFinished(double, const std::string&)
{
    rewardedVideoFinished = true;
    Note("RewardedVideo finished");
}
// The finished argument is ignored, so an early close looks the same here; only
// rewardedVideoFinished tells a watched video from an abandoned one.
void AdsListenerFlags::onRewardedVideoClosed(bool)
{
    rewardedVideoClosed = true;
    Note("RewardedVideo closed");
}
void AdsListenerFlags::onRewardedVideoExpired() { Note("Video expired"); }
void AdsListenerFlags::onRewardedVideoClicked() { Note("Video clicked"); }

void AdsListenerFlags::onInterstitialLoaded(bool) { Note("Interstitial loaded"); }
void AdsListenerFlags::onInterstitialFailedToLoad() { Note("Interstitial failed"); }
void AdsListenerFlags::onInterstitialShowFailed() { Note("Intesstitial failed"); }
void AdsListenerFlags::onInterstitialShown() { Note("Interstitial opened"); }
void AdsListenerFlags::onInterstitialClosed()
{
    interstitialClosed = true;
    Note("Interstitial closed");
}
void AdsListenerFlags::onInterstitialClicked() { Note("Interstitial clicked"); }
void AdsListenerFlags::onInterstitialExpired() { Note("Interstitial expired"); }

} // namespace platform::ads
