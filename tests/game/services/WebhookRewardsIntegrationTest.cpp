// The reward web hook from request to grant: the graph id and the one GET (scripted and over a real
// connection to a local server), the three reply forms, the present's conditions, the pending sets
// granted oldest first with one save each, and runs killed while storing or granting.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/Constans.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MapController.h"
#include "game/services/DatabaseManager.h"
#include "game/services/WebhookRewardManager.h"
#include "game/services/WebhookRewardRequestManager.h"
#include "game/support/FlowFixture.h"
#include "game/support/foundation/JournalFileLayer.h"
#include "game/support/foundation/StoppingFileLayer.h"
#include "game/support/services/RecordingKits.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpRegistry.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/social/SocialRegistry.h"
#include "platform/support/LocalHttpServer.h"

namespace {

using platform::http::HttpReply;

constexpr const char* HOST = "https://hooks.test";
constexpr const char* TOKEN = "Tok3nTok3nTok3nTok3n";
// The address without its query. Replies are scripted under this key, while the recorded requests
// carry the user id and token after it.
const std::string HOOK = std::string(HOST) + WebhookRewardRequestManager::HOOK_PATH;
// Parses to {1, 2} and {9, 50}: two of item 1 and fifty coins.
const std::string TWO = R"({"rewards":[{"itemType":"POWERUP_HAMMER","rewardCount":2},{"itemType":"COINS","rewardCount":50}]})";

// Leaves the network error flag alone, so even a status of 500 stands for an answer that did
// arrive.
HttpReply Body(const std::string& body, long status = 200)
{
    HttpReply r;
    r.status = status;
    r.body = body;
    return r;
}

// Wires the request manager to a scripted login kit and HTTP client, with a profile that meets the
// present's conditions. Tests then break one condition at a time. The map scene is registered but
// not loaded, so each test begins off the map until it calls OnMap.
class WebhookRewardsTest : public gametest::FlowFixture {
protected:
    fixtures::KitJournal journal;
    // Borrowed, like http below: the registries own both objects, so the pointers are good only
    // while those objects stay registered.
    fixtures::RecordingSocialKit* social = nullptr;
    platform::http::ScriptedHttpClient* http = nullptr;
    WebhookRewardRequestManager* manager = nullptr;

    void SetUp() override
    {
        FlowFixture::SetUp();
        Constans::ResetSettings();
        // The host and token must be set before a request, because without an address
        // RequestReward does not start one.
        ASSERT_TRUE(Constans::ApplySettings(std::string(R"({"webhookHost":")") + HOST +
                                                R"(","webhookRewardRequestTokenFromApp":")" + TOKEN + R"("})",
                                            "test"));
        auto kit = std::make_unique<fixtures::RecordingSocialKit>(journal);
        // The raw pointer is taken before the move, which leaves the unique_ptr empty.
        social = kit.get();
        social->initialized = social->loggedIn = true;
        platform::social::SocialRegistry::Set(std::move(kit));
        UseScripted();
        engine->AddSystem(std::make_unique<platform::http::HttpSystem>());
        engine::SceneManager::Register("Map", [](engine::Scene&) {
            engine::GameObject::Create("MapController")->AddComponent<MapController>();
        });
        engine::GameObject* object = engine::GameObject::Create("WebhookRewardRequestManager");
        manager = object->AddComponent<WebhookRewardRequestManager>();
        Profile& p = ProfileManager::instance().profile;
        p.levelStats.resize(20);
        // Index 10 is the level the present depends on. It starts as passed so that only the test
        // about that rule has to change it.
        p.levelStats[10].passed = true;
        p.powerups.assign(5, 0);
        p.boosters.assign(5, 0);
        p.onlineProfile = true;
        // Starts from an empty queue, so the counters read after a grant hold that grant's amounts
        // alone.
        DatabaseManager::instance().transactions = TransactionsQueue();
    }
    void TearDown() override
    {
        // Comes first because the layers are locals of the test bodies and no longer exist when
        // TearDown runs; nothing below may save through them.
        ProfileManager::instance().SetFileLayer(nullptr);
        // The engine goes before the client and the kit, so its objects and systems are destroyed
        // while both are still registered.
        engine.reset();
        platform::http::HttpRegistry::Set(nullptr);
        platform::social::SocialRegistry::Set(nullptr);
        Constans::ResetSettings();
        FlowFixture::TearDown();
    }
    void UseScripted()
    {
        auto client = std::make_unique<platform::http::ScriptedHttpClient>();
        http = client.get();
        platform::http::HttpRegistry::Set(std::move(client));
    }
    void OnMap()
    {
        engine::SceneManager::LoadScene("Map");
        // Gives the new scene's controller two frames to come up. A failed assertion here leaves
        // only this helper, not the calling test.
        engine->RunFrames(2);
        ASSERT_NE(MapController::instance, nullptr);
    }
    // One request through to its answer: the graph gives `id`, the GET gets `reply`.
    void Ask(const HttpReply& reply, const std::string& id = "1234")
    {
        // The reply is scripted before the request starts, so it is ready when the GET goes out.
        http->Reply(HOOK, reply);
        manager->RequestReward();
        // The graph has to answer first, because its id becomes the user_id in the GET's query.
        ASSERT_TRUE(social->AnswerGraph(id));
        engine->RunFrames(4);
        // However the reply turns out, the manager must be free again, or the next request would
        // be ignored.
        EXPECT_FALSE(manager->busy);
    }
    static Profile& P() { return ProfileManager::instance().profile; }
};

