// Purchases against the store stand-in: what each delivery grants, saves, queues and reports, the
// refusals of Buy, and what a stop at each step of a purchase leaves after a restart.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/core/Log.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/support/foundation/JournalFileLayer.h"
#include "game/support/foundation/StoppingFileLayer.h"
#include "game/support/services/AnalyticsSinksFixture.h"
#include "game/support/services/TempDataFolder.h"
#include "platform/store/StandInStore.h"

namespace {

namespace store = platform::store;

const std::string GOLD3 = "com.velmora.zembarra.gold3";
const std::string PUSH1 = "com.velmora.zembarra.push1";
// Sold by the store but not the product of the offer set up below, which lets a test deliver an
// offer product other than the current one.
const std::string PUSH40 = "com.velmora.zembarra.push40";

// Item kinds count from 1 while the powerups list counts from 0: {1, 3} and {5, 2} add 3 to
// powerups[0] and 2 to powerups[4].
SpecialOffer Offer(int32_t id, int gold, std::vector<SpecialOfferItem> items, bool removeAds = false)
{
    SpecialOffer o;
    o.id = id;
    o.productId = PUSH1;
    o.productIdBase = "com.velmora.zembarra.push3";
    o.goldValue = gold;
    o.specialItems = std::move(items);
    o.time = 48;
    o.discount = 60;
    o.headerNumber = 1;
    o.removeAds = removeAds;
    return o;
}

class IAPManagerTest : public fixtures::AnalyticsSinksFixture {
protected:
    fixtures::TempDataFolder data;
    // Filled by the journal with one entry per file operation, in order; this is how tests see
    // which file was saved first.
    std::vector<std::string> files;
    fixtures::JournalFileLayer journal;
    // Shared by every store a test creates, so the latency and the approve setting carry over a
    // restart.
    std::shared_ptr<platform::kit::KitScript> storeScript = std::make_shared<platform::kit::KitScript>();
    // Borrowed from the registry, which owns the store; StartStore points it at the new one.
    store::StandInStore* standIn = nullptr;
    std::vector<std::string> successes, failures;

    void SetUp() override
    {
        AnalyticsSinksFixture::SetUp();
        journal.journal = &files;
        ProfileManager::instance().SetFileLayer(&journal);
        DatabaseManager::instance().SetFileLayer(&journal);
        DatabaseManager::instance().transactions.ClearAll();
        ProfileManager::instance().profile.powerups = {0, 0, 0, 0, 0};
        ProfileManager::instance().profile.coins = 0;
        storeScript->SetLatency(1);
        // Deletes the ledger. Tests with a table call SetUp again over the same folder, and a
        // charge left by one row would otherwise be delivered in the next.
        std::filesystem::remove_all(data.path / "kits");
        SpecialOffersManager::offersList = SpecialOffersList{1, {Offer(1, 500, {{1, 3}, {5, 2}})}};
        // Comes last, because a store that starts may deliver at once, and a delivery needs the
        // file layers, profile and offers in place.
        StartStore();
    }
    void TearDown() override
    {
        // The manager goes first, so nothing can be granted or saved while the offers and file
        // layers are taken away.
        IAPManager::Reset();
        SpecialOffersManager::offersList.reset();
        ProfileManager::instance().SetFileLayer(nullptr);
        DatabaseManager::instance().SetFileLayer(nullptr);
        DatabaseManager::instance().transactions.ClearAll();
        DatabaseManager::logingEnabled = false;
        AnalyticsSinksFixture::TearDown();
    }

