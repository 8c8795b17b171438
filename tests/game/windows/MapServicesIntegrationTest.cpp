// From start-up to the map and back, headless: push messages opened on the map (on a worker thread)
// or during a level, web-hook rewards and the present post, each granted once in an idle frame and
// shown in the map's chest pop-up (a present for a push message, a social present for the web hook).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/ChestPopup.h"
#include "game/map/MapController.h"
#include "game/map/MapScene.h"
#include "game/map/MapTutorial.h"
#include "game/services/DatabaseManager.h"
#include "game/services/WebhookRewardRequestManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/foundation/StartupFixture.h"
#include "game/windows/services/MapServices.h"
#include "game/windows/services/WindowSettingsMap.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/kit/KitScript.h"
#include "platform/links/LinkRegistry.h"
#include "platform/notifications/NotificationsRegistry.h"
#include "platform/notifications/StandInPushChannel.h"

namespace {

// Stores each address instead of opening it, so a test can compare the exact list. Returning true
// tells the caller that the link was opened.
class RecordingLinkOpener : public platform::links::LinkOpener {
public:
    std::vector<std::string> opened;

protected:
    bool OpenChecked(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
};

// Runs the real start-up with a push channel and a link opener that the tests can steer. Tests
// move between scenes with Go, feed messages with DropInbox and settle the pop-up with ClosePopup;
// all of them advance the engine frame by frame through StepUntil.
class MapServicesIntegrationTest : public gametest::StartupFixture {
protected:
    // Both pointers only observe: ownership moves to the registries in SetUp, so they are valid
    // just as long as the registries keep these objects.
    platform::notifications::StandInPushChannel* inbox = nullptr;
    RecordingLinkOpener* links = nullptr;

    // The channel, the link opener and the map scene are registered before Start, so whatever
    // start-up does already finds them. The closing wait lets the first fade finish and the
    // Startup scene go, because Go needs a live Fader.
    void SetUp() override
    {
        StartupFixture::SetUp();
        Constans::LoadSettings();
        auto script = std::make_shared<platform::kit::KitScript>();
        script->SetValue("threaded", true);
        auto channel = std::make_unique<platform::notifications::StandInPushChannel>(script);
        inbox = channel.get();
        platform::notifications::NotificationsRegistry::SetPush(std::move(channel));
        push = nullptr;
        auto opener = std::make_unique<RecordingLinkOpener>();
        links = opener.get();
        platform::links::LinkRegistry::Set(std::move(opener));
        MapScene::Register();
        Start(0);
        engine->AddSystem(std::make_unique<platform::http::HttpSystem>());
        ASSERT_TRUE(StepUntil([] { return PersistenceObject::instance != nullptr && Fader::instance != nullptr &&
                                          Fader::instance->FadedOut() && engine::SceneManager::ActiveSceneName() != "Startup"; },
                              300));
        // A player who has met every map tip: a tip on screen holds back the pop-ups these tests wait for.
        std::vector<int>& seen = P().lockTutorialForMap;
        seen.push_back(MapTutorial::LEVEL_ONE_TIP);
        seen.push_back(MapTutorial::PHOTO_TIP);
        // One guide tip exists per entry of tutorialAvatars, and its id is GUIDE_TIPS plus the
        // level, so the whole range is marked as seen without listing the levels here.
        for (const auto& [level, guide] : Constans::tutorialAvatars) {
            seen.push_back(MapTutorial::GUIDE_TIPS + level);
        }
    }
    void TearDown() override
    {
        // Worker threads are joined first, so that none is still delivering a message while the
        // game is torn down.
        inbox->JoinWorkers();
        platform::links::LinkRegistry::Set(nullptr);
        StartupFixture::TearDown();
    }

