/*
 * Sells the gold packs and special offers through the platform store and books what was bought
 * into the profile. Init creates the single manager and registers it with the store, Buy starts a
 * purchase, and the store later calls ProcessPurchase, which grants the goods, saves and reports.
 * A purchase is confirmed to the store only once its grant is saved; until then it waits in the
 * unconfirmed list. Buy and ProcessPurchase both begin by confirming whatever has been saved
 * since.
 */
#include "game/shop/IAPManager.h"

#include <climits>

#include "engine/core/Log.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/ShopModel.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/shop/StoreProductIds.h"
#include "platform/store/StoreRegistry.h"

namespace store = platform::store;

namespace {

// The store's product, once the store is up: before that every price question answers "nothing".
std::optional<platform::store::StoreProduct> Offered(const std::string& productId)
{
    platform::store::StoreKit& kit = platform::store::StoreRegistry::Get();
    if (!kit.IsInitialized()) {
        return std::nullopt;
    }
    auto product = kit.FindProduct(productId);
    // A product that is known but cannot be bought is treated like an unknown one.
    if (!product || !product->availableToPurchase) {
        return std::nullopt;
    }
    return product;
}

// The level and scene go into the purchase analytics; 0 and an empty name stand in when there is
// no PersistenceObject.
int LevelNumber() { return PersistenceObject::instance != nullptr ? PersistenceObject::instance->levelNumber : 0; }

std::string SceneName()
{
    return PersistenceObject::instance != nullptr ? PersistenceObject::instance->actualScene : std::string();
}

} // namespace

// The one owner of the manager, empty until Init and again after Reset, so instance() can return
// null. It is a shared pointer because Init also hands it to the store.
std::shared_ptr<IAPManager>& IAPManager::Instance()
{
    static std::shared_ptr<IAPManager> manager;
    return manager;
}

IAPManager* IAPManager::instance() { return Instance().get(); }

void IAPManager::Reset() { Instance().reset(); }

IAPManager::IAPManager()
{
    static constexpr int gold[] = {100, 600, 1300, 2800, 6000, 14500};
    // Product id, gold and OFFER_ID are matched by position, so the lists must keep the same order
    // and the id list must not outgrow the six gold values. Index 2, for example, becomes OFFER_ID
    // 3 with 1300 gold and no advertisements.
    for (size_t i = 0; i < StoreProductIds::gold.size(); ++i) {
        // The four larger packs also switch advertisements off.
        standardOffers.emplace_back(static_cast<OFFER_ID>(i + 1), std::string(StoreProductIds::gold[i]), i >= 2,
                                    gold[i]);
    }
    for (std::string_view id : StoreProductIds::specialOffers) {
        specialOffersProductsIds.emplace_back(id);
    }
}

void IAPManager::Init()
{
    if (Instance()) {
        return;
    }
    // The manager is in place before the store is initialized, since the call needs both the
    // pointer and its product ids. A repeated Init stops at the check above and does not register
    // twice.
    Instance() = std::make_shared<IAPManager>();
    store::StoreRegistry::Get().Initialize(Instance(), Instance()->ProductIds());
}

std::vector<std::string> IAPManager::ProductIds() const
{
    std::vector<std::string> ids;
    for (const StandardOffer& offer : standardOffers) {
        ids.push_back(offer.productId);
    }
    ids.insert(ids.end(), specialOffersProductsIds.begin(), specialOffersProductsIds.end());
    return ids;
}

// The result points into standardOffers and is valid only as long as that list is unchanged; null
// means that no pack has the id.
const StandardOffer* IAPManager::GetStandardOffer(OFFER_ID id) const
{
    for (const StandardOffer& offer : standardOffers) {
        if (offer.id == id) {
            return &offer;
        }
    }
    return nullptr;
}

