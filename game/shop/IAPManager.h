#pragma once
// IAPManager: the only code that talks to the in-app purchase store. It registers the product
// catalogue at start-up, starts purchases for the shop and the offer window, grants what the store
// delivers (coins, power-ups, no ads) with a backend delta per counter, saves, reports, and tells
// whoever listens through two events.
//
// A purchase is answered complete only once its grant is saved: a grant whose save failed, and a
// purchase that grants nothing (an offer product with no current offer, an unknown product), are
// answered pending, so the store keeps them. A grant kept in memory after a failed save is confirmed
// to the store as soon as a later save has put it on disk.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/shop/StandardOffer.h"
#include "platform/store/StoreKit.h"

class SpecialOffer;

// Responsibility: the product catalogue, the purchases and their grants.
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
    // Starts a purchase: a gold pack, or the current special offer (SPECIAL_OFFER). False, without
    // asking the store, before it is ready, for UNKNOWN, with no such pack or offer, or when the
    // store does not sell the product.
    bool Buy(OFFER_ID id);
    // The first gold pack with that id; null when there is none.
    const StandardOffer* GetStandardOffer(OFFER_ID id) const;
    // Every product id, gold packs first, in catalogue order.
    std::vector<std::string> ProductIds() const;
    // A product's localised price text, "nan" when the store does not offer it (or is not ready).
    static std::string GetProductPrice(const std::string& productId);
    // A product's localised price as a number, or 0 when the store does not offer it.
    static float GetProductPriceOnly(const std::string& productId);
    // A product's ISO 4217 currency code, or "nan" when the store does not offer it.
    static std::string GetProductISOCurrencyOnly(const std::string& productId);

    // Confirms to the store the purchases whose grants a failed save had left only in memory, once
    // the profile is saved again. Runs by itself with every purchase; windows call it each frame.
    void ConfirmSavedPurchases();
    // Purchases granted in memory and waiting for a save.
    size_t UnconfirmedCount() const { return unconfirmed.size(); }

    void OnInitializeFailed(platform::store::InitializationFailureReason reason) override;
    platform::store::PurchaseProcessingResult ProcessPurchase(const platform::store::StoreProduct& product) override;
    void OnPurchaseFailed(const platform::store::StoreProduct& product,
                          platform::store::PurchaseFailureReason reason) override;
    void OnInitialized() override;

private:
    static std::shared_ptr<IAPManager>& Instance();
    bool ready = false;
    std::vector<platform::store::StoreProduct> unconfirmed;

    void RemoveAds();
    void ResolveStandardOffer(const StandardOffer& pack);
    void ResolveSpecialOffer(const SpecialOffer& offer);
    // Saves and reports one grant; false when the save failed.
    bool Granted(const platform::store::StoreProduct& product, int goldValue);
};
