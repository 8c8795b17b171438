#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>

#include "platform/ads/AdsListenerFlags.h"
#include "platform/ads/StandInAds.h"
#include "platform/kit/KitQueue.h"

namespace {

using namespace platform::ads;
using platform::kit::KitQueue;
using platform::kit::KitScript;

// Journals every callback with the queue's frame and whether it came off the main thread.
struct Journal : RewardedVideoListener, InterstitialListener {
    std::mutex mutex;
    std::vector<std::string> calls;
    // Taken when the journal is constructed, so the journal has to be created on the thread that
    // runs the test.
    std::thread::id mainThread = std::this_thread::get_id();
    int offThread = 0;

    // The lock covers both the list and the counter, because in threaded mode the worker calls in
    // while the test reads.
    void Note(const std::string& call)
    {
        std::lock_guard lock(mutex);
        offThread += std::this_thread::get_id() != mainThread ? 1 : 0;
        calls.push_back(call);
    }
    int OffThread()
    {
        std::lock_guard lock(mutex);
        return offThread;
    }
    // Hands over the calls so far and leaves the list empty, so each check sees only what came
    // after the previous one.
    std::vector<std::string> Take()
    {
        std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }
    void onRewardedVideoLoaded(bool) override { Note("rv loaded"); }
    void onRewardedVideoFailedToLoad() override { Note("rv failedToLoad"); }
    void onRewardedVideoShowFailed() override { Note("rv showFailed"); }
    void onRewardedVideoShown() override { Note("rv shown"); }
    void onRewardedVideoFinished(double, const std::string&) override { Note("rv finished"); }
    void onRewardedVideoClosed(bool finished) override { Note(finished ? "rv closed" : "rv closedEarly"); }
    void onRewardedVideoExpired() override { Note("rv expired"); }
    void onRewardedVideoClicked() override { Note("rv clicked"); }
    void onInterstitialLoaded(bool) override { Note("i loaded"); }
    void onInterstitialFailedToLoad() override { Note("i failedToLoad"); }
    void onInterstitialShowFailed() override { Note("i showFailed"); }
    void onInterstitialShown() override { Note("i shown"); }
    void onInterstitialClosed() override { Note("i closed"); }
    void onInterstitialClicked() override { Note("i clicked"); }
    void onInterstitialExpired() override { Note("i expired"); }
};

class StandInAdsTest : public ::testing::Test {
protected:
    std::shared_ptr<KitScript> script = std::make_shared<KitScript>();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    // The main queue outlives each test, so work left by one is dropped before it can run in
    // another.
    void SetUp() override { KitQueue::Main().Clear(); }
    void TearDown() override { KitQueue::Main().Clear(); }

    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            KitQueue::Main().Drain();
        }
    }

    // Listeners are set before Initialize so that they hear the first load. The kit gets whatever
    // script the fixture holds at this moment; replacing the member later does not reach it.
    std::unique_ptr<StandInAds> Started()
    {
        auto ads = std::make_unique<StandInAds>(script);
        ads->SetRewardedVideoListener(journal);
        ads->SetInterstitialListener(journal);
        ads->DisableNetwork("some-network");
        ads->DisableLocationPermissionCheck();
        ads->DisableWriteExternalStoragePermissionCheck();
        ads->Initialize("key", AD_TYPES_ALL);
        return ads;
    }
};

