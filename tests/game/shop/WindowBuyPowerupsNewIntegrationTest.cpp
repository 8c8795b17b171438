// In a level: a power-up with none left opens its buy window; too few coins lead to the shop, whose
// close brings the buy window back; a purchase refreshes the power-up buttons.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneManager.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/level/LevelScene.h"
#include "game/level/PowerupButton.h"
#include "game/shop/WindowBuyPowerupsNew.h"
#include "game/shop/WindowShop.h"
#include "game/support/ButtonClicker.h"
#include "game/support/LevelWindowsFixture.h"

namespace {

class WindowBuyPowerupsNewIntegrationTest : public gametest::LevelWindowsFixture {};

TEST_F(WindowBuyPowerupsNewIntegrationTest, AnEmptyPowerupSendsThePlayerToTheShopAndBackForCoins)
{
    gametest::TestPersistence* persistence = MakePersistence();
    persistence->SetReady(true);
    persistence->level = OpenLevel(20);
    persistence->levelNumber = 30;
    Profile& profile = ProfileManager::instance().profile;
    profile.powerups = {0, 0, 0, 0, 0};
    profile.coins = 100;
    profile.levelStats.resize(Profile::levelStatsCount);
    for (int n = 1; n < 30; ++n)
        profile.levelStats[static_cast<size_t>(n)] = LevelStats{true, 3, 5000, 0};
    engine::SceneManager::LoadScene(LevelScene::NAME);
    ASSERT_TRUE(Until([] { return GameController::instance != nullptr && GameController::instance->IsLevelStarted(); }));
    GameController* level = GameController::instance;
    engine->RunFrames(60);

    // The hammer's button with none left asks for its buy window.
    PowerupButton* hammer = nullptr;
    for (PowerupButton* b : engine::FindObjectsOfType<PowerupButton>())
        if (b->id == 1 && b->GetGameObject()->ActiveInHierarchy())
            hammer = b;
    ASSERT_NE(hammer, nullptr);
    ASSERT_TRUE(hammer->unlocked);
    ASSERT_TRUE(hammer->openBuyWindow);
    hammer->openBuyWindow(1);
    WindowBuyPowerupsNew* buy = level->buyPowerupsWindow;
    ASSERT_TRUE(Until([buy] { return buy->IsOpen(); }, 30));
    engine->RunFrames(30);
    EXPECT_EQ(buy->powerupId, 0);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowBuyPowerupsNew/Area/Packs/Pack0/Buy"));
    auto* shop = buy->shopWindow.Get()->GetComponent<WindowShop>();
    engine->RunFrames(30);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_FALSE(buy->IsOpen());
    EXPECT_EQ(profile.coins, 100);

    // Coins come in while the shop is open; its close brings the buy window back.
    profile.coins = 200;
    shop->CloseClicked();
    engine->RunFrames(30);
    ASSERT_TRUE(buy->IsOpen());
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowBuyPowerupsNew/Area/Packs/Pack0/Buy"));
    engine->RunFrames(30);
    EXPECT_EQ(profile.coins, 20);
    EXPECT_EQ(profile.powerups[0], 3);
    EXPECT_EQ(hammer->count, 3) << "the button shows what was bought";
    EXPECT_FALSE(buy->IsOpen());
}

} // namespace