    // The step comes before the check, so at least one frame runs even when the condition already
    // holds. The limit counts frames and turns a condition that never comes true into a false
    // result instead of an endless loop.
    bool StepUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            engine->Step();
            if (done()) {
                return true;
            }
        }
        return false;
    }
    // Returns once the target scene is active and the fade is over, within 300 frames. The Fader
    // is looked up again in each check because the scene change may leave the instance null for a
    // while. A failed assertion here leaves only this helper, not the test that called it.
    void Go(const std::string& scene)
    {
        Fader::instance->LoadScene(scene);
        ASSERT_TRUE(StepUntil([&] { return engine::SceneManager::ActiveSceneName() == scene && Fader::instance != nullptr &&
                                           Fader::instance->FadedOut(); },
                              300))
            << scene;
        // Waiting rewards may open the pop-up as soon as the scroll ends, and then the services
        // need not be idle; hence either state counts as ready.
        if (scene == "Map") {
            // The first map start scrolls to the player's pin before anything else may open.
            ASSERT_TRUE(StepUntil([] { return Services() != nullptr && (Services()->Idle() || PopupOpen()); }, 900));
        }
    }
    static MapServices* Services() { return engine::FindObjectOfType<MapServices>(); }
    // Looked up afresh on each call, since leaving the map and coming back gives a new
    // MapController. PopupOpen relies on the null result while no map is there.
    static ChestPopup* Popup() { return MapController::instance != nullptr ? MapController::instance->chestRewardPopupScript : nullptr; }
    static bool PopupOpen() { return Popup() != nullptr && Popup()->GetGameObject()->ActiveSelf(); }
    // Which decorations the open pop-up wears: "chest", "present" or "social".
    static std::string Mode()
    {
        // Needs a pop-up to exist, so callers wait for PopupOpen first. An empty string means that
        // none of the three decorations is active, which makes a comparison with an expected mode
        // fail.
        ChestPopup* p = Popup();
        if (p->chestElements->ActiveSelf())
            return "chest";
        if (p->presentElements->ActiveSelf())
            return "present";
        return p->facebookPresentElements->ActiveSelf() ? "social" : "";
    }
    // Plays a player opening a message: the file is written, CheckInbox must pick up exactly one,
    // and the join makes sure the worker has finished before the test goes on. The data is pasted
    // in as raw JSON, so it has to be a complete object.
    void DropInbox(const std::string& data)
    {
        std::filesystem::create_directories(folder / "kits" / "push");
        std::ofstream(folder / "kits" / "push" / "inbox.json") << R"({"title": "Gift", "data": )" + data + "}";
        ASSERT_EQ(inbox->CheckInbox(), 1);
        inbox->JoinWorkers();
    }
    // Flags and counts travel as JSON strings, not as numbers: Coins(50) yields "rewardCount1":
    // "50".
    static std::string Coins(int n)
    {
        return R"({"hasReward": "true", "rewardsCount": "1", "rewardType1": "COINS", "rewardCount1": ")" +
               std::to_string(n) + R"("})";
    }
    // The claim button appears only after the rewards have come in, so the click waits for it.
    // Callers that expect a further reward must wait for PopupOpen again afterwards.
    void ClosePopup()
    {
        ASSERT_TRUE(StepUntil([] { return Popup()->claimButton->ActiveSelf(); }, 240));
        ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "ChestRewardPopup/ClaimButton"));
        // Closed, or already showing the next waiting reward (it may open in the frame this one closed).
        ASSERT_TRUE(StepUntil([] { return !PopupOpen() || Popup()->IsAnimating(); }, 240));
    }
    static Profile& P() { return ProfileManager::instance().profile; }
    // Walks up the parents and puts each name in front, giving the full path from the root that
    // ButtonClicker takes.
    static std::string PathOf(engine::GameObject* object)
    {
        std::string path = object->Name();
        for (engine::GameObject* p = object->Parent(); p != nullptr; p = p->Parent()) {
            path = p->Name() + "/" + path;
        }
        return path;
    }
};

// Follows push rewards through three situations: an idle map, a map with a window open, and a
// level. The coin balance is the thread: 50 from the first message, nothing from the replaced one
// with 10, and 7 from the one opened in the level, so it ends 57 above the start.
TEST_F(MapServicesIntegrationTest, PushOnTheMapIsGrantedOnceAtTheNextIdleFrameAndDuringALevelWaitsForTheMap)
{
    Go("Map");
    int coins = P().coins;
    DropInbox(Coins(50));
    ASSERT_TRUE(StepUntil([] { return PopupOpen(); }, 10));
    EXPECT_EQ(P().coins, coins + 50);
    EXPECT_EQ(Popup()->Rewards(), (std::vector<ChestRewardItem>{{8, 50}}));
    EXPECT_EQ(Mode(), "present");
    EXPECT_FALSE(Popup()->ForChest());
    EXPECT_FALSE(ProfileManager::instance().HasUnsavedChanges()) << "saved before it shows";
    EXPECT_FALSE(PersistenceObject::instance->shuldGrantNotificationReward);
    ClosePopup();
    // Thirty more idle frames give a reward that was not cleared the chance to be granted again.
    engine->RunFrames(30);
    EXPECT_EQ(P().coins, coins + 50) << "once";

    // Two messages while a window is up: the second replaces the first.
    Services()->settingsWindow->Open();
    DropInbox(Coins(10));
    DropInbox(R"({"hasReward": "true", "rewardsCount": "1", "rewardType1": "POWERUP_HAMMER", "rewardCount1": "3"})");
    // The open settings window keeps the map from being idle, so the message has to stay pending
    // through these frames.
    engine->RunFrames(30);
    EXPECT_FALSE(PopupOpen());
    int hammers = P().powerups[0];
    Services()->settingsWindow->Close();
    ASSERT_TRUE(StepUntil([] { return PopupOpen(); }, 120));
    EXPECT_EQ(P().coins, coins + 50);
    EXPECT_EQ(P().powerups[0], hammers + 3);
    ClosePopup();

    // Opened during a level: it waits for the map.
    Go("CoreGame");
    DropInbox(Coins(7));
    engine->RunFrames(60);
    EXPECT_EQ(P().coins, coins + 50);
    // The raised flag shows that the message did arrive and is only being held; unchanged coins
    // alone would not tell that from a lost message.
    EXPECT_TRUE(PersistenceObject::instance->shuldGrantNotificationReward);
    Go("Map");
    ASSERT_TRUE(StepUntil([] { return PopupOpen(); }, 10));
    EXPECT_EQ(P().coins, coins + 57);
}

