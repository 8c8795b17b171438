// The facade's purchases and shop: coins bought, the real-money payment with its receipt check, the
// coin shop's and power-up window's reports, special offers.
#include <nlohmann/json.hpp>

#include "game/foundation/Constans.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsSinks.h"
#include "game/shop/IAPManager.h"
#include "game/shop/Receipt.h"
#include "game/shop/StoreProductIds.h"

using namespace analytics_sinks;

void AnalyticsManager::LogIAPProductPurchased(int /*levelId*/, int goldCount, const std::string& productId,
                                              const std::string& /*scene*/, const std::string& /*transactionId*/)
{
    Safely("IAPProductPurchased", [&] {
        // Bought coins come in as type "Purchase", where RewardGold uses "Reward", so paid and
        // free coins stay apart in the resource figures.
        Design().ResourceEvent(analytics::ResourceFlowType::SOURCE, "Gold", static_cast<float>(goldCount), "Purchase",
                               productId);
        // PURCHASED is the matching split in the second service; rewards accrue as EARNED.
        Events().CurrencyAccrual(goldCount, "Gold", analytics::AccrualType::PURCHASED);
    });
}

void AnalyticsManager::LogPayment(const std::string& productId, int /*quantity*/, float price,
                                  const std::string& currency, const std::string& transactionId,
                                  const std::string& receipt, int /*levelId*/, int /*goldCount*/,
                                  const std::string& scene)
{
    // Runs after the purchase was granted and saved: nothing here may undo it, so a receipt that
    // cannot be read is reported without its payload (and its content never reaches the log).
    Safely("Payment", [&] {
        // ReadAndroidReceipt fills these two and returns the fault as text, empty when the receipt
        // was read.
        Receipt read;
        PayloadAndroid payload;
        std::string fault = ReadAndroidReceipt(receipt, read, payload);
        if (!fault.empty()) {
            engine::log::Warning("Payment report of {}: the receipt {}; reported without its payload", productId, fault);
        }
        // Whole cents of the price as a double gives it (19.99 is 1998).
        const double cents = static_cast<double>(price) * 100.0;
        // The range test must come before the cast, because converting a double that does not fit
        // an int is undefined. NaN fails both comparisons and so gives 0, as does a price out of
        // range. The cast cuts towards zero and does not round.
        const int amount = cents > -2.0e9 && cents < 2.0e9 ? static_cast<int>(cents) : 0;
        // Sent at once, before the receipt check has answered, so this report does not depend on
        // its result.
        Design().BusinessEventAndroid(currency, amount, "Gold", productId, scene, payload.json, payload.signature);

        // The check keeps its own copies: the caller's texts are gone when it answers.
        Events().VerifyPayment(receipt, Constans::googlePublicKey(),
                               [transactionId, price, productId, currency](analytics::ReceiptStatus status) {
                                   // The answer can come after the outer guard has ended, so the
                                   // callback needs a guard of its own to keep a sink's exception
                                   // from reaching whoever calls it.
                                   Safely("PaymentChecked", [&] {
                                       // Only a definite INVALID marks the player; any other
                                       // status, such as a check that gave no verdict, leaves the
                                       // mark alone.
                                       if (status == analytics::ReceiptStatus::INVALID) {
                                           Events().MarkCheater(true);
                                       }
                                       // Runs for each status once the check has answered; if no
                                       // answer comes, the second service gets no payment report.
                                       Events().RealPayment(transactionId, price, productId, currency);
                                   });
                               });
    });
}

void AnalyticsManager::LogCustomIAPProductTapped(const std::string& productId)
{
    Safely("CustomIAPProductTapped", [&] {
        Design().DesignEvent("Gold:Item:Tapped");
        // The price is the event's value and its currency goes along as a parameter; both come
        // from IAPManager for the same product, so they belong together.
        Social().LogAppEvent("fb_mobile_add_to_cart", IAPManager::GetProductPriceOnly(productId),
                             {{"fb_content_type", "product"},
                              {"fb_content_id", productId},
                              {"fb_currency", IAPManager::GetProductISOCurrencyOnly(productId)}});
    });
}

