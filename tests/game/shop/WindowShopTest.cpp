// The shop window over the store stand-in: its coin packs, coin and real-money purchases with their
// pop-ups, failures handed to the information window, close reports, and the store not ready.
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/Constans.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ShopArt.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/shop/WindowShop.h"
#include "game/support/ButtonClicker.h"
#include "game/support/shop/StoreFixture.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/NoticeWindows.h"
#include "platform/store/StoreRegistry.h"

namespace {

std::string TextOf(engine::GameObject* o)
{
    engine::TextLabel* label = WindowParts::LabelOf(o);
    return label != nullptr ? label->text : std::string("<none>");
}

// A null object counts as not shown, so EXPECT_FALSE(Shown(x)) also passes when x is missing.
bool Shown(engine::GameObject* o) { return o != nullptr && o->ActiveInHierarchy(); }

class WindowShopTest : public gametest::StoreFixture {
protected:
    WindowShop* shop = nullptr;

    void SetUp() override
    {
        // The base set-up has to come first: canvas and info, used just below, belong to the
        // fixture.
        StoreFixture::SetUp();
        shop = WindowShop::Build(canvas);
        // The failure test depends on this link, since a failed purchase is told in the window set
        // here.
        shop->infoWindow = info->GetGameObject();
    }
    void OpenShop()
    {
        shop->Open();
        // These frames let the opening run on before a test clicks or reads anything.
        engine->RunFrames(30);
    }
    // The pop-ups shown from now on, one entry per pop-up: "icon +amount".
    std::vector<std::string> Popups(int frames = 400)
    {
        std::vector<std::string> shown;
        std::string last;
        for (int i = 0; i < frames; ++i) {
            engine->Step();
            // Stays empty in a frame without a pop-up, which is how the end of one pop-up is
            // noticed.
            std::string entry;
            if (Shown(shop->boughtPopup.Get()))
                entry = shop->boughtPopupImage.Get()->GetComponent<engine::Image>()->sprite + " " +
                        TextOf(shop->boughtPopupText.Get());
            // Only a change counts, so a pop-up that stays up for many frames gives one entry. The
            // same text counts again only after a frame without a pop-up or with another one.
            if (!entry.empty() && entry != last)
                shown.push_back(entry);
            last = entry;
        }
        return shown;
    }
};

TEST_F(WindowShopTest, TheCoinPacksShowTheConstansTables)
{
    OpenShop();
    // One row of three packs. The booster flag picks both the tab and the group of shop arrays,
    // and kind is the row inside that group.
    struct Kind {
        bool booster;
        int kind;
        const std::array<int, 3>& counts;
        const std::array<int, 3>& prices;
    };
    // Boosters must stay ahead of the power-ups: the loop below moves from tab 1 to tab 2 once and
    // never back, and the discount check needs the row's own tab to be showing.
    const Kind kinds[] = {
        {true, 0, Constans::boosterMovesMultiplers, Constans::boosterMovesPrices},
        {true, 1, Constans::boosterLinersMultiplers, Constans::boosterLinersPrices},
        {true, 2, Constans::boosterBombsMultiplers, Constans::boosterBombsPrices},
        {false, 0, Constans::powerupHammerMultiplers, Constans::powerupHammerPrices},
        {false, 1, Constans::powerupShufflerMultiplers, Constans::powerupShufflerPrices},
        {false, 2, Constans::powerupInfuseMultiplers, Constans::powerupInfusePrices},
        {false, 3, Constans::powerupClonnerMultiplers, Constans::powerupClonnerPrices},
        {false, 4, Constans::powerupRainbowMultiplers, Constans::powerupRainbowPrices},
    };
    shop->TabClicked(1);
    engine->Step();
    for (const Kind& k : kinds) {
        if (!k.booster && shop->ActiveTab() != 2) {
            shop->TabClicked(2);
            engine->Step();
        }
        for (size_t p = 0; p < 3; ++p) {
            SCOPED_TRACE(testing::Message() << (k.booster ? "booster " : "power-up ") << k.kind << " pack " << p);
            // The arrays are flat, three packs per kind: kind 2, pack 1 is cell 2 * 3 + 1 = 7.
            const size_t cell = static_cast<size_t>(k.kind) * 3 + p;
            engine::GameObject* counter = (k.booster ? shop->boosterCounters[cell] : shop->powerupCounters[cell]).Get();
            engine::GameObject* price = (k.booster ? shop->boosterPrices[cell] : shop->powerupPrices[cell]).Get();
            engine::GameObject* discount = (k.booster ? shop->boosterDiscounts[cell] : shop->powerupDiscounts[cell]).Get();
            EXPECT_EQ(TextOf(counter), "x" + std::to_string(k.counts[p]));
            EXPECT_EQ(TextOf(price), std::to_string(k.prices[p]));
            // The first pack of a kind has no discount badge, while the other two must show
            // theirs.
            EXPECT_EQ(Shown(discount), p > 0);
            if (p > 0) {
                // The percentages are written out here, not worked out from the price tables, so a
                // change of prices alone does not move them.
                EXPECT_EQ(TextOf(discount), p == 1 ? "10%" : "20%");
            }
        }
    }
    // Tab 0 shows the store's prices.
    shop->TabClicked(0);
    engine->Step();
    EXPECT_EQ(TextOf(shop->standardRowsValues[2].Get()), "1300");
    EXPECT_EQ(TextOf(shop->standardRowsPrices[2].Get()), "$9.99");
    EXPECT_EQ(TextOf(shop->standardBoxPrices[1].Get()), "$39.99");
    EXPECT_EQ(TextOf(shop->coinsText.Get()), "<sprite=hud_coin> 0");
}

TEST_F(WindowShopTest, CoinPurchasesNeedTheCoinsAndShowWhatWasBought)
{
    Profile& profile = ProfileManager::instance().profile;
    profile.onlineProfile = true;
    OpenShop();
    shop->TabClicked(2);
    // Too few coins: back to tab 0, nothing changes.
    profile.coins = 100;
    // The click itself succeeds even though the purchase is refused; the refusal shows only in the
    // checks that follow.
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowShop/Area/Pages/PowerupsPanel/PowerupsPanelScrollView/Content/Kind0/Pack1/Buy"));
    EXPECT_EQ(shop->ActiveTab(), 0);
    EXPECT_EQ(profile.coins, 100);
    EXPECT_EQ(profile.powerups[0], 0);
    EXPECT_FALSE(shop->PopupInProgress());

    // Exactly the price of the pack, so this also covers the limit where the coins just suffice
    // and 0 remain.
    profile.coins = 540;
    // The refused purchase moved the shop to tab 0, so the power-up tab must be opened again
    // before its button can be clicked.
    shop->TabClicked(2);
    engine->RunFrames(2);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowShop/Area/Pages/PowerupsPanel/PowerupsPanelScrollView/Content/Kind0/Pack1/Buy"));
    EXPECT_EQ(profile.coins, 0);
    EXPECT_EQ(profile.powerups[0], 10);
    const TransactionsQueue& queue = DatabaseManager::instance().transactions;
    // The queue holds signed changes, not totals: -540 for the coins spent and 10 for the hammers
    // gained. Its powerup1 goes with powerups[0] in the profile.
    EXPECT_EQ(queue.coins, -540);
    EXPECT_EQ(queue.powerup1, 10);
    EXPECT_TRUE(Recorded("Hammer"));
    EXPECT_TRUE(shop->PopupInProgress());
    // Item numbers start at 1 for the power-ups, because 0 stands for the coins; powerups[0]
    // therefore has icon 1.
    EXPECT_EQ(shop->boughtPopupImage.Get()->GetComponent<engine::Image>()->sprite, ShopArt::ItemIcon(1));
    EXPECT_EQ(TextOf(shop->boughtPopupText.Get()), "+10");
    EXPECT_EQ(TextOf(shop->coinsText.Get()), "<sprite=hud_coin> 0");
    // Wiping the profile in memory first means that the 10 hammers found after Load can only come
    // from what was stored.
    ProfileManager::instance().profile = Profile();
    ASSERT_FALSE(ProfileManager::instance().Load()) << "the purchase was saved";
    EXPECT_EQ(ProfileManager::instance().profile.powerups[0], 10);
}

TEST_F(WindowShopTest, ABoughtOfferShowsItsCoinsThenEachItemAndIsWithdrawn)
{
    // The offer is set before the shop opens, so that the opening already finds it.
    MakeOfferCurrent(TheOffer());
    OpenShop();
    ASSERT_TRUE(shop->IsSpecialOffer());
    EXPECT_EQ(TextOf(shop->specialOfferTimer.Get()), "48:00:00");
    EXPECT_EQ(TextOf(shop->specialOfferPrice.Get()), "$0.99");
    EXPECT_EQ(TextOf(shop->specialOfferHeaderText.Get()), "Starter Pack!");
    // Index 9 buys the special offer here; the lower indexes used in the other tests buy plain
    // coin packs.
    shop->GetCoinsClicked(9);
    // No frame has run since the click, so the wait panel must appear in the call itself.
    EXPECT_TRUE(Shown(shop->waitPanel.Get()));
    // Watching starts right after the click, before the store has answered, so the first pop-up
    // cannot be missed.
    const std::vector<std::string> popups = Popups();
    // The order matters as well as the content: the coins come first, then the items as the offer
    // lists them, each in a pop-up of its own.
    EXPECT_EQ(popups, (std::vector<std::string>{ShopArt::ItemIcon(0) + " +500", ShopArt::ItemIcon(1) + " +3",
                                                ShopArt::ItemIcon(5) + " +2"}));
    EXPECT_EQ(ProfileManager::instance().profile.coins, 500);
    EXPECT_EQ(ConsumedInLedger(), 1);
    // Withdrawn: the block stays, says so, and no longer reacts.
    EXPECT_TRUE(Shown(shop->specialOffer.Get()));
    EXPECT_TRUE(Shown(shop->specialOfferExpired.Get()));
    EXPECT_FALSE(Shown(shop->specialOfferTimerContainer.Get()));
    EXPECT_FALSE(shop->specialOffer.Get()->GetComponent<engine::Button>()->interactable);
}

TEST_F(WindowShopTest, AFailedPurchaseHandsTheBackWindowToTheInformationWindow)
{
    // A second window to return to, so the test can follow the whole chain from shop to
    // information window to this one.
    engine::GameObject* back = WindowParts::Frame(canvas, "Back", {0.1f, 0.3f}, {0.9f, 0.7f});
    back->AddComponent<WindowInfo>();
    shop->SetBackWindow(back);
    // Makes the store decline the purchase; it has to be set before the click that starts it.
    script->SetValue("approve", false);
    OpenShop();
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowShop/Area/Pages/CoinsOffersPanel/CoinsScrollView/Content/StandardOffers/Row1/Buy"));
    // Covers the store's answer, the closing of the shop and the opening of the information
    // window.
    engine->RunFrames(60);
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_TRUE(info->IsOpen());
    EXPECT_EQ(ProfileManager::instance().profile.coins, 0);
    EXPECT_TRUE(store->Ledger().empty());
    engine::TextLabel* body = nullptr;
    // The message is searched for by its text among all labels of the window, so the test does not
    // depend on the window's layout.
    for (engine::TextLabel* l : info->GetGameObject()->GetComponentsInChildren<engine::TextLabel>())
        if (l->text == WindowShop::FAILURE_TEXT)
            body = l;
    EXPECT_NE(body, nullptr);
    // The shop does not bring the back window up itself; it returns only when the information
    // window is closed.
    info->CloseClicked();
    engine->RunFrames(30);
    EXPECT_TRUE(back->ActiveInHierarchy());
}

TEST_F(WindowShopTest, ClosingReportsWhetherAnythingWasBought)
{
    for (bool buy : {false, true}) {
        SCOPED_TRACE(buy ? "after a purchase" : "nothing bought");
        // Without this, the close report of the first round would satisfy the check in the second.
        records.clear();
        OpenShop();
        if (buy) {
            shop->GetCoinsClicked(1);
            // Time for the purchase to complete; closing earlier would test a pending purchase
            // instead.
            engine->RunFrames(120);
        }
        shop->CloseClicked();
        engine->RunFrames(30);
        EXPECT_TRUE(Recorded("Gold:Shop:Closed"));
        EXPECT_EQ(Recorded("NoPurchase"), !buy);
    }
}

TEST_F(WindowShopTest, WithTheStoreDownTabZeroShowsTheErrorAndTheCoinTabsStillSell)
{
    // The failure must be scripted before the store starts, because it applies to the next
    // Initialize call.
    script->FailNext("Initialize");
    StartStore();
    // Exactly the price of the first booster pack, which is why 0 coins remain below.
    ProfileManager::instance().profile.coins = 45;
    OpenShop();
    EXPECT_TRUE(shop->StoreError());
    EXPECT_TRUE(Shown(shop->errorText.Get()));
    EXPECT_FALSE(Shown(shop->coinsOffersPanel.Get()));
    // The starting count is read, not assumed, so the test holds for a profile that begins with
    // boosters.
    const int moves = ProfileManager::instance().profile.boosters[0];
    shop->TabClicked(1);
    shop->BoosterOfferClicked(0);
    EXPECT_EQ(ProfileManager::instance().profile.boosters[0], moves + 1);
    EXPECT_EQ(ProfileManager::instance().profile.coins, 0);
    // A sale on a coin tab does not clear the store's error: coming back to tab 0 shows it again.
    shop->TabClicked(0);
    EXPECT_TRUE(Shown(shop->errorText.Get()));
    EXPECT_FALSE(Shown(shop->coinsOffersPanel.Get()));
}

TEST_F(WindowShopTest, ATapWhileClosingStartsNothingAndARedeliveryOnlyRefreshesTheCoins)
{
    OpenShop();
    shop->CloseClicked();
    // No frame runs between the close and this tap, so the window is still on its way out.
    shop->GetCoinsClicked(3);
    engine->RunFrames(60);
    EXPECT_TRUE(store->Ledger().empty());
    EXPECT_FALSE(Shown(shop->waitPanel.Get()));

    // A purchase of an earlier run, delivered again while the shop is open.
    IAPManager::Reset();
    engine->RunFrames(2);
    OpenShop();
    // The manager is gone: the store charges but nobody completes the purchase.
    platform::store::StoreRegistry::Get().InitiatePurchase("com.velmora.zembarra.gold2");
    engine->RunFrames(10);
    // An assertion, because the rest of the test needs one purchase that is charged but not yet
    // completed.
    ASSERT_EQ(ChargedInLedger(), 1);
    shop->CloseClicked();
    engine->RunFrames(30);
    // The store starts without being waited for, so the shop opens below before the store is ready
    // and the old purchase arrives while it is open.
    StartStore(false);
    OpenShop();
    engine->RunFrames(platform::store::StandInStore::DEFAULT_INIT_FRAMES + 6);
    // The new manager credits the earlier purchase once the store is ready. The shop only updates
    // its coin label, as this purchase was not started from it.
    EXPECT_EQ(ProfileManager::instance().profile.coins, 600);
    EXPECT_EQ(TextOf(shop->coinsText.Get()), "<sprite=hud_coin> 600");
    EXPECT_FALSE(shop->PopupInProgress());
    EXPECT_FALSE(Shown(shop->boughtPopup.Get()));
}

} // namespace
