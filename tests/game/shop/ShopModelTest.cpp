// The shop's decisions without its window: which answers count for the purchase under way, and the
// bought pop-ups of an offer with kinds that are not power-ups.
#include <gtest/gtest.h>

#include "game/foundation/ProfileManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ShopModel.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/support/services/TempDataFolder.h"

namespace {

// Drives a ShopModel directly against a one-offer list planted in SpecialOffersManager and a
// cleared profile, with no window taking part. One test walks a store purchase from StartPurchase
// through the Failed or Succeeded answer to TakeResult and then the pop-ups; the other spends
// coins through BuyWithCoins. The model finds the offer through the profile's specialOfferId, so
// SetUp must fill both the list and that id. Both are process-wide, and TearDown puts them back.
class ShopModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProfileManager::instance().ClearProfile();
        SpecialOffer offer;
        offer.id = 1;
        offer.productId = "com.velmora.zembarra.push2";
        offer.goldValue = 700;
        // Each pair is a kind and a count. Setting the list by hand bypasses LoadOffers, which
        // would leave this offer out for its three items and its kind 6.
        offer.specialItems = {{0, 4}, {3, 2}, {6, 9}};
        SpecialOffersManager::offersList = SpecialOffersList{1, {offer}};
        ProfileManager::instance().profile.specialOfferId = 1;
    }
    void TearDown() override
    {
        SpecialOffersManager::offersList.reset();
        ProfileManager::instance().ClearProfile();
    }
    fixtures::TempDataFolder data;
    ShopModel model;
};

TEST_F(ShopModelTest, OnlyTheAnswerForTheProductUnderWayCounts)
{
    EXPECT_EQ(model.Succeeded("com.velmora.zembarra.gold1"), ShopModel::Answer::FOREIGN) << "nothing under way";
    EXPECT_EQ(model.TakeResult(), ShopModel::Result::NONE);
    // Index 9 leads to the current special offer: profile id 1 gives push2.
    ASSERT_EQ(model.StartPurchase(9), std::optional<std::string>("com.velmora.zembarra.push2"));
    EXPECT_TRUE(model.Waiting());
    EXPECT_EQ(model.Failed("com.velmora.zembarra.gold1"), ShopModel::Answer::IGNORED);
    EXPECT_EQ(model.Succeeded("com.velmora.zembarra.gold1"), ShopModel::Answer::FOREIGN) << "a redelivery";
    EXPECT_EQ(model.TakeResult(), ShopModel::Result::NONE);
    EXPECT_FALSE(model.anyItemBought);
    EXPECT_EQ(model.Succeeded("com.velmora.zembarra.push2"), ShopModel::Answer::OURS);
    EXPECT_EQ(model.TakeResult(), ShopModel::Result::SUCCESS);
    EXPECT_EQ(model.TakeResult(), ShopModel::Result::NONE) << "taken once";
    EXPECT_TRUE(model.anyItemBought);
    EXPECT_EQ(model.CoinsPopup(), (ShopModel::Popup{ShopModel::COINS_ICON, 700}));
    // Kinds outside the power-ups are never shown.
    EXPECT_EQ(model.NextPopup(), (ShopModel::Popup{3, 2}));
    EXPECT_EQ(model.NextPopup(), std::nullopt);
    EXPECT_EQ(model.StartPurchase(10), std::nullopt);
    EXPECT_EQ(ShopModel::OfferOf(7), OFFER_ID::GOLD_3);
    EXPECT_EQ(ShopModel::OfferOf(8), OFFER_ID::GOLD_5);
}

TEST_F(ShopModelTest, ACoinPurchaseNeverTakesTheCoinsBelowZero)
{
    Profile& profile = ProfileManager::instance().profile;
    // One coin short of the pack's price of 540.
    profile.coins = 539;
    EXPECT_EQ(model.BuyWithCoins(ShopModel::POWERUPS, 1, 3), ShopModel::CoinPurchase::TOO_FEW_COINS);
    EXPECT_EQ(profile.coins, 539);
    // An index past either end gets its own answer, not the one for too few coins.
    EXPECT_EQ(model.BuyWithCoins(ShopModel::BOOSTERS, 9, 3), ShopModel::CoinPurchase::NO_SUCH_PACK);
    EXPECT_EQ(model.BuyWithCoins(ShopModel::POWERUPS, -1, 3), ShopModel::CoinPurchase::NO_SUCH_PACK);
    // Exactly the price is enough: 540 - 540 leaves 0.
    profile.coins = 540;
    EXPECT_EQ(model.BuyWithCoins(ShopModel::POWERUPS, 1, 3), ShopModel::CoinPurchase::BOUGHT);
    EXPECT_EQ(profile.coins, 0);
    EXPECT_EQ(model.LastCoinPopup(), (ShopModel::Popup{1, 10}));
}

} // namespace