TEST_F(StandInAdsTest, LoadsAfterADelayAndPlaysEachOutcome)
{
    struct Case {
        std::string name;
        AdType type;
        std::function<void(KitScript&)> script;
        bool accepted;
        std::vector<std::string> expected;
    };
    // Accepted is what Show returns, which is not the same as success: a scripted failure is still
    // accepted and reported later by callback. Only the offline case is refused at once, and it
    // produces no callback.
    const Case cases[] = {
        {"rewarded finished", AdType::REWARDED_VIDEO, [](KitScript&) {}, true, {"rv shown", "rv finished", "rv closed"}},
        {"rewarded closed early", AdType::REWARDED_VIDEO, [](KitScript& s) { s.SetValue("outcome", "closeEarly"); }, true,
         {"rv shown", "rv closedEarly"}},
        {"rewarded show failed", AdType::REWARDED_VIDEO, [](KitScript& s) { s.SetValue("outcome", "showFailed"); }, true,
         {"rv showFailed"}},
        {"rewarded scripted failure", AdType::REWARDED_VIDEO, [](KitScript& s) { s.FailNext("Show"); }, true,
         {"rv showFailed"}},
        {"rewarded offline", AdType::REWARDED_VIDEO, [](KitScript& s) { s.SetOffline(true); }, false, {}},
        {"interstitial", AdType::INTERSTITIAL, [](KitScript&) {}, true, {"i shown", "i closed"}},
        {"interstitial delayed", AdType::INTERSTITIAL, [](KitScript& s) { s.DelayNext("InterstitialBeforeLevel", 1, 40); },
         true, {"i shown", "i closed"}},
        {"interstitial show failed", AdType::INTERSTITIAL, [](KitScript& s) { s.SetValue("outcome", "showFailed"); }, true,
         {"i showFailed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script = std::make_shared<KitScript>();
        auto ads = Started();
        EXPECT_TRUE(journal->Take().empty());
        EXPECT_FALSE(ads->IsLoaded(c.type));
        EXPECT_FALSE(ads->Show(c.type, "InterstitialBeforeLevel")) << "shown before it loaded";
        Frames(StandInAds::DEFAULT_LOAD_FRAMES + 3);
        EXPECT_EQ(journal->Take(), (std::vector<std::string>{"i loaded", "rv loaded"}));
        ASSERT_TRUE(ads->IsLoaded(c.type));

        // Applied after loading, so that the setting affects Show and not the load before it.
        c.script(*script);
        EXPECT_EQ(ads->Show(c.type, "InterstitialBeforeLevel"), c.accepted);
        EXPECT_TRUE(journal->Take().empty()) << "called back inside Show";
        EXPECT_EQ(ads->IsLoaded(c.type), !c.accepted) << "a shown ad is used up";
        // The 45 extra frames leave room for the scripted delay of 40 on top of the ad's own
        // length.
        Frames(StandInAds::DEFAULT_AD_FRAMES + 45);
        auto calls = journal->Take();
        // The next ad may finish loading during these frames, so load messages are removed before
        // the outcome is compared.
        std::erase_if(calls, [](const std::string& call) { return call.ends_with(" loaded"); });
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(journal->OffThread(), 0);
        // Lets the offline case recover too, so that each case ends with an ad ready again.
        script->SetOffline(false);
        Frames(StandInAds::DEFAULT_LOAD_FRAMES + 3);
        EXPECT_TRUE(ads->IsLoaded(c.type));
        journal->Take();
    }
}

TEST_F(StandInAdsTest, OfflineLoadsFailAndAGoneListenerHearsNothing)
{
    script->SetOffline(true);
    auto ads = Started();
    Frames(StandInAds::DEFAULT_LOAD_FRAMES + 3);
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"i failedToLoad", "rv failedToLoad"}));
    EXPECT_FALSE(ads->IsLoaded(AdType::REWARDED_VIDEO));
    // This is the default estimate, given even while offline and with nothing loaded. A scripted
    // value replaces it, here read for the other ad type.
    EXPECT_DOUBLE_EQ(ads->PredictedEcpm(AdType::REWARDED_VIDEO), 1.15);
    script->SetValue("ecpm", 2.5);
    EXPECT_DOUBLE_EQ(ads->PredictedEcpm(AdType::INTERSTITIAL), 2.5);

    script->SetOffline(false);
    // Nothing asks for a new load here: the kit must try again by itself after a failure.
    Frames(StandInAds::RETRY_FRAMES + 3);
    ASSERT_TRUE(ads->IsLoaded(AdType::REWARDED_VIDEO));
    std::weak_ptr<Journal> watch = journal;
    journal->Take();
    ads->Show(AdType::REWARDED_VIDEO, "Photo");
    // Drops the test's only strong reference while an ad is playing. The kit must cope with the
    // listener being gone, and the expired watch proves that nothing else kept it alive.
    journal.reset();
    Frames(StandInAds::DEFAULT_AD_FRAMES + 5);
    EXPECT_TRUE(watch.expired());
}

TEST_F(StandInAdsTest, WorkerThreadCallbacksReachTheMainThreadOnceThroughTheFlags)
{
    script->SetValue("threaded", true);
    auto flags = std::make_shared<AdsListenerFlags>();
    auto ads = std::make_unique<StandInAds>(script);
    ads->SetRewardedVideoListener(flags);
    ads->SetInterstitialListener(journal);
    ads->Initialize("key", AD_TYPES_ALL);
    Frames(StandInAds::DEFAULT_LOAD_FRAMES + 3);
    // Frames do not wait for the worker, so a short real pause gives it time to deliver.
    auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
    settle();
    ASSERT_TRUE(ads->IsLoaded(AdType::REWARDED_VIDEO));
    // Only the interstitial uses the journal here; rewarded callbacks go to the flags.
    EXPECT_GT(journal->OffThread(), 0) << "interstitial loaded came from the worker";

    ASSERT_TRUE(ads->Show(AdType::REWARDED_VIDEO, "ExtraLife_Map"));
    Frames(StandInAds::DEFAULT_AD_FRAMES + 5);
    settle();
    // Finished and closed were both set before this frame: each is taken exactly once.
    EXPECT_TRUE(flags->TakeRewardedVideoFinished());
    EXPECT_TRUE(flags->TakeRewardedVideoClosed());
    EXPECT_FALSE(flags->TakeRewardedVideoFinished());
    EXPECT_FALSE(flags->TakeRewardedVideoClosed());
    // The flags object was never set as the interstitial listener, so this flag must stay down.
    EXPECT_FALSE(flags->TakeInterstitialClosed());

    ASSERT_TRUE(ads->Show(AdType::INTERSTITIAL, "InterstitialBeforeLevel"));
    Frames(StandInAds::DEFAULT_AD_FRAMES + 5);
    // Once the worker has ended no callback can still be on its way, so the count below is final
    // without another pause.
    ads.reset(); // joins the worker
    auto calls = journal->Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "i closed"), 1);
}

} // namespace
