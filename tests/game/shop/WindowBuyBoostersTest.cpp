// The coin-priced buy windows: each one's steps in order, too few coins leading to the shop and back,
// the way back to the pre-level window with its selection, the closing guard, and the picker.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/WindowBuyBoosters.h"
#include "game/shop/WindowBuyPowerups.h"
#include "game/shop/WindowBuyPowerupsNew.h"
#include "game/shop/WindowShop.h"
#include "game/support/foundation/JournalFileLayer.h"
#include "game/support/shop/StoreFixture.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/NoticeWindows.h"
#include "game/windows/level/WindowStartLevelNew.h"
#include "platform/analytics/AnalyticsJournal.h"

namespace {

// Builds the shop, the pre-level window and four buy windows on one canvas, links them by hand and
// plays the player by calling their click handlers. A purchase runs through Prepare or Set, then
// Open, some frames for the window to fade in, and BuyClicked; more frames then let it close and
// the next window open. File saves, analytics reports and the refresh callback write into one
// journal, so their order can be compared. Profile and transactions are process-wide, and the
// tests set the coins they need.
std::string TextOf(const engine::Ref<engine::GameObject>& o)
{
    engine::TextLabel* label = WindowParts::LabelOf(o.Get());
    return label != nullptr ? label->text : std::string("<none>");
}

class WindowBuyBoostersTest : public gametest::StoreFixture {
protected:
    WindowShop* shop = nullptr;
    WindowStartLevelNew* start = nullptr;
    WindowBuyBoosters* boosters = nullptr;
    WindowBuyBoostersCG* boostersCG = nullptr;
    WindowBuyPowerupsNew* powerups = nullptr;
    WindowBuyPowerups* picker = nullptr;
    fixtures::JournalFileLayer files;
    std::vector<std::string> journal;

