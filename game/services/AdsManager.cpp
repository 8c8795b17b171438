/*
 * Carries advertisement outcomes from the kit's callbacks to the main thread. Static calls on the
 * single instance ask whether an advertisement is due or loaded and request a show; the kit
 * answers through KitListener, which sets atomic flags, and the next Update takes those flags and
 * raises the matching events. A requested rewarded video is also timed, so a silent kit still
 * leads to a closed event. The static calls do nothing useful until Awake has set the instance,
 * and callers restart the interstitial pause themselves.
 */
#include "game/services/AdsManager.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/foundation/Constans.h"
#include "platform/ads/AdsRegistry.h"

namespace ads = platform::ads;

AdsManager* AdsManager::instance = nullptr;

// The object the kit calls, on whatever thread: it only sets atomics and writes log lines, so it may
// outlive the component by a callback or two without harm.
class AdsManager::KitListener final : public ads::RewardedVideoListener, public ads::InterstitialListener {
public:
    // A copy of the component's plain debug field, atomic because the kit's thread may read it
    // while the main thread writes it.
    std::atomic<bool> debug{false};
    // Kept apart from the closed flag, since a video can close without having finished and each
    // outcome has its own event.
    std::atomic<bool> isRewardedVideoFinished{false};
    std::atomic<bool> isRewardedVideoClosed{false};
    std::atomic<bool> isInterstitialClosed{false};
    // Set when the kit reports a video on screen or over; a video waiting for neither ends at the limit.
    std::atomic<bool> isRewardedVideoShown{false};

    void onRewardedVideoLoaded(bool) override { Note("RewardedVideo loaded"); }
    void onRewardedVideoFailedToLoad() override { Note("RewardedVideo failed"); }
    void onRewardedVideoShowFailed() override
    {
        Note("RewardedVideo failed");
        // The window waiting for its video learns that it is over: closed, never finished.
        isRewardedVideoClosed = true;
    }
    void onRewardedVideoShown() override
    {
        Note("RewardedVideo shown");
        isRewardedVideoShown = true;
    }
    // Amount and name are dropped: the event tells its listeners no more than that the video
    // finished.
    void onRewardedVideoFinished(double, const std::string&) override
    {
        Note("RewardedVideo finished");
        isRewardedVideoFinished = true;
    }
    // The argument is ignored; whether the video was finished is learned from the finished
    // callback alone.
    void onRewardedVideoClosed(bool) override
    {
        Note("RewardedVideo closed");
        isRewardedVideoClosed = true;
    }
    void onRewardedVideoExpired() override { Note("Video expired"); }
    void onRewardedVideoClicked() override { Note("Video clicked"); }

    void onInterstitialLoaded(bool) override { Note("Interstitial loaded"); }
    void onInterstitialFailedToLoad() override { Note("Interstitial failed"); }
    void onInterstitialShowFailed() override
    {
        Note("Intesstitial failed");
        // An accepted interstitial that then fails ends like a closed one, so nobody waits for good.
        isInterstitialClosed = true;
    }
    void onInterstitialShown() override { Note("Interstitial opened"); }
    void onInterstitialClosed() override
    {
        Note("Interstitial closed");
        isInterstitialClosed = true;
    }
    void onInterstitialClicked() override { Note("Interstitial clicked"); }
    void onInterstitialExpired() override { Note("Interstitial expired"); }

private:
    void Note(const char* line) const
    {
        if (debug) {
            engine::log::Info("{}", line);
        }
    }
};

