// The shipped store catalogue sells every product the purchase manager registers, in order, with
// the gold packs' prices rising with their coins.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/shop/IAPManager.h"
#include "game/shop/SpecialOffersManager.h"
#include "platform/store/StandInStore.h"

namespace {

TEST(IAPManagerIntegrationTest, TheShippedCatalogueSellsEveryProductAtRisingPrices)
{
    engine::log::Capture capture;
    const auto catalogue =
        platform::store::StandInStore::ParseCatalogue(engine::Resources::LoadText("Kits/store"), "Kits/store");
    for (const auto& [level, text] : capture.Lines())
        ADD_FAILURE() << text;
    IAPManager manager;
    const std::vector<std::string> ids = manager.ProductIds();
    ASSERT_EQ(ids.size(), 14u);
    ASSERT_EQ(catalogue.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(catalogue[i].id, ids[i]);
        EXPECT_GT(catalogue[i].price, 0.0);
        EXPECT_EQ(catalogue[i].currency, "USD");
    }
    // More coins cost more, and cost less per coin.
    for (size_t i = 1; i < manager.standardOffers.size(); ++i) {
        EXPECT_GT(catalogue[i].price, catalogue[i - 1].price);
        EXPECT_LT(catalogue[i].price / manager.standardOffers[i].goldValue,
                  catalogue[i - 1].price / manager.standardOffers[i - 1].goldValue);
    }
    // Each shipped offer costs less than the product shown crossed out beside it.
    SpecialOffersManager::LoadOffers();
    auto priceOf = [&](const std::string& id) {
        for (const auto& e : catalogue)
            if (e.id == id)
                return e.price;
        return -1.0;
    };
    for (const SpecialOffer& o : SpecialOffersManager::offersList->offers) {
        SCOPED_TRACE(o.id);
        EXPECT_LT(priceOf(o.productId), priceOf(o.productIdBase));
    }
    SpecialOffersManager::offersList.reset();
}

} // namespace