// Follows each reply form to its effect on the profile and the map. A set goes into the pending
// list, a present sets the map's flag and post id, and all else leaves both untouched.
TEST_F(WebhookRewardsTest, RepliesStoreASetShowAPresentOrChangeNothing)
{
    OnMap();
    struct Case {
        std::string name;
        HttpReply reply;
        size_t pending;
        std::string post;
    };
    HttpReply offline;
    offline.networkError = true;
    offline.error = "no connection";
    // The body decides and the status does not: a set sent with status 500 is stored like one sent
    // with 200. Only a network error makes the reply count for nothing.
    const Case cases[] = {
        {"rewards", Body(TWO), 1, ""},
        {"rewards with an error status", Body(TWO, 500), 1, ""},
        {"null", Body("NULL"), 0, ""},
        {"present", Body("TRUE:12_34"), 0, "12_34"},
        {"present with a query", Body("TRUE:12_34&x"), 0, ""},
        {"three parts", Body("TRUE:a:b"), 0, ""},
        {"network error", offline, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one profile and one map, so the traces of the previous row are wiped
        // before the next request.
        P().pendingWebhookRewards.clear();
        MapController::instance->needShowFacebookPresent = false;
        MapController::instance->facebookPresentPostId.clear();
        Ask(c.reply);
        EXPECT_EQ(P().pendingWebhookRewards.size(), c.pending);
        // The flag and the post id must agree; a refused post may not leave the flag set with an
        // empty id.
        EXPECT_EQ(MapController::instance->needShowFacebookPresent, !c.post.empty());
        EXPECT_EQ(MapController::instance->facebookPresentPostId, c.post);
        if (c.pending == 1) {
            EXPECT_EQ(P().pendingWebhookRewards.front().rewards, (std::vector<WebhookRewardItem>{{1, 2}, {9, 50}}));
        }
    }
}

TEST_F(WebhookRewardsTest, PresentNeedsTheMapAndLevelTenAndTheQueryIsEncoded)
{
    // Not on the map: dropped.
    Ask(Body("TRUE:12_34"), "1&token=x");
    // The & and = of the id arrive as %26 and %3D. Unencoded, this id would add a second token
    // parameter to the query.
    EXPECT_EQ(http->Requests().back(), HOOK + "?user_id=1%26token%3Dx&token=" + TOKEN);
    OnMap();
    P().levelStats[10].passed = false;
    Ask(Body("TRUE:12_34"));
    // The request still goes out with the level unpassed; the condition is applied to the reply,
    // not to the asking.
    EXPECT_EQ(http->Requests().back(), HOOK + "?user_id=1234&token=" + TOKEN);
    // Also shows that the present received off the map was not kept for later.
    EXPECT_FALSE(MapController::instance->needShowFacebookPresent);
    P().levelStats[10].passed = true;
    Ask(Body("TRUE:12_34"));
    EXPECT_TRUE(MapController::instance->needShowFacebookPresent);
}

// Walks busy through a request's whole life: it is raised by RequestReward, held through both the
// graph question and the GET, and lowered by an answer, an error or the time limit.
TEST_F(WebhookRewardsTest, OneRequestAtATimeAndAGraphThatNeverAnswersEndsIt)
{
    http->Reply(HOOK, Body(TWO));
    manager->RequestReward();
    manager->RequestReward(); // a second map start before the answer
    EXPECT_EQ(journal.Count("social graph me?fields=id"), 1);
    ASSERT_TRUE(social->AnswerGraph("1234"));
    // This call falls in the second phase, with the graph answered and the GET still open, and
    // must be ignored too.
    manager->RequestReward();
    engine->RunFrames(4);
    EXPECT_EQ(http->Requests().size(), 1u);
    EXPECT_EQ(P().pendingWebhookRewards.size(), 1u);

    // A graph error ends the request; so does a graph that stays silent for 30 s of real time.
    manager->RequestReward();
    ASSERT_TRUE(social->AnswerGraph("", "offline"));
    EXPECT_FALSE(manager->busy);
    manager->RequestReward();
    // Brackets the limit: at 29 s the request is still held, and one more second ends it. The
    // clock alone does nothing; the engine step is what lets the manager notice.
    Advance(29);
    engine->Step();
    EXPECT_TRUE(manager->busy);
    Advance(1);
    engine->Step();
    EXPECT_FALSE(manager->busy);
    // Its late answer changes nothing; the next request runs as usual.
    ASSERT_TRUE(social->AnswerGraph("1234"));
    engine->RunFrames(4);
    // Still the one GET from the start of the test, so the late id was not used to send another.
    EXPECT_EQ(http->Requests().size(), 1u);
    Ask(Body(TWO));
    // The set from the start of the test plus this one; the failed requests in between added none.
    EXPECT_EQ(P().pendingWebhookRewards.size(), 2u);

    // Logged out, or no address set: nothing is asked.
    social->loggedIn = false;
    manager->RequestReward();
    EXPECT_FALSE(manager->busy);
    social->loggedIn = true;
    Constans::ResetSettings();
    // The player is logged in again here, so the missing address is the only reason left to
    // refuse.
    manager->RequestReward();
    EXPECT_FALSE(manager->busy);
}

TEST_F(WebhookRewardsTest, GrantsOldestFirstOneSetPerCallOneSaveEach)
{
    fixtures::JournalFileLayer files;
    ProfileManager::instance().SetFileLayer(&files);
    // Only 10 coins fit below the maximum, so the 50 in the first set must saturate instead of
    // overflowing.
    P().coins = std::numeric_limits<int>::max() - 10;
    // Item 1 lands in powerups[0] and item 7 in boosters[1]. The sets touch different fields,
    // which makes a wrong order visible after the first call.
    P().pendingWebhookRewards = {WebhookRewardsSet{{{1, 2}, {9, 50}}}, WebhookRewardsSet{{{7, 3}}}};
    engine::log::Capture capture;
    auto first = WebhookRewardManager::GrantReward();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rewards, (std::vector<WebhookRewardItem>{{1, 2}, {9, 50}}));
    EXPECT_EQ(P().powerups[0], 2);
    EXPECT_EQ(P().coins, std::numeric_limits<int>::max()); // saturates
    EXPECT_EQ(P().boosters[1], 0);
    // One save covers the whole set. With a save per item, a stop in between could leave half a
    // set granted.
    EXPECT_EQ(files.Saves(ProfileManager::SavePath().filename().string()), 1);
    EXPECT_EQ(DatabaseManager::instance().transactions.powerup1, 2);
    // The queue gets the full 50 although only 10 of them fitted into the profile.
    EXPECT_EQ(DatabaseManager::instance().transactions.coins, 50);
    auto second = WebhookRewardManager::GrantReward();
    ASSERT_TRUE(second);
    EXPECT_EQ(P().boosters[1], 3);
    EXPECT_EQ(files.Saves(ProfileManager::SavePath().filename().string()), 2);
    // An empty list yields no set and, as the next line checks, no save either.
    EXPECT_FALSE(WebhookRewardManager::GrantReward());
    EXPECT_EQ(files.Saves(ProfileManager::SavePath().filename().string()), 2);

    // The pending list is bounded.
    P().pendingWebhookRewards.assign(WebhookRewardManager::MAX_PENDING_SETS, WebhookRewardsSet{{{9, 1}}});
    // A full list refuses the new set and keeps the old ones; nothing is pushed out to make room.
    EXPECT_FALSE(WebhookRewardManager::Store(WebhookRewardsSet{{{9, 2}}}));
    EXPECT_EQ(P().pendingWebhookRewards.size(), WebhookRewardManager::MAX_PENDING_SETS);
}