    // A fresh store over the data folder's ledger and a fresh manager listening to it, ready.
    void StartStore()
    {
        // Drops the old manager before its store is replaced.
        IAPManager::Reset();
        auto s = std::make_unique<store::StandInStore>(storeScript);
        standIn = s.get();
        store::StoreRegistry::Set(std::move(s));
        IAPManager::Init();
        // Subscribed before any frame runs, so events from purchases delivered again at startup
        // are recorded too.
        IAPManager::instance()->ActionOnPurchaseSuccess.Subscribe([this](const std::string& id) { successes.push_back(id); });
        IAPManager::instance()->ActionOnPurchaseFailed.Subscribe([this](const std::string& id) { failures.push_back(id); });
        RunFrames(store::StandInStore::DEFAULT_INIT_FRAMES + 4);
    }
    // Counts purchases that are paid for but not yet confirmed to the store. Together with
    // Consumed this accounts for the whole ledger.
    int Charged() const
    {
        int n = 0;
        for (const auto& e : standIn->Ledger())
            n += e.consumed ? 0 : 1;
        return n;
    }
    int Consumed() const { return static_cast<int>(standIn->Ledger().size()) - Charged(); }
    bool Recorded(const std::string& text) const
    {
        for (const std::string& r : records)
            if (r.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(IAPManagerTest, EachDeliveryGrantsSavesAndAnswersAsItShould)
{
    // One row sets up the profile, acts, and then states everything a delivery may change: coins,
    // powerups, the ads flag, the events and the ledger.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> act;
        int coins;
        std::vector<int> powerups;
        bool removeAds;
        int successEvents, failureEvents;
        int consumed, charged;
    };
    auto buy = [](OFFER_ID id) { return [id] { EXPECT_TRUE(IAPManager::instance()->Buy(id)); }; };
    // Hands a product straight to ProcessPurchase and bypasses the store, so the ledger stays
    // empty. The expected answer is PENDING, which leaves the purchase open.
    auto deliver = [](std::string id) {
        return [id] {
            store::StoreProduct p;
            p.id = p.storeSpecificId = id;
            p.transactionID = "T.1";
            EXPECT_EQ(IAPManager::instance()->ProcessPurchase(p), store::PurchaseProcessingResult::PENDING);
        };
    };
    // Each gold3 purchase gives 1300 coins, so two make 2600, and it also removes ads, which gold1
    // does not. An offer product bought with no current offer stays charged instead of consumed,
    // so the payment is not lost.
    const Case cases[] = {
        {"gold3 twice", nullptr,
         [&] {
             buy(OFFER_ID::GOLD_3)();
             // Lets the first purchase finish before the second one starts.
             RunFrames(4);
             buy(OFFER_ID::GOLD_3)();
         },
         2600, {0, 0, 0, 0, 0}, true, 2, 0, 2, 0},
        {"the offer", [] { ProfileManager::instance().profile.specialOfferId = 1; }, buy(OFFER_ID::SPECIAL_OFFER), 500,
         {3, 0, 0, 0, 2}, false, 1, 0, 1, 0},
        {"kinds 0 and 6 are skipped",
         [] {
             // The five powerups take kinds 1 to 5. Kinds 0 and 6 fall outside and are passed
             // over, while {2, 1} and the offer's 500 gold are still granted.
             SpecialOffersManager::offersList->offers[0].specialItems = {{0, 4}, {2, 1}, {6, 4}};
             ProfileManager::instance().profile.specialOfferId = 1;
         },
         buy(OFFER_ID::SPECIAL_OFFER), 500, {0, 1, 0, 0, 0}, false, 1, 0, 1, 0},
        {"another push product grants the current offer",
         [] { ProfileManager::instance().profile.specialOfferId = 1; },
         [] { store::StoreRegistry::Get().InitiatePurchase(PUSH40); },
         500, {3, 0, 0, 0, 2}, false, 1, 0, 1, 0},
        {"an offer product with no current offer is kept pending", nullptr,
         [] { store::StoreRegistry::Get().InitiatePurchase(PUSH40); }, 0, {0, 0, 0, 0, 0}, false, 0, 1, 0, 1},
        {"a grant stops at the int maximum", [] { ProfileManager::instance().profile.coins = INT_MAX - 5; },
         buy(OFFER_ID::GOLD_1), INT_MAX, {0, 0, 0, 0, 0}, false, 1, 0, 1, 0},
        {"an unknown product grants nothing", nullptr, deliver("com.velmora.zembarra.gold9"), 0, {0, 0, 0, 0, 0},
         false, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a new store, profile and ledger. The records are cleared only
        // after SetUp, because starting up may add entries of its own.
        TearDown();
        SetUp();
        files.clear();
        records.clear();
        successes.clear();
        failures.clear();
        engine::log::Capture capture;
        // An empty std::function throws when called, and several rows have no set-up.
        if (c.setUp)
            c.setUp();
        c.act();
        RunFrames(6);
        const Profile& p = ProfileManager::instance().profile;
        EXPECT_EQ(p.coins, c.coins);
        EXPECT_EQ(p.powerups, c.powerups);
        EXPECT_EQ(p.removeAds, c.removeAds);
        EXPECT_EQ(successes.size(), static_cast<size_t>(c.successEvents));
        EXPECT_EQ(failures.size(), static_cast<size_t>(c.failureEvents));
        EXPECT_EQ(Consumed(), c.consumed);
        EXPECT_EQ(Charged(), c.charged);
        // One profile save per successful purchase, and none when nothing was granted.
        EXPECT_EQ(journal.Saves("profile1.dat"), c.successEvents);
        EXPECT_EQ(Recorded("Gold:Item:PurchaseSuccessful"), c.successEvents > 0);
        if (c.failureEvents > 0) {
            EXPECT_TRUE(capture.Contains("grants nothing"));
        }
    }
}

TEST_F(IAPManagerTest, AnOfferQueuesItsDeltasInOrderBeforeItsOneSave)
{
    ProfileManager::instance().profile.onlineProfile = true;
    ProfileManager::instance().profile.specialOfferId = 1;
    // The deltas are observed through the log, so logging has to be on before the purchase.
    DatabaseManager::logingEnabled = true;
    engine::log::Capture capture;
    files.clear();
    ASSERT_TRUE(IAPManager::instance()->Buy(OFFER_ID::SPECIAL_OFFER));
    RunFrames(4);
    std::vector<std::string> deltas;
    for (const auto& [level, text] : capture.Lines())
        if (text.find("delta event") != std::string::npos)
            deltas.push_back(text.substr(text.find("delta event") + 12));
    EXPECT_EQ(deltas, (std::vector<std::string>{"COINS 500", "POWERUP1 3", "POWERUP5 2"}));
    // Keeps the saves and drops all other file operations, whose number does not matter here.
    std::erase_if(files, [](const std::string& f) { return f.rfind("save ", 0) != 0; });
    // One queue save for each of the three deltas, then a single profile save. The queue is on
    // disk before the profile that contains the grant.
    EXPECT_EQ(files, (std::vector<std::string>{"save transactions1.dat", "save transactions1.dat",
                                               "save transactions1.dat", "save profile1.dat"}));
    EXPECT_TRUE(ProfileManager::instance().profile.specialOfferBought);
    // Purchased, then the payment, then the success.
    std::vector<std::string> order;
    // Reduces the records to the three of interest. None of the three texts contains another, so a
    // record is not counted under a wrong name.
    for (const std::string& r : records)
        for (const char* what : {"Gold:Purchase", "design business", "Gold:Item:PurchaseSuccessful"})
            if (r.find(what) != std::string::npos)
                order.push_back(what);
    EXPECT_EQ(order, (std::vector<std::string>{"Gold:Purchase", "design business", "Gold:Item:PurchaseSuccessful"}));
}

TEST_F(IAPManagerTest, BuyRefusesWithoutAskingTheStore)
{
    IAPManager& iap = *IAPManager::instance();
    EXPECT_FALSE(iap.Buy(OFFER_ID::UNKNOWN));
    // The profile names no offer yet, so there is no product to ask the store for.
    EXPECT_FALSE(iap.Buy(OFFER_ID::SPECIAL_OFFER)) << "no current offer";
    ProfileManager::instance().profile.specialOfferId = 1;
    SpecialOffersManager::offersList->offers[0].productId = "com.velmora.zembarra.push77";
    EXPECT_FALSE(iap.Buy(OFFER_ID::SPECIAL_OFFER)) << "a product the store does not sell";
    // An offer whose time ran out is still bought while it is the current one.
    SpecialOffersManager::offersList->offers[0].productId = PUSH1;
    // Puts the offer's end an hour into the past; Buy looks at which offer is current, not at the
    // time left.
    ProfileManager::instance().profile.specialOfferTimestamp = Now().AddHours(-1);
    EXPECT_TRUE(iap.Buy(OFFER_ID::SPECIAL_OFFER));
    RunFrames(4);

    // Built by hand, because StartStore would run the frames that make the store ready, and this
    // part needs it unready.
    IAPManager::Reset();
    auto s = std::make_unique<store::StandInStore>(storeScript);
    store::StoreRegistry::Set(std::move(s));
    IAPManager::Init();
    EXPECT_FALSE(IAPManager::instance()->Buy(OFFER_ID::GOLD_1)) << "before the store is ready";
    // Before the store is ready, the price texts are "nan" and the number is 0. An unknown product
    // gets the same answers once it is ready.
    EXPECT_EQ(IAPManager::GetProductPrice(GOLD3), "nan");
    EXPECT_EQ(IAPManager::GetProductPriceOnly(GOLD3), 0.0f);
    EXPECT_EQ(IAPManager::GetProductISOCurrencyOnly(GOLD3), "nan");
    RunFrames(store::StandInStore::DEFAULT_INIT_FRAMES + 2);
    EXPECT_EQ(IAPManager::GetProductPrice(GOLD3), "$9.99");
    EXPECT_EQ(IAPManager::GetProductPrice("com.velmora.zembarra.gold9"), "nan");
    EXPECT_EQ(IAPManager::GetProductPriceOnly("com.velmora.zembarra.gold9"), 0.0f);
}

TEST_F(IAPManagerTest, EveryPurchaseIsGrantedExactlyOnceAcrossAStopAndARestart)
{
    fixtures::StoppingFileLayer stopping;
    struct Case {
        const char* name;
        std::function<void()> stop; // runs between the tap and the store's answer
        bool approve;
        int coins;
    };
    // gold3 is worth 1300, so 0 would mean a lost purchase and 2600 a double grant. Only the
    // declined one may end at 0.
    const Case cases[] = {
        {"stopped after the charge, before the game heard of it", [] { IAPManager::Reset(); }, true, 1300},
        {"stopped in the grant's save", [&] { stopping.stopAt = 0; }, true, 1300},
        {"stopped after the purchase completed", nullptr, true, 1300},
        {"declined", nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        stopping.Restart();
        ProfileManager::instance().SetFileLayer(&stopping);
        // Puts the state without coins on disk, so the load after the stop has a file to go back
        // to.
        ASSERT_TRUE(ProfileManager::instance().Save());
        storeScript->SetValue("approve", c.approve);
        ASSERT_TRUE(IAPManager::instance()->Buy(OFFER_ID::GOLD_3));
        if (c.stop)
            c.stop();
        // The store answers only once frames run, which is why the stop above falls between the
        // tap and the answer.
        RunFrames(4);
        // The restart: the files as the disk has them, a new store over its ledger, a new manager.
        stopping.Restart();
        // Replaces memory with the disk's state. After the stopped save the 1300 coins were in
        // memory only; this takes them away, and the new store has to deliver the purchase again.
        ProfileManager::instance().Load();
        StartStore();
        RunFrames(6);
        EXPECT_EQ(ProfileManager::instance().profile.coins, c.coins);
        // After the restart no purchase may be left paid but unconfirmed.
        EXPECT_EQ(Charged(), 0);
        EXPECT_EQ(Consumed(), c.approve ? 1 : 0);
        // A second restart changes nothing.
        StartStore();
        RunFrames(6);
        EXPECT_EQ(ProfileManager::instance().profile.coins, c.coins);
    }
    storeScript->SetValue("approve", true);
}

TEST_F(IAPManagerTest, AGrantKeptOnlyInMemoryIsConfirmedOnceASaveLandsIt)
{
    fixtures::StoppingFileLayer stopping;
    ProfileManager::instance().SetFileLayer(&stopping);
    // Stops the layer at its first step, so the grant reaches the profile in memory but not the
    // disk.
    stopping.stopAt = 0;
    ASSERT_TRUE(IAPManager::instance()->Buy(OFFER_ID::GOLD_3));
    RunFrames(4);
    EXPECT_EQ(ProfileManager::instance().profile.coins, 1300) << "the player has it for this run";
    // Without a saved grant the purchase stays open in the store, so a restart at this point could
    // still recover it.
    EXPECT_EQ(Charged(), 1);
    EXPECT_EQ(IAPManager::instance()->UnconfirmedCount(), 1u);
    stopping.Restart();
    // The profile in memory still holds the grant, so this save is the one that lands it.
    // Confirming comes after it; the other way round, a stop in between would lose the coins.
    ASSERT_TRUE(ProfileManager::instance().Save());
    IAPManager::instance()->ConfirmSavedPurchases();
    EXPECT_EQ(Charged(), 0);
    // The profile is not loaded again here, so a purchase still open in the ledger would be added
    // on top and give 2600.
    StartStore();
    RunFrames(6);
    EXPECT_EQ(ProfileManager::instance().profile.coins, 1300);
    // The stopping layer is a local and ends with this test, while TearDown resets the manager
    // before it clears the file layer.
    ProfileManager::instance().SetFileLayer(&journal);
}

} // namespace
