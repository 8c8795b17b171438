/*
 * Imitates an ad kit by posting frame-delayed steps to the main queue. Initialize schedules loads,
 * a finished load raises the type's loaded flag, Show uses that flag up, and EndShow schedules the
 * next load. Listener calls go through Emit, which makes them on the spot or hands them to a
 * worker thread. An ad on the panel has no scheduled end: it stays in onScreen until CloseScreen.
 * Posted steps hold a weak reference to alive, so they do nothing once the object is gone.
 */
#include "platform/ads/StandInAds.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/kit/KitQueue.h"

namespace platform::ads {

namespace {

const char* Name(AdType type) { return type == AdType::INTERSTITIAL ? "Interstitial" : "RewardedVideo"; }

bool InWindow()
{
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr && engine->Window() != nullptr;
}

} // namespace

// Inside the initialiser, script means the parameter. A null one is replaced by an empty script,
// so the other methods use the member without a check.
StandInAds::StandInAds(std::shared_ptr<kit::KitScript> script)
    : script(script ? std::move(script) : std::make_shared<kit::KitScript>())
{
}

StandInAds::~StandInAds()
{
    *alive = false;
    {
        // Changed under the mutex, so the worker cannot test its wait condition and fall asleep
        // between this change and the notify.
        std::lock_guard lock(jobsMutex);
        stopping = true;
    }
    jobsReady.notify_all();
    // The thread exists only if a threaded callback was ever emitted. It must end before the mutex
    // and queue it uses are destroyed.
    if (worker.joinable()) {
        worker.join();
    }
}

void StandInAds::Work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(jobsMutex);
            jobsReady.wait(lock, [this] { return stopping || !jobs.empty(); });
            // An empty queue after the wait means stopping is set. Jobs still queued at that time
            // are run first.
            if (jobs.empty()) {
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // Run without the lock, so a slow listener does not hold up Emit on the main thread.
        job();
    }
}

void StandInAds::DisableNetwork(const std::string& network) { disabledNetworks.push_back(network); }
void StandInAds::DisableLocationPermissionCheck() { locationCheckOff = true; }
void StandInAds::DisableWriteExternalStoragePermissionCheck() { storageCheckOff = true; }

void StandInAds::SetRewardedVideoListener(std::weak_ptr<RewardedVideoListener> listener)
{
    rewarded = std::move(listener);
}

void StandInAds::SetInterstitialListener(std::weak_ptr<InterstitialListener> listener)
{
    interstitial = std::move(listener);
}

std::atomic<bool>& StandInAds::Loaded(AdType type)
{
    return type == AdType::INTERSTITIAL ? interstitialLoaded : rewardedLoaded;
}

const std::atomic<bool>& StandInAds::Loaded(AdType type) const
{
    return type == AdType::INTERSTITIAL ? interstitialLoaded : rewardedLoaded;
}

void StandInAds::Emit(int frames, std::function<void(RewardedVideoListener*, InterstitialListener*)> call)
{
    std::weak_ptr<bool> guard = alive;
    kit::KitQueue::Main().PostAfterFrames(frames, [this, guard, call = std::move(call)] {
        if (auto a = guard.lock(); !a || !*a) {
            return;
        }
        // The flag is read when the callback is due, not when it was scheduled.
        if (!script->Flag("threaded", false)) {
            // The locked pointers keep the listeners alive during the call; one that is gone
            // arrives as null, which is why the callbacks passed to Emit test for it.
            auto r = rewarded.lock();
            auto i = interstitial.lock();
            call(r.get(), i.get());
            return;
        }
        // The listeners are taken on the worker: the kit's thread is the only one touching them.
        {
            std::lock_guard lock(jobsMutex);
            // The first threaded callback starts the worker, which waits for the mutex held here
            // until the job is in the queue.
            if (!worker.joinable()) {
                worker = std::thread([this] { Work(); });
            }
            // The job carries its own weak copies, so setting another listener meanwhile does not
            // race with the worker.
            jobs.push_back([r = rewarded, i = interstitial, call] {
                auto rl = r.lock();
                auto il = i.lock();
                call(rl.get(), il.get());
            });
        }
        jobsReady.notify_one();
    });
}

void StandInAds::Initialize(const std::string& appKey, int adTypes)
{
    if (initialized) {
        return;
    }
    if (appKey.empty()) {
        engine::log::Warning("Ads: initialised without an application key");
    }
    initialized = true;
    types = adTypes;
    int frames = static_cast<int>(script->Number("loadFrames", DEFAULT_LOAD_FRAMES));
    for (AdType type : {AdType::INTERSTITIAL, AdType::REWARDED_VIDEO}) {
        // Each type is one bit: 3 loads both, while 2 loads only rewarded videos (2 & 1 is 0).
        if ((types & static_cast<int>(type)) != 0) {
            ScheduleLoad(type, frames);
        }
    }
}

void StandInAds::ScheduleLoad(AdType type, int frames)
{
    std::weak_ptr<bool> guard = alive;
    kit::KitQueue::Main().PostAfterFrames(frames, [this, guard, type] {
        if (auto a = guard.lock(); a && *a) {
            Load(type);
        }
    });
}

