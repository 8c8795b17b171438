/*
 * Plays a scripted shop by hand: a test builds a StandInStore on a KitScript and a ledger file,
 * initialises it with a journalling listener, then drains the main KitQueue frame by frame and
 * compares the stamped journal with the calls it expects. The script steers the coming answers,
 * while the ledger records charges and outlives the store that wrote it. The queue is shared
 * between tests, so expected frames are counted from its current one and the fixture clears it
 * around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"
#include "platform/analytics/RecordingEventAnalyticsKit.h"
#include "platform/kit/KitQueue.h"
#include "platform/store/StandInStore.h"
#include "tests/platform/support/TempFolder.h"

namespace {

using test::TempFolder;

using namespace platform::store;
using platform::kit::KitQueue;
using platform::kit::KitScript;

const std::string GOLD = "com.velmora.zembarra.gold1";
const std::string OFFER = "com.velmora.zembarra.push10";

std::vector<StandInStore::CatalogueEntry> Catalogue()
{
    return {{GOLD, "100 coins", 0.99, "USD"}, {OFFER, "Special offer", 9.99, "USD"}};
}

// Journals every call with the frame it came in and whether it came on the draining thread.
struct Listener : StoreListener {
    std::vector<std::string> calls;
    std::vector<StoreProduct> purchases;
    // COMPLETE lets the store consume the purchase at once; PENDING leaves it open until
    // ConfirmPendingPurchase.
    PurchaseProcessingResult answer = PurchaseProcessingResult::COMPLETE;
    // Sticky: clearing calls between phases does not reset it, so one late check covers
    // initialisation and purchase together.
    bool offThread = false;
    // Taken at construction, so the listener has to be created on the thread that drains the
    // queue.
    std::thread::id mainThread = std::this_thread::get_id();

    void Note(std::string call)
    {
        offThread = offThread || std::this_thread::get_id() != mainThread;
        // The stamp makes timing part of the comparison: a purchase answered in frame 7 is noted
        // as "purchase:<id>@7", and the same call one frame later no longer matches.
        calls.push_back(call + "@" + std::to_string(KitQueue::Main().Frame()));
    }
    void OnInitializeFailed(InitializationFailureReason reason) override { Note(std::string("initFailed:") + ToText(reason)); }
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override
    {
        Note("purchase:" + product.id);
        purchases.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override
    {
        Note("failed:" + product.id + ":" + ToText(reason));
    }
    void OnInitialized() override { Note("initialized"); }
};

class StandInStoreTest : public ::testing::Test {
protected:
    TempFolder folder{"store"};
    // Shared with the store, so a test can change the rules after the store was built and
    // initialised.
    std::shared_ptr<KitScript> script = std::make_shared<KitScript>();

    // Answers still queued by an earlier test would otherwise be drained, and perhaps delivered,
    // in this one.
    void SetUp() override { KitQueue::Main().Clear(); }
    void TearDown() override { KitQueue::Main().Clear(); }

    // Uses the script held at the moment of the call and the same ledger path each time. Calling
    // it again within one test therefore acts as a restart of the game on the same saved data.
    std::unique_ptr<StandInStore> Make() { return std::make_unique<StandInStore>(script, Catalogue(), folder / "ledger.json"); }

    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            KitQueue::Main().Drain();
        }
    }
    // Frames counted from the drain after the call.
    static std::string At(const std::string& call, int framesAfter)
    {
        // Reads the current frame, so a future call must be computed before draining: at frame 3,
        // At("initialized", 2) gives "initialized@5". After draining, 0 means the frame just
        // reached.
        return call + "@" + std::to_string(KitQueue::Main().Frame() + static_cast<uint64_t>(framesAfter));
    }
};

TEST_F(StandInStoreTest, AnswersLaterOnTheMainThreadAsScripted)
{
    struct Case {
        std::string name;
        std::function<void(KitScript&)> script;
        std::string product;
        // The listener's calls after the purchase, each with frames counted from the purchase.
        std::vector<std::pair<std::string, int>> expected;
        bool charged;
    };
    // An undisturbed answer takes 2 frames; the delayed case adds 5 and so lands on 7. FailNext
    // accepts a method name or a product id, and its optional reason text becomes the failure
    // reason, with PaymentDeclined when none is given. A dropped call gets no answer and leaves no
    // charge.
    const Case cases[] = {
        {"approved", [](KitScript&) {}, GOLD, {{"purchase:" + GOLD, 2}}, true},
        {"delayed", [](KitScript& s) { s.DelayNext("InitiatePurchase", 1, 5); }, GOLD, {{"purchase:" + GOLD, 7}}, true},
        {"declined", [](KitScript& s) { s.SetValue("approve", false); }, GOLD, {{"failed:" + GOLD + ":PaymentDeclined", 2}}, false},
        {"cancelled", [](KitScript& s) { s.SetValue("cancel", true); }, GOLD, {{"failed:" + GOLD + ":UserCancelled", 2}}, false},
        {"failed with a reason", [](KitScript& s) { s.FailNext("InitiatePurchase", 1, "UserCancelled"); }, GOLD,
         {{"failed:" + GOLD + ":UserCancelled", 2}}, false},
        {"failed", [](KitScript& s) { s.FailNext(OFFER); }, OFFER, {{"failed:" + OFFER + ":PaymentDeclined", 2}}, false},
        {"unknown product", [](KitScript&) {}, "com.velmora.zembarra.gold9",
         {{"failed:com.velmora.zembarra.gold9:ProductUnavailable", 2}}, false},
        {"dropped", [](KitScript& s) { s.DropNext("InitiatePurchase"); }, GOLD, {}, false},
        {"offline", [](KitScript& s) { s.SetOffline(true); }, GOLD, {{"failed:" + GOLD + ":PurchasingUnavailable", 2}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh script keeps the rules and values of one case out of the next. It must be in
        // place before Make, which hands over the current pointer.
        script = std::make_shared<KitScript>();
        // The folder lasts for the whole loop, so a charge from an earlier case would otherwise
        // count in this case's ledger size. Removing a file that does not exist is no error, which
        // covers the first case.
        std::filesystem::remove(folder / "ledger.json");
        std::filesystem::remove(folder / "ledger.json.bak");
        auto store = Make();
        auto listener = std::make_shared<Listener>();
        store->Initialize(listener, {GOLD, OFFER});
        EXPECT_TRUE(listener->calls.empty()) << "answered inside Initialize";
        std::string ready = At("initialized", StandInStore::DEFAULT_INIT_FRAMES);
        Frames(StandInStore::DEFAULT_INIT_FRAMES);
        ASSERT_EQ(listener->calls, std::vector<std::string>{ready});
        ASSERT_TRUE(store->IsInitialized());
        EXPECT_EQ(store->FindProduct(GOLD)->localizedPriceString, "$0.99");

        // Applied only once the store is ready, so that a rule such as offline hits the purchase
        // and not the initialisation.
        c.script(*script);
        listener->calls.clear();
        std::vector<std::string> expected;
        for (const auto& [call, frames] : c.expected) {
            // Turned into absolute frames before the purchase is made, because the draining below
            // moves the frame on.
            expected.push_back(At(call, frames));
        }
        store->InitiatePurchase(c.product);
        EXPECT_TRUE(listener->calls.empty()) << "answered inside InitiatePurchase";
        // Well past the slowest case, 7 frames, so that a second or late answer would show up in
        // the journal, and a dropped one has had time to prove silent.
        Frames(12);
        EXPECT_EQ(listener->calls, expected);
        EXPECT_FALSE(listener->offThread);
        EXPECT_EQ(store->Ledger().size(), c.charged ? 1u : 0u);
        if (c.charged) {
            // The listener's default answer is COMPLETE, so the entry is consumed without a
            // separate confirmation.
            EXPECT_TRUE(store->Ledger()[0].consumed);
            // at() throws if no purchase arrived, where plain indexing would read past the end.
            const StoreProduct& bought = listener->purchases.at(0);
            EXPECT_EQ(bought.transactionID, store->Ledger()[0].transactionId);
            EXPECT_TRUE(platform::analytics::RecordingEventAnalyticsKit::IsWellFormedReceipt(bought.receipt));
            EXPECT_NE(bought.receipt.find("AndroidStore"), std::string::npos);
        }
    }
}

TEST_F(StandInStoreTest, InitialisationFailsOfflineOrWithoutProducts)
{
    script->SetOffline(true);
    auto listener = std::make_shared<Listener>();
    auto store = Make();
    store->Initialize(listener, {GOLD});
    Frames(StandInStore::DEFAULT_INIT_FRAMES);
    // Zero frames because the draining is already done: the failure has to fall on exactly the
    // last drained frame.
    EXPECT_EQ(listener->calls, std::vector<std::string>{At("initFailed:PurchasingUnavailable", 0)});

    // The same store is initialised again, which shows that a failed attempt does not block a
    // later one from being answered.
    script->SetOffline(false);
    listener->calls.clear();
    engine::log::SetQuiet(true);
    // The id is not in the catalogue, so none of the requested products is left to offer.
    store->Initialize(listener, {"com.other.product"});
    engine::log::SetQuiet(false);
    Frames(StandInStore::DEFAULT_INIT_FRAMES);
    EXPECT_EQ(listener->calls, std::vector<std::string>{At("initFailed:NoProductsAvailable", 0)});
    EXPECT_FALSE(store->IsInitialized());
}

TEST_F(StandInStoreTest, ChargedPurchasesComeAgainAfterARestartUntilCompleted)
{
    engine::log::Capture capture;
    engine::log::SetQuiet(true);
    {
        // The game goes away between the charge and its answer.
        auto store = Make();
        auto listener = std::make_shared<Listener>();
        store->Initialize(listener, {GOLD, OFFER});
        Frames(StandInStore::DEFAULT_INIT_FRAMES);
        store->InitiatePurchase(GOLD);
        // Drops the listener while the answer is still queued. The entry can only stay unconsumed
        // if the store does not keep the listener alive, since this listener would have answered
        // COMPLETE.
        listener.reset();
        Frames(5);
        // The charge is written even though nobody was there to hear of it; this entry is what the
        // following runs work from.
        ASSERT_EQ(store->Ledger().size(), 1u);
        EXPECT_FALSE(store->Ledger()[0].consumed);
    }
    std::string transaction;
    {
        // Next run: delivered after initialisation; the game leaves it pending and never confirms.
        auto store = Make();
        auto listener = std::make_shared<Listener>();
        listener->answer = PurchaseProcessingResult::PENDING;
        store->Initialize(listener, {GOLD, OFFER});
        // The extra 5 frames leave room for the redelivery, which follows the initialisation
        // answer.
        Frames(StandInStore::DEFAULT_INIT_FRAMES + 5);
        // This run never calls InitiatePurchase, so the one purchase must come from the ledger.
        ASSERT_EQ(listener->purchases.size(), 1u);
        transaction = listener->purchases[0].transactionID;
    }
    {
        // Once more; this time confirmed, so it is consumed.
        auto store = Make();
        auto listener = std::make_shared<Listener>();
        listener->answer = PurchaseProcessingResult::PENDING;
        store->Initialize(listener, {GOLD, OFFER});
        Frames(StandInStore::DEFAULT_INIT_FRAMES + 5);
        ASSERT_EQ(listener->purchases.size(), 1u);
        // The same transaction id proves a redelivery of the old charge and not a new one.
        EXPECT_EQ(listener->purchases[0].transactionID, transaction);
        // Takes effect at once: the ledger is checked without draining another frame.
        store->ConfirmPendingPurchase(listener->purchases[0]);
        EXPECT_TRUE(store->Ledger()[0].consumed);
    }
    {
        auto store = Make();
        auto listener = std::make_shared<Listener>();
        store->Initialize(listener, {GOLD, OFFER});
        Frames(StandInStore::DEFAULT_INIT_FRAMES + 5);
        EXPECT_TRUE(listener->purchases.empty());
    }
    engine::log::SetQuiet(false);
}

TEST_F(StandInStoreTest, AStoreThatWasReplacedAnswersNothing)
{
    auto listener = std::make_shared<Listener>();
    auto store = Make();
    store->Initialize(listener, {GOLD});
    // Destroyed with its initialisation answer still due; draining past that frame must not reach
    // the listener, though the test keeps it alive.
    store.reset();
    Frames(StandInStore::DEFAULT_INIT_FRAMES + 2);
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(StandInStoreTest, CatalogueKeepsTheValidProductsAndTheShippedOneHasEveryId)
{
    engine::log::Capture capture;
    engine::log::SetQuiet(true);
    // Only "a" survives: "b" has a text price, the third entry has no id and the fourth repeats
    // "a". The second argument names the source in the complaints, which give the index of the bad
    // entry. The capture sees them although the log is quiet.
    auto parsed = StandInStore::ParseCatalogue(
        R"({"products": [{"id": "a", "price": 1.5}, {"id": "b", "price": "x"}, {"price": 2}, {"id": "a", "price": 3}]})", "test.json");
    engine::log::SetQuiet(false);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].currency, "USD");
    EXPECT_TRUE(capture.Contains("test.json products[1].price"));
    EXPECT_TRUE(capture.Contains("test.json products[2].id"));
    EXPECT_TRUE(capture.Contains("listed twice"));

    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/resources/Kits/store.json");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto shipped = StandInStore::ParseCatalogue(text, "store.json");
    std::vector<std::string> ids;
    for (const char* pack : {"gold1", "gold2", "gold3", "gold4", "gold5", "gold6", "push1", "push2", "push3", "push4",
                             "push5", "push10", "push20", "push40"}) {
        ids.push_back(std::string("com.velmora.zembarra.") + pack);
    }
    // Stops here on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(shipped.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(shipped[i].id, ids[i]);
        EXPECT_EQ(shipped[i].currency, "USD");
        // Prices must rise strictly within each series. Index 0 has no predecessor and index 6 is
        // push1, which starts the second series and is not compared with gold6.
        if (i != 0 && i != 6) {
            EXPECT_GT(shipped[i].price, shipped[i - 1].price) << ids[i];
        }
    }
}

} // namespace
