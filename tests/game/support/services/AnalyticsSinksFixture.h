/*
 * Replaces the analytics, social and store kits in their registries for each test and restores
 * empty registries afterwards. Text passed to the analytics journal reaches the test through a tap
 * that appends it to records, and the clock stands still at one fixed time. The script shared with
 * the events kit decides its answers, and RunFrames drains the kit queue so that queued callbacks
 * can arrive. ResetFacts returns the profiles, receipt answer and product list to their starting
 * values without emptying records.
 */
#pragma once
// The analytics sinks as the facade's tests see them: the recording stand-ins of the two services
// and of the engine's event, a social kit and a store that write to the same journal, and every
// record's text form in order.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsProfileManager.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/analytics/RecordingAnalyticsKit.h"
#include "platform/analytics/RecordingEngineAnalyticsKit.h"
#include "platform/analytics/RecordingEventAnalyticsKit.h"
#include "platform/clock/DateTime.h"
#include "platform/kit/KitQueue.h"
#include "platform/social/SocialKit.h"
#include "platform/social/SocialRegistry.h"
#include "platform/store/StoreKit.h"
#include "platform/store/StoreRegistry.h"

namespace fixtures {

// The second service's stand-in with a store key in place (the shipped settings leave it empty).
class KeyedEventAnalyticsKit : public platform::analytics::RecordingEventAnalyticsKit {
public:
    using RecordingEventAnalyticsKit::RecordingEventAnalyticsKit;
    // Only an empty key is replaced; a key the caller supplies goes through unchanged.
    void VerifyPayment(const std::string& receipt, const std::string& publicKey, ReceiptReply reply) override
    {
        RecordingEventAnalyticsKit::VerifyPayment(receipt, publicKey.empty() ? "test-key" : publicKey,
                                                  std::move(reply));
    }
};

// App events go to the journal as the stand-in network's do.
class JournalSocialKit final : public platform::social::SocialKit {
public:
    bool IsInitialized() const override { return true; }
    // The callback runs before Init returns, so callers cannot count on a delay here.
    void Init(std::function<void()> done) override
    {
        if (done)
            done();
    }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    // The reply callback is dropped, as in GraphGet and AppRequest, so code waiting for an answer
    // from these calls never gets one.
    void LogInWithReadPermissions(const std::vector<std::string>&,
                                  std::function<void(const platform::social::LoginReply&)>) override
    {
    }
    void LogOut() override {}
    std::string AccessToken() const override { return {}; }
    void GraphGet(const std::string&, std::function<void(const platform::social::GraphReply&)>) override {}
    void AppRequest(const std::string&, std::function<void(const platform::social::AppRequestReply&)>) override {}
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const std::map<std::string, std::string>& parameters) override
    {
        // The params field is present even when the map is empty, whereas valueToSum appears only
        // when given, so a record distinguishes no value from a value of 0.
        nlohmann::json fields{{"name", name}, {"params", parameters}};
        if (valueToSum)
            fields["valueToSum"] = *valueToSum;
        platform::analytics::AnalyticsJournal::Append("social", "appEvent", fields);
    }
};

// A store that knows the products a test adds.
class PricedStoreKit final : public platform::store::StoreKit {
public:
    std::map<std::string, platform::store::StoreProduct> products;

    // Adding an id again replaces the earlier product, which lets a test change a price midway.
    void AddProduct(const std::string& id, double price, const std::string& currency)
    {
        platform::store::StoreProduct p;
        p.id = id;
        p.availableToPurchase = true;
        p.localizedPrice = price;
        p.isoCurrencyCode = currency;
        products[id] = p;
    }
    // The listener is not kept, so no purchase result ever comes back from this store.
    void Initialize(std::weak_ptr<platform::store::StoreListener>, const std::vector<std::string>&) override {}
    bool IsInitialized() const override { return true; }
    std::optional<platform::store::StoreProduct> FindProduct(const std::string& id) const override
    {
        auto it = products.find(id);
        // Hands out a copy, so changing the result does not alter the stored product. An unknown
        // id gives nullopt.
        return it == products.end() ? std::nullopt : std::optional(it->second);
    }
    // Stays empty even after AddProduct; the added products can be reached only by id through
    // FindProduct.
    std::vector<platform::store::StoreProduct> Products() const override { return {}; }
    void InitiatePurchase(const std::string&) override {}
    void ConfirmPendingPurchase(const platform::store::StoreProduct&) override {}
};