TEST_F(MapServicesIntegrationTest, WebHookRewardsThenAPresentPostOnTheNextMapStart)
{
    Profile& p = P();
    p.onlineProfile = true;
    p.levelStats[10].passed = true;
    social->loggedIn = true;
    int coins = p.coins;
    int hammers = p.powerups[0];
    // Starting from an empty queue makes the amounts checked below, 2 hammers and 50 coins, come
    // from this grant alone.
    DatabaseManager::instance().transactions = TransactionsQueue();
    const std::string hook = Constans::webhookRewardRequestURL();
    ASSERT_FALSE(hook.empty());
    // The reply is scripted before the map opens, because the request follows from the map start
    // once the social kit has answered with the user id.
    http->Reply(hook, {false, 200,
                       R"({"rewards":[{"itemType":"POWERUP_HAMMER","rewardCount":2},{"itemType":"COINS","rewardCount":50}]})",
                       ""});
    Go("Map");
    ASSERT_TRUE(social->AnswerGraph("1234"));
    ASSERT_TRUE(StepUntil([] { return PopupOpen(); }, 30));
    // The named items arrive as numbered types: POWERUP_HAMMER becomes 1 and COINS becomes 8, in
    // the order of the reply.
    EXPECT_EQ(Popup()->Rewards(), (std::vector<ChestRewardItem>{{1, 2}, {8, 50}}));
    EXPECT_EQ(Mode(), "social");
    EXPECT_EQ(p.powerups[0], hammers + 2);
    EXPECT_EQ(p.coins, coins + 50);
    EXPECT_TRUE(p.pendingWebhookRewards.empty());
    EXPECT_EQ(DatabaseManager::instance().transactions.powerup1, 2);
    EXPECT_EQ(DatabaseManager::instance().transactions.coins, 50);
    ClosePopup();

    // The next map start: a present post.
    http->Reply(hook, {false, 200, "TRUE:12_34", ""});
    Go("CoreGame");
    Go("Map");
    ASSERT_TRUE(social->AnswerGraph("1234"));
    ASSERT_TRUE(StepUntil([] { return MapController::instance != nullptr && MapController::instance->needShowFacebookPresent; }, 30));
    // One more frame lets the map act on the flag before the present button is looked for.
    engine->Step();
    engine::GameObject* present = MapController::instance->facebookPresentButtonPortrait.Get();
    ASSERT_TRUE(present != nullptr && present->ActiveInHierarchy());
    // The path is built from the object itself, so the click does not depend on where the button
    // sits in the map's layout.
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, PathOf(present)));
    engine->RunFrames(30);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowWebhookRewardInfo/Area/Ok"));
    EXPECT_EQ(links->opened, (std::vector<std::string>{Constans::facebookCommunityPostPrefix() + "12_34"}));

    Restart(1); // the grant was saved
    EXPECT_EQ(ProfileManager::instance().profile.coins, coins + 50);
    EXPECT_EQ(ProfileManager::instance().profile.powerups[0], hammers + 2);
    EXPECT_TRUE(ProfileManager::instance().profile.pendingWebhookRewards.empty());
}