    void SetUp() override
    {
        StoreFixture::SetUp();
        shop = WindowShop::Build(canvas);
        shop->infoWindow = info->GetGameObject();
        start = WindowStartLevelNew::Build(canvas);
        boosters = WindowBuyBoosters::Build(canvas);
        boostersCG = WindowBuyBoostersCG::Build(canvas);
        powerups = WindowBuyPowerupsNew::Build(canvas);
        picker = WindowBuyPowerups::Build(canvas);
        // The braced list needs one element type, hence the casts to the base class. Both booster
        // windows get a way back to the pre-level window as well as to the shop.
        for (WindowBuyBoosters* w : {static_cast<WindowBuyBoosters*>(boosters), static_cast<WindowBuyBoosters*>(boostersCG)}) {
            w->startLevelWindow = start->GetGameObject();
            w->shopWindow = shop->GetGameObject();
        }
        powerups->shopWindow = shop->GetGameObject();
        picker->shopWindow = shop->GetGameObject();
        // The file layer and the analytics tap below share this vector; with two separate ones the
        // order between a save and a report would be lost.
        files.journal = &journal;
        ProfileManager::instance().SetFileLayer(&files);
        DatabaseManager::instance().SetFileLayer(&files);
        // The expected steps include transaction saves beside those of the profile, so the profile
        // is set to online before any purchase.
        ProfileManager::instance().profile.onlineProfile = true;
        ProfileManager::instance().profile.boosters = {0, 0, 0, 0, 0};
        platform::analytics::AnalyticsJournal::SetTap([this](const std::string& text) {
            for (const char* what : {"Booster:", "Powerup:", "Powerup:Buy"})
                if (text.find(what) != std::string::npos) {
                    // Keeps the text from the match onwards, so whatever precedes it in the report
                    // does not matter, and returns so that one report gives one entry.
                    journal.push_back("report " + text.substr(text.find(what)));
                    return;
                }
        });
    }
    void TearDown() override
    {
        // The layer is a member of this fixture, so both managers let go of it before it is
        // destroyed.
        ProfileManager::instance().SetFileLayer(nullptr);
        DatabaseManager::instance().SetFileLayer(nullptr);
        StoreFixture::TearDown();
    }
    // Drops only the entries that begin with "read "; reports and refreshes stay in, in their
    // places among the saves.
    std::vector<std::string> Saves() const
    {
        std::vector<std::string> out;
        for (const std::string& line : journal)
            if (line.rfind("read ", 0) != 0)
                out.push_back(line);
        return out;
    }
};

TEST_F(WindowBuyBoostersTest, EachWindowBuysInItsOwnOrderOfSavesDeltasAndReports)
{
    int refreshed = 0;
    powerups->powerupButtonsRefresh = [&] { journal.push_back("refresh"); ++refreshed; };
    struct Case {
        const char* name;
        std::function<void()> buy;
        std::vector<std::string> steps;
        int coinsLeft;
    };
    // In every row the profile is saved first, then the transactions twice, and the report comes
    // last. The prices come off 400 coins: 360 leaves 40 and 180 leaves 220. The picker opens at a
    // count of 1, so one increase buys two hammers at 180 each.
    const Case cases[] = {
        {"booster window",
         [&] {
             boosters->Prepare(0, false, true, false);
             boosters->Open();
             engine->RunFrames(30);
             boosters->BuyClicked(2);
         },
         {"save profile1.dat", "save transactions1.dat", "save transactions1.dat", "report Booster:Moves 360"}, 40},
        {"power-up window",
         [&] {
             powerups->Prepare(1);
             powerups->Open();
             engine->RunFrames(30);
             powerups->BuyClicked(0);
         },
         {"save profile1.dat", "save transactions1.dat", "save transactions1.dat", "refresh", "report Powerup:Hammer 180"},
         220},
        {"picker",
         [&] {
             picker->Set(1);
             picker->Open();
             engine->RunFrames(30);
             picker->IncreaseClicked();
             picker->BuyClicked();
         },
         {"save profile1.dat", "save transactions1.dat", "save transactions1.dat", "report Powerup:Hammer 360"}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::instance().profile.coins = 400;
        // Emptied for each row, so the coin delta checked below is that of one purchase: 40 - 400
        // = -360.
        DatabaseManager::instance().transactions.ClearAll();
        c.buy();
        std::vector<std::string> steps;
        for (const std::string& s : Saves())
            if (s.find("PowerupBuy") == std::string::npos) // the window's own reports
                steps.push_back(s);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(ProfileManager::instance().profile.coins, c.coinsLeft);
        EXPECT_EQ(DatabaseManager::instance().transactions.coins, c.coinsLeft - 400);
        // Cleared before the closing frames run, so a save made during those frames would show up
        // in the next row's steps.
        journal.clear();
        engine->RunFrames(30);
    }
    EXPECT_EQ(ProfileManager::instance().profile.boosters[0], 10);
    // Power-up ids start at 1 but the array at 0, so id 1 fills slot 0: 3 hammers from the
    // power-up window and 2 from the picker.
    EXPECT_EQ(ProfileManager::instance().profile.powerups[0], 5);
    EXPECT_EQ(refreshed, 1);
}

TEST_F(WindowBuyBoostersTest, TheBoosterBoughtIsSelectedInTheReopenedPreLevelWindowAndTheCloseButtonKeepsTheChoice)
{
    ProfileManager::instance().profile.coins = 400;
    boosters->Prepare(0, false, true, false);
    boosters->Open();
    engine->RunFrames(30);
    // Costs 360 of the 400 coins. If the second click counted, the 40 left would be too few and
    // the shop would open instead of the pre-level window.
    boosters->BuyClicked(2);
    boosters->BuyClicked(2); // fading out: nothing more
    engine->RunFrames(30);
    EXPECT_EQ(ProfileManager::instance().profile.boosters[0], 10);
    EXPECT_EQ(ProfileManager::instance().profile.coins, 40);
    EXPECT_TRUE(start->IsOpen());
    // The flags given to Prepare come back with the bought booster added: {false, true, false}
    // plus booster 0.
    EXPECT_EQ(start->BoosterSelected(), (std::array<bool, 3>{true, true, false}));
    EXPECT_FALSE(boosters->IsOpen());

    // Hidden first, so that finding it open below proves the close button reopened it.
    start->GetGameObject()->SetActive(false);
    ProfileManager::instance().profile.boosters = {1, 1, 0, 0, 0};
    // Closing without buying hands the flags back unchanged; booster 2, which the window offered,
    // is neither selected nor added.
    boosters->Prepare(2, true, false, false);
    boosters->Open();
    engine->RunFrames(30);
    boosters->CloseClicked();
    engine->RunFrames(30);
    EXPECT_TRUE(start->IsOpen());
    EXPECT_EQ(start->BoosterSelected(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(ProfileManager::instance().profile.boosters[2], 0);
}

TEST_F(WindowBuyBoostersTest, TooFewCoinsLeadToTheShopAndBackToTheSameWindow)
{
    struct Case {
        const char* name;
        WindowBase* window;
        std::function<void()> prepare;
        std::function<void()> buy;
    };
    const Case cases[] = {
        {"liners", boosters, [&] { boosters->Prepare(1, false, false, false); }, [&] { boosters->BuyClicked(1); }},
        {"liners in the level", boostersCG, [&] { boostersCG->Prepare(1, false, false, false); },
         [&] { boostersCG->BuyClicked(1); }},
        {"power-up", powerups, [&] { powerups->Prepare(3); }, [&] { powerups->BuyClicked(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::instance().profile.coins = 100;
        // A copy of the whole profile, so that any change made on the way to the shop shows, not
        // just one in the coins.
        const Profile before = ProfileManager::instance().profile;
        c.prepare();
        c.window->Open();
        engine->RunFrames(30);
        c.buy();
        engine->RunFrames(30);
        EXPECT_TRUE(shop->IsOpen());
        EXPECT_FALSE(c.window->IsOpen());
        EXPECT_FALSE(start->IsOpen()) << "the shop comes back to the buy window, not the pre-level one";
        EXPECT_EQ(ProfileManager::instance().profile, before);
        shop->CloseClicked();
        engine->RunFrames(30);
        EXPECT_TRUE(c.window->IsOpen());
        EXPECT_FALSE(shop->IsOpen());
        // Hides the reopened window, so the next row starts without it.
        c.window->GetGameObject()->SetActive(false);
    }
    // The booster chosen in Prepare survives the trip to the shop, and its pack at 157 was indeed
    // beyond the 100 coins.
    EXPECT_EQ(boosters->boosterId, 1);
    EXPECT_EQ(TextOf(boosters->packs.prices[1]), "157");
}

TEST_F(WindowBuyBoostersTest, ThePowerupWindowNamesItsPowerupAndItsPacks)
{
    powerups->Prepare(4);
    EXPECT_EQ(TextOf(powerups->powerupName), "Clonner");
    const char* counts[] = {"x3", "x10", "x20"};
    // One costs 180, so 3 make 540; 10 make 1800, less 10% 1620; 20 make 3600, less 20% 2880.
    const char* prices[] = {"540", "1620", "2880"};
    const char* discounts[] = {"", "10% Discount", "20% Discount"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(TextOf(powerups->packs.multiplers[i]), counts[i]);
        EXPECT_EQ(TextOf(powerups->packs.prices[i]), prices[i]);
        EXPECT_EQ(TextOf(powerups->packs.discounts[i]), discounts[i]);
    }
    // A power-up outside 1 to 5 sells nothing.
    powerups->Prepare(9);
    powerups->Open();
    engine->RunFrames(30);
    // Ample coins, so that only the unknown power-up can stop the purchase.
    ProfileManager::instance().profile.coins = 5000;
    powerups->BuyClicked(0);
    EXPECT_EQ(ProfileManager::instance().profile.coins, 5000);
}

TEST_F(WindowBuyBoostersTest, ThePickerKeepsItsCountBetweenOneAndTen)
{
    // The count starts at 1: three clicks give 4, at 180 each 720. Twelve more would reach 16 but
    // stop at 10, and twelve back stop at 1.
    picker->Set(2);
    for (int i = 0; i < 3; ++i)
        picker->IncreaseClicked();
    EXPECT_EQ(TextOf(picker->priceText), "720");
    EXPECT_EQ(TextOf(picker->counterText), "+4");
    for (int i = 0; i < 12; ++i)
        picker->IncreaseClicked();
    EXPECT_EQ(picker->count, 10);
    for (int i = 0; i < 12; ++i)
        picker->DecreaseClicked();
    EXPECT_EQ(picker->count, 1);
}

} // namespace
