#pragma once
// The in-process stand-in of the in-app purchase store. Its catalogue is the resource "Kits/store";
// its ledger, in `<data>/kits/store/ledger.json`, records a purchase as charged before the game is
// told and as consumed once the game completes it, so a purchase the game never completed (a crash,
// a pending result, a listener that was gone) is delivered again after the next initialisation.
// Receipts have the Android store's shape. The script approves purchases (value "approve": true, false
// to decline, "ask" for the panel; "cancel" true cancels), or fails them with a reason text such as
// "PaymentDeclined". Without a value, a window asks the player on its panel and headless runs approve.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/kit/KitScript.h"
#include "platform/store/StoreKit.h"

namespace platform::store {

// Responsibility: stands in for the in-app purchase store, with a device-side ledger.
class StandInStore : public StoreKit {
public:
    static constexpr int DEFAULT_INIT_FRAMES = 10;

    struct CatalogueEntry {
        std::string id;
        std::string title;
        double price = 0.0;
        std::string currency;
    };
    struct LedgerEntry {
        std::string transactionId;
        std::string productId;
        bool consumed = false;
        std::string receipt;
    };

    // `catalogue` empty: read the resource "Kits/store". `ledger` empty: the data folder's file.
    explicit StandInStore(std::shared_ptr<kit::KitScript> script = std::make_shared<kit::KitScript>(),
                          std::optional<std::vector<CatalogueEntry>> catalogue = std::nullopt,
                          std::filesystem::path ledger = {});
    ~StandInStore() override;

    void Initialize(std::weak_ptr<StoreListener> listener, const std::vector<std::string>& consumableIds) override;
    bool IsInitialized() const override { return initialized; }
    std::optional<StoreProduct> FindProduct(const std::string& productId) const override;
    std::vector<StoreProduct> Products() const override { return products; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;

    const std::vector<LedgerEntry>& Ledger() const { return ledger; }
    // A purchase waits for the player's Approve or Decline (the window's panel); answers it.
    bool AwaitingDecision() const { return awaiting.has_value(); }
    const std::string& AwaitingProduct() const;
    void Decide(bool approve);

    // The catalogue of a JSON text {"products": [{"id", "title", "price", "currency"}]}. Bad entries
    // are skipped with an error line naming `origin` and the place.
    static std::vector<CatalogueEntry> ParseCatalogue(const std::string& text, const std::string& origin);

private:
    std::shared_ptr<kit::KitScript> script;
    std::vector<CatalogueEntry> catalogue;
    std::filesystem::path ledgerFile;
    std::vector<LedgerEntry> ledger;
    uint64_t orders = 0;
    std::mt19937_64 random;
    std::weak_ptr<StoreListener> listener;
    std::vector<StoreProduct> products;
    bool initialized = false;
    bool initializing = false;
    std::optional<std::string> purchasing;
    std::optional<std::string> awaiting;
    // Replies posted to the queue check it: they may run after this stand-in was replaced.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    template <typename Fn>
    void Later(int frames, Fn fn);
    void FinishInitialize();
    void Fail(const std::string& productId, PurchaseFailureReason reason, int frames);
    void Charge(const std::string& productId);
    void Deliver(const std::string& transactionId);
    StoreProduct ProductOrBare(const std::string& productId) const;
    std::string MakeReceipt(const std::string& transactionId, const std::string& productId);
    void LoadLedger();
    void SaveLedger();
};

} // namespace platform::store