// A kill at any step of storing a set or of granting it: after the restart the player has the set
// either pending or granted, never both and never twice.
TEST_F(WebhookRewardsTest, AKilledRunGrantsEachSetExactlyOnce)
{
    fixtures::StoppingFileLayer layer;
    ProfileManager::instance().SetFileLayer(&layer);
    ProfileManager::instance().Save();
    ProfileManager::instance().Save(); // a backup exists from here on
    QuietLog quiet;
    // Acts as a process restart: memory is cleared and the profile is loaded again from what
    // reached the layer before the stop.
    auto restart = [&] {
        layer.Restart();
        ProfileManager::instance().ClearProfile();
        ProfileManager::instance().Load();
    };
    // Each pass stops the file layer one step later, first while storing and then while granting,
    // until a pass gets through both without being stopped.
    for (int stop = 0;; ++stop) {
        SCOPED_TRACE(stop);
        restart();
        int coinsBefore = P().coins;
        size_t pendingBefore = P().pendingWebhookRewards.size();
        layer.stopAt = stop;
        WebhookRewardManager::Store(WebhookRewardsSet{{{9, 7}}});
        // Read before the restart, which puts the layer back in working order for the next part.
        bool storeStopped = layer.stopped;
        restart();
        // Both outcomes are fine for a stopped store: the set is on disk or it is not. Coins may
        // not move, since storing grants nothing.
        EXPECT_TRUE(P().pendingWebhookRewards.size() == pendingBefore ||
                    P().pendingWebhookRewards.size() == pendingBefore + 1);
        EXPECT_EQ(P().coins, coinsBefore);

        // Taken again after the restart, because whether the set was stored depends on where the
        // stop fell.
        size_t pending = P().pendingWebhookRewards.size();
        int coins = P().coins;
        layer.stopAt = stop;
        bool granted = WebhookRewardManager::GrantReward().has_value();
        bool grantStopped = layer.stopped;
        restart();
        // With nothing pending there is nothing to grant, as when the very first store was
        // stopped, so the check is skipped.
        if (granted) {
            int given = P().coins - coins;
            // Two outcomes are allowed: 7 coins and one set fewer, or no coins and the set still
            // pending. Coins with the set still pending would pay twice; no coins and no set would
            // lose it.
            EXPECT_TRUE((given == 7 && P().pendingWebhookRewards.size() == pending - 1) ||
                        (given == 0 && P().pendingWebhookRewards.size() == pending))
                << given;
        }
        // Ends only when neither half was stopped, which means stop has moved past the last file
        // step of both.
        if (!storeStopped && !grantStopped) {
            break;
        }
    }
}

