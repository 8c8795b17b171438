// The whole way, headless, as a player would: after level 9 the map starts with offer 1, which is
// bought (approved by the store), its items fly and are granted and saved, the ledger consumed; then
// the shop sells gold3 (+1300, no more ads); a restart grants nothing again.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneManager.h"
#include "game/foundation/Fader.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MapController.h"
#include "game/map/MapScene.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ShopButton.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/shop/WindowShop.h"
#include "game/shop/WindowSpecialOffer.h"
#include "game/support/ButtonClicker.h"
#include "game/support/foundation/StartupFixture.h"
#include "platform/kit/KitFiles.h"
#include "platform/store/StandInStore.h"
#include "platform/store/StoreRegistry.h"

namespace {

class ShopFlowIntegrationTest : public gametest::StartupFixture {
protected:
    std::shared_ptr<platform::kit::KitScript> script = std::make_shared<platform::kit::KitScript>();
    platform::store::StandInStore* store = nullptr;

    void SetUp() override
    {
        StartupFixture::SetUp();
        MapScene::Register();
        NewStore();
    }
    // The store of a fresh process over the ledger the device keeps.
    void NewStore()
    {
        auto s = std::make_unique<platform::store::StandInStore>(script);
        store = s.get();
        platform::store::StoreRegistry::Set(std::move(s));
    }
    bool Until(const std::function<bool()>& done, int frames = 900)
    {
        for (int i = 0; i < frames && !done(); ++i) {
            Advance(1.0 / 60);
            engine->Step();
        }
        return done();
    }
    // A fresh process up to the map with the store ready.
    void StartMap()
    {
        Restart(30);
        MapScene::Register();
        engine::SceneManager::LoadScene(MapScene::NAME);
        ASSERT_TRUE(Until([] {
            return MapController::instance != nullptr && Fader::instance != nullptr && Fader::instance->FadedOut() &&
                   IAPManager::instance() != nullptr && IAPManager::instance()->IsReady();
        }));
    }
    // The offer window the map's start-up queue opens.
    WindowSpecialOffer* OfferWindow()
    {
        engine::GameObject* o = MapController::instance->specialOfferWindow.Get();
        return o != nullptr ? o->GetComponent<WindowSpecialOffer>() : nullptr;
    }
    int Charged() const
    {
        int n = 0;
        for (const auto& e : store->Ledger())
            n += e.consumed ? 0 : 1;
        return n;
    }
};

TEST_F(ShopFlowIntegrationTest, FromOfferOneOnTheMapThroughTheShopToARestart)
{
    Start(30);
    Profile& profile = ProfileManager::instance().profile;
    profile.levelStats.resize(Profile::levelStatsCount);
    for (int n = 1; n <= 9; ++n)
        profile.levelStats[static_cast<size_t>(n)] = LevelStats{true, 3, 5000, 0};
    profile.introWatched = true;
    // Today's calendar reward is taken: nothing comes before the offer.
    profile.daylyRewardAvailable = false;
    profile.daylyRewardTimestamp = now.AddHours(20);
    const int coins = profile.coins;
    const int hammers = profile.powerups[0];
    ASSERT_TRUE(ProfileManager::instance().Save());
    StartMap();

    WindowSpecialOffer* offer = OfferWindow();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(Until([offer] { return offer->IsOpen(); }, 600)) << "the start-up queue opens the new offer";
    EXPECT_EQ(ProfileManager::instance().profile.specialOfferId, 1);
    engine->RunFrames(30);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowSpecialOffer/Area/Buy"));
    ASSERT_TRUE(Until([offer] { return offer->Bought(); }, 120));
    ASSERT_TRUE(Until([offer] { return !offer->IsOpen(); }, 120));
    engine->RunFrames(120); // the items land
    const SpecialOffer* one = SpecialOffersManager::FindOffer(1);
    ASSERT_NE(one, nullptr);
    Profile& after = ProfileManager::instance().profile;
    EXPECT_EQ(after.coins, coins + one->goldValue);
    EXPECT_EQ(after.powerups[0], hammers + one->specialItems[0].value);
    EXPECT_TRUE(after.specialOfferBought);
    EXPECT_EQ(Charged(), 0);

    // The offer is withdrawn: the shop button opens the shop, which sells gold3.
    ShopButton* shopButton = nullptr;
    for (ShopButton* b : engine::FindObjectsOfType<ShopButton>())
        if (b->GetGameObject()->ActiveInHierarchy())
            shopButton = b;
    ASSERT_NE(shopButton, nullptr);
    EXPECT_FALSE(shopButton->AsSpecialOffer());
    shopButton->OnClick();
    auto* shop = engine::FindObjectOfType<WindowShop>();
    ASSERT_TRUE(Until([shop] { return shop->IsOpen(); }, 60));
    engine->RunFrames(30);
    ASSERT_TRUE(gametest::ButtonClicker::Click(
        *engine, "Canvas/WindowShop/Area/Pages/CoinsOffersPanel/CoinsScrollView/Content/StandardOffers/Row3/Buy"));
    ASSERT_TRUE(Until([shop] { return shop->Model().anyItemBought && !shop->PopupInProgress(); }, 300));
    EXPECT_EQ(after.coins, coins + one->goldValue + 1300);
    EXPECT_TRUE(after.removeAds);
    EXPECT_EQ(Charged(), 0);
    EXPECT_EQ(store->Ledger().size(), 2u);
    const int total = after.coins;

    // The next run: the ledger holds nothing unfinished, nothing is granted again.
    NewStore();
    StartMap();
    engine->RunFrames(60);
    EXPECT_EQ(ProfileManager::instance().profile.coins, total);
    EXPECT_TRUE(ProfileManager::instance().profile.removeAds);
    EXPECT_EQ(Charged(), 0);
}

} // namespace
