/*
 * Runs the real start-up scene through the engine and checks where it leads and which services it
 * brings up. The fixture starts, stops and restarts the game over one save folder, while recorders
 * stand in for analytics, push and the store. The tests step frames until the expected scene is
 * active and then read the singletons and the recorders' journal. A level chosen through
 * StartupScene has to be set before the first frame, since that is when the start-up acts on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/StartupScene.h"
#include "game/services/SecondAnalyticsObject.h"
#include "game/shop/IAPManager.h"
#include "game/support/foundation/StartupFixture.h"

namespace {

class StartupSceneIntegrationTest : public gametest::StartupFixture {
protected:
    // Frames until the scene is loaded; -1 when it never comes within `limit`.
    int FramesUntil(int limit, const char* scene)
    {
        // Counting from 1 makes the result the number of frames stepped, so a found scene gives at
        // least 1 and cannot be confused with the -1 of a miss.
        for (int i = 1; i <= limit; ++i) {
            engine->Step();
            if (engine::SceneManager::ActiveSceneName() == scene) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(StartupSceneIntegrationTest, TwoRunsOverOneFolderLeaveTheSaveFilesAndOnlyTheFirstIsAFirstRun)
{
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run == 1) {
            Start(0);
        } else {
            Restart(0);
        }
        // The lower bound catches a start-up that skips its wait or the curtain, and it also fails
        // on -1.
        EXPECT_GT(FramesUntil(90, StartupScene::NEXT_SCENE), 50) << "half a second, then through the closing curtain";
        ASSERT_NE(PersistenceObject::instance, nullptr);
        EXPECT_EQ(PersistenceObject::instance->actualScene, "TitleScreen");
        EXPECT_EQ(PersistenceObject::instance->previousScene, "");
        Step(600);
        ASSERT_NE(Fader::instance, nullptr);
        EXPECT_TRUE(Fader::instance->FadedOut()) << "the title's curtain has opened";
        Stop();
        for (const char* file : {"profile1.dat", "transactions1.dat", "analyticsProfile1.dat", "notifications.dat"}) {
            EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
        }
    }
    // The recorders outlive the restart, so these counts cover both runs: a second report from run
    // 2 would make them 2.
    EXPECT_EQ(analytics->Count("FirstRun"), 1) << "reported by the first run only";
    EXPECT_EQ(events->Count("custom", "FirstRun"), 1);
}

TEST_F(StartupSceneIntegrationTest, TheChosenLevelIsMadeActiveAfterTheFirstFrameAndTheLevelSceneReadsItWithoutTheTitle)
{
    StartupScene::SetChosenLevel(3);
    Start(0);
    ASSERT_GT(FramesUntil(90, StartupScene::LEVEL_SCENE), 0) << "straight to the level, not the title";
    EXPECT_EQ(PersistenceObject::instance->levelNumber, 3);
    // Loads the level a second time, apart from the game, to prove that the board was built from
    // level 3 and not merely that the number was stored.
    LevelDefinition three = *LevelManager::LoadLevel("level3");
    EXPECT_EQ(CoreGameScene::Board()->Board().Dim(), three.boardDim);

    // A missing level leaves level 1 active; the game goes on.
    Restart(0);
    StartupScene::SetChosenLevel(9999); // after the restart's reset, before its first frame
    ASSERT_GT(FramesUntil(90, StartupScene::LEVEL_SCENE), 0);
    EXPECT_EQ(PersistenceObject::instance->levelNumber, 1);
}

TEST_F(StartupSceneIntegrationTest, SecondServiceStartsOnItsFirstFrameOnceWithPushHandlersFirst)
{
    Start(3);
    const std::vector<std::string> expected = {
        "push handler received", "push handler opened", "push handler token failed", "push handler token",
        "push sender", "push on", "push icons notification_small notification_large",
    };
    std::vector<std::string> got;
    // The journal holds other services' lines too. The prefix test keeps the push lines in their
    // order, so a handler registered after the sender would fail the comparison.
    for (const std::string& line : journal.lines) {
        if (line.rfind("push", 0) == 0) {
            got.push_back(line);
        }
    }
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(events->Initialized());
    EXPECT_EQ(events->Count("init"), 1);
    ASSERT_NE(SecondAnalyticsObject::instance, nullptr);
    ASSERT_TRUE(push->opened) << "handlers stay registered";
}

TEST_F(StartupSceneIntegrationTest, StoreIsStartedOnceAndPurchasesAreGranted)
{
    Start(1);
    IAPManager* iap = IAPManager::instance();
    ASSERT_NE(iap, nullptr);
    // The start-up has already set up the store; this second call must not add another line to the
    // journal.
    IAPManager::Init();
    EXPECT_EQ(journal.Count("store init 14"), 1);
    EXPECT_FALSE(iap->IsReady());
    // The store refers to its listener weakly, so lock() gives null if the game no longer owns
    // one. The shared pointer then keeps it alive for the calls below.
    auto listener = store->listener.lock();
    ASSERT_TRUE(listener);
    listener->OnInitialized();
    EXPECT_TRUE(iap->IsReady());
    ASSERT_NE(iap->GetStandardOffer(OFFER_ID::GOLD_3), nullptr);
    EXPECT_EQ(iap->GetStandardOffer(OFFER_ID::GOLD_3)->goldValue, 1300);
    EXPECT_TRUE(iap->GetStandardOffer(OFFER_ID::GOLD_3)->removeAds);
    EXPECT_FALSE(iap->GetStandardOffer(OFFER_ID::GOLD_2)->removeAds);
    EXPECT_EQ(iap->GetStandardOffer(OFFER_ID::SPECIAL_OFFER), nullptr);

    // The balance is noted first because the profile may already hold coins; the purchase must add
    // exactly 14500 to it.
    int coins = ProfileManager::instance().profile.coins;
    platform::store::StoreProduct product;
    product.id = "com.velmora.zembarra.gold6";
    EXPECT_EQ(listener->ProcessPurchase(product), platform::store::PurchaseProcessingResult::COMPLETE);
    EXPECT_EQ(ProfileManager::instance().profile.coins, coins + 14500);
}

} // namespace
