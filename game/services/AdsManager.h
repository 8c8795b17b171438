#pragma once
// AdsManager: the game's contact with the advertising kit: starts it for interstitials and rewarded
// videos, paces interstitials, shows an advertisement under a placement name, and turns the kit's
// listener callbacks (possibly on the kit's own thread) into three events on the main thread.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Responsibility: paces and shows advertisements and raises their outcome on the main thread.
class AdsManager : public engine::Component {
public:
    // The live object; null until the start-up has created it.
    static AdsManager* instance;
    // The kit network switched off in the mediation.
    static constexpr const char* DISABLED_NETWORK = "ogury";

    ~AdsManager() override;

    // Static queries: while there is no instance nothing is loaded, no interstitial is due and
    // every show is refused.
    static bool ItsTimeToShowInterstitial();
    static bool IsInterstitialLoaded();
    static bool IsRewardedVideoLoaded();
    static bool ShowInterstitial(const std::string& placement);
    static void ShowRewardedVideo(const std::string& placement);
    static void ResetInterstitialTimer();
    // The last rewarded video requested was never reported shown or closed within
    // videoStartLimitSeconds (its closed event has been raised for it): no video is to be had now.
    static bool RewardedVideoTimedOut();

    // When set, every listener callback writes its log line.
    bool debug = false;
    // Predicted eCPM of the last interstitial and rewarded video shown (0 before any show).
    double interstitialECPM = 0.0;
    double rewardedVideoECPM = 0.0;
    // Real seconds a requested rewarded video may go without being reported shown or closed.
    double videoStartLimitSeconds = 10.0;

    engine::Event<> OnRewardedVideoFinishedDelegate;
    engine::Event<> OnRewardedVideoClosedDelegate;
    engine::Event<> OnInterstitialClosedDelegate;

    // The kit's listener operations (any thread): the three that matter set flags, taken next frame.
    void onRewardedVideoLoaded(bool isPrecache);
    void onRewardedVideoFailedToLoad();
    void onRewardedVideoShowFailed();
    void onRewardedVideoShown();
    void onRewardedVideoFinished(double amount, const std::string& name);
    void onRewardedVideoClosed(bool finished);
    void onRewardedVideoExpired();
    void onRewardedVideoClicked();
    void onInterstitialLoaded(bool isPrecache);
    void onInterstitialFailedToLoad();
    void onInterstitialShowFailed();
    void onInterstitialShown();
    void onInterstitialClosed();
    void onInterstitialClicked();
    void onInterstitialExpired();

    std::string TypeName() const override { return "AdsManager"; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Seconds of the pause in force: 180 before the first reset of the run, 600 after.
    double PacingSeconds() const;
    class KitListener;
    // The listener the kit holds (weakly), told of `debug` before it is used.
    KitListener& Listener();

    // Real time of the start of the current pause: the real-time clock is not saved, so a changed
    // device clock neither blocks nor forces an interstitial.
    double timestamp = 0.0;
    bool firstShow = true;
    bool videoRequested = false;
    double videoRequestedAt = 0.0;
    bool videoTimedOut = false;
    std::shared_ptr<KitListener> listener;
};
