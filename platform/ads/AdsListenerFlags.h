#pragma once
// A listener of both ad kinds that is safe on any thread: the three callbacks the game acts on set
// atomic flags, which the main thread takes in its next frame (a flag set twice before then is taken
// once). Every callback can write its log line.

#include <atomic>

#include "platform/ads/AdsKit.h"

namespace platform::ads {

// Responsibility: turns the kit's callbacks, from whatever thread, into flags the main thread takes.
class AdsListenerFlags : public RewardedVideoListener, public InterstitialListener {
public:
    std::atomic<bool> debug{false};

    // True once per raise: clears the flag.
    bool TakeRewardedVideoFinished() { return rewardedVideoFinished.exchange(false); }
    bool TakeRewardedVideoClosed() { return rewardedVideoClosed.exchange(false); }
    bool TakeInterstitialClosed() { return interstitialClosed.exchange(false); }

    void onRewardedVideoLoaded(bool isPrecache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoFinished(double amount, const std::string& name) override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoExpired() override;
    void onRewardedVideoClicked() override;

    void onInterstitialLoaded(bool isPrecache) override;
    void onInterstitialFailedToLoad() override;
    void onInterstitialShowFailed() override;
    void onInterstitialShown() override;
    void onInterstitialClosed() override;
    void onInterstitialClicked() override;
    void onInterstitialExpired() override;

private:
    std::atomic<bool> rewardedVideoFinished{false};
    std::atomic<bool> rewardedVideoClosed{false};
    std::atomic<bool> interstitialClosed{false};

    void Note(const char* line) const;
};

} // namespace platform::ads
