#pragma once
// The in-process stand-in of the advertising kit. Ads load a while after Initialize and after each
// show; a show plays shown, then finished and closed (or closed early, or show-failed after
// accepting) as the script says (value "outcome": "finish", "closeEarly", "showFailed", or "ask" for
// the panel; a scripted failure of "Show" is a show-failed). Timing counts frames. In threaded mode (flag "threaded") every
// callback comes from a worker thread at its frame, as a real kit may do. Without an outcome value, a
// window shows the ad as a full-screen panel with a 5 s countdown and a close box (StandInAdsScreen).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdsKit.h"
#include "platform/kit/KitScript.h"

namespace platform::ads {

// Responsibility: stands in for the advertising mediation kit.
class StandInAds : public AdsKit {
public:
    static constexpr int DEFAULT_LOAD_FRAMES = 60;
    static constexpr int DEFAULT_AD_FRAMES = 30;
    static constexpr int RETRY_FRAMES = 300;
    static constexpr double DEFAULT_ECPM = 1.15;
    static constexpr double WINDOW_AD_SECONDS = 5.0;

    explicit StandInAds(std::shared_ptr<kit::KitScript> script = std::make_shared<kit::KitScript>());
    ~StandInAds() override;

    void DisableNetwork(const std::string& network) override;
    void DisableLocationPermissionCheck() override;
    void DisableWriteExternalStoragePermissionCheck() override;
    void Initialize(const std::string& appKey, int adTypes) override;
    void SetRewardedVideoListener(std::weak_ptr<RewardedVideoListener> listener) override;
    void SetInterstitialListener(std::weak_ptr<InterstitialListener> listener) override;
    bool IsLoaded(AdType type) const override;
    bool Show(AdType type, const std::string& placement) override;
    double PredictedEcpm(AdType type) const override;

    bool Initialized() const { return initialized; }
    const std::vector<std::string>& DisabledNetworks() const { return disabledNetworks; }
    bool PermissionChecksOff() const { return locationCheckOff && storageCheckOff; }

    // The ad on the window's panel, if one is showing there.
    struct OnScreen {
        AdType type;
        std::string placement;
        double seconds = 0.0;
    };
    const std::optional<OnScreen>& Showing() const { return onScreen; }
    // The panel's clock and close box.
    void AdvanceScreen(double seconds);
    void CloseScreen();

private:
    std::shared_ptr<kit::KitScript> script;
    std::weak_ptr<RewardedVideoListener> rewarded;
    std::weak_ptr<InterstitialListener> interstitial;
    std::vector<std::string> disabledNetworks;
    bool locationCheckOff = false;
    bool storageCheckOff = false;
    bool initialized = false;
    int types = 0;
    std::atomic<bool> interstitialLoaded{false};
    std::atomic<bool> rewardedLoaded{false};
    std::optional<OnScreen> onScreen;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    std::mutex jobsMutex;
    std::condition_variable jobsReady;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread worker;

    std::atomic<bool>& Loaded(AdType type);
    const std::atomic<bool>& Loaded(AdType type) const;
    void ScheduleLoad(AdType type, int frames);
    void Load(AdType type);
    // Calls the listener at `frames` from now: on the main thread, or handed to the worker.
    void Emit(int frames, std::function<void(RewardedVideoListener*, InterstitialListener*)> call);
    void EndShow(AdType type, int endFrames);
    void Work();
};

} // namespace platform::ads
