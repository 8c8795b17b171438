#pragma once
// The advertising mediation kit as the game calls it: interstitials and rewarded videos, loaded in
// the background and shown under a placement name. Its listeners may be called on the kit's own
// thread: a listener only sets atomics or posts to the main thread (see AdsListenerFlags).

#include <memory>
#include <string>

namespace platform::ads {

enum class AdType { INTERSTITIAL = 1, REWARDED_VIDEO = 2 };
// Initialize's ad types: a combination of AdType bits.
constexpr int AD_TYPES_ALL = static_cast<int>(AdType::INTERSTITIAL) | static_cast<int>(AdType::REWARDED_VIDEO);

// Responsibility: what the kit tells about rewarded videos (possibly on another thread).
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShowFailed() = 0;
    virtual void onRewardedVideoShown() = 0;
    virtual void onRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void onRewardedVideoClosed(bool finished) = 0;
    virtual void onRewardedVideoExpired() = 0;
    virtual void onRewardedVideoClicked() = 0;
};

// Responsibility: what the kit tells about interstitials (possibly on another thread).
class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void onInterstitialLoaded(bool isPrecache) = 0;
    virtual void onInterstitialFailedToLoad() = 0;
    virtual void onInterstitialShowFailed() = 0;
    virtual void onInterstitialShown() = 0;
    virtual void onInterstitialClosed() = 0;
    virtual void onInterstitialClicked() = 0;
    virtual void onInterstitialExpired() = 0;
};

// Responsibility: the interface of the advertising mediation kit.
class AdsKit {
public:
    virtual ~AdsKit() = default;

    // Switches one ad network of the mediation off, by its kit name.
    virtual void DisableNetwork(const std::string& network) = 0;
    virtual void DisableLocationPermissionCheck() = 0;
    virtual void DisableWriteExternalStoragePermissionCheck() = 0;
    // The application key is a setting; it is never logged.
    virtual void Initialize(const std::string& appKey, int adTypes) = 0;
    // Held weakly: a listener that is gone is not called.
    virtual void SetRewardedVideoListener(std::weak_ptr<RewardedVideoListener> listener) = 0;
    virtual void SetInterstitialListener(std::weak_ptr<InterstitialListener> listener) = 0;

    virtual bool IsLoaded(AdType type) const = 0;
    // True when the ad will be shown; its progress comes through the listener.
    virtual bool Show(AdType type, const std::string& placement) = 0;
    // The kit's predicted eCPM for the next ad of this type.
    virtual double PredictedEcpm(AdType type) const = 0;
};

} // namespace platform::ads
