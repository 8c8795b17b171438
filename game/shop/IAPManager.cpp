#include "game/shop/IAPManager.h"

#include "engine/core/Log.h"
#include "game/shop/StoreProductIds.h"
#include "platform/store/StoreRegistry.h"

namespace store = platform::store;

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

const StandardOffer* IAPManager::GetStandardOffer(OFFER_ID id) const
{
    for (const StandardOffer& offer : standardOffers) {
        if (offer.id == id) {
            return &offer;
        }
    }
    return nullptr;
}

void IAPManager::OnInitializeFailed(store::InitializationFailureReason reason)
{
    engine::log::Warning("OnInitializeFailed InitializationFailureReason:{}", store::ToText(reason));
}

store::PurchaseProcessingResult IAPManager::ProcessPurchase(const store::StoreProduct& product)
{
    // Granting comes with the purchases; until then the store keeps the purchase for a later run.
    if (debug) {
        engine::log::Info("ProcessPurchase: '{}' kept pending; purchases are not granted yet", product.id);
    }
    return store::PurchaseProcessingResult::PENDING;
}

void IAPManager::OnPurchaseFailed(const store::StoreProduct& product, store::PurchaseFailureReason reason)
{
    if (debug) {
        engine::log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", product.storeSpecificId,
                          store::ToText(reason));
    }
    ActionOnPurchaseFailed.Invoke(product.id);
}

void IAPManager::OnInitialized()
{
    if (debug) {
        engine::log::Info("OnInitialized: PASS");
    }
    ready = true;
}

float IAPManager::GetProductPriceOnly(const std::string& productId)
{
    auto product = store::StoreRegistry::Get().FindProduct(productId);
    return product && product->availableToPurchase ? static_cast<float>(product->localizedPrice) : 0.0f;
}

std::string IAPManager::GetProductISOCurrencyOnly(const std::string& productId)
{
    auto product = store::StoreRegistry::Get().FindProduct(productId);
    return product && product->availableToPurchase ? product->isoCurrencyCode : std::string("nan");
}