void StandInAds::Load(AdType type)
{
    kit::KitDecision d = script->Next("Load", Name(type));
    // A dropped load is silent: no failure callback, only another try after RETRY_FRAMES.
    if (d.drop) {
        ScheduleLoad(type, RETRY_FRAMES);
        return;
    }
    if (d.offline || d.fail) {
        Emit(d.latencyFrames, [type](RewardedVideoListener* r, InterstitialListener* i) {
            if (type == AdType::REWARDED_VIDEO && r != nullptr) {
                r->onRewardedVideoFailedToLoad();
            } else if (type == AdType::INTERSTITIAL && i != nullptr) {
                i->onInterstitialFailedToLoad();
            }
        });
        // The retry counts from now, not from the callback: with a latency of 20 the failure is
        // told at frame 20 and the next load starts at 300.
        ScheduleLoad(type, RETRY_FRAMES);
        return;
    }
    std::weak_ptr<bool> guard = alive;
    kit::KitQueue::Main().PostAfterFrames(d.latencyFrames, [this, guard, type] {
        if (auto a = guard.lock(); !a || !*a) {
            return;
        }
        // The flag goes up one frame before the callback is due, so IsLoaded is already true when
        // the listener hears of it.
        Loaded(type) = true;
        Emit(1, [type](RewardedVideoListener* r, InterstitialListener* i) {
            if (type == AdType::REWARDED_VIDEO && r != nullptr) {
                r->onRewardedVideoLoaded(false);
            } else if (type == AdType::INTERSTITIAL && i != nullptr) {
                i->onInterstitialLoaded(false);
            }
        });
    });
}

bool StandInAds::IsLoaded(AdType type) const { return initialized && Loaded(type); }

double StandInAds::PredictedEcpm(AdType) const { return script->Number("ecpm", DEFAULT_ECPM); }

void StandInAds::EndShow(AdType type, int endFrames)
{
    onScreen.reset();
    // The next ad starts loading once this one is over.
    ScheduleLoad(type, endFrames + static_cast<int>(script->Number("loadFrames", DEFAULT_LOAD_FRAMES)));
}

bool StandInAds::Show(AdType type, const std::string& placement)
{
    // Refused before the script is asked, so such a call uses up no scripted decision.
    if (!IsLoaded(type) || onScreen) {
        return false;
    }
    kit::KitDecision d = script->Next("Show", placement);
    // An offline refusal comes before the loaded flag is cleared, so the ad stays available.
    if (d.offline) {
        return false;
    }
    Loaded(type) = false;
    std::string outcome = d.fail ? "showFailed" : script->Text("outcome", "finish");
    int at = d.latencyFrames;
    bool rewardedVideo = type == AdType::REWARDED_VIDEO;
    if (outcome == "showFailed") {
        Emit(at, [rewardedVideo](RewardedVideoListener* r, InterstitialListener* i) {
            if (rewardedVideo && r != nullptr) {
                r->onRewardedVideoShowFailed();
            } else if (!rewardedVideo && i != nullptr) {
                i->onInterstitialShowFailed();
            }
        });
        EndShow(type, at);
        return true;
    }
    Emit(at, [rewardedVideo](RewardedVideoListener* r, InterstitialListener* i) {
        if (rewardedVideo && r != nullptr) {
            r->onRewardedVideoShown();
        } else if (!rewardedVideo && i != nullptr) {
            i->onInterstitialShown();
        }
    });
    auto scripted = script->Value("outcome");
    // A scripted outcome decides alone: "ask" uses the panel even without a window, and another
    // value avoids it even with one.
    if (scripted ? outcome == "ask" : InWindow()) {
        // The player watches and closes it on the panel.
        onScreen = OnScreen{type, placement, 0.0};
        return true;
    }
    int length = static_cast<int>(script->Number("adFrames", DEFAULT_AD_FRAMES));
    bool early = outcome == "closeEarly";
    // With latency 10 and 30 ad frames the end is at frame 40, or at 10 + 15 = 25 when closed
    // early. By default the next load starts 60 frames after that.
    int end = at + (early ? length / 2 : length);
    Emit(end, [rewardedVideo, early](RewardedVideoListener* r, InterstitialListener* i) {
        if (rewardedVideo && r != nullptr) {
            // Finished is told before closed, so a listener knows of the reward when the close
            // arrives.
            if (!early) {
                r->onRewardedVideoFinished(1.0, "reward");
            }
            r->onRewardedVideoClosed(!early);
        } else if (!rewardedVideo && i != nullptr) {
            i->onInterstitialClosed();
        }
    });
    EndShow(type, end);
    return true;
}

void StandInAds::AdvanceScreen(double seconds)
{
    if (onScreen) {
        onScreen->seconds += seconds;
    }
}

void StandInAds::CloseScreen()
{
    if (!onScreen) {
        return;
    }
    bool rewardedVideo = onScreen->type == AdType::REWARDED_VIDEO;
    // Taken before EndShow empties onScreen, and captured by value because the callback runs
    // later. 4.9 seconds gives no reward, 5.0 does.
    bool finished = onScreen->seconds >= WINDOW_AD_SECONDS;
    Emit(1, [rewardedVideo, finished](RewardedVideoListener* r, InterstitialListener* i) {
        if (rewardedVideo && r != nullptr) {
            if (finished) {
                r->onRewardedVideoFinished(1.0, "reward");
            }
            r->onRewardedVideoClosed(finished);
        } else if (!rewardedVideo && i != nullptr) {
            i->onInterstitialClosed();
        }
    });
    EndShow(onScreen->type, 1);
}

} // namespace platform::ads
