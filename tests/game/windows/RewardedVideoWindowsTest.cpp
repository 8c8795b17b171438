/*
 * Tests the windows that offer a reward for a video, over a kit that records each request and
 * leaves its callbacks to the test. A click makes the window block and adds an entry to the kit's
 * list; the test then plays the video's course through the listener and runs frames, in which the
 * window handles the result. Besides the grant itself, the tests check that windows do not take
 * each other's videos, that the shop waits, and what is reported to analytics.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/UIOverlay.h"
#include "game/services/AdsManager.h"
#include "game/shop/WindowShop.h"
#include "game/support/VideoWindowsFixture.h"
#include "game/windows/level/NoticeWindows.h"
#include "game/windows/level/WindowLevelFailed.h"
#include "game/windows/level/WindowOutOfLives.h"
#include "platform/ads/AdsRegistry.h"
#include "platform/analytics/AnalyticsJournal.h"

namespace {

// The windows of the level and the map over a recording advertising kit whose callbacks the test makes.
class RewardedVideoWindowsTest : public gametest::VideoWindowsFixture {
protected:
    RewardedVideoWindowsTest() : VideoWindowsFixture(3) {}

    // The kit holds the listener weakly, so the result is empty once its owner is gone. Keeping
    // the returned pointer holds the listener alive across several callbacks.
    std::shared_ptr<platform::ads::RewardedVideoListener> Listener() { return ads->videoListener.lock(); }
};

// SILENT stands for a kit that never calls back, WORKER_THREAD for a watched video whose callbacks
// come from another thread.
enum class Outcome { WATCHED, CLOSED_EARLY, FAILED, SILENT, WORKER_THREAD };

// Runs each window through each outcome with one shared sequence, so a window is described only by
// how it is built, which button it has and how its reward is counted.
TEST_F(RewardedVideoWindowsTest, EachVideoWindowGrantsOnceOnlyForAWatchedVideoAndStaysUsable)
{
    struct Window {
        std::string name;
        std::function<WindowBase*(engine::GameObject*)> build;
        std::string videoButton;
        // Read before the click and again after the outcome; only the difference counts, so a
        // counter such as photos need not be reset between rounds.
        std::function<int()> granted; // the reward so far
        std::function<void()> before;
    };
    int photos = 0;
    const std::vector<Window> windows = {
        {"WindowLevelFailed", [](engine::GameObject* c) { return WindowLevelFailed::Build(c); },
         "WindowLevelFailed/Area/TryAgainBooster", [] { return Profile().boosters[0]; }, [] {}},
        {"WindowOutOfLives", [](engine::GameObject* c) { return WindowOutOfLives::Build(c); },
         "WindowOutOfLives/Area/FreeLife", [] { return Profile().lives; }, [] { Profile().lives = 0; }},
        {"WindowGetExtraLive", [](engine::GameObject* c) { return WindowGetExtraLive::Build(c); },
         "WindowGetExtraLive/Area/FreeLife", [] { return Profile().lives; }, [] { Profile().lives = 0; }},
        {"WindowNotEnoughTokensRV",
         [&photos](engine::GameObject* c) {
             auto* w = WindowNotEnoughTokensRV::Build(c);
             // This window hands its reward to a callback instead of changing the profile, so the
             // callback counts the calls. It must be set before the video ends.
             w->forceTakePhoto = [&photos](int) { ++photos; };
             w->Prepare(4, 30);
             return w;
         },
         "WindowNotEnoughTokensRV/Area/Video", [&photos] { return photos; }, [] {}},
    };
    for (const Window& entry : windows) {
        for (Outcome outcome :
             {Outcome::WATCHED, Outcome::CLOSED_EARLY, Outcome::FAILED, Outcome::SILENT, Outcome::WORKER_THREAD}) {
            SCOPED_TRACE(entry.name + " outcome " + std::to_string(static_cast<int>(outcome)));
            // Lives go back to 0 for the two life windows, and the booster to 0 for all, so each
            // round starts from the same profile whatever the round before granted.
            entry.before();
            Profile().boosters[0] = 0;
            WindowBase* w = entry.build(canvas);
            auto* blocker = dynamic_cast<ActionBlocker*>(w);
            w->Open();
            Frames(30);
            int start = entry.granted();
            ASSERT_TRUE(Click(entry.videoButton));
            Frames();
            // From the click until the outcome has been handled the window must block, which is
            // what keeps other windows from opening over a video.
            EXPECT_TRUE(blocker->Block());
            ASSERT_FALSE(ads->shown.empty());
            auto listener = Listener();
            switch (outcome) {
            case Outcome::WATCHED:
                listener->onRewardedVideoShown();
                // The time passed here goes beyond the start limit, which would end the wait for a
                // video that had not reported itself as shown.
                Frames(2, manager->videoStartLimitSeconds); // a shown video waits however long it runs
                EXPECT_TRUE(blocker->Block());
                listener->onRewardedVideoFinished(1.0, "reward");
                listener->onRewardedVideoClosed(true);
                break;
            case Outcome::CLOSED_EARLY:
                listener->onRewardedVideoShown();
                listener->onRewardedVideoClosed(false);
                break;
            case Outcome::FAILED: listener->onRewardedVideoShowFailed(); break;
            // Half a second past the limit, so the start counts as missed without any callback.
            case Outcome::SILENT: Frames(1, manager->videoStartLimitSeconds + 0.5); break;
            case Outcome::WORKER_THREAD: {
                // The listener is captured by value, so the thread owns a share of it. The join
                // comes before the next frames, so all three callbacks are waiting when the main
                // thread takes them.
                std::thread kitThread([listener] {
                    listener->onRewardedVideoShown();
                    listener->onRewardedVideoFinished(1.0, "reward");
                    listener->onRewardedVideoClosed(true);
                });
                kitThread.join();
                break;
            }
            }
            Frames(40);
            bool watched = outcome == Outcome::WATCHED || outcome == Outcome::WORKER_THREAD;
            EXPECT_EQ(entry.granted() - start, watched ? 1 : 0);
            EXPECT_FALSE(blocker->Block());
            if (!watched) {
                // The offer stays and the window answers taps again.
                EXPECT_TRUE(w->IsOpen());
                EXPECT_FALSE(w->IsClosing());
            }
            // A second stretch of frames catches a result that was left in place and would be
            // granted again.
            Frames(40);
            EXPECT_EQ(entry.granted() - start, watched ? 1 : 0) << "granted again";
            // The list of shown videos is emptied and a frame is run, so the next round neither
            // sees an old request nor finds the old window under the same path.
            engine::Destroy(w->GetGameObject());
            ads->shown.clear();
            Frames();
        }
    }
}

// A video the kit never reports is no video to be had: the tokens notice switches to its no-video text
// instead of offering the same video again; one closed early keeps the offer. Opening anew offers it.
TEST_F(RewardedVideoWindowsTest, TheTokensNoticeGivesUpItsOfferAfterAVideoThatNeverShowed)
{
    auto* w = WindowNotEnoughTokensRV::Build(canvas);
    w->Prepare(4, 30);
    // Relies on Find giving null for a part that is hidden, so presence in the search stands for
    // being visible.
    auto shown = [](const char* part) {
        return engine::GameObject::Find(std::string("Canvas/WindowNotEnoughTokensRV/Area/") + part) != nullptr;
    };
    auto offered = [&] { return shown("Video") && shown("NeedText") && shown("VideoText") && !shown("ErrorText"); };
    auto noVideo = [&] { return !shown("Video") && !shown("NeedText") && !shown("VideoText") && shown("ErrorText"); };
    // The second round uses the same window object, which shows that Open brings back the offer
    // that the first round ended in the no-video state.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "opened again");
        w->Open();
        Frames(30);
        EXPECT_TRUE(offered());
        ASSERT_TRUE(Click("WindowNotEnoughTokensRV/Area/Video"));
        Listener()->onRewardedVideoShown();
        Listener()->onRewardedVideoClosed(false);
        Frames(2);
        EXPECT_TRUE(offered()) << "closed early: the offer stays";

        ASSERT_TRUE(Click("WindowNotEnoughTokensRV/Area/Video"));
        Frames(1, manager->videoStartLimitSeconds + 0.5);
        Frames(2);
        EXPECT_TRUE(noVideo());
        EXPECT_FALSE(Click("WindowNotEnoughTokensRV/Area/Video"));
        // Two requests per opening: the one closed early and the one that stayed silent. The third
        // click found no button and must not have added another.
        EXPECT_EQ(ads->shown.size(), 2u);
        ASSERT_TRUE(Click("WindowNotEnoughTokensRV/Area/Close"));
        Frames(40);
        EXPECT_FALSE(w->GetGameObject()->ActiveSelf());
        ads->shown.clear();
    }
}

// Both windows are open, but only one has asked for a video. The finished callbacks must give its
// life, 0 to 1, and leave the booster of the other window at 0.
TEST_F(RewardedVideoWindowsTest, AnotherWindowsVideoGrantsNothing)
{
    Profile().lives = 0;
    auto* extra = WindowGetExtraLive::Build(canvas);
    auto* failed = WindowLevelFailed::Build(canvas);
    extra->Open();
    failed->Open();
    Frames(30);
    extra->FreeLifeClicked(); // under the newer window's tap catcher
    ASSERT_TRUE(extra->Block());
    Listener()->onRewardedVideoFinished(1.0, "reward");
    Listener()->onRewardedVideoClosed(true);
    Frames(5);
    EXPECT_EQ(Profile().lives, 1);
    EXPECT_EQ(Profile().boosters[0], 0);
}

TEST_F(RewardedVideoWindowsTest, TheShopButtonWaitsWhileAVideoRuns)
{
    auto* failed = WindowLevelFailed::Build(canvas);
    WindowShop* shop = WindowShop::Build(canvas);
    engine::GameObject* overlayObject = engine::GameObject::Create("UIOverlay");
    // The object stays inactive until its window list and shop are filled in, so the overlay does
    // not start up with empty fields.
    overlayObject->SetActive(false);
    auto* overlay = overlayObject->AddComponent<UIOverlay>();
    overlay->windows = {failed->GetGameObject(), shop->GetGameObject()};
    overlay->shopWindow = shop->GetGameObject();
    overlayObject->SetActive(true);
    failed->Open();
    Frames(60);
    ASSERT_TRUE(Click("WindowLevelFailed/Area/TryAgainBooster"));
    overlay->ShowShopWindow();
    Frames(5);
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(failed->IsOpen());
    Listener()->onRewardedVideoClosed(false);
    Frames(2);
    // The shop has to be asked for again: the call made during the video was dropped, not kept for
    // later.
    overlay->ShowShopWindow();
    Frames(2);
    EXPECT_TRUE(shop->GetGameObject()->ActiveSelf());
}

TEST_F(RewardedVideoWindowsTest, AWatchedVideoReportsItselfAndItsEcpmAndAnEarlyCloseReportsNothing)
{
    // With this value the payment report below carries a price of 250, that is 2.5 times 100.
    ads->ecpm = 2.5;
    for (bool watchedThrough : {true, false}) {
        SCOPED_TRACE(watchedThrough ? "watched" : "closed early");
        Profile().lives = 0;
        auto* w = WindowOutOfLives::Build(canvas);
        w->Open();
        Frames(30);
        std::vector<std::string> reports;
        // The tap writes into a vector local to this round, so it is removed again before the
        // vector goes out of scope.
        platform::analytics::AnalyticsJournal::SetTap([&](const std::string& text) { reports.push_back(text); });
        ASSERT_TRUE(Click("WindowOutOfLives/Area/FreeLife"));
        Frames();
        auto listener = Listener();
        listener->onRewardedVideoShown();
        if (watchedThrough) {
            listener->onRewardedVideoFinished(1.0, "reward");
        }
        listener->onRewardedVideoClosed(watchedThrough);
        EXPECT_TRUE(reports.empty()) << "nothing before the frame takes the callbacks";
        Frames(40);
        platform::analytics::AnalyticsJournal::SetTap({});
        std::vector<std::string> ad;
        // Other reports may arrive in the same frames, so only those naming the video are
        // compared, in the order they came.
        for (const std::string& r : reports) {
            if (r.find("RewardedVideo") != std::string::npos) {
                ad.push_back(r);
            }
        }
        if (watchedThrough) {
            EXPECT_EQ(ad, (std::vector<std::string>{
                              "design RewardedVideoWatched:ExtraLife_Level",
                              R"(event custom RewardedVideoWatched {"PlacementId":"ExtraLife_Level"})",
                              R"(event virtualPayment ExtraLife_Level {"amount":1,"currency":"Ads","price":250,"purchaseType":"RewardedVideo"})"}));
        } else {
            EXPECT_TRUE(ad.empty()) << ::testing::PrintToString(ad);
        }
        engine::Destroy(w->GetGameObject());
        ads->shown.clear();
        Frames();
    }
}

} // namespace
