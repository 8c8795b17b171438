/*
 * Runs the engine headless in a temporary data folder with the installed kits and drives a
 * purchase, a rewarded ad, a push message, an HTTP request and a social event through them. The
 * kits are reached through global registries, and their callbacks report to analytics, which
 * writes a journal file in the data folder. The test starts the requests, runs frames so that they
 * can finish, and then compares the journal with the number of events reported. Settings must be
 * configured before the engine is created, and the global state is reset after it is destroyed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/KitServices.h"
#include "platform/ads/AdsListenerFlags.h"
#include "platform/ads/AdsRegistry.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/http/Http.h"
#include "platform/http/HttpRegistry.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/kit/KitScripts.h"
#include "platform/notifications/NotificationsRegistry.h"
#include "platform/social/SocialRegistry.h"
#include "platform/store/StoreRegistry.h"
#include "tests/platform/support/TempFolder.h"

namespace {

using test::TempFolder;

using namespace platform;

// Grants nothing; reports the purchase the way the game's purchase manager does.
struct PurchaseReporter : store::StoreListener {
    // Counts deliveries, so a purchase handed over twice would show.
    int bought = 0;
    void OnInitializeFailed(store::InitializationFailureReason) override {}
    // Reports the resource gain and the currency accrual at once, but the real payment only from
    // the callback of VerifyPayment, whatever status that callback receives.
    store::PurchaseProcessingResult ProcessPurchase(const store::StoreProduct& product) override
    {
        ++bought;
        analytics::AnalyticsRegistry::Get().ResourceEvent(analytics::ResourceFlowType::SOURCE, "Gold", 1300, "Purchase",
                                                          product.id);
        analytics::AnalyticsRegistry::Events().CurrencyAccrual(1300, "Gold", analytics::AccrualType::PURCHASED);
        analytics::AnalyticsRegistry::Events().VerifyPayment(product.receipt, "key", [](analytics::ReceiptStatus) {
            analytics::AnalyticsRegistry::Events().RealPayment("AS.1", 9.99f, "gold3", "USD");
        });
        return store::PurchaseProcessingResult::COMPLETE;
    }
    void OnPurchaseFailed(const store::StoreProduct&, store::PurchaseFailureReason) override {}
    void OnInitialized() override { analytics::AnalyticsRegistry::Get().DesignEvent("Store:Ready"); }
};

TEST(KitServicesIntegrationTest, AHeadlessRunWithEveryKitJournalsEveryEventItReports)
{
    // Declared first so that it outlives the engine and the journal that write into it.
    TempFolder data("kits-run");
    engine::ApplicationSettings settings;
    settings.dataDir = data.Path().string();
    settings.headless = true;
    engine::Application::Configure(settings);
    engine::log::SetQuiet(true);
    {
        engine::Engine engine;
        KitServices::Install(engine);
        auto http = std::make_unique<http::ScriptedHttpClient>();
        http->Reply("https://example.org/appVersionCheck/", {false, 200, "0.1.0", ""});
        // Set after Install so that the scripted client is the one in use, and before the request
        // below is made. Its reply is registered for the leading part of an address, while the
        // request adds a file name and a query.
        http::HttpRegistry::Set(std::move(http));

        analytics::AnalyticsRegistry::Get().Initialize();
        analytics::AnalyticsRegistry::Events().Initialize("id", "secret");
        auto& push = notifications::NotificationsRegistry::Push();
        auto opened = push.OnOpened([](const notifications::PushMessage& m, const std::string&) {
            analytics::AnalyticsRegistry::Events().CustomEvent("PushOpened", {{"title", m.title}});
        });
        push.SetSenderId("123456789012");
        push.SetEnabled(true);
        auto listener = std::make_shared<PurchaseReporter>();
        store::StoreRegistry::Get().Initialize(listener, {"com.velmora.zembarra.gold3"});
        auto flags = std::make_shared<ads::AdsListenerFlags>();
        auto& adsKit = ads::AdsRegistry::Get();
        adsKit.SetRewardedVideoListener(flags);
        adsKit.Initialize("key", ads::AD_TYPES_ALL);
        std::optional<std::string> version;
        http::HttpRegistry::Get().Get("https://example.org/appVersionCheck/v.txt" + http::Http::Query({{"p", "7"}}),
                                      [&](const http::HttpReply& r) { version = r.body; });

        // Gives the store, the ads and the HTTP reply time to arrive. The purchase and the Show
        // below depend on it, and version is empty until the reply's callback has run.
        engine.RunFrames(70);
        EXPECT_EQ(version, "0.1.0");
        store::StoreRegistry::Get().InitiatePurchase("com.velmora.zembarra.gold3");
        ASSERT_TRUE(adsKit.Show(ads::AdType::REWARDED_VIDEO, "ExtraLife_Map"));
        // Dropping a file into the inbox stands for a push message arriving. The stream is a
        // temporary, so the file is complete and closed before the next frame runs. The kit must
        // remove it once it has been read, which is checked below.
        std::ofstream(data / "kits/push/inbox.json") << R"({"title": "Gift", "data": {"hasReward": "false"}})";
        engine.RunFrames(70);

        EXPECT_EQ(listener->bought, 1);
        EXPECT_TRUE(flags->TakeRewardedVideoFinished());
        // Taking the flag also clears it. If the close never arrived, both events inside would be
        // missing, and the count and name checks at the end would fail.
        if (flags->TakeRewardedVideoClosed()) {
            analytics::AnalyticsRegistry::Get().DesignEvent("RewardedVideoWatched:ExtraLife_Map");
            analytics::AnalyticsRegistry::EngineEvents().CustomEvent("v1_level_finish_time_10", {{"hours", 1.0}});
        }
        EXPECT_FALSE(std::filesystem::exists(data / "kits/push/inbox.json"));
        social::SocialRegistry::Get().LogAppEvent("playingFor5Minutes", 3.0f, {{"maxLevel", "3"}});

        // The journal is still open here, so this also requires each event to have reached the
        // file without waiting for Close.
        std::ifstream in(data / "kits/analytics/events.jsonl");
        std::vector<std::string> names;
        int lines = 0;
        for (std::string line; std::getline(in, line); ++lines) {
            auto json = nlohmann::json::parse(line);
            // Each line is a JSON object of its own. Some events carry a name and others an id, so
            // the id is the fallback, and an event with neither adds an empty string.
            names.push_back(json.value("name", json.value("id", std::string())));
        }
        // The fixed count catches events lost or written twice, and the comparison with Reported
        // ties the file to the journal's own counter. Reporting one more event anywhere in this
        // run changes the number.
        EXPECT_EQ(lines, 11);
        EXPECT_EQ(static_cast<uint64_t>(lines), analytics::AnalyticsJournal::Reported());
        for (const char* expected : {"Store:Ready", "PushOpened", "RewardedVideoWatched:ExtraLife_Map", "v1_level_finish_time_10",
                                 "playingFor5Minutes"}) {
            EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
        }
    }
    // The engine is gone by now, so nothing in it can still use the kits. The registries, scripts,
    // log setting and application settings are global and would otherwise leak into later tests.
    analytics::AnalyticsJournal::Close();
    analytics::AnalyticsRegistry::Set(nullptr);
    analytics::AnalyticsRegistry::SetEvents(nullptr);
    analytics::AnalyticsRegistry::SetEngineEvents(nullptr);
    notifications::NotificationsRegistry::SetPush(nullptr);
    store::StoreRegistry::Set(nullptr);
    ads::AdsRegistry::Set(nullptr);
    social::SocialRegistry::Set(nullptr);
    http::HttpRegistry::Set(nullptr);
    kit::KitScripts::Reset();
    engine::log::SetQuiet(false);
    engine::Application::Configure({});
}

} // namespace
