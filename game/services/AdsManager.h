#pragma once
// AdsManager: the game's contact with the advertising kit: interstitial pacing, loaded queries,
// shows under placement names, and the kit's listener callbacks turned into events on the main thread.

#include <atomic>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Responsibility: paces and shows advertisements and raises their outcome on the main thread.
class AdsManager : public engine::Component {
public:
    // The live object; null until the start-up has created it.
    static AdsManager* instance;

    ~AdsManager() override;

    // Static queries: while there is no instance nothing is loaded, no interstitial is due and
    // every show is refused.
    static bool ItsTimeToShowInterstitial();
    static bool IsInterstitialLoaded();
    static bool IsRewardedVideoLoaded();
    static bool ShowInterstitial(const std::string& placement);
    static void ShowRewardedVideo(const std::string& placement);
    static void ResetInterstitialTimer();

    // Predicted eCPM of the last interstitial and rewarded video shown (0 before any show).
    double interstitialECPM = 0.0;
    double rewardedVideoECPM = 0.0;
    bool debug = false;

    engine::Event<> OnRewardedVideoFinishedDelegate;
    engine::Event<> OnRewardedVideoClosedDelegate;
    engine::Event<> OnInterstitialClosedDelegate;

    // Where the kit is asked; empty: nothing loaded, shows refused.
    std::function<bool()> interstitialLoaded;
    std::function<bool()> rewardedVideoLoaded;
    std::function<bool(const std::string&)> showInterstitial;
    std::function<void(const std::string&)> showRewardedVideo;

    // Listener callbacks (any thread): they only set flags.
    void onRewardedVideoFinished(double amount, const std::string& name);
    void onRewardedVideoClosed(bool finished);
    void onRewardedVideoShowFailed();
    void onInterstitialShowFailed();
    void onInterstitialClosed();

    std::string TypeName() const override { return "AdsManager"; }

protected:
    void Awake() override;
    void Update() override;

private:
    double PacingSeconds() const;

    double timestamp = 0.0; // real time of the last pacing reset
    bool firstShow = true;
    std::atomic<bool> isRewardedVideoFinished{false};
    std::atomic<bool> isRewardedVideoClosed{false};
    std::atomic<bool> isInterstitialClosed{false};
};
