/*
 * Runs the advertising manager against a recording ads kit and checks what it asks of the kit,
 * which events it raises and when an interstitial holds up a level. Both kits are registered
 * before a manager is created, because the manager starts the ads kit as it comes to life. Kit
 * callbacks pass through the manager and reach its subscribers on a later engine step. The pacing
 * tests load a level through the Fader, whose curtain waits for an accepted interstitial to close.
 * Waits are made with Advance and frames with the engine's Step. The last test reads the reports
 * back from the journal's file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/Fader.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AdPlacement.h"
#include "game/services/AdsManager.h"
#include "game/support/BoardFixture.h"
#include "game/support/FlowFixture.h"
#include "game/support/services/RecordingKits.h"
#include "platform/ads/AdsRegistry.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/analytics/RecordingEventAnalyticsKit.h"

namespace {

class AdsManagerIntegrationTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        auto kit = std::make_unique<fixtures::RecordingAdsKit>(journal);
        // The registry takes ownership below, so the plain pointer is kept for the tests and stays
        // valid until TearDown removes the kit.
        ads = kit.get();
        platform::ads::AdsRegistry::Set(std::move(kit));
        auto eventsKit = std::make_unique<platform::analytics::RecordingEventAnalyticsKit>();
        events = eventsKit.get();
        platform::analytics::AnalyticsRegistry::SetEvents(std::move(eventsKit));
        // Both scenes hold nothing but a Fader, which is enough to run the curtain without
        // building a real level.
        for (const char* name : {"Startup", "CoreGame"}) {
            engine::SceneManager::Register(name, [](engine::Scene&) { Fader::AddToScene(); });
        }
        engine::SceneManager::LoadScene("Startup");
        // The step completes the load, so Fader::instance is there before a test uses it.
        engine->Step();
        persistence = MakePersistence();
    }
    void TearDown() override
    {
        // A tap may refer to a test's local variables, so it is removed even when a test has ended
        // early.
        platform::analytics::AnalyticsJournal::SetTap({});
        platform::ads::AdsRegistry::Set(nullptr);
        platform::analytics::AnalyticsRegistry::SetEvents(nullptr);
        FlowFixture::TearDown();
    }

    // The kit is started inside this call, so the journal already holds the start-up lines when it
    // returns.
    AdsManager* MakeAds() { return engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>(); }

    // Subscribes to the three events, writing their names to `raised`.
    void Listen(AdsManager& manager)
    {
        manager.OnRewardedVideoFinishedDelegate.Subscribe([this] { raised.push_back("finished"); });
        manager.OnRewardedVideoClosedDelegate.Subscribe([this] { raised.push_back("closed"); });
        manager.OnInterstitialClosedDelegate.Subscribe([this] { raised.push_back("interstitial closed"); });
    }

    // Frames until the level scene is loaded; -1 when it never comes within `limit`.
    int FramesUntilLevel(int limit)
    {
        // Steps first and looks afterwards, so the result is the number of frames run, starting at
        // 1.
        for (int i = 1; i <= limit; ++i) {
            engine->Step();
            if (engine::SceneManager::ActiveSceneName() == "CoreGame") {
                return i;
            }
        }
        return -1;
    }

    fixtures::KitJournal journal;
    fixtures::RecordingAdsKit* ads = nullptr;
    platform::analytics::RecordingEventAnalyticsKit* events = nullptr;
    gametest::TestPersistence* persistence = nullptr;
    std::vector<std::string> raised;
};

TEST_F(AdsManagerIntegrationTest, StartsTheKitInOrderAndASecondCopyGoes)
{
    AdsManager* manager = MakeAds();
    // The whole list is compared, so the order counts: the checks are switched off before init,
    // and the listeners are set after it.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ads disable ogury", "ads no location check",
                                                        "ads no storage check", "ads init 3", "ads video listener",
                                                        "ads interstitial listener"}));
    EXPECT_EQ(AdsManager::instance, manager);
    EXPECT_EQ(manager->interstitialECPM, 0.0);
    EXPECT_EQ(manager->rewardedVideoECPM, 0.0);
    // The second copy gets a step in which to remove itself. The first must remain the instance,
    // and the kit must not be initialised again.
    MakeAds();
    engine->Step();
    EXPECT_EQ(AdsManager::instance, manager);
    EXPECT_EQ(journal.Count("ads init 3"), 1);
}

TEST_F(AdsManagerIntegrationTest, ListenerOperationsSetTheirFlagsAndLogOnlyWithDebug)
{
    AdsManager* manager = MakeAds();
    Listen(*manager);
    // A row pairs one listener call with the log text it writes under debug and the events it
    // raises. The text is looked for letter for letter, so a change in the manager's messages has
    // to be made here too.
    struct Row {
        const char* line;
        std::function<void(AdsManager&)> call;
        std::vector<std::string> events;
    };
    const std::vector<Row> rows = {
        {"RewardedVideo loaded", [](AdsManager& a) { a.onRewardedVideoLoaded(true); }, {}},
        {"RewardedVideo failed", [](AdsManager& a) { a.onRewardedVideoFailedToLoad(); }, {}},
        // A video that fails to show ends as closed, never finished.
        {"RewardedVideo failed", [](AdsManager& a) { a.onRewardedVideoShowFailed(); }, {"closed"}},
        {"RewardedVideo shown", [](AdsManager& a) { a.onRewardedVideoShown(); }, {}},
        {"RewardedVideo finished", [](AdsManager& a) { a.onRewardedVideoFinished(1.0, "coins"); }, {"finished"}},
        {"RewardedVideo closed", [](AdsManager& a) { a.onRewardedVideoClosed(false); }, {"closed"}},
        {"Video expired", [](AdsManager& a) { a.onRewardedVideoExpired(); }, {}},
        {"Video clicked", [](AdsManager& a) { a.onRewardedVideoClicked(); }, {}},
        {"Interstitial loaded", [](AdsManager& a) { a.onInterstitialLoaded(false); }, {}},
        {"Interstitial failed", [](AdsManager& a) { a.onInterstitialFailedToLoad(); }, {}},
        // An accepted interstitial that fails ends as closed, so the curtain does not wait for good.
        {"Intesstitial failed", [](AdsManager& a) { a.onInterstitialShowFailed(); }, {"interstitial closed"}},
        {"Interstitial opened", [](AdsManager& a) { a.onInterstitialShown(); }, {}},
        {"Interstitial closed", [](AdsManager& a) { a.onInterstitialClosed(); }, {"interstitial closed"}},
        {"Interstitial clicked", [](AdsManager& a) { a.onInterstitialClicked(); }, {}},
        {"Interstitial expired", [](AdsManager& a) { a.onInterstitialExpired(); }, {}},
    };
    ASSERT_EQ(rows.size(), 15u);
    // The rows run with debug off and then on. The raised events must be the same both times, and
    // the log line may appear in the second round alone.
    for (bool debug : {false, true}) {
        manager->debug = debug;
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.line) + (debug ? ", debug" : ""));
            raised.clear();
            // Must exist before the call to catch its line. It lasts for one row, so a text shared
            // by two rows, such as "RewardedVideo failed", cannot be met by the earlier one.
            engine::log::Capture capture;
            row.call(*manager);
            // The callbacks just set flags. The delegates are raised during this step, so without
            // it no event would have arrived.
            engine->Step();
            EXPECT_EQ(raised, row.events);
            EXPECT_EQ(capture.Contains(row.line), debug);
        }
    }
}

TEST_F(AdsManagerIntegrationTest, CallbacksFromTheKitsThreadRaiseEachEventOnceInOrderNextFrame)
{
    AdsManager* manager = MakeAds();
    Listen(*manager);
    // The kit holds its listeners weakly. Locking them here keeps them alive while the other
    // thread calls them.
    auto video = ads->videoListener.lock();
    auto interstitial = ads->interstitialListener.lock();
    ASSERT_TRUE(video && interstitial);
    // The calls come in the reverse of the expected order, with the finish sent twice. Since flags
    // are kept and not a queue, the frame raises finished, closed and interstitial closed in its
    // own fixed order, and the two finishes become one event.
    std::thread kit([&] {
        interstitial->onInterstitialClosed();
        video->onRewardedVideoClosed(true);
        video->onRewardedVideoFinished(1.0, "coins");
        video->onRewardedVideoFinished(1.0, "coins");
    });
    // Joining first means that all four calls are done before raised is read, so an empty list
    // shows that nothing was raised on the kit's thread.
    kit.join();
    EXPECT_TRUE(raised.empty()) << "nothing before the frame";
    engine->Step();
    EXPECT_EQ(raised, (std::vector<std::string>{"finished", "closed", "interstitial closed"}));
    engine->Step();
    EXPECT_EQ(raised.size(), 3u) << "once";
}

TEST_F(AdsManagerIntegrationTest, ShowsStoreTheirEcpmAndWithoutTheObjectNothingIsLoadedOrShown)
{
    // No manager exists yet, and these static calls must cope with that: the questions answer
    // false and the shows never reach the kit.
    EXPECT_FALSE(AdsManager::IsInterstitialLoaded());
    EXPECT_FALSE(AdsManager::IsRewardedVideoLoaded());
    EXPECT_FALSE(AdsManager::ItsTimeToShowInterstitial());
    EXPECT_FALSE(AdsManager::ShowInterstitial(AdPlacement::InterstitialBeforeLevel));
    AdsManager::ShowRewardedVideo(AdPlacement::Photo);
    AdsManager::ResetInterstitialTimer();
    EXPECT_TRUE(ads->shown.empty());

    AdsManager* manager = MakeAds();
    ads->ecpm = 2.5;
    EXPECT_TRUE(AdsManager::IsRewardedVideoLoaded());
    AdsManager::ShowRewardedVideo(AdPlacement::ExtraLife_Map);
    EXPECT_EQ(manager->rewardedVideoECPM, 2.5);
    EXPECT_EQ(manager->interstitialECPM, 0.0);
    // Even a refused show stores its eCPM and has been passed to the kit, so the value is 2.5 and
    // the interstitial stands in the shown list although the call returns false.
    ads->acceptsShows = false;
    EXPECT_FALSE(AdsManager::ShowInterstitial(AdPlacement::InterstitialBeforeLevel));
    EXPECT_EQ(manager->interstitialECPM, 2.5);
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"video ExtraLife_Map", "interstitial InterstitialBeforeLevel"}));
}

// The first interstitial needs 180 s from the start and a level above 25, and later ones need 600
// s since the last show or video. With a video 500 s into a 600 s wait, the change comes 100 s
// after it and shows nothing. Another 500 s make it 600, and the interstitial appears. The rows
// with no wait follow a full 600 s, so what blocks them is the platform or the missing ad, not the
// time.
TEST_F(AdsManagerIntegrationTest, InterstitialPacingThroughTheCurtainOnRealTime)
{
    // The defaults describe a change that shows an interstitial, so a row names just what differs
    // from that.
    struct Row {
        const char* what;
        double wait;                 // real seconds before the change
        int level = 26;
        bool removeAds = false;
        engine::PlatformKind platform = engine::PlatformKind::ANDROID;
        bool loaded = true;
        bool accepts = true;
        bool videoBefore = false;    // a rewarded video 100 s before the change
        bool shown = true;
    };
    // One run, one advertising object: each row goes on from the row before.
    const std::vector<Row> rows = {
        {.what = "179 s after start", .wait = 179, .shown = false},
        {.what = "level 25 at 180 s", .wait = 1, .level = 25, .shown = false},
        {.what = "level 26 at 180 s", .wait = 0},
        {.what = "599 s after it", .wait = 599, .shown = false},
        {.what = "600 s after it", .wait = 1},
        {.what = "a video 100 s before the 600", .wait = 600, .videoBefore = true, .shown = false},
        {.what = "600 s after the video", .wait = 500},
        {.what = "removeAds", .wait = 600, .removeAds = true, .shown = false},
        {.what = "desktop", .wait = 0, .platform = engine::PlatformKind::DESKTOP, .shown = false},
        {.what = "web", .wait = 0, .platform = engine::PlatformKind::WEB, .shown = false},
        {.what = "not loaded", .wait = 0, .loaded = false, .shown = false},
        {.what = "refused", .wait = 0, .accepts = false},
        {.what = "ios, after the refusal's reset", .wait = 600, .platform = engine::PlatformKind::IOS},
    };
    AdsManager* manager = MakeAds();
    // In doubles 1.15 * 100 is 114.99999999999999, which cut to a whole number gives the expected
    // price of 114.
    ads->ecpm = 1.15;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Works on a copy of the current settings, so the platform changes and the rest stays as
        // it was.
        engine::ApplicationSettings settings = engine::Application::Settings();
        settings.platform = row.platform;
        engine::Application::Configure(settings);
        ProfileManager::instance().profile.removeAds = row.removeAds;
        persistence->levelNumber = row.level;
        ads->interstitialLoaded = row.loaded;
        ads->acceptsShows = row.accepts;
        if (row.videoBefore) {
            Advance(row.wait - 100);
            AdsManager::ShowRewardedVideo(AdPlacement::Retry_Plus3Moves);
            // Restarts the pacing at the video, with 100 s of the row's wait still to run.
            AdsManager::ResetInterstitialTimer();
            Advance(100);
        } else {
            Advance(row.wait);
        }
        // Drops the video recorded just above and the shows of earlier rows, so what follows comes
        // from this scene change.
        ads->shown.clear();
        std::vector<std::string> reports;
        platform::analytics::AnalyticsJournal::SetTap([&](const std::string& text) { reports.push_back(text); });
        // The event kit keeps its events over all rows, so the count is taken beforehand and one
        // more is expected.
        int payments = events->Count("virtualPayment", "InterstitialBeforeLevel");
        Fader::instance->LoadScene("CoreGame");
        // An unhindered curtain brings the level on frame 22, so a limit of 25 is enough to tell
        // it from one that is waiting.
        int frames = FramesUntilLevel(25);
        bool shown = !ads->shown.empty() && ads->shown.back() == "interstitial InterstitialBeforeLevel";
        EXPECT_EQ(shown, row.shown);
        // The refused row counts as shown, since the kit was asked, but there is no close to wait
        // for and its level arrives after the usual 22 frames.
        if (shown && row.accepts) {
            EXPECT_EQ(frames, -1) << "the level waits for the interstitial";
            manager->onInterstitialClosed();
            // The lower bound also catches a level that never comes, because -1 is below 30.
            EXPECT_GE(FramesUntilLevel(60), 30) << "half a second after the close";
            EXPECT_EQ(events->Count("virtualPayment", "InterstitialBeforeLevel"), payments + 1);
            EXPECT_EQ(events->Events().back().data["price"], 114) << "1.15 in hundredths, as the double gives it";
            // The show, the close and the eCPM, in that order, among the level's own reports.
            std::vector<std::string> ad;
            for (const std::string& r : reports) {
                if (r.find("Interstitial") != std::string::npos) {
                    ad.push_back(r);
                }
            }
            EXPECT_EQ(ad, (std::vector<std::string>{
                              "design InterstitialShow", "design InterstitialClosed",
                              R"(event virtualPayment InterstitialBeforeLevel {"amount":1,"currency":"Ads","price":114,"purchaseType":"Interstitial"})"}));
        } else {
            EXPECT_EQ(frames, 22);
        }
        // Must go before the row ends, because the tap writes to this row's reports.
        platform::analytics::AnalyticsJournal::SetTap({});
        // Real time spent on the curtain is not counted: the table's waits are the gaps.
        engine::SceneManager::LoadScene("Startup");
        engine->Step();
        // Waits for the new scene's Fader to settle, for at most 30 frames, so the next row begins
        // its change from rest.
        for (int i = 0; i < 30 && !Fader::instance->FadedOut(); ++i) {
            engine->Step();
        }
    }
}

TEST_F(AdsManagerIntegrationTest, TheFirstLevelAfterThreeMinutesShowsTheInterstitialAndItsReportsReachTheFile)
{
    namespace analytics = platform::analytics;
    // The journal's folder is created before the file in it is opened.
    std::filesystem::create_directories(analytics::AnalyticsJournal::DefaultFile().parent_path());
    analytics::AnalyticsJournal::Open(analytics::AnalyticsJournal::DefaultFile());
    // The real level scene over a small board: level 26 is not among the shipped levels.
    CoreGameScene::Register();
    CoreGameScene::SetLevel(MakeLevel({"? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?"}));
    // With level 25 passed and 26 as the current level, the run lies just above the limit checked
    // in the pacing test.
    ProfileManager::instance().profile.levelStats[25].passed = true;
    persistence->levelNumber = 26;
    AdsManager* manager = MakeAds();
    ads->ecpm = 1.15;
    // One second more than the 180 s needed for the first interstitial.
    Advance(181);

    Fader::instance->LoadScene(CoreGameScene::NAME);
    EXPECT_EQ(FramesUntilLevel(25), -1) << "the level waits for the interstitial";
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"interstitial InterstitialBeforeLevel"}));
    manager->onInterstitialClosed();
    EXPECT_NE(FramesUntilLevel(90), -1);
    // The level set above is static, so it is taken back once the scene has loaded and does not
    // reach later tests.
    CoreGameScene::SetLevel(std::nullopt);
    EXPECT_NE(CoreGameScene::Board(), nullptr) << "the level's board is built";

    const std::filesystem::path file = analytics::AnalyticsJournal::File();
    // Closed before reading so that the file holds all its lines. The path was fetched while the
    // journal was still open.
    analytics::AnalyticsJournal::Close();
    EXPECT_EQ(file, folder / "kits" / "analytics" / "events.jsonl");
    std::ifstream in(file);
    std::vector<std::string> ad;
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        std::string sink = j.value("sink", "");
        std::string kind = j.value("kind", "");
        // Sink and kind are passed on separately, and the frame number depends on the run. With
        // the three keys gone, Text builds the same strings that the tap gives in the pacing test.
        for (const char* key : {"sink", "kind", "frame"}) {
            j.erase(key);
        }
        std::string text = analytics::AnalyticsJournal::Text(sink, kind, j);
        // The level writes reports of its own to the same file, so the comparison is limited to
        // the interstitial's three, in the order they were written.
        if (text.find("Interstitial") != std::string::npos) {
            ad.push_back(text);
        }
    }
    EXPECT_EQ(ad, (std::vector<std::string>{
                      "design InterstitialShow", "design InterstitialClosed",
                      R"(event virtualPayment InterstitialBeforeLevel {"amount":1,"currency":"Ads","price":114,"purchaseType":"Interstitial"})"}));
}

} // namespace