// What the real client sends and how its failures end the request.
class RedirectingClient : public platform::http::HttpClient {
public:
    RedirectingClient(std::string from, std::string to, platform::http::CurlHttpClient::Options options)
        : from(std::move(from)), to(std::move(to)), inner(options)
    {
    }
    platform::http::HttpRequestHandle Get(const std::string& url, platform::http::HttpCallback callback) override
    {
        // rfind with position 0 tests for a prefix. A URL starting with from keeps its path and
        // query behind the new base; any other URL passes through unchanged.
        std::string target = url.rfind(from, 0) == 0 ? to + url.substr(from.size()) : url;
        return inner.Get(target, std::move(callback));
    }
    // Forwarded, because the real transfer runs in the inner client and moves on only when that
    // one is polled.
    void Poll() override { inner.Poll(); }
    size_t PendingCount() const override { return inner.PendingCount(); }

private:
    std::string from, to;
    platform::http::CurlHttpClient inner;
};

TEST_F(WebhookRewardsTest, OverARealConnectionTheRequestLineIsExactAndTheTokenNeverLogged)
{
    // Picks the server's answer and is captured by reference, so it must be declared before the
    // server and outlive it.
    std::string answer;
    LocalHttpServer server([&](const std::string&) -> LocalHttpAnswer {
        if (answer == "slow") {
            return {200, TWO, {}, 3.0};
        }
        if (answer == "big") {
            // 71680 spaces in front of a valid set: the content would be accepted, so only its
            // size can be why no set is stored.
            return {200, std::string(70 * 1024, ' ') + TWO, {}};
        }
        if (answer == "null") {
            return {500, "NULL", {}};
        }
        return {200, TWO, {}};
    });
    platform::http::CurlHttpClient::Options options;
    // Far shorter than the slow answer's delay, so that request ends by timeout.
    options.totalTimeoutMs = 500;
    // Replaces the scripted client, so the fixture's http pointer must not be used from here on.
    platform::http::HttpRegistry::Set(std::make_unique<RedirectingClient>(HOST, server.Url(""), options));
    engine::log::Capture capture;
    auto run = [&](const std::string& kind, const std::string& id) {
        answer = kind;
        manager->RequestReward();
        ASSERT_TRUE(social->AnswerGraph(id));
        // Real transfers need real time, hence the sleeps. 2000 rounds of at least 2 ms allow 4 s
        // or more, well beyond the 500 ms timeout, and the loop ends as soon as the manager is
        // free.
        for (int i = 0; i < 2000 && manager->busy; ++i) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(manager->busy);
    };
    struct Case {
        std::string kind;
        size_t pending;
    };
    // The counts are running totals: the first row adds a set and the other three must leave it at
    // 1, so the order of the rows matters.
    const Case cases[] = {{"rewards", 1}, {"null", 1}, {"slow", 1}, {"big", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        run(c.kind, "1&token=x");
        EXPECT_EQ(P().pendingWebhookRewards.size(), c.pending);
        EXPECT_EQ(server.Targets().back(), std::string(WebhookRewardRequestManager::HOOK_PATH) +
                                               "?user_id=1%26token%3Dx&token=" + TOKEN);
    }
    // Covers the lines of all four runs, including the failed ones, where an error message could
    // easily quote the URL.
    for (const auto& [level, line] : capture.Lines()) {
        EXPECT_EQ(line.find(TOKEN), std::string::npos) << line;
    }
}

} // namespace
