#include "game/services/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/foundation/Constans.h"

AdsManager* AdsManager::instance = nullptr;

AdsManager::~AdsManager()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void AdsManager::Awake()
{
    if (instance != nullptr && instance != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::GameObject* root = GetGameObject();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    engine::SceneManager::DontDestroyOnLoad(root);
    // Pacing runs on the real-time clock: it is not saved, and a changed device clock must neither
    // block nor force an interstitial.
    timestamp = engine::Time::RealTimeAsDouble();
}

void AdsManager::Update()
{
    // A flag is cleared before its event is raised, so a callback during the event is kept.
    if (isRewardedVideoFinished.exchange(false)) {
        OnRewardedVideoFinishedDelegate.Invoke();
    }
    if (isRewardedVideoClosed.exchange(false)) {
        OnRewardedVideoClosedDelegate.Invoke();
    }
    if (isInterstitialClosed.exchange(false)) {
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
    return engine::Time::RealTimeAsDouble() - instance->timestamp >= instance->PacingSeconds();
}

bool AdsManager::IsInterstitialLoaded()
{
    return instance != nullptr && instance->interstitialLoaded && instance->interstitialLoaded();
}

bool AdsManager::IsRewardedVideoLoaded()
{
    return instance != nullptr && instance->rewardedVideoLoaded && instance->rewardedVideoLoaded();
}

bool AdsManager::ShowInterstitial(const std::string& placement)
{
    if (instance == nullptr || !instance->showInterstitial) {
        return false;
    }
    return instance->showInterstitial(placement);
}

void AdsManager::ShowRewardedVideo(const std::string& placement)
{
    if (instance != nullptr && instance->showRewardedVideo) {
        instance->showRewardedVideo(placement);
    }
}

void AdsManager::ResetInterstitialTimer()
{
    if (instance != nullptr) {
        instance->timestamp = engine::Time::RealTimeAsDouble();
        instance->firstShow = false;
    }
}

void AdsManager::onRewardedVideoFinished(double /*amount*/, const std::string& /*name*/)
{
    if (debug) {
        engine::log::Info("RewardedVideo finished");
    }
    isRewardedVideoFinished = true;
}

void AdsManager::onRewardedVideoClosed(bool /*finished*/)
{
    if (debug) {
        engine::log::Info("RewardedVideo closed");
    }
    isRewardedVideoClosed = true;
}

void AdsManager::onRewardedVideoShowFailed()
{
    if (debug) {
        engine::log::Info("RewardedVideo failed");
    }
    // A window waiting for its video learns that it is over (closed, never finished).
    isRewardedVideoClosed = true;
}

void AdsManager::onInterstitialShowFailed()
{
    if (debug) {
        engine::log::Info("Intesstitial failed");
    }
    // An accepted interstitial that then fails ends like a closed one, so nobody waits for good.
    isInterstitialClosed = true;
}

void AdsManager::onInterstitialClosed()
{
    if (debug) {
        engine::log::Info("Interstitial closed");
    }
    isInterstitialClosed = true;
}
