/*
 * Takes a purchase through a scripted verdict, a ledger on disk and a listener, whose calls are
 * posted to the frame queue rather than made inside the request. InitiatePurchase holds one
 * product in `purchasing` until Fail, or until Charge, which saves a ledger entry and passes it to
 * Deliver. When the player is to answer, `awaiting` holds the same product until Decide picks one
 * of the two. Initialize has to succeed first; FinishInitialize then queues unconsumed entries for
 * Deliver again.
 */
#include "platform/store/StandInStore.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/clock/DateTime.h"
#include "platform/kit/KitFiles.h"
#include "platform/kit/KitQueue.h"

namespace platform::store {

namespace {

constexpr const char* packageName = "com.velmora.zembarra";
// Consumed purchases kept for reference; charged ones are always kept.
constexpr size_t keptConsumed = 50;

// 0.99 gives "$0.99" in USD and "0.99 EUR" in EUR.
std::string PriceText(double price, const std::string& currency)
{
    if (currency == "USD") {
        return fmt::format("${:.2f}", price);
    }
    return fmt::format("{:.2f} {}", price, currency);
}

} // namespace

// Members are initialised in declared order, so `script` is set before `random` asks it for a
// seed; this->script is needed because the parameter of that name has been moved from.
StandInStore::StandInStore(std::shared_ptr<kit::KitScript> script, std::optional<std::vector<CatalogueEntry>> catalogue,
                           std::filesystem::path ledger)
    : script(script ? std::move(script) : std::make_shared<kit::KitScript>()), ledgerFile(std::move(ledger)),
      random(this->script->Seed())
{
    if (catalogue) {
        this->catalogue = std::move(*catalogue);
    } else {
        try {
            this->catalogue = ParseCatalogue(engine::Resources::LoadText("Kits/store"), "Kits/store");
        } catch (const std::exception& e) {
            engine::log::Error("Store catalogue Kits/store: {}", e.what());
        }
    }
    if (ledgerFile.empty()) {
        ledgerFile = kit::KitFiles::Folder("store") / "ledger.json";
    }
    LoadLedger();
}

StandInStore::~StandInStore() { *alive = false; }

template <typename Fn>
void StandInStore::Later(int frames, Fn fn)
{
    // Once the store is destroyed the lock fails, and while its destructor runs the flag reads
    // false; either way fn, which captures a raw `this`, is not called.
    std::weak_ptr<bool> guard = alive;
    kit::KitQueue::Main().PostAfterFrames(frames, [guard, fn = std::move(fn)]() mutable {
        if (auto a = guard.lock(); a && *a) {
            fn();
        }
    });
}

std::vector<StandInStore::CatalogueEntry> StandInStore::ParseCatalogue(const std::string& text,
                                                                       const std::string& origin)
{
    std::vector<CatalogueEntry> entries;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        engine::log::Error("Store catalogue {}: not JSON at byte {}", origin, e.byte);
        return entries;
    }
    if (!json.is_object() || !json.contains("products") || !json["products"].is_array()) {
        engine::log::Error("Store catalogue {}: needs a \"products\" array", origin);
        return entries;
    }
    const auto& list = json["products"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& p = list[i];
        std::string place = fmt::format("{} products[{}]", origin, i);
        if (!p.is_object() || !p.contains("id") || !p["id"].is_string() || p["id"].get<std::string>().empty()) {
            engine::log::Error("Store catalogue {}.id: a product needs a text id", place);
            continue;
        }
        if (!p.contains("price") || !p["price"].is_number() || p["price"].get<double>() < 0.0) {
            engine::log::Error("Store catalogue {}.price: not a price", place);
            continue;
        }
        CatalogueEntry entry;
        entry.id = p["id"].get<std::string>();
        entry.price = p["price"].get<double>();
        entry.title = p.value("title", entry.id);
        entry.currency = p.value("currency", "USD");
        if (std::any_of(entries.begin(), entries.end(), [&](const CatalogueEntry& e) { return e.id == entry.id; })) {
            engine::log::Error("Store catalogue {}.id: '{}' is listed twice", place, entry.id);
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void StandInStore::LoadLedger()
{
    auto json = kit::KitFiles::LoadJson(ledgerFile);
    if (!json) {
        return;
    }
    try {
        orders = json->value("orders", uint64_t{0});
        // at() throws when a key is missing, so reading stops at the first broken entry and later
        // ones are not loaded.
        for (const auto& t : json->at("transactions")) {
            LedgerEntry e;
            e.transactionId = t.at("transactionId").get<std::string>();
            e.productId = t.at("productId").get<std::string>();
            // Without a state an entry counts as charged, so it is delivered again.
            e.consumed = t.value("state", "charged") == "consumed";
            e.receipt = t.value("receipt", "");
            ledger.push_back(std::move(e));
        }
    } catch (const nlohmann::json::exception& e) {
        engine::log::Error("Store ledger {} is damaged ({}); keeping what was read", ledgerFile.string(), e.what());
    }
}

// Charge appends and the file keeps that order, so trimming from the front drops the oldest
// consumed entries: with 52 consumed, two go and charged ones are stepped over. Callers must not
// use iterators or references into the ledger afterwards.
void StandInStore::SaveLedger()
{
    size_t consumed = static_cast<size_t>(std::count_if(ledger.begin(), ledger.end(), [](auto& e) { return e.consumed; }));
    for (auto it = ledger.begin(); it != ledger.end() && consumed > keptConsumed;) {
        if (it->consumed) {
            it = ledger.erase(it);
            --consumed;
        } else {
            ++it;
        }
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : ledger) {
        list.push_back({{"transactionId", e.transactionId},
                        {"productId", e.productId},
                        {"state", e.consumed ? "consumed" : "charged"},
                        {"receipt", e.receipt}});
    }
    kit::KitFiles::SaveJson(ledgerFile, nlohmann::json{{"orders", orders}, {"transactions", list}});
}

// May be called again: listener and products are replaced, and the store counts as uninitialised
// until FinishInitialize succeeds. An id missing from the catalogue or repeated in the list is
// passed over.
void StandInStore::Initialize(std::weak_ptr<StoreListener> newListener, const std::vector<std::string>& consumableIds)
{
    listener = std::move(newListener);
    products.clear();
    for (const auto& id : consumableIds) {
        auto it = std::find_if(catalogue.begin(), catalogue.end(), [&](const CatalogueEntry& e) { return e.id == id; });
        if (it == catalogue.end()) {
            engine::log::Warning("Store: product {} is not in the store's catalogue", id);
            continue;
        }
        if (std::any_of(products.begin(), products.end(), [&](const StoreProduct& p) { return p.id == id; })) {
            continue;
        }
        StoreProduct p;
        p.id = p.storeSpecificId = id;
        p.availableToPurchase = true;
        p.localizedTitle = it->title;
        p.localizedPrice = it->price;
        p.isoCurrencyCode = it->currency;
        p.localizedPriceString = PriceText(it->price, it->currency);
        products.push_back(std::move(p));
    }
    initialized = false;
    initializing = true;
    kit::KitDecision d = script->Next("Initialize");
    if (d.drop) {
        return;
    }
    // Subtracting the script's latency leaves initFrames plus what the decision has above it: 10
    // with a decision of 5 and a script latency of 2 gives 13 frames.
    int frames = static_cast<int>(script->Number("initFrames", DEFAULT_INIT_FRAMES)) + d.latencyFrames - script->Latency();
    if (d.offline || d.fail) {
        Later(frames, [this] {
            initializing = false;
            if (auto l = listener.lock()) {
                l->OnInitializeFailed(InitializationFailureReason::PURCHASING_UNAVAILABLE);
            }
        });
        return;
    }
    Later(frames, [this] { FinishInitialize(); });
}

void StandInStore::FinishInitialize()
{
    initializing = false;
    auto l = listener.lock();
    if (!l) {
        return;
    }
    if (products.empty()) {
        l->OnInitializeFailed(InitializationFailureReason::NO_PRODUCTS_AVAILABLE);
        return;
    }
    // Set before the callback, so that a purchase started inside OnInitialized passes the check in
    // InitiatePurchase.
    initialized = true;
    l->OnInitialized();
    // Charged purchases the game never completed come again, one per frame.
    int frames = script->Latency();
    for (const auto& e : ledger) {
        if (!e.consumed) {
            engine::log::Info("Store: delivering unfinished purchase of {} again", e.productId);
            // The id is captured because the ledger may change before the reply runs; Deliver
            // looks the entry up again. With a latency of 2, three unfinished purchases arrive
            // after 2, 3 and 4 frames.
            Later(frames++, [this, id = e.transactionId] { Deliver(id); });
        }
    }
}

std::optional<StoreProduct> StandInStore::FindProduct(const std::string& productId) const
{
    for (const auto& p : products) {
        if (p.id == productId) {
            return p;
        }
    }
    return std::nullopt;
}

// A failure may concern an id that was not registered, and a ledger entry a product that no longer
// is; the listener then gets the ids and defaults for the rest.
StoreProduct StandInStore::ProductOrBare(const std::string& productId) const
{
    if (auto p = FindProduct(productId)) {
        return *p;
    }
    StoreProduct bare;
    bare.id = bare.storeSpecificId = productId;
    return bare;
}

const std::string& StandInStore::AwaitingProduct() const
{
    static const std::string none;
    return awaiting ? *awaiting : none;
}

void StandInStore::Fail(const std::string& productId, PurchaseFailureReason reason, int frames)
{
    Later(frames, [this, productId, reason] {
        // A failure about another product must leave the running purchase its slot. The slot is
        // freed before the callback, so the listener can start again from inside it.
        if (purchasing == productId) {
            purchasing.reset();
        }
        if (auto l = listener.lock()) {
            l->OnPurchaseFailed(ProductOrBare(productId), reason);
        }
    });
}

void StandInStore::InitiatePurchase(const std::string& productId)
{
    kit::KitDecision d = script->Next("InitiatePurchase", productId);
    if (d.drop) {
        return;
    }
    if (!initialized || d.offline) {
        Fail(productId, PurchaseFailureReason::PURCHASING_UNAVAILABLE, d.latencyFrames);
        return;
    }
    auto product = FindProduct(productId);
    if (!product || !product->availableToPurchase) {
        Fail(productId, PurchaseFailureReason::PRODUCT_UNAVAILABLE, d.latencyFrames);
        return;
    }
    // Fail would free the slot when the same product is requested twice, so this reply is posted
    // without it.
    if (purchasing) {
        // Answered without touching the purchase under way.
        Later(d.latencyFrames, [this, productId] {
            if (auto l = listener.lock()) {
                l->OnPurchaseFailed(ProductOrBare(productId), PurchaseFailureReason::EXISTING_PURCHASE_PENDING);
            }
        });
        return;
    }
    purchasing = productId;
    if (d.fail) {
        // "UserCancelled" in the script's error gives USER_CANCELLED; a text that names no reason
        // gives PAYMENT_DECLINED.
        Fail(productId, ParsePurchaseFailureReason(d.error).value_or(PurchaseFailureReason::PAYMENT_DECLINED),
             d.latencyFrames);
        return;
    }
    engine::Engine* engine = engine::Engine::Current();
    auto approve = script->Value("approve");
    // A scripted value decides alone, so one other than "ask" skips the panel even in a window.
    // The cancel flag below is not read when the panel asks.
    bool ask = approve ? (approve->is_string() && *approve == "ask") : engine != nullptr && engine->Window() != nullptr;
    if (ask) {
        // In a window the player approves or declines on the store's panel.
        awaiting = productId;
        return;
    }
    if (script->Flag("cancel", false)) {
        Fail(productId, PurchaseFailureReason::USER_CANCELLED, d.latencyFrames);
        return;
    }
    if (approve && approve->is_boolean() && !approve->get<bool>()) {
        Fail(productId, PurchaseFailureReason::PAYMENT_DECLINED, d.latencyFrames);
        return;
    }
    Later(d.latencyFrames, [this, productId] { Charge(productId); });
}

void StandInStore::Decide(bool approve)
{
    if (!awaiting) {
        return;
    }
    // Copied first because reset destroys the text. Clearing `awaiting` here makes a second press
    // do nothing, while `purchasing` still blocks new purchases until the queued reply.
    std::string productId = *awaiting;
    awaiting.reset();
    if (!approve) {
        Fail(productId, PurchaseFailureReason::USER_CANCELLED, 1);
        return;
    }
    Later(script->Latency(), [this, productId] { Charge(productId); });
}

// The receipt is JSON nested as text: the purchase is dumped into a string inside the payload,
// which is itself a string in the receipt, so a reader parses three times.
std::string StandInStore::MakeReceipt(const std::string& transactionId, const std::string& productId)
{
    nlohmann::json purchase{{"orderId", transactionId},
                            {"packageName", packageName},
                            {"productId", productId},
                            {"purchaseTime", DateTime::UtcNow().ToUnixMilliseconds()},
                            {"purchaseState", 0},
                            {"purchaseToken", fmt::format("{:016x}{:016x}", random(), random())}};
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string signature;
    // The characters are drawn at random, not computed from the purchase. With "==" they make 344,
    // the Base64 length of 256 bytes: 85 groups of three give 340, the last byte two more and the
    // padding.
    for (int i = 0; i < 342; ++i) {
        signature.push_back(alphabet[random() % 64]);
    }
    signature += "==";
    nlohmann::json payload{{"json", purchase.dump()}, {"signature", signature}};
    nlohmann::json receipt{{"Store", "AndroidStore"}, {"TransactionID", transactionId}, {"Payload", payload.dump()}};
    return receipt.dump();
}

void StandInStore::Charge(const std::string& productId)
{
    // Freed before delivery, so the listener can start the next purchase from inside
    // ProcessPurchase.
    purchasing.reset();
    // The count rises with each charge and is saved with the ledger, so ids differ even where the
    // random groups repeat. Order 12 with 42, 1234 and 7 drawn gives "AS.0042-1234-0007-00012".
    ++orders;
    std::string transactionId =
        fmt::format("AS.{:04d}-{:04d}-{:04d}-{:05d}", random() % 10000, random() % 10000, random() % 10000, orders);
    // The charge is on the ledger before the game hears of it.
    ledger.push_back({transactionId, productId, false, MakeReceipt(transactionId, productId)});
    SaveLedger();
    Deliver(transactionId);
}

void StandInStore::Deliver(const std::string& transactionId)
{
    auto it = std::find_if(ledger.begin(), ledger.end(), [&](const LedgerEntry& e) { return e.transactionId == transactionId; });
    // A confirm can arrive between the queueing of a redelivery and its frame, so a consumed entry
    // is skipped.
    if (it == ledger.end() || it->consumed) {
        return;
    }
    auto l = listener.lock();
    if (!l) {
        engine::log::Warning("Store: no listener for the purchase of {}; it stays unfinished", it->productId);
        return;
    }
    StoreProduct product = ProductOrBare(it->productId);
    product.transactionID = it->transactionId;
    product.receipt = it->receipt;
    PurchaseProcessingResult result = l->ProcessPurchase(product);
    if (result == PurchaseProcessingResult::COMPLETE) {
        // The listener may have changed the ledger (a confirm): look the entry up again.
        for (auto& e : ledger) {
            if (e.transactionId == transactionId) {
                e.consumed = true;
            }
        }
        SaveLedger();
    }
}

// Matches by transaction id alone, so the product must be the one handed to ProcessPurchase; one
// from FindProduct has an empty id and ends in the warning, as does a second confirm.
void StandInStore::ConfirmPendingPurchase(const StoreProduct& product)
{
    for (auto& e : ledger) {
        if (e.transactionId == product.transactionID && !e.consumed) {
            e.consumed = true;
            SaveLedger();
            // Leaves the loop at once, since SaveLedger may have erased entries and the loop's
            // iterators would no longer be valid.
            return;
        }
    }
    engine::log::Warning("Store: no unfinished purchase with transaction {}", product.transactionID);
}

} // namespace platform::store
