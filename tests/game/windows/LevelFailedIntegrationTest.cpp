/*
 * Plays the losing side of a level in loaded scenes: the windows after a loss, the purchase and
 * the video that lead to a retry, and the map's answer to a player without lives. The tests
 * prepare persistence first, load a scene, wait with Until for it to be ready, then press buttons
 * or call the windows' handlers and read the profile and windows back. A run of thirty frames
 * between an opening and the next press gives the opening clip time to end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/Fader.h"
#include "game/level/GameController.h"
#include "game/map/MapScene.h"
#include "game/support/MapDriver.h"
#include "game/level/LevelScene.h"
#include "game/services/AdsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/LevelWindowsFixture.h"
#include "game/support/services/RecordingKits.h"
#include "game/windows/MissionSeam.h"
#include "game/windows/level/WindowLevelFailed.h"
#include "game/windows/level/WindowOutOfLives.h"
#include "game/windows/level/WindowOutOfMoves.h"
#include "game/windows/level/WindowStartLevelNew.h"
#include "platform/ads/AdsRegistry.h"

namespace {

class LevelFailedIntegrationTest : public gametest::LevelWindowsFixture {
protected:
    // The kit is registered before the AdsManager component is created, so the component meets the
    // recording kit from the start. The raw pointer is taken while the unique_ptr still owns the
    // kit; after the move, get() would return null.
    void SetUp() override
    {
        LevelWindowsFixture::SetUp();
        auto kit = std::make_unique<fixtures::RecordingAdsKit>(journal);
        ads = kit.get();
        platform::ads::AdsRegistry::Set(std::move(kit));
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }
    void TearDown() override
    {
        // The base class tears down while the kit is still registered, and Set(nullptr) then takes
        // the kit out. The journal is a member, so it outlives the kit's stay in the registry.
        LevelWindowsFixture::TearDown();
        platform::ads::AdsRegistry::Set(nullptr);
    }

    bool Click(const std::string& path) { return gametest::ButtonClicker::Click(*engine, "Canvas/" + path); }
    // Polled by Until, possibly before a controller exists, hence the null check first. A finished
    // level does not count as started, so after a loss the old controller cannot satisfy a wait
    // for the retry.
    static bool Started()
    {
        return GameController::instance != nullptr && GameController::instance->IsLevelStarted() &&
               !GameController::instance->Rules().IsLevelFinished();
    }

    fixtures::KitJournal journal;
    fixtures::RecordingAdsKit* ads = nullptr;
};

TEST_F(LevelFailedIntegrationTest, LostOnTheLastLifeBoughtLivesAndRetriedWithTheVideoBooster)
{
    gametest::TestPersistence* persistence = MakePersistence();
    persistence->SetReady(true);
    persistence->level = OpenLevel(5);
    persistence->levelNumber = 13;
    Profile& profile = ProfileManager::instance().profile;
    profile.onlineProfile = true;
    // One life, so that the loss brings the count to zero, and 100 coins, enough for one purchase
    // at 90 but not for two.
    profile.lives = 1;
    profile.coins = 100;
    profile.boosters.assign(5, 0);
    DatabaseManager::instance().transactions = TransactionsQueue{};
    engine::SceneManager::LoadScene(LevelScene::NAME);
    ASSERT_TRUE(Until(Started));
    // Kept because GameController::instance names another controller once the level has been
    // started again.
    GameController* first = GameController::instance;

    // Lost, declined on the last life: the level-failed window with no hearts.
    first->TriggerCheat(CHEAT_CODE::LOSE);
    ASSERT_TRUE(Until([first] { return first->outOfMovesWindow->IsOpen(); }));
    Frames(30);
    ASSERT_TRUE(Click("WindowOutOfMoves/Area/Continue"));
    auto* failed = static_cast<WindowLevelFailed*>(WindowBase::Of(first->outOfMovesWindow->levelFailedWindow.Get()));
    ASSERT_NE(failed, nullptr);
    ASSERT_TRUE(Until([failed] { return failed->IsOpen() && !failed->IsClosing(); }));
    Frames(30);
    EXPECT_EQ(profile.lives, 0);
    EXPECT_EQ(failed->LivesCount(), 0);
    EXPECT_EQ(profile.levelStats[13].attempts, 1);

    // Try again without lives: the out-of-lives window; five lives for 90 coins bring the hearts back.
    ASSERT_TRUE(Click("WindowLevelFailed/Area/TryAgain"));
    auto* out = static_cast<WindowOutOfLives*>(WindowBase::Of(failed->getLivesWindow.Get()));
    ASSERT_TRUE(Until([out] { return out->IsOpen() && !out->IsClosing(); }));
    Frames(30);
    ASSERT_TRUE(Click("WindowOutOfLives/Area/GetLives"));
    // The second press lands while the window is going away, so its result is not checked. A
    // second charge would show in the coins: 100 - 90 leaves exactly 10.
    Click("WindowOutOfLives/Area/GetLives");
    ASSERT_TRUE(Until([failed] { return failed->IsOpen() && !failed->IsClosing(); }));
    Frames(30);
    EXPECT_EQ(profile.coins, 10);
    EXPECT_EQ(profile.lives, 5);
    EXPECT_EQ(failed->LivesCount(), 5);

    // Try again with the video, watched: the retry window with the moves booster ticked.
    ASSERT_TRUE(Click("WindowLevelFailed/Area/TryAgainBooster"));
    ASSERT_EQ(ads->shown, std::vector<std::string>{"video Retry_Plus3Moves"});
    // The test plays the ad network's part: shown, finished, then closed with true. The listener
    // is held weakly by the kit, so it has to be locked before the calls.
    auto listener = ads->videoListener.lock();
    listener->onRewardedVideoShown();
    listener->onRewardedVideoFinished(1.0, "reward");
    listener->onRewardedVideoClosed(true);
    auto* retry = static_cast<WindowStartLevelNew*>(WindowBase::Of(failed->startLevelWindow.Get()));
    ASSERT_TRUE(Until([retry] { return retry->IsOpen() && !retry->IsClosing(); }));
    Frames(30);
    // The count started at 0, so the 1 is the video's reward, and the window has already ticked
    // it.
    EXPECT_EQ(profile.boosters[0], 1);
    EXPECT_TRUE(retry->BoosterSelected()[0]);

    // Play: the level starts again with three more moves; the booster is spent.
    retry->PlayClicked();
    // The repeated press must not spend or count anything further: below, attempts stays at 1 and
    // lives at 5.
    retry->PlayClicked();
    EXPECT_TRUE(persistence->shuldShowPowerupToolTip);
    // The Ref reads null once its object is destroyed, which tells that the old scene is gone. The
    // raw pointers first, failed, out and retry must not be used after that.
    engine::Ref<engine::GameObject> oldScene = failed->GetGameObject();
    ASSERT_TRUE(Until([&oldScene] { return oldScene.Get() == nullptr && Started(); }));
    GameController* second = GameController::instance;
    // The open level gives 5 moves and the booster 3, so 8. The wait is needed because the booster
    // may land some frames after the level has started.
    EXPECT_TRUE(Until([second] { return second->Rules().moves == 8; })) << second->Rules().moves;
    EXPECT_EQ(profile.levelStats[13].attempts, 1);
    EXPECT_EQ(profile.lives, 5);
    EXPECT_EQ(profile.boosters[0], 0);
}

TEST_F(LevelFailedIntegrationTest, TheRetryWindowsCloseLoadsTheMapOnceAndPlayAsksForTheTooltip)
{
    gametest::TestPersistence* persistence = MakePersistence();
    persistence->SetReady(true);
    persistence->level = OpenLevel(5);
    persistence->levelNumber = 20;
    int loads = 0;
    // Stands in for the real map scene and counts how often it is loaded.
    engine::SceneManager::Register("Map", [&loads](engine::Scene&) { ++loads; });
    engine::SceneManager::LoadScene(LevelScene::NAME);
    ASSERT_TRUE(Until(Started));
    GameController* level = GameController::instance;
    auto* failed = static_cast<WindowLevelFailed*>(WindowBase::Of(level->outOfMovesWindow->levelFailedWindow.Get()));
    auto* retry = static_cast<WindowStartLevelNew*>(WindowBase::Of(failed->startLevelWindow.Get()));
    // The window is prepared and opened directly, without losing the level first.
    retry->Prepare(0);
    retry->Open();
    Frames(30);
    retry->Close();
    retry->CloseClicked(); // also while it closes
    retry->CloseClicked();
    ASSERT_TRUE(Until([&loads] { return loads > 0; }));
    // The extra frames give a second load time to happen, so that the count of 1 means something.
    Frames(60);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(persistence->shuldShowPowerupToolTip);
}

TEST_F(LevelFailedIntegrationTest, TheMapsPlayWithNoLivesOpensTheOutOfLivesWindowUntilALifeComes)
{
    MapScene::Register();
    gametest::TestPersistence* persistence = MakePersistence();
    persistence->SetReady(true);
    Profile& profile = ProfileManager::instance().profile;
    profile.lives = 0;
    // The wait for a life is 15 minutes, so 800 seconds remain and no refill falls due during the
    // test; the life comes from the assignment further down.
    profile.loseLiveTimestamp = now.AddSeconds(-100);
    engine::SceneManager::LoadScene(MapScene::NAME);
    ASSERT_TRUE(Until([] { return Fader::instance != nullptr && Fader::instance->FadedOut(); }));
    ASSERT_TRUE(gametest::MapDriver::TapLevel(*engine, 1));
    auto* out = engine::FindObjectOfType<WindowOutOfLivesMap>();
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->IsOpen());
    EXPECT_EQ(engine::FindObjectOfType<WindowStartLevelNew>(), nullptr); // the active ones only
    Frames(30);
    profile.lives = 1;
    // Time for the window to notice the life and to play its closing clip, after which its object
    // is inactive.
    Frames(60);
    EXPECT_FALSE(out->GetGameObject()->ActiveSelf());
}

} // namespace