// Loads the profile with a push reward, two web-hook sets and a due calendar before the map
// starts, then checks the order in which they appear. After each pop-up the remaining list is
// compared too, so a set that is granted early or dropped late shows up.
TEST_F(MapServicesIntegrationTest, WaitingRewardsShowOneAfterAnotherThenTheQueueGoesOn)
{
    Profile& p = P();
    for (int level = 1; level <= 10; ++level)
        p.levelStats[static_cast<size_t>(level)].passed = true;
    p.daylyRewardAvailable = true;
    p.powerups = {0, 0, 0, 0, 0};
    p.boosters = {0, 0, 0, 0, 0};
    WebhookRewardsSet first, second;
    first.rewards = {{2, 1}};
    // In the second set the types trade places when shown and granted: {8, 2} becomes two of
    // booster index 2, and {9, 30} becomes 30 coins.
    second.rewards = {{8, 2}, {9, 30}};
    p.pendingWebhookRewards = {first, second};
    // The pending state is set directly, as a message opened before the map would leave it, so no
    // inbox file is needed.
    PersistenceObject::instance->notificationRewardList = {{NOTIFICATION_REWARD_TYPE::PWP_HAMMER, 3}};
    PersistenceObject::instance->shuldGrantNotificationReward = true;
    int coins = p.coins;
    Go("Map");
    MapController* map = MapController::instance;
    // Push first, then the web-hook sets in order, each granted in the frame it opens.
    ASSERT_TRUE(StepUntil([] { return PopupOpen(); }, 30));
    EXPECT_EQ(Mode(), "present");
    EXPECT_EQ(p.powerups[0], 3);
    EXPECT_EQ(p.pendingWebhookRewards.size(), 2u);
    EXPECT_TRUE(map->AnyRewardWindowActive());
    ClosePopup();
    // The calendar is due but has to wait while web-hook sets are still queued.
    EXPECT_FALSE(map->calendarWindow->ActiveSelf());
    ASSERT_TRUE(StepUntil([] { return PopupOpen(); }, 30));
    EXPECT_EQ(Mode(), "social");
    EXPECT_EQ(Popup()->Rewards(), (std::vector<ChestRewardItem>{{2, 1}}));
    EXPECT_EQ(p.powerups[1], 1);
    EXPECT_EQ(p.pendingWebhookRewards, std::vector<WebhookRewardsSet>{second});
    ClosePopup();
    ASSERT_TRUE(StepUntil([] { return PopupOpen(); }, 30));
    EXPECT_EQ(Popup()->Rewards(), (std::vector<ChestRewardItem>{{9, 2}, {8, 30}})); // bombs and coins swap types
    EXPECT_EQ(p.boosters[2], 2);
    EXPECT_EQ(p.coins, coins + 30);
    EXPECT_TRUE(p.pendingWebhookRewards.empty());
    ClosePopup();
    // Then what the map decided at its start: the calendar, and no rating request (that follows chests only).
    ASSERT_TRUE(StepUntil([map] { return map->calendarWindow->ActiveSelf(); }, 60));
    EXPECT_FALSE(map->rateWindow->ActiveSelf());
    EXPECT_EQ(p.powerups[0], 3);
    EXPECT_EQ(p.coins, coins + 30) << "each granted once";
}

// The reward is granted and saved when the pop-up opens, not when it is claimed. Leaving before
// the claim therefore must keep the 40 coins over a restart, and must not bring the pop-up back on
// the next map.
TEST_F(MapServicesIntegrationTest, LeavingTheMapWhileAPresentShowsKeepsItsRewardsAndShowsItNoMore)
{
    int coins = P().coins;
    PersistenceObject::instance->notificationRewardList = {{NOTIFICATION_REWARD_TYPE::COINS, 40}};
    PersistenceObject::instance->shuldGrantNotificationReward = true;
    Go("Map");
    ASSERT_TRUE(StepUntil([] { return PopupOpen(); }, 30));
    EXPECT_FALSE(Popup()->claimButton->ActiveSelf()); // still coming in
    Go("CoreGame");
    Go("Map");
    engine->RunFrames(60);
    EXPECT_FALSE(PopupOpen());
    Restart(1);
    EXPECT_EQ(ProfileManager::instance().profile.coins, coins + 40);
}

// Covers the link from the settings window to a window owned by the map; the click goes through
// the real button, so its wiring is tested as well.
TEST_F(MapServicesIntegrationTest, TheSettingsWindowOpensTheMapsLeaderboard)
{
    social->loggedIn = true; // the leaderboard button shows only while signed in to the social network
    Go("Map");
    Services()->settingsWindow->Open();
    engine->RunFrames(30);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowSettingsMap/Area/Leaderboard"));
    EXPECT_TRUE(StepUntil([] { return MapController::instance->leaderboardWindow->ActiveSelf(); }, 60));
}

} // namespace