class AnalyticsSinksFixture : public ::testing::Test {
public:
    // A receipt of the Android store with its payload.
    static std::string AndroidReceipt(const std::string& transactionId, const std::string& json,
                                      const std::string& signature)
    {
        // The payload is serialised to a string before it goes into the receipt, so a reader must
        // parse twice: first the receipt, then its Payload field. With transaction T1 and
        // signature s, the outer object holds Store, TransactionID T1 and a Payload string whose
        // own fields are json and signature. The json argument is itself kept as a string, not as
        // a nested object.
        nlohmann::json payload{{"json", json}, {"signature", signature}};
        return nlohmann::json{{"Store", "AndroidStore"}, {"TransactionID", transactionId}, {"Payload", payload.dump()}}
            .dump();
    }

protected:
    std::vector<std::string> records;
    // Shared with the events kit, so a test can change the scripted answers after SetUp has
    // created the kit.
    std::shared_ptr<platform::kit::KitScript> script = std::make_shared<platform::kit::KitScript>();
    // These three point into kits owned by the registries and are valid from SetUp until TearDown
    // clears those registries.
    platform::analytics::RecordingAnalyticsKit* design = nullptr;
    KeyedEventAnalyticsKit* events = nullptr;
    PricedStoreKit* store = nullptr;

    // Serves both as the clock and as the first-run time, so a fresh profile starts with no time
    // elapsed.
    static platform::DateTime Now() { return platform::DateTime::FromParts(2026, 3, 14, 12, 0, 0); }

    void SetUp() override
    {
        namespace analytics = platform::analytics;
        // Drops callbacks an earlier test may have left in the process-wide queue.
        platform::kit::KitQueue::Main().Clear();
        script->SetLatency(2);
        auto d = std::make_unique<analytics::RecordingAnalyticsKit>();
        design = d.get();
        analytics::AnalyticsRegistry::Set(std::move(d));
        auto e = std::make_unique<KeyedEventAnalyticsKit>(script);
        events = e.get();
        analytics::AnalyticsRegistry::SetEvents(std::move(e));
        analytics::AnalyticsRegistry::SetEngineEvents(std::make_unique<analytics::RecordingEngineAnalyticsKit>());
        platform::social::SocialRegistry::Set(std::make_unique<JournalSocialKit>());
        auto s = std::make_unique<PricedStoreKit>();
        store = s.get();
        platform::store::StoreRegistry::Set(std::move(s));
        // The tap holds a pointer to this fixture and has to be removed before records is
        // destroyed.
        analytics::AnalyticsJournal::SetTap([this](const std::string& text) { records.push_back(text); });
        platform::DateTime::SetNowSource([] { return Now(); });
        // Comes after the store is created, because it clears the products through that pointer.
        ResetFacts();
    }

    void TearDown() override
    {
        namespace analytics = platform::analytics;
        // Removed first, so nothing journalled during the rest of the teardown is added to
        // records.
        analytics::AnalyticsJournal::SetTap({});
        platform::DateTime::SetNowSource({});
        platform::kit::KitQueue::Main().Clear();
        analytics::AnalyticsRegistry::Set(nullptr);
        analytics::AnalyticsRegistry::SetEvents(nullptr);
        analytics::AnalyticsRegistry::SetEngineEvents(nullptr);
        platform::social::SocialRegistry::Set(nullptr);
        platform::store::StoreRegistry::Set(nullptr);
        // The managers are singletons, so without this a test's profile changes would show up in
        // later tests.
        ProfileManager::instance().profile = Profile();
        AnalyticsProfileManager::instance().profile = AnalyticsProfile();
    }

    // A fresh profile first run now, a fresh analytics profile, receipts valid, no products.
    void ResetFacts()
    {
        ProfileManager::instance().profile = Profile();
        ProfileManager::instance().profile.firstRunEverTimestamp = Now();
        AnalyticsProfileManager::instance().profile = AnalyticsProfile();
        script->SetValue("receiptValid", true);
        store->products.clear();
    }

    // A frame here is one drain of the queue; no engine steps and the fixed clock does not
    // advance.
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            platform::kit::KitQueue::Main().Drain();
    }
};

} // namespace fixtures
