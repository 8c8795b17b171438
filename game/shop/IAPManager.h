#pragma once
// IAPManager: the only code that talks to the in-app purchase store. It registers the product
// catalogue at start-up and listens to the store. Purchases are not granted yet: a completed purchase
// is answered as pending, so the store keeps it and delivers it again once granting is in place.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/shop/StandardOffer.h"
#include "platform/store/StoreKit.h"

// Responsibility: the product catalogue and the store's listener.
class IAPManager final : public platform::store::StoreListener, public std::enable_shared_from_this<IAPManager> {
public:
    // Once per process: makes the manager, registers every product as a consumable and starts the
    // store (which answers later).
    static void Init();
    // The manager, or null before Init.
    static IAPManager* instance();
    // Drops the manager (tests; the store then no longer reaches it).
    static void Reset();

    engine::Event<const std::string&> ActionOnPurchaseSuccess;
    engine::Event<const std::string&> ActionOnPurchaseFailed;
    std::vector<StandardOffer> standardOffers;
    std::vector<std::string> specialOffersProductsIds;
    bool debug = true;

    IAPManager();

    // The store has answered its initialisation successfully.
    bool IsReady() const { return ready; }
    // The first gold pack with that id; null when there is none.
    const StandardOffer* GetStandardOffer(OFFER_ID id) const;
    // Every product id, gold packs first, in catalogue order.
    std::vector<std::string> ProductIds() const;
    // A product's localised price as a number, or 0 when the store does not offer it.
    static float GetProductPriceOnly(const std::string& productId);
    // A product's ISO 4217 currency code, or "nan" when the store does not offer it.
    static std::string GetProductISOCurrencyOnly(const std::string& productId);

    void OnInitializeFailed(platform::store::InitializationFailureReason reason) override;
    platform::store::PurchaseProcessingResult ProcessPurchase(const platform::store::StoreProduct& product) override;
    void OnPurchaseFailed(const platform::store::StoreProduct& product,
                          platform::store::PurchaseFailureReason reason) override;
    void OnInitialized() override;

private:
    static std::shared_ptr<IAPManager>& Instance();
    bool ready = false;
};