// True means only that the purchase was started. The goods arrive later through ProcessPurchase,
// and a failure through OnPurchaseFailed.
bool IAPManager::Buy(OFFER_ID id)
{
    ConfirmSavedPurchases();
    // ready is set by OnInitialized, so a tap before the store is up is refused.
    if (!ready || id == OFFER_ID::UNKNOWN) {
        return false;
    }
    std::string productId;
    if (id == OFFER_ID::SPECIAL_OFFER) {
        // OFFER_ID has one value for special offers, so the product is taken from the offer that
        // is current at this moment.
        const SpecialOffer* offer = SpecialOffersManager::ActOffer();
        if (offer == nullptr) {
            return false;
        }
        productId = offer->productId;
    } else {
        const StandardOffer* pack = GetStandardOffer(id);
        if (pack == nullptr) {
            return false;
        }
        productId = pack->productId;
    }
    store::StoreKit& kit = store::StoreRegistry::Get();
    auto product = kit.FindProduct(productId);
    if (!product || !product->availableToPurchase) {
        if (debug) {
            engine::log::Info(
                "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        }
        return false;
    }
    if (debug) {
        engine::log::Info("Purchasing product asychronously: '{}'", product->id);
    }
    kit.InitiatePurchase(product->id);
    return true;
}

void IAPManager::OnInitializeFailed(store::InitializationFailureReason reason)
{
    // ready stays false, so Buy goes on refusing.
    engine::log::Warning("OnInitializeFailed InitializationFailureReason:{}", store::ToText(reason));
}

// Changes the profile in memory and reports the change to the backend. As with the two Resolve
// methods, saving is left to Granted, which runs after them.
void IAPManager::RemoveAds()
{
    ProfileManager::instance().profile.removeAds = true;
    DatabaseManager::instance().DeltaEvent(TQD::REMOVEADS, 1);
}

void IAPManager::ResolveStandardOffer(const StandardOffer& pack)
{
    Profile& profile = ProfileManager::instance().profile;
    profile.coins = ShopModel::SaturatedAdd(profile.coins, pack.goldValue);
    DatabaseManager::instance().DeltaEvent(TQD::COINS, pack.goldValue);
}

void IAPManager::ResolveSpecialOffer(const SpecialOffer& offer)
{
    Profile& profile = ProfileManager::instance().profile;
    profile.coins = ShopModel::SaturatedAdd(profile.coins, offer.goldValue);
    DatabaseManager::instance().DeltaEvent(TQD::COINS, offer.goldValue);
    for (const SpecialOfferItem& item : offer.specialItems) {
        // Item numbers 1 to 5 are powerups and others are skipped. Item 3 goes to index 2 and is
        // reported as POWERUP1 + 2, which needs the five powerup values of TQD to be consecutive.
        if (item.item < 1 || item.item > 5) {
            continue;
        }
        const auto k = static_cast<size_t>(item.item - 1);
        // A profile with too few slots is extended to five, the new ones at zero; k is at most 4,
        // so it then fits.
        if (profile.powerups.size() <= k) {
            profile.powerups.resize(5, 0);
        }
        profile.powerups[k] = ShopModel::SaturatedAdd(profile.powerups[k], item.value);
        DatabaseManager::instance().DeltaEvent(static_cast<TQD>(ToInt(TQD::POWERUP1) + item.item - 1), item.value);
    }
    profile.specialOfferBought = true;
}

// Saves the whole grant at once and then logs the purchase, whether or not the save worked. The
// later confirmation of an unsaved grant logs no second purchase. The result tells if the grant is
// stored.
bool IAPManager::Granted(const store::StoreProduct& product, int goldValue)
{
    const bool saved = ProfileManager::instance().Save();
    AnalyticsManager::LogIAPProductPurchased(LevelNumber(), goldValue, product.id, SceneName(), product.transactionID);
    AnalyticsManager::LogPayment(product.id, 1, static_cast<float>(product.localizedPrice), product.isoCurrencyCode,
                                 product.transactionID, product.receipt, LevelNumber(), goldValue, SceneName());
    return saved;
}

store::PurchaseProcessingResult IAPManager::ProcessPurchase(const store::StoreProduct& product)
{
    ConfirmSavedPurchases();
    bool granted = false;
    bool saved = true;
    for (const std::string& id : specialOffersProductsIds) {
        if (id != product.id) {
            continue;
        }
        if (debug) {
            engine::log::Info("ProcessPurchase: PASS. Product: '{}'", id);
        }
        const SpecialOffer* offer = SpecialOffersManager::ActOffer();
        // With no current offer there is nothing to give, so granted stays false and the purchase
        // is left pending below.
        if (offer == nullptr) {
            continue;
        }
        if (offer->removeAds) {
            RemoveAds();
        }
        ResolveSpecialOffer(*offer);
        // Granted stands on the left of && so that it runs even if saved is already false; in the
        // other order the save and the analytics could be skipped.
        saved = Granted(product, offer->goldValue) && saved;
        granted = true;
    }
    for (const StandardOffer& pack : standardOffers) {
        if (pack.productId != product.id) {
            continue;
        }
        if (debug) {
            engine::log::Info("ProcessPurchase: PASS. Product: '{}'", pack.productId);
        }
        if (pack.removeAds) {
            RemoveAds();
        }
        ResolveStandardOffer(pack);
        saved = Granted(product, pack.goldValue) && saved;
        granted = true;
    }
    if (!granted) {
        // Charged, but nothing to give for it: the store keeps the purchase (a real one refunds it).
        engine::log::Error("ProcessPurchase: '{}' (transaction {}) grants nothing: {}; left pending", product.id,
                           product.transactionID,
                           StoreProductIds::IsSpecialOffer(product.id) ? "no special offer is current"
                                                                       : "the product is not in the catalogue");
        // Listeners hear of a failure although the player was charged, because nothing was
        // granted.
        ActionOnPurchaseFailed.Invoke(product.id);
        return store::PurchaseProcessingResult::PENDING;
    }
    AnalyticsManager::LogCustomIAPProductPurchased();
    if (!saved) {
        engine::log::Error("ProcessPurchase: the grant of '{}' (transaction {}) could not be saved; left pending until "
                           "a save succeeds",
                           product.id, product.transactionID);
        // The goods are already in the profile, and only the confirmation waits. That is why
        // success is still announced below while the store is told PENDING.
        unconfirmed.push_back(product);
    }
    ActionOnPurchaseSuccess.Invoke(product.id);
    return saved ? store::PurchaseProcessingResult::COMPLETE : store::PurchaseProcessingResult::PENDING;
}

// Confirms waiting purchases once the profile has no unsaved changes, since their grants are then
// stored too. With an empty list or changes still open it does nothing.
void IAPManager::ConfirmSavedPurchases()
{
    if (unconfirmed.empty() || ProfileManager::instance().HasUnsavedChanges()) {
        return;
    }
    std::vector<store::StoreProduct> done;
    // The list is emptied before the store is called, so a call that came back in here during the
    // loop would not confirm the same purchase again.
    done.swap(unconfirmed);
    for (const store::StoreProduct& product : done) {
        engine::log::Info("ProcessPurchase: the grant of '{}' is saved now; purchase confirmed", product.id);
        store::StoreRegistry::Get().ConfirmPendingPurchase(product);
    }
}

void IAPManager::OnPurchaseFailed(const store::StoreProduct& product, store::PurchaseFailureReason reason)
{
    if (debug) {
        engine::log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", product.storeSpecificId,
                          store::ToText(reason));
    }
    AnalyticsManager::LogCustomIAPProductPurchaseFailed();
    ActionOnPurchaseFailed.Invoke(product.id);
}

void IAPManager::OnInitialized()
{
    if (debug) {
        engine::log::Info("OnInitialized: PASS");
    }
    // Opens Buy. The price getters do not use this flag but ask the store kit itself.
    ready = true;
}

// Gives the text "nan" while the store is not up or the product cannot be bought, so callers can
// show the result without a check for null.
std::string IAPManager::GetProductPrice(const std::string& productId)
{
    auto product = Offered(productId);
    return product ? product->localizedPriceString : std::string("nan");
}

// The number alone, narrowed to float. Here 0 stands for no price, so a caller has to treat it as
// unknown and not as free.
float IAPManager::GetProductPriceOnly(const std::string& productId)
{
    auto product = Offered(productId);
    return product ? static_cast<float>(product->localizedPrice) : 0.0f;
}

std::string IAPManager::GetProductISOCurrencyOnly(const std::string& productId)
{
    auto product = Offered(productId);
    return product ? product->isoCurrencyCode : std::string("nan");
}