void AnalyticsManager::LogCustomIAPProductPurchased()
{
    // Carries no product or amount: the coins are reported by LogIAPProductPurchased and the money
    // by LogPayment.
    Safely("CustomIAPProductPurchased", [] { Design().DesignEvent("Gold:Item:PurchaseSuccessful"); });
}

void AnalyticsManager::LogCustomIAPProductPurchaseFailed()
{
    Safely("CustomIAPProductPurchaseFailed", [] { Design().DesignEvent("Gold:Item:PurchaseFailed"); });
}

void AnalyticsManager::LogCustomGoldShopApear(const std::string& /*placementId*/)
{
    Safely("CustomGoldShopApear", [] {
        Design().DesignEvent("Gold:Shop:Displayed");
        // The shop shows all the gold products at once, so their ids are gathered into one list
        // for a single view event.
        nlohmann::json ids = nlohmann::json::array();
        for (std::string_view id : StoreProductIds::gold) {
            ids.push_back(std::string(id));
        }
        // Parameters are text, so the list is written out as JSON: ids a and b become ["a","b"]. A
        // view has no price, hence the value 0.
        Social().LogAppEvent("fb_mobile_content_view", 0.0f,
                             {{"fb_content_type", "product"}, {"fb_content_id", ids.dump()}});
    });
}

void AnalyticsManager::LogCustomSpecialOfferApear()
{
    Safely("CustomSpecialOfferApear", [] { Design().DesignEvent("Gold:Shop:SpecialOfferDisplayed"); });
}

void AnalyticsManager::LogCustomGoldShopApearWithError(const std::string& /*placementId*/)
{
    Safely("CustomGoldShopApearWithError", [] { Design().DesignEvent("Gold:Shop:DisplayedWithError"); });
}

void AnalyticsManager::LogCustomGoldShopClosed(const std::string& /*placementId*/)
{
    Safely("CustomGoldShopClosed", [] { Design().DesignEvent("Gold:Shop:Closed"); });
}

void AnalyticsManager::LogCustomGoldShopClosedNoPurchase(const std::string& /*placementId*/)
{
    // A separate event from "Gold:Shop:Closed"; neither method sends the other's, so the caller
    // decides whether one closing counts in both.
    Safely("CustomGoldShopClosedNoPurchase", [] { Design().DesignEvent("Gold:Shop:ClosedNoPurchase"); });
}

void AnalyticsManager::LogCustomPowerupBuyWindowApear()
{
    Safely("CustomPowerupBuyWindowApear", [] { Design().DesignEvent("PowerUp:Buy:WindowDisplayed"); });
}

void AnalyticsManager::LogCustomPowerupBuySuccess()
{
    // Reports only how the window ended; the coins spent are reported by LogBoughtPowerup.
    Safely("CustomPowerupBuySuccess", [] { Design().DesignEvent("PowerUp:Buy:Success"); });
}

void AnalyticsManager::LogCustomPowerupBuyCanceled()
{
    Safely("CustomPowerupBuyCanceled", [] { Design().DesignEvent("PowerUp:Buy:Cancelled"); });
}

void AnalyticsManager::LogCustomTryBuyPowerupWhenNoCash()
{
    // A try without enough coins has its own event, so it is not counted as a cancel.
    Safely("CustomTryBuyPowerupWhenNoCash", [] { Design().DesignEvent("PowerUp:Buy:NoCash"); });
}

void AnalyticsManager::LogSpecialOfferPopupShow(const std::string& offerID)
{
    // The offer's id is a parameter under the same key as in the buy tap below, so shows and taps
    // can be matched offer by offer.
    Safely("SpecialOfferPopupShow", [&] { Events().CustomEvent("SpecialOfferPopupShow", {{"offerID", offerID}}); });
}

void AnalyticsManager::LogSpecialOfferPopupBuyTapped(const std::string& offerID)
{
    Safely("SpecialOfferPopupBuyTapped",
           [&] { Events().CustomEvent("SpecialOfferPopupBuyTapped", {{"offerID", offerID}}); });
}