AdsManager::~AdsManager()
{
    // A duplicate that Awake turned away is destroyed while another object is live; the test keeps
    // its destruction from clearing the live object's pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

AdsManager::KitListener& AdsManager::Listener()
{
    if (!listener) {
        listener = std::make_shared<KitListener>();
    }
    // Copied at each call. Update calls this every frame, so a change of debug reaches the kit's
    // callbacks within a frame.
    listener->debug = debug;
    return *listener;
}

void AdsManager::Awake()
{
    // A second copy removes its whole game object and leaves before touching the kit, so the first
    // one's listeners and pause stay as they are.
    if (instance != nullptr && instance != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::GameObject* root = GetGameObject();
    // Climbs to the topmost ancestor, because it is the root that is handed over to survive scene
    // loads, and this component may sit deeper in the tree.
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    engine::SceneManager::DontDestroyOnLoad(root);

    // The first pause counts from here, so no interstitial is due right at the start of the run.
    timestamp = engine::Time::RealTimeAsDouble();
    ads::AdsKit& kit = ads::AdsRegistry::Get();
    // The network and permission switches come before Initialize, so they are already in force
    // when the kit starts.
    kit.DisableNetwork(DISABLED_NETWORK);
    kit.DisableLocationPermissionCheck();
    kit.DisableWriteExternalStoragePermissionCheck();
    kit.Initialize(Constans::adsKeyAndroidGoogle(), ads::AD_TYPES_ALL);
    // Called for its side effect: it creates the listener, which would otherwise still be null
    // when handed to the kit below.
    Listener();
    kit.SetRewardedVideoListener(listener);
    kit.SetInterstitialListener(listener);
}

void AdsManager::Update()
{
    KitListener& flags = Listener();
    if (videoRequested) {
        // Shown or closed both end the wait. The closed flag is just looked at here, not cleared,
        // because the code below still has to raise its event. A failed show also sets closed, so
        // it ends the wait without running to the limit.
        if (flags.isRewardedVideoShown.exchange(false) || flags.isRewardedVideoClosed) {
            videoRequested = false;
        } else if (engine::Time::RealTimeAsDouble() - videoRequestedAt >= videoStartLimitSeconds) {
            // The kit said nothing about the video: it ends as one closed early, so its window stays usable.
            engine::log::Info("Ads: the rewarded video did not start within {} s", videoStartLimitSeconds);
            videoRequested = false;
            // Set before the closed event is raised further down in this same call, so a handler
            // of that event can already ask RewardedVideoTimedOut. With the limit at 10, a video
            // requested at 100.0 s times out in the first frame at 110.0 s or later.
            videoTimedOut = true;
            flags.isRewardedVideoClosed = true;
        }
    }
    // A flag is cleared before its event is raised, so a callback during the event is kept.
    if (flags.isRewardedVideoFinished.exchange(false)) {
        OnRewardedVideoFinishedDelegate.Invoke();
    }
    if (flags.isRewardedVideoClosed.exchange(false)) {
        OnRewardedVideoClosedDelegate.Invoke();
    }
    if (flags.isInterstitialClosed.exchange(false)) {
        OnInterstitialClosedDelegate.Invoke();
    }
}

double AdsManager::PacingSeconds() const
{
    return firstShow ? static_cast<double>(Constans::interstitialFirstTime)
                     : static_cast<double>(Constans::interstitialInterval);
}

bool AdsManager::ItsTimeToShowInterstitial()
{
    if (instance == nullptr) {
        return false;
    }
    // By the header's 180 and 600 seconds, a start at 50 s makes the first interstitial due at 230
    // s; a reset at 240 s makes the next due at 840 s.
    return engine::Time::RealTimeAsDouble() - instance->timestamp >= instance->PacingSeconds();
}

bool AdsManager::IsInterstitialLoaded()
{
    return instance != nullptr && ads::AdsRegistry::Get().IsLoaded(ads::AdType::INTERSTITIAL);
}

bool AdsManager::IsRewardedVideoLoaded()
{
    return instance != nullptr && ads::AdsRegistry::Get().IsLoaded(ads::AdType::REWARDED_VIDEO);
}

// Returns the kit's answer. It leaves the pause alone, so ItsTimeToShowInterstitial stays true
// until ResetInterstitialTimer is called.
bool AdsManager::ShowInterstitial(const std::string& placement)
{
    if (instance == nullptr) {
        return false;
    }
    ads::AdsKit& kit = ads::AdsRegistry::Get();
    // Read ahead of Show and stored even if the kit then refuses the show.
    instance->interstitialECPM = kit.PredictedEcpm(ads::AdType::INTERSTITIAL);
    return kit.Show(ads::AdType::INTERSTITIAL, placement);
}

void AdsManager::ShowRewardedVideo(const std::string& placement)
{
    if (instance == nullptr) {
        return;
    }
    ads::AdsKit& kit = ads::AdsRegistry::Get();
    instance->rewardedVideoECPM = kit.PredictedEcpm(ads::AdType::REWARDED_VIDEO);
    // Discards a shown report left over from an earlier video, such as one that came after its
    // time-out; it would otherwise end the new wait at once.
    instance->Listener().isRewardedVideoShown = false;
    instance->videoRequested = true;
    instance->videoTimedOut = false;
    instance->videoRequestedAt = engine::Time::RealTimeAsDouble();
    // Comes last, so a callback arriving during this call finds the wait already set up and its
    // flag is not wiped. The result is not used: a refusal without a callback ends through the
    // time limit.
    kit.Show(ads::AdType::REWARDED_VIDEO, placement);
}

// Stays true from the time-out until the next ShowRewardedVideo clears it.
bool AdsManager::RewardedVideoTimedOut() { return instance != nullptr && instance->videoTimedOut; }

void AdsManager::ResetInterstitialTimer()
{
    if (instance != nullptr) {
        instance->timestamp = engine::Time::RealTimeAsDouble();
        instance->firstShow = false;
    }
}

// These forwarders take the same path as the kit's own callbacks, so an outcome reported through
// them also reaches its event at the next Update.
void AdsManager::onRewardedVideoLoaded(bool isPrecache) { Listener().onRewardedVideoLoaded(isPrecache); }
void AdsManager::onRewardedVideoFailedToLoad() { Listener().onRewardedVideoFailedToLoad(); }
void AdsManager::onRewardedVideoShowFailed() { Listener().onRewardedVideoShowFailed(); }
void AdsManager::onRewardedVideoShown() { Listener().onRewardedVideoShown(); }
void AdsManager::onRewardedVideoFinished(double amount, const std::string& name)
{
    Listener().onRewardedVideoFinished(amount, name);
}
void AdsManager::onRewardedVideoClosed(bool finished) { Listener().onRewardedVideoClosed(finished); }
void AdsManager::onRewardedVideoExpired() { Listener().onRewardedVideoExpired(); }
void AdsManager::onRewardedVideoClicked() { Listener().onRewardedVideoClicked(); }
void AdsManager::onInterstitialLoaded(bool isPrecache) { Listener().onInterstitialLoaded(isPrecache); }
void AdsManager::onInterstitialFailedToLoad() { Listener().onInterstitialFailedToLoad(); }
void AdsManager::onInterstitialShowFailed() { Listener().onInterstitialShowFailed(); }
void AdsManager::onInterstitialShown() { Listener().onInterstitialShown(); }
void AdsManager::onInterstitialClosed() { Listener().onInterstitialClosed(); }
void AdsManager::onInterstitialClicked() { Listener().onInterstitialClicked(); }
void AdsManager::onInterstitialExpired() { Listener().onInterstitialExpired(); }
