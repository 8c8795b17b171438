// The shipped special offers load whole and pass the forms.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/shop/StoreProductIds.h"

namespace {

// Loads the shipped offers through LoadOffers, turns every log line into a failure carrying its
// text, and then checks the six offers one by one.
TEST(SpecialOffersManagerIntegrationTest, ShippedOffersLoadWithoutALine)
{
    engine::log::Capture capture;
    SpecialOffersManager::LoadOffers();
    for (const auto& [level, text] : capture.Lines())
        ADD_FAILURE() << text;
    ASSERT_TRUE(SpecialOffersManager::offersList);
    const auto& offers = SpecialOffersManager::offersList->offers;
    ASSERT_EQ(offers.size(), 6u);
    std::set<int32_t> headers;
    for (size_t i = 0; i < offers.size(); ++i) {
        const SpecialOffer& o = offers[i];
        SCOPED_TRACE(o.id);
        EXPECT_EQ(o.id, static_cast<int32_t>(i + 1));
        EXPECT_TRUE(StoreProductIds::IsSpecialOffer(o.productId));
        EXPECT_NE(o.productIdBase, o.productId);
        EXPECT_LE(o.specialItems.size(), 2u);
        EXPECT_GE(o.time, 24);
        EXPECT_LE(o.time, 48);
        EXPECT_GT(o.goldValue, 0);
        // Collected into a set: six offers giving six different headers means that no title is
        // used twice, which the loader itself would accept.
        headers.insert(o.headerNumber);
    }
    EXPECT_EQ(headers, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
    // The list is static and would otherwise outlive this test.
    SpecialOffersManager::offersList.reset();
}

} // namespace
